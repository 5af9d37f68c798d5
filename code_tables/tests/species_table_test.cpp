/*
 * Checks the species codes and the thinning percentages that depend on them. A code is normalised,
 * looked up for its place and its group, and the group helps choose the thinning table, whose
 * values are then interpolated by age. The expected codes and groups are two parallel arrays, so
 * an entry added to one needs its partner at the same position in the other.
 */
#include "code_tables/species_table.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/ui/service/ui_service.h"

namespace {

// The 82 codes in table order with their species groups.
const char* const kCodes[] = {
    "SM ", "SMP", "SMC", "SMS", "SMO", "SME", "SMX", "JD ", "JDO", "JDJ", "JDK", "JDV", "JDX", "DG ",
    "BO ", "BOC", "BKS", "VJ ", "LMB", "BOP", "BOX", "KOS", "BL ", "MD ", "MDX", "TS ", "JAL", "JX ",
    "DB ", "DBS", "DBZ", "DBC", "DBP", "DBB", "DBX", "CER", "BK ", "HB ", "JV ", "KL ", "BB ", "JVJ",
    "JVX", "JS ", "JSA", "JSU", "JL ", "JLH", "JLV", "AK ", "BR ", "BRP", "JR ", "BRK", "MK ", "OR ",
    "ORC", "PL ", "TR ", "STR", "HR ", "JB ", "LTX", "LP ", "LPV", "LPS", "OL ", "OLS", "OLZ", "OS ",
    "TP ", "TPC", "TPX", "TPS", "JIV", "VR ", "KS ", "KJ ", "PJ ", "LMX", "KR ", "SOU"};
const int kGroups[] = {0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 12, 1, 1, 1, 1, 1, 1, 1, 13, 1, 2, 2, 13,
                       13, 13, 4, 4, 4, 4, 4, 4, 4, 4, 5, 10, 5, 5, 5, 5, 5, 6, 6, 6, 4, 4, 4, 11, 7, 7,
                       7, 7, 7, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 8, 8, 8, 9, 9, 9, 9, 9, 9, 9, 5, 13, 9,
                       9, 13, 0};
// Guards the lengths alone; a swapped pair of entries shows up only in the test below.
static_assert(std::size(kCodes) == 82 && std::size(kGroups) == 82);

TEST(SpeciesTable, EveryCodeHasItsPlaceAndGroup) {
    for (int i = 0; i < 82; ++i) {
        SCOPED_TRACE(kCodes[i]);
        // Places count from 1 while the array counts from 0. The code read back keeps its blanks
        // up to three characters.
        EXPECT_EQ(IndexDreviny(kCodes[i]), i + 1);
        EXPECT_EQ(SkupinaDreviny(kCodes[i]), kGroups[i]);
        EXPECT_EQ(ZkratkaDrevinyTabulky(i + 1), kCodes[i]);
    }
}

TEST(SpeciesTable, CodesAreNormalisedBeforeLookup) {
    // An unknown code such as "XYZ" gives place 83 and group 14 silently, while one with fewer
    // than two characters left also shows a message. " b k " is cut to " b " first and so shrinks
    // to "B".
    struct Case { const char* code; int index; int group; bool message; };
    const Case cases[] = {
        {"sm", 1, 0, false},    {"S M", 1, 0, false},   {"SOU", 82, 0, false}, {"XYZ", 83, 14, false},
        {"B", 83, 14, true},    {"DG", 14, 12, false},  {"KOS", 22, 13, false}, {"", 83, 14, true},
        {"dbzx", 31, 4, false}, {" b k ", 83, 14, true},  // only the first three characters count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ui::ScriptedServices rec;
        EXPECT_EQ(IndexDreviny(c.code), c.index);
        EXPECT_EQ(SkupinaDreviny(c.code), c.group);
        if (c.message) {
            // The place and the group are asked for separately, and each call reports the bad code
            // once.
            ASSERT_EQ(rec.Texts().size(), 2u);
            EXPECT_EQ(rec.Texts()[0], "Chybné zadání dřeviny");
        } else {
            EXPECT_TRUE(rec.Texts().empty());
        }
    }
}

TEST(SpeciesTable, NormaliseKeepsShortCodeAfterMessage) {
    ui::ScriptedServices rec;
    std::string code = " x ";
    NormalizujZkratkuDreviny(code);
    EXPECT_EQ(code, "X");
    EXPECT_EQ(rec.Texts().size(), 1u);
    // Called directly, the function drops the blanks before it cuts to three characters, so "a b c
    // d" keeps its c. The lookups above cut first.
    code = "a b c d";
    NormalizujZkratkuDreviny(code);
    EXPECT_EQ(code, "ABC");
}

TEST(ThinningTable, ValuesAndLimits) {
    struct Case { int table, stocking, k, value; };
    const Case cases[] = {
        {1, 10, 2, 14}, {2, 10, 1, 47}, {3, 9, 1, 14}, {4, 9, 3, 13}, {4, 9, 4, 10},
        {5, 10, 9, 6},  {5, 8, 3, 3},   {2, 6, 1, 0},  {4, 10, 12, 9}, {1, 7, 9, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HodnotaTabulkySkupin(c.table, c.stocking, c.k), c.value)
            << c.table << "/" << c.stocking << "/" << c.k;
}

TEST(ThinningPercentage, TableChoiceInterpolationAndDoubling) {
    // Column k is age / 10 - 1 and the remainder of the age weighs it against the next column.
    // Halves go to the even number: 11.5 gives 12 but 14.5 gives 14. Doubling follows the
    // rounding, so BR gets 2 * 12 = 24, not 23. For SM a given site index decides the table and
    // the letter counts only when the index is 0. Unknown species and KR return 99.
    struct Case { const char* code; int stocking, age, share, site; char letter; int expected; };
    const Case cases[] = {
        {"BK", 9, 45, 60, 0, ' ', 12},   // table 4, (13*5 + 10*5)/10 = 11.5 -> 12
        {"BK", 9, 45, 20, 0, ' ', 12},   // not a doubled species
        {"BR ", 9, 45, 20, 0, ' ', 24},  // doubled
        {"BR ", 9, 45, 25, 0, ' ', 12},  // share 25 is not below 25
        {"BK", 6, 45, 10, 0, ' ', 0},    // stocking below 7, nothing to double
        {"SM ", 10, 15, 50, 26, ' ', 47},  // table 2, ages below 20 give the 20-year column
        {"SM ", 10, 25, 50, 26, ' ', 36},  // 35.5 -> 36
        {"SM ", 10, 25, 50, 0, 'S', 36},   // forest type 5S1 -> table 2
        {"SM ", 10, 25, 50, 0, 'K', 7},    // forest type 5K1 -> table 1: (0*5 + 14*5)/10
        {"SM ", 10, 25, 50, 0, 's', 7},    // only capital letters choose table 2
        {"SM ", 10, 150, 50, 23, 'S', 6},  // site index below 24 -> table 1, 100-year column
        {"SM ", 11, 150, 50, 30, ' ', 6},  // stocking above 10 counts as 10
        {"KR ", 9, 45, 60, 0, ' ', 99},
        {"XYZ", 9, 45, 60, 0, ' ', 99},
        {"BO", 8, 60, 50, 0, ' ', 5},      // group 1 -> table 3, k=5 r=0
        {"BO", 10, 35, 50, 0, ' ', 14},    // (15*5 + 14*5)/10 = 14.5 -> 14
        {"DB", 10, 75, 50, 0, ' ', 8},     // group 4 -> table 5: 7.5 -> 8
        {"AK", 10, 30, 10, 0, ' ', 52},    // table 5, k=2: 26 doubled
        {"OS", 10, 30, 10, 0, ' ', 42},    // table 4, k=2: 21 doubled
        {"AK", 10, 20, 10, 0, 'x', 0},     // table 5 column 1 is 0: not doubled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " age " + std::to_string(c.age));
        EXPECT_EQ(TabulkoveProcentoTV(c.code, c.stocking, c.age, c.share, c.site, c.letter), c.expected);
    }
}

}  // namespace
