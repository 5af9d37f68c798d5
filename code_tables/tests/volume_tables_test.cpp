/*
 * Checks that the volume tables are read from text files and that ObjemULT computes a tree's
 * volume from them. NactiTabulkyULT fills a process-wide list from the ObjULT folder under the
 * application directory, and ObjemULT then answers from that list, so the directory must be set
 * and the reading done before a lookup. Tests of good data read the fixture folder directly, while
 * tests that change files work on a scratch copy. The state value separates a lookup that was
 * carried out (0) from one without a table or a usable size (-1).
 */
#include "code_tables/volume_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "platform/os/paths.h"
#include "test_support/bytes.h"
#include "test_support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(QUIRA_SOURCE_DIR) / "code_tables/tests/fixtures";

// Points the programs' directory somewhere else for one test and clears the tables after it.
class VolumeTables : public ::testing::Test {
protected:
    // Both the tables and the application directory outlast a test object. Without this reset
    // NothingLoadedGivesNoVolume would find the tables of whichever test ran before it.
    void TearDown() override {
        UvolniTabulkyULT();
        os::SetApplicationDir("");
    }

    void LoadFixtures() {
        os::SetApplicationDir(kFixtures.string());
        NactiTabulkyULT();
    }

    // A copy of the fixture folder under a fresh program directory, to be spoilt by the test.
    fs::path CopyOfFixtures(const std::string& name, const std::string& ultFolder = "ObjULT") {
        const fs::path dir = testsupport::ScratchDir(name);
        fs::copy(kFixtures / "ObjULT", dir / ultFolder);
        // The directory set is the parent of the table folder. Nothing is read yet: the test first
        // changes the files and then calls NactiTabulkyULT itself.
        os::SetApplicationDir(dir.string());
        return dir / ultFolder;
    }

    static double Volume(const char* code, int age, double d, double h, int* stateOut = nullptr) {
        // 99 is neither of the two states the tests expect, so a call that leaves the state unset
        // shows up.
        int state = 99;
        const double v = ObjemULT(code, age, state, d, h);
        if (stateOut) *stateOut = state;
        return v;
    }
};

TEST_F(VolumeTables, ReadsTheFixtureTables) {
    LoadFixtures();
    const auto& tables = TabulkyULT();
    ASSERT_EQ(tables.size(), 6u);
    const TDrevinaULT& sm = *tables[0];
    EXPECT_EQ(sm.Kod, "SM");
    EXPECT_EQ(sm.JmenoSouboru, "HT_SM.txt");
    ASSERT_EQ(sm.Radky.size(), 4u);  // the blank last line is dropped
    // Four lines from 10 in steps of 4 end at 10 + 3 * 4 = 22.
    EXPECT_EQ(sm.PrvniTloustka, 10);
    EXPECT_EQ(sm.PosledniTloustka, 22);
    EXPECT_EQ(sm.KrokTloustky, 4);
    EXPECT_EQ(sm.PrvniVyska, 10);
    EXPECT_EQ(sm.KrokVysky, 5);
    // Cells without a volume hold negative marks, here -2 after the last filled height and -1
    // before the first. The first and last index of a line bound the cells that hold real volumes.
    EXPECT_EQ(sm.Radky[0].Hodnoty, (std::vector<double>{0.04, 0.06, 0.08, 0.10, -2}));
    EXPECT_EQ(sm.Radky[3].Hodnoty, (std::vector<double>{-1, 0.29, 0.40, 0.50, 0.60}));
    EXPECT_EQ(sm.Radky[3].PrvniIndex, 1);
    EXPECT_EQ(sm.Radky[3].PrvniVyska, 15);
    EXPECT_EQ(sm.Radky[0].PosledniIndex, 3);
    EXPECT_EQ(sm.Radky[0].PosledniVyska, 25);
    EXPECT_EQ(sm.TvaroveVysky, (std::vector<double>{8, 10, 12, 13.5}));
    EXPECT_EQ(sm.TvarovaPrvniVyska, 15);
    EXPECT_EQ(sm.TvarovaPosledniVyska, 30);
    EXPECT_EQ(sm.TvarovaKrok, 5);
    EXPECT_EQ(sm.TvarovaPosledniIndex, 3);
    // The index search wants the exact table name, including case and age suffix. ObjemULT is more
    // lenient and also takes "smp" or "bo".
    EXPECT_EQ(IndexTabulkyULT("JD_121"), 3);
    EXPECT_EQ(IndexTabulkyULT("jd_121"), -1);
    EXPECT_EQ(IndexTabulkyULT("JD"), -1);
}

