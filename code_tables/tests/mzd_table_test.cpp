#include "code_tables/mzd_table.h"

#include <gtest/gtest.h>

namespace {

class MzdTable : public ::testing::Test {
protected:
    void SetUp() override { ObnovNahradniTabulkuMZD(); }
    void TearDown() override { ObnovNahradniTabulkuMZD(); }
};

struct Lookup { const char* lt; const char* dominant; int share; const char* species; };

void ExpectLookups(const std::vector<Lookup>& cases) {
    for (const auto& c : cases) {
        std::string species = "old";
        int share = 0;
        MZDDleLTaHS(c.lt, c.dominant, species, share);
        EXPECT_EQ(share, c.share) << '"' << c.lt << "\" / \"" << c.dominant << '"';
        EXPECT_EQ(species, c.species) << '"' << c.lt << "\" / \"" << c.dominant << '"';
    }
}

TEST_F(MzdTable, BuiltInLookups) {
    ExpectLookups({
        // group "3K," decides: row 35 (dominant BK) over rows 33 and 34
        {"3K1", "BK", 25, ",BK,DB,DBZ,LP,LPV,HB,JD,"},
        // group without matching dominant species: the row without one (33)
        {"3K1", "SM", 25, ",BK,DB,DBZ,LP,LPV,HB,JD,DG,"},
        // rows 7 and 8 list 2M9, row 8 has DB
        {"2M9", "DB", 30, ",BK,LP,LPV,HB,BR,JD,DB,DBZ,"},
        {"2M9", "SM", 30, ",BK,DB,DBZ,LP,LPV,HB,JD,BR,"},
        // row 85 lists 0R5 exactly and wins over the group row 84
        {"0R5", "", 1, ",BRP,KOS,"},
        {"0R1", "", 5, ",BRP,BL,"},
        {"XYZ", "BK", -1, ""},
        {"", "", -1, ""},
        // blanks of the forest type are removed
        {" 2 M 9 ", "DB", 30, ",BK,LP,LPV,HB,BR,JD,DB,DBZ,"},
        // a two-character type is found inside longer codes, later rows replacing earlier ones
        {"2S", "", 20, ",BK,LP,LPV,HB,JV,KL,JS,JL,JLV,JLH,JD,JDO,TR,BRK,BB,DB,DBZ,"},
        {"2S", "DB", 25, ",BK,LP,LPV,HB,JD,DB,DBZ,"},
        // last row of the table
        {"9Z1", "", 0, ",JR,"},
        {"1X5", "", 90, ",DB,DBZ,DBP,HB,LP,LPV,BB,BRK,MK,BR,JV,KL,JS,JL,JLV,JLH,"},
    });
}

TEST_F(MzdTable, SpeciesTest) {
    struct Case { const char* species; const char* lt; const char* dominant; bool expected; };
    const Case cases[] = {
        {"dbz", "1N1", "", true},  {"D B Z", "1N1", "", true}, {"SM", "1N1", "", false},
        {"DB", "XYZ", "", false},  {"DBZ", "1N1", "DB", true},  {"BR", "2M9", "", true},
        {"KOS", "0R5", "", true},  {"BL", "0R5", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JeDrevinaMZD(c.species, c.lt, c.dominant), c.expected)
            << c.species << " " << c.lt << " " << c.dominant;
}

TEST_F(MzdTable, ReplacementTableTakesOver) {
    strlt_MZD row;
    RadekTabulkyMZD(1, row);
    EXPECT_EQ(row.oHS, 13);
    EXPECT_EQ(row.LT, "0M,0K,0C,0Q,0P,0O,");
    RadekTabulkyMZD(89, row);
    EXPECT_EQ(row.DR, ",JR,");
    RadekTabulkyMZD(0, row);
    EXPECT_EQ(row.LT, "");
    RadekTabulkyMZD(90, row);
    EXPECT_EQ(row.p, 0);

    auto& table = NahradniTabulkaMZD();
    EXPECT_EQ(table[0].LT, kZnackaPrazdneTabulkyMZD);
    for (int i = 0; i < 10; ++i) table[i] = strlt_MZD{1, "ZZ" + std::to_string(i) + ",", "", 40 + i, ",AK,"};
    ExpectLookups({
        {"ZZ3", "", 43, ",AK,"},
        {"3K1", "BK", -1, ""},  // only in the built-in table
    });
    RadekTabulkyMZD(11, row);
    EXPECT_EQ(row.LT, "");

    // Storing the marker again brings the built-in rows back.
    table[0].LT = kZnackaPrazdneTabulkyMZD;
    ExpectLookups({{"3K1", "BK", 25, ",BK,DB,DBZ,LP,LPV,HB,JD,"}, {"ZZ3", "", -1, ""}});
}

TEST(RegenerationFelling, Percentages) {
    struct Case { int age, rotation, period, expected; };
    const Case cases[] = {
        {100, 110, 30, 30}, {100, 110, 70, 0},  {200, 100, 30, 100}, {40, 110, 30, 0},
        {100, 110, 25, 25},  // period 25 gives column 2
        {100, 110, 35, 29},  // period 35 gives column 4
        {100, 110, 4, 0},    // column 0
        {100, 110, 5, 0},    // 0.5 rounds to column 0
        {100, 110, 15, 25},  // 1.5 rounds to column 2
        {110, 110, 60, 29},  // row 4, column 6
        {71, 110, 60, 8},    // (71-110+49)/10 = 1, column 6
        {70, 110, 60, 0},    // 9/10 = 0
        {60, 110, 10, 0},    // -1/10 truncates to 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProcentoTODleObmytiObnovy(c.age, c.rotation, c.period), c.expected)
            << c.age << " " << c.rotation << " " << c.period;
}

}  // namespace
