/*
 * Brings the library to a usable state: classes registered, database session given its password,
 * loaders attached and the ULT tables read, all in the order StartCommonLibrary fixes. Separately,
 * it creates the world for the main form and launches two companion programs from the program
 * directory, handing them the path of the running executable. The world belongs to whoever
 * receives it, while the global set by SetWorld is only a plain pointer to it.
 */
#include "data_sources/startup.h"

#include "data_sources/loading_dispatch.h"

#include "code_tables/code_list_container.h"
#include "code_tables/database_class.h"
#include "code_tables/volume_tables.h"
#include "data_sources/device_tool.h"
#include "data_sources/older_loader.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/newer_loader.h"
#include "data_sources/old_lhp160_reader.h"
#include "data_sources/source_list.h"
#include "data_sources/standard_driver.h"
#include "data_sources/unit_list.h"
#include "data_sources/unit_map_blocks.h"
#include "forest_model/cursor_rules.h"
#include "forest_model/forest_classes.h"
#include "forest_model/forest_records.h"
#include "forest_model/query_columns.h"
#include "framework/files/file_elements.h"
#include "framework/geometry/geometry_elements.h"
#include "framework/script/command_line.h"
#include "framework/world/messages.h"
#include "framework/util/run_program.h"
#include "framework/world/world.h"
#include "platform/os/heap.h"
#include "platform/db/errors.h"
#include "platform/os/paths.h"
#include "platform/ui/service/ui_service.h"

#include <filesystem>
#include <system_error>

void RegisterCommonClasses() {
    // The static's initialiser runs the registrations at the first call only, so further calls,
    // directly or through StartCommonLibrary, register nothing twice. If one of them throws, the
    // static stays unset and the next call starts again from the first.
    static const bool done = [] {
        RegisterRunTimeClasses();
        RegisterGeometryClasses();
        RegisterCommandLineClasses();
        RegisterForestClasses();
        RegisterQueryColumnClasses();
        RegisterForestRecordClasses();
        RegisterCodeTableClasses();
        RegisterCodeListClasses();
        RegisterDeviceToolClass();
        RegisterSourceListClasses();
        RegisterUnitListClasses();
        RegisterOldLhp160Classes();
        RegisterFileElementClasses();
        RegisterMapBlockClasses();
        RegisterCursorRuleClasses();
        return true;
    }();
    (void)done;
}

db::TTablePasswordSettings TablePasswordsOfInstallation() { return db::TablePasswordSettingsOfEnvironment(); }

void StartCommonLibrary() {
    os::PrepareHeapForLoads();
    RegisterCommonClasses();
    quira_messages::Install();
    auto& session = db::Session();
    // The settings must be stored before the password steps below, which read First back from the
    // session.
    session.PasswordSettings = TablePasswordsOfInstallation();
    // Present once, whatever was there before.
    session.RemovePassword(session.PasswordSettings.First);
    session.AddPassword(session.PasswordSettings.First);
    PripojZdrojeSqlAQvt();
    PripojZavadecVym97();
    PripojZavadecVym98();
    PripojZavadecStandardu();
    // Last, so that a program that shows the error and goes on has every other step done.
    NactiTabulkyULT();
}

std::string VlastniCestaProgramu() {
    std::error_code chyba;
    // With the error code passed, a failed read of the link gives an empty path instead of an
    // exception, so the result is then an empty string.
    return std::filesystem::read_symlink("/proc/self/exe", chyba).string();
}

namespace {

// Only from the program directory (the file with or without its ".exe"); a missing program is
// told in the warning log, not shown.
void SpustZAdresareProgramu(const std::string& program, const std::string& parametr) {
    const std::string adresar = os::ApplicationDir();
    // Cuts the last four characters without looking at them, so program must be given with its
    // extension: "QUIRAPanel.exe" becomes "QUIRAPanel".
    const std::string bezKonce = program.substr(0, program.size() - 4);
    if (!os::FileExists(adresar + program) && !os::FileExists(adresar + bezKonce)) {
        WarningLog().Add({8, "Program " + program + " není v adresáři programu " + adresar, "", ""});
        return;
    }
    // The name passed keeps its ".exe" even when only the file without it was found.
    RunProgram(adresar + program, parametr);
}

}  // namespace

void SpustPanel() { SpustZAdresareProgramu("QUIRAPanel.exe", VlastniCestaProgramu()); }

// The path and the "1" travel as one string, parted by a blank: /opt/a/prog gives "/opt/a/prog 1".
void SpustInformacniProgram() { SpustZAdresareProgramu("Zirpanel.exe", VlastniCestaProgramu() + " 1"); }

// A database error while setting the net directory is shown and the world is still made; any other
// exception leaves before that.
std::unique_ptr<TWorld> ZacniHlavniFormular() {
    try {
        db::Session().SetNetFileDir(os::ApplicationDir());
    } catch (const db::EDatabaseError&) {
        ui::ShowMessage("BDE Chybně nastavená cesta");
    }
    auto world = std::make_unique<TWorld>();
    // SetWorld gets the bare address, which stays the same when the unique_ptr is moved to the
    // caller. The caller must keep the result for as long as the world is used.
    SetWorld(world.get());
    return world;
}