TEST_F(VolumeTables, VolumesOfTheMeanTree) {
    LoadFixtures();
    const double pi = std::numbers::pi;
    // Volume divided by height and squared diameter, the quantity that is averaged between grid
    // points. At 16 cm and 22.5 m, midway between four points, their plain mean of about 0.4132
    // scales back to 0.238, while averaging the volumes themselves would give 0.2425.
    auto reduced = [](double v, double d, double h) { return v / h / d / d * 10000; };
    const double mid = (reduced(0.16, 14, 20) + reduced(0.20, 14, 25) + reduced(0.27, 18, 20) +
                        reduced(0.34, 18, 25)) / 4 * 16 * 16 * 22.5 / 10000;
    struct Case { const char* what; const char* code; double d, h, expected; };
    // Outside the filled cells the volume is scaled from the nearest one. Above the last height it
    // grows with height, 0.10 * 30 / 25 = 0.12; below the first diameter the reduced volume is
    // kept, 0.4 * 8 * 8 * 20 / 10000 = 0.0512. Above the last diameter it is basal area times form
    // height, and past the last form height that too grows in proportion: 13.5 * 40 / 30 = 18.
    const Case cases[] = {
        {"on a grid point", "SM", 14, 20, 0.16},
        {"first grid point", "SM", 10, 10, 0.04},
        {"species without case", "smp", 18, 25, 0.34},
        {"between four grid points", "SM", 16, 22.5, mid},
        {"above the line's last filled height", "SM", 10, 30, 0.10 * 30 / 25},
        {"below the line's first filled height", "SM", 22, 10, 0.29 * 10 / 15},
        {"below the first diameter", "SM", 8, 20, reduced(0.08, 10, 20) * 8 * 8 * 20 / 10000},
        {"above the last diameter", "SM", 30, 20, pi / 4 * 30 * 30 / 10000 * 10},
        {"above the last diameter and form heights", "SM", 30, 40, pi / 4 * 30 * 30 / 10000 * 13.5 * 40 / 30},
    };
    for (const auto& c : cases) {
        int state = 99;
        EXPECT_NEAR(Volume(c.code, 50, c.d, c.h, &state), c.expected, 1e-12) << c.what;
        EXPECT_EQ(state, 0) << c.what;
    }
}

TEST_F(VolumeTables, AgeChoosesTheTableOfFirAndPine) {
    LoadFixtures();
    struct Case { const char* code; int age; double expected; };
    // Each expected volume identifies the table that was picked. The limits belong to the younger
    // table: 80 still takes the first and 81 the next. DG at age 0 gets the same volume as young
    // JD.
    const Case cases[] = {
        {"JD", 80, 1}, {"JD", 81, 2}, {"JD", 120, 2}, {"JD", 121, 3}, {"DG", 0, 1},
        {"BO", 80, 4}, {"BO", 81, 5}, {"bo", 200, 5},
    };
    for (const auto& c : cases) EXPECT_NEAR(Volume(c.code, c.age, 20, 20), c.expected, 1e-12) << c.code << c.age;
}

TEST_F(VolumeTables, NoVolumeWithoutTableOrSize) {
    LoadFixtures();
    struct Case { const char* code; double d, h; };
    const Case cases[] = {{"XYZ", 20, 20}, {"KR", 20, 20}, {"", 20, 20}, {"SM", 0, 20}, {"SM", 20, 0},
                          {"SM", -3, 20}};
    for (const auto& c : cases) {
        int state = 99;
        EXPECT_EQ(Volume(c.code, 50, c.d, c.h, &state), 0) << c.code << " " << c.d << " " << c.h;
        EXPECT_EQ(state, -1);
    }
}

