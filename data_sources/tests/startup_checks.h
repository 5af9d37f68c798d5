#pragma once
// What the headless start-up must have done, checked by the headless and the windowed start-up
// tests alike. Both run it in a process of their own, so registration starts from nothing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "code_tables/volume_tables.h"
#include "forest_model/forest_classes.h"
#include "framework/core/message_seam.h"
#include "framework/registry/class_registry.h"
#include "platform/db/session.h"
#include "platform/os/paths.h"

namespace startup_checks {

const std::string kFixtures = std::string(QUIRA_SOURCE_DIR) + "/code_tables/tests/fixtures";

// The first and last class of each registering unit, in the order the units must register
// (the generic forest unit by its last class: the order inside it is its own unit's test).
const char* const kUnits[] = {
    "TElement",      "TQuiraClassProperty", "TTypeElement",   "TPropertyList",      "TSystemRegister",
    "TToolModel",    "TSelectTechnology",   "TWorld",         "TRecursorWithTools", "TGroupper",
    "TLesniStringListElement",              "TSaver",         "TLoader",            "TAllSelector",
    "TAbsFirstSelector",  "T2DCoordinate",  "TPageProjection",    "TGeometry", "TSortedEntity", "TCommandLine",
    "TLesniMnozina",  "TEtaz",              "TOstatni",
    "TKolonkaDotazu", "TKolonkaDotazuMN",   "TDatabaseClass", "Tmajetky",           "TOLHMN", "TRadekRozhodnutiMN",
    "TDeviceTool",    "TZdroje",            "TZdrojeMN",      "TpolozkaSeznamuCelku", "TObdelnikyMN",
    "TFileElement",   "TPascalUnits",
};

inline int EntriesNamed(const std::string& name) {
    int n = 0;
    for (int i = 0; i < ClassRegistry()->GetCount(); ++i)
        if (ClassRegistry()->GetElement(i)->GetName() == name) ++n;
    return n;
}

// What the headless start-up must have done; empty when everything is in place.
inline std::vector<std::string> MissingAfterStart() {
    std::vector<std::string> missing;
    int previous = -1;
    for (const char* name : kUnits) {
        TQuiraClass* entry = ClassRegistry() ? ClassRegistry()->FindClassEntry(name) : nullptr;
        if (!entry) {
            missing.push_back(std::string(name) + " not registered");
            continue;
        }
        if (EntriesNamed(name) != 1) missing.push_back(std::string(name) + " registered more than once");
        if (entry->ID <= previous) missing.push_back(std::string(name) + " registered out of order");
        previous = entry->ID;
    }
    const TMessageSeam& seam = MessageSeam();
    if (!seam.Send || !seam.Post || !seam.PostText || !seam.CodeOf || !seam.SetReceiver || !seam.MessageClass)
        missing.push_back("message seam");
    if (TabulkyULT().size() != 6) missing.push_back("volume tables");
    const auto& passwords = db::Session().PasswordSettings;
    if (passwords.First != "prvni" || passwords.Second != "druhe") missing.push_back("table passwords");
    // The first is in the session once (a second start does not add it again); the second
    // waits for the newer taxation data module.
    const auto& added = db::Session().Passwords();
    if (std::count(added.begin(), added.end(), "prvni") != 1 || std::count(added.begin(), added.end(), "druhe") != 0)
        missing.push_back("session passwords");
    return missing;
}


// The installation's passwords and the fixture volume tables, as MissingAfterStart expects them.
inline void PrepareInstallation() {
    setenv("QUIRA_TABLE_PASSWORD_1", "prvni", 1);
    setenv("QUIRA_TABLE_PASSWORD_2", "druhe", 1);
    os::SetApplicationDir(kFixtures);
}

// Ends the process: status 0 when nothing is missing, else 1 with the list on standard error.
[[noreturn]] inline void ExitWith(const std::vector<std::string>& missing) {
    for (const auto& m : missing) std::fprintf(stderr, "%s\n", m.c_str());
    std::_Exit(missing.empty() ? 0 : 1);
}

}  // namespace startup_checks
