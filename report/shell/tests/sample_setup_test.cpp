// The report program set up on a copy of the bundled sample: its directories, the unit loaded
// and walked compartment by compartment, and the management-set code lists read, without a
// single message through the user interface.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "code_tables/mzd_table.h"
#include "data_sources/compartment_walk.h"
#include "data_sources/ovr98.h"
#include "data_sources/forest_unit.h"
#include "data_sources/source_choice.h"
#include "data_sources/startup.h"
#include "forest_model/lhc.h"
#include "forest_model/run_state.h"
#include "framework/world/messages.h"
#include "platform/db/session.h"
#include "platform/os/paths.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/dexa_glo.h"
#include "report/shell/report_state.h"
#include "test_support/scratch_dir.h"

namespace fs = std::filesystem;

void NactiCiselnikyPhsCelku(TLesniCelek& celek);  // sample_setup_phs.cpp

namespace {

// The directory above the test output, from which the code tables, ObjULT and the samples are
// copied.
const fs::path kBuild = fs::path(QUIRA_TEST_OUTPUT_DIR).parent_path();

TEST(UkazkovyCelek, TheReportStateSetsUpOnTheSampleWithoutAMessage) {
    ui::ScriptedServices ui;
    // The warning log is not shown; it stays quiet here.
    TWarningCapture varovani;
    // These states are global, so whatever an earlier test left is cleared before the set-up and
    // again at the end.
    ObnovStavModelu();
    ObnovNahradniTabulkuMZD();
    ObnovStavSestav();
    ZdrojUzVybran = false;
    const fs::path koren = testsupport::ScratchDir();
    const fs::path prog = koren / "prog";
    fs::create_directories(prog);
    // The run works on copies in a scratch directory, so nothing it writes reaches the bundled
    // data.
    testsupport::CopyWithoutLocks(kBuild / "ciselnik", prog / "ciselnik");
    testsupport::CopyWithoutLocks(kBuild / "ObjULT", prog / "ObjULT");
    testsupport::CopyWithoutLocks(kBuild / "samples", koren / "LHP");
    const fs::path data = koren / "LHP" / "ZDROJ";
    // Binary mode keeps the written line ends as they are on every platform. The temporary stream
    // closes at the end of the statement, so the file is complete before the set-up starts.
    std::ofstream(prog / "qdl.ini", std::ios::binary) << "[DATABASE]\r\nDATA=PATH=" << data.string() << "\r\nMANAGER=NE\r\n";
    os::SetApplicationDir(prog.string());
    auto& session = db::Session();
    session.RemoveAllPasswords();
    session.PasswordSettings = TablePasswordsOfInstallation();
    session.AddPassword(session.PasswordSettings.First);
    StartCommonLibrary();
    {
        TFDexaGlo glo;
        glo.FormCreate();
        EXPECT_TRUE(glo.NastavProstredi());
        auto celek = std::make_unique<TLesniCelek>();
        celek->VyberZdrojDat(false, data.string(), false, false);
        // A fatal check, as the later steps need this source. LesniCelek is not set yet, so
        // leaving here keeps no pointer to the freed unit.
        ASSERT_EQ(celek->ZdrojDat, 2);
        celek->NactiLHC();
        // LesniCelek only borrows the unit; celek owns it and frees it at the end of the block, so
        // the pointer is cleared before that.
        LesniCelek = celek.get();
        glo.NastavOsnovu();
        NactiCiselnikyPhsCelku(*celek);
        celek->ObnovANactiVse();
        int oddeleni = 0;
        ProjdiOddeleniTax(*celek, [&](TOddeleni&) { ++oddeleni; });
        EXPECT_EQ(oddeleni, 5);
        glo.FormDestroy();
        LesniCelek = nullptr;
    }
    // Checked after the block, so messages raised while the unit and glo are torn down count too.
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    session.RemoveAllPasswords();
    os::SetApplicationDir("");
    ObnovStavSestav();
    ObnovStavModelu();
    ObnovNahradniTabulkuMZD();
    ZdrojUzVybran = false;
}

}  // namespace