TEST_F(VolumeTables, NothingLoadedGivesNoVolume) {
    int state = 0;
    EXPECT_EQ(Volume("SM", 50, 20, 20, &state), 0);
    EXPECT_EQ(state, -1);
}

TEST_F(VolumeTables, ReadingAgainReplacesTheTables) {
    LoadFixtures();
    NactiTabulkyULT();
    // A second reading that appended to the list would leave twelve tables.
    EXPECT_EQ(TabulkyULT().size(), 6u);
    EXPECT_NEAR(Volume("SM", 50, 14, 20), 0.16, 1e-12);
}

TEST_F(VolumeTables, FileNamesAreFoundWithoutRegardToCase) {
    const fs::path ult = CopyOfFixtures("case", "objult");
    fs::rename(ult / "ULT_Dreviny.txt", ult / "ult_dreviny.TXT");
    fs::rename(ult / "HT_SM.txt", ult / "ht_sm.txt");
    NactiTabulkyULT();
    EXPECT_NEAR(Volume("SM", 50, 14, 20), 0.16, 1e-12);
}

TEST_F(VolumeTables, MissingOrBadFilesFailTheReadingAndLeaveNoTables) {
    // The lambdas capture nothing, which lets them convert to this plain function pointer.
    struct Case { const char* name; void (*spoil)(const fs::path&); const char* inMessage; };
    // HT_SM.txt is still intact when HT_BO_81.txt is missing, so a reader that kept the tables
    // read before the error would fail the check for an empty list below. The bad volume must be
    // reported with its file and line, and a decimal comma in a form height is an error.
    const Case cases[] = {
        {"no_folder", [](const fs::path& ult) { fs::remove_all(ult); }, "ULT_Dreviny.txt"},
        {"no_pairs", [](const fs::path& ult) { fs::remove(ult / "ULT_Dreviny.txt"); }, "ULT_Dreviny.txt"},
        {"no_form_heights", [](const fs::path& ult) { fs::remove(ult / "HT_VV.txt"); }, "HT_VV.txt"},
        {"no_table_file", [](const fs::path& ult) { fs::remove(ult / "HT_BO_81.txt"); }, "HT_BO_81.txt"},
        {"bad_volume", [](const fs::path& ult) { testsupport::WriteBytes(ult / "HT_SM.txt", "x\t10\t15\r\n10\t4\tx6\r\n"); },
         "HT_SM.txt\" na řádku 2"},
        {"bad_form_height", [](const fs::path& ult) { testsupport::WriteBytes(ult / "HT_VV.txt", "k\t10\r\nSM\t8,5\r\n"); },
         "HT_VV.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil(CopyOfFixtures(c.name));
        try {
            NactiTabulkyULT();
            // A non-fatal failure, so the checks below and the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ETabulkaULT& e) {
            EXPECT_NE(e.Message.find(c.inMessage), std::string::npos) << e.Message;
        }
        EXPECT_TRUE(TabulkyULT().empty());
        int state = 0;
        EXPECT_EQ(Volume("SM", 50, 14, 20, &state), 0);
        EXPECT_EQ(state, -1);
    }
}

TEST_F(VolumeTables, OddTablesGiveNoVolumeInsteadOfFailing) {
    const fs::path ult = CopyOfFixtures("odd");
    testsupport::WriteBytes(ult / "HT_VV.txt",
          "k\t10\t15\t20\r\nONE\t100\t\t\r\nUNEVEN\t\r\nNOCELLS\t\t\t\r\nSHIFTED\t\t600\t800\r\nEMPTY\r\n");
    // Six lines give five tables, as the line without an equals sign is skipped.
    testsupport::WriteBytes(ult / "ULT_Dreviny.txt",
          "A=ONE\r\nB=UNEVEN\r\nC=NOCELLS\r\nD=SHIFTED\r\nE=EMPTY\r\nnoequals\r\n");
    testsupport::WriteBytes(ult / "HT_ONE.txt", "x\t10\t15\r\n10\t4\t6\r\n");                       // one line: no step
    testsupport::WriteBytes(ult / "HT_UNEVEN.txt", "x\t10\t15\r\n10\t4\t6\r\n14\t8\t12\r\n40\t9\t13\r\n");
    testsupport::WriteBytes(ult / "HT_NOCELLS.txt", "x\t10\t15\r\n10\t\t\r\n14\t\t\r\n");
    // The first line starts at the second header height; the others are read from the header.
    testsupport::WriteBytes(ult / "HT_SHIFTED.txt", "x\t10\t15\t20\r\n10\t\t6\t8\r\n14\t8\t12\t16\r\n");
    testsupport::WriteBytes(ult / "HT_EMPTY.txt", "");
    NactiTabulkyULT();
    ASSERT_EQ(TabulkyULT().size(), 5u);

    int state = 99;
    EXPECT_EQ(Volume("A", 50, 10, 10, &state), 0);
    // A volume of 0 with state 0 means that the table was found but could not supply a value.
    EXPECT_EQ(state, 0);
    // Beyond the uneven step the line number points past the table.
    EXPECT_EQ(Volume("B", 50, 30, 12, &state), 0);
    EXPECT_EQ(state, 0);
    // Above the last diameter without form heights there is nothing to compute from.
    EXPECT_EQ(Volume("B", 50, 50, 12, &state), 0);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(Volume("C", 50, 12, 12, &state), 0);
    EXPECT_EQ(Volume("E", 50, 12, 12, &state), 0);
    // Table cells are hundredths: the 12 under height 15 is 0.12. Form heights are scaled alike,
    // so 600 is the 6 used in the last check.
    EXPECT_NEAR(Volume("D", 50, 14, 15), 0.12, 1e-12);
    EXPECT_NEAR(Volume("D", 50, 14, 20), 0.16, 1e-12);
    EXPECT_NEAR(Volume("D", 50, 10, 20), 0.08, 1e-12);
    EXPECT_NEAR(Volume("D", 50, 30, 15), std::numbers::pi / 4 * 30 * 30 / 10000 * 6, 1e-12);
}

TEST_F(VolumeTables, DisorderedTablesNeverFailALookup) {
    const fs::path ult = CopyOfFixtures("disordered");
    testsupport::WriteBytes(ult / "HT_VV.txt", "k\t30\t20\t10\r\nDOWN\t900\t\t500\r\nGAPS\r\n");
    testsupport::WriteBytes(ult / "ULT_Dreviny.txt", "A=DOWN\r\nB=GAPS\r\n");
    // Heights and diameters running backwards, cells missing in the middle and at the end.
    testsupport::WriteBytes(ult / "HT_DOWN.txt", "x\t30\t20\t10\r\n30\t90\t\t50\r\n20\t\t40\r\n10\t20\r\n");
    // The repeated height 15 and the repeated diameter 12 make a step of 0, and dividing by it
    // could produce an infinity.
    testsupport::WriteBytes(ult / "HT_GAPS.txt", "x\tnone\t15\t15\t40\r\n\t1\r\n12\t\t\t3\r\n12\t4\t\t\t9\r\n");
    NactiTabulkyULT();
    const double sizes[] = {-1, 0, 0.5, 5, 9.99, 10, 12, 15, 20, 25, 30, 31, 45, 1e6, std::nan("")};
    for (const char* code : {"A", "B"})
        for (double d : sizes)
            for (double h : sizes) {
                int state = 99;
                const double v = ObjemULT(code, 50, state, d, h);
                EXPECT_TRUE(state == 0 || state == -1);
                // NaN is let through, since a size of NaN is among the inputs.
                EXPECT_FALSE(std::isinf(v)) << code << " " << d << " " << h;
            }
}

}  // namespace
