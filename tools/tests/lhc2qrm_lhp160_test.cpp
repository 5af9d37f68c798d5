// lhc2qrm on a unit of old LHP 160 files: the tool as a program, with a programs' directory of
// the test's own (the shipped code tables, empty volume-table lists).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "data_sources/tests/old_lhp160_fixture.h"
#include "test_support/scratch_dir.h"
#include "tools/tests/unit_fixture.h"

namespace fs = std::filesystem;
using namespace lhp160_test;

namespace {

// A record of unit 205 (listed in the shipped SEZLHC00.DB): compartment, sub-compartment, group.
TZaznam Z(const char* odd, const char* dil, const char* psk) {
    return Zaznam({{2, "0"}, {3, "00"}, {4, "20"}, {5, "5"}, {7, odd}, {8, dil}, {16, psk}});
}

std::string Uvozene(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(Lhc2qrmStaraData, AUnitOfOldFilesIsWrittenWithItsCounts) {
    const fs::path koren = testsupport::ScratchDir();
    const fs::path nastroj = QUIRA_LHC2QRM;
    fs::create_directories(koren / "prog/ObjULT");
    std::ofstream(koren / "prog/ObjULT/ULT_Dreviny.txt");
    std::ofstream(koren / "prog/ObjULT/HT_VV.txt");
    testsupport::CopyWithoutLocks(nastroj.parent_path() / "ciselnik", koren / "prog/ciselnik");
    // Compartment 7 goes on from file 01 into 02; 20 has two sub-compartments.
    ZapisZaznamy(koren / "lhp/205.01V", {Z("  1", "a", "01 "), Z("  1", "a", "02 "), Z("  7", "a", "01 ")});
    ZapisZaznamy(koren / "lhp/205.02V", {Z("  7", "a", "02 "), Z(" 20", "a", "01 "), Z(" 20", "b", "01 ")});

    const fs::path vystup = koren / "out.txt";
    const std::string prikaz = Uvozene(nastroj) + " --program-dir " + Uvozene(koren / "prog") + " " +
                               Uvozene(koren / "lhp") + " " + Uvozene(koren / "205.qrm") + " >" + Uvozene(vystup) +
                               " 2>" + Uvozene(koren / "err.txt");
    const int stav = std::system(prikaz.c_str());
    ASSERT_TRUE(WIFEXITED(stav));
    ASSERT_EQ(WEXITSTATUS(stav), 0) << unit_test::Bajty(koren / "err.txt");
    EXPECT_EQ(unit_test::Bajty(vystup),
              "compartments 3\nsub-compartments 4\nstands 4\nstand groups 6\nstoreys 6\nspecies 6\n"
              "damage rows 0\nunstocked land 0\nother land 0\nother areas 0\n");

    // The head's name comes from the code table of units.
    EXPECT_NE(unit_test::Bajty(koren / "205.qrm").find("Obecní les Dolní Ves"), std::string::npos);
}

}  // namespace
