/*
 * Looks up which soil-improving species count for a forest type and dominant species and what
 * minimum share they need, and separately gives the felling percentage for an age. Rows are read
 * through RadekTabulkyMZD, which chooses between the built-in table and the owner's replacement at
 * each call, so a replacement takes effect at once. MZDDleLTaHS scans all the rows and ranks the
 * matches, and JeDrevinaMZD asks it for the species list and tests one code against it. The
 * replacement table is the only state that changes; the felling percentage depends on its
 * arguments alone.
 */
#include "code_tables/mzd_table.h"

#include "platform/rtl/rounding.h"
#include "shared_routines/shared_utils.h"
#include "platform/rtl/strings.h"

namespace {

// Row order matters, because the lookup keeps the last match of each rank. Type "4K" with dominant
// SM is contained in row 28 through "4K9," (30 percent) and in row 33 as "4K," (25 percent), and
// row 33 wins by coming later. The commas matter too: the one after a group code keeps "3K," from
// matching "3K9,", and those around a species keep ",DB," from matching ",DBZ,".
const std::array<strlt_MZD, kPocetRadkuMZD> kBuiltIn{{
    {13, "0M,0K,0C,0Q,0P,0O,", "", 5, ",BK,DB,DBZ,JR,JD,DBC,BR,"},  // 1
    {13, "1M,", "", 15, ",DB,DBZ,BR,HB,LP,LPV,JD,DBC,"},  // 2
    {13, "0N,", "", 10, ",BK,BR,DB,DBZ,JD,"},  // 3
    {19, "1L,2L,", "", 15, ",LP,LPV,JV,KL,JL,JLV,JLH,HB,BB,BRK,DB,DBZ,TP,ORC,"},  // 4
    {19, "1U,", "", 15, ",JL,JLV,JLH,LP,LPV,OL,VR,OS,DB,DBZ,TP,"},  // 5
    {19, "3U,", "", 15, ",BK,JV,KL,JL,JLV,JLH,LP,LPV,JD,OL,DB,DBZ,JS,"},  // 6
    {21, "1N,2N,1C,2C,3N4,4N4,2M9,2K9,3M9,4M9,", "", 30, ",BK,DB,DBZ,LP,LPV,HB,JD,BR,"},  // 7
    {21, "1N,2N,1C,2C,3N4,4N4,2M9,2K9,3M9,4M9,", "DB", 30, ",BK,LP,LPV,HB,BR,JD,DB,DBZ,"},  // 8
    {21, "1A,2A,2S9,2B9,2D9,", "", 30, ",BK,DB,DBZ,LP,LPV,JV,KL,HB,JS,JD,BRK,BB,TS,"},  // 9
    {21, "1A,2A,2S9,2B9,2D9,", "DB", 30, ",BK,LP,LPV,JV,KL,HB,JS,JL,JLV,JLH,JD,BRK,BB,TS,DB,DBZ,"},  // 10
    {23, "1K,2K,1I,2I,2M,3M,4M,1S0,1S1,1S6,2S6,1S7,2S7,2S0,3K0,3K5,3I5,", "", 25, ",BK,DB,DBZ,LP,LPV,HB,JD,BR,DG,"},  // 11
    {23, "1K,2K,1I,2I,2M,3M,4M,1S0,1S1,1S6,2S6,1S7,2S7,2S0,3K0,3K5,3I5,", "DB", 25, ",BK,LP,LPV,HB,JD,DB,DBZ,"},  // 12
    {25, "1H,2H,1B,2B,1D,2D,1W,2W,1V,2V,1O,2O,1S,2S,", "", 20, ",BK,LP,LPV,HB,JV,KL,JS,JL,JLV,JLH,JD,JDO,TR,BRK,BB,DB,DBZ,"},  // 13
    {27, "1P,2P,1Q,2Q,3Q,4Q,3P,5Q,", "", 20, ",BK,DB,DBZ,BR,JD,OS,"},  // 14
    {27, "1P,2P,1Q,2Q,3Q,4Q,3P,5Q,", "DB", 20, ",BK,DB,DBZ,BR,JD,OS,"},  // 15
    {29, "1T9,", "", 65, ",DB,DBZ,BR,OL,"},  // 16
    {29, "1T,", "", 75, ",DB,DBZ,BR,OL,"},  // 17
    {29, "1G,", "", 90, ",OL,VR,"},  // 18
    {29, "3L,5L,", "", 70, ",JV,KL,OL,"},  // 19
    {31, "3C,4C,5C,", "", 30, ",BK,DB,DBZ,LP,LPV,JD,HB,JV,KL,BRK,TR,"},  // 20
    {31, "3C,4C,5C,", "BO", 30, ",BK,DB,DBZ,LP,LPV,JD,HB,"},  // 21
    {31, "3A3,3A9,4A9,5A9,3W9,3W4,4W4,4W9,", "", 30, ",BK,DB,DBZ,LP,LPV,JV,KL,JS,JL,JLV,JLH,JD,HB,BRK,TR,"},  // 22
    {31, "3A6,", "", 80, ",BK,DB,DBZ,LP,LPV,JV,KL,JS,JL,JLV,JLH,JD,HB,BRK,TR,"},  // 23
    {35, "3W,4W,5W,", "", 70, ",BK,DB,DBZ,JV,KL,JS,LP,LPV,JD,JL,JLV,JLH,HB,BRK,TR,"},  // 24
    {39, "0T,0G,", "", 5, ",DB,DBZ,JD,BR,OS,"},  // 25
    {39, "2T,3T,5T,", "", 10, ",DB,DBZ,JD,BR,OS,"},  // 26
    {39, "3R,5R,", "", 5, ",BR,"},  // 27
    {41, "3N,4N,3K9,4K9,", "", 30, ",BK,JD,LP,LPV,DB,DBZ,DG,"},  // 28
    {41, "3N,4N,3K9,4K9,", "BO", 30, ",BK,DB,DBZ,LP,LPV,JD,"},  // 29
    {41, "3N,4N,3K9,4K9,", "BK", 30, ",BK,DB,DBZ,JD,LP,LPV,"},  // 30
    {41, "3F,4F,3A,4A,3S9,4S9,3B6,3B9,4B9,3D6,3D9,4D9,", "", 30, ",BK,JD,JV,KL,JS,JL,JLV,JLH,LP,LPV,HB,DG,"},  // 31
    {41, "3F,4F,3A,4A,3S9,4S9,3B6,3B9,4B9,3D6,3D9,4D9,", "BK", 30, ",BK,JD,JV,KL,JS,JL,JLV,JLH,LP,LPV,HB,"},  // 32
    {43, "3K,4K,3I,4I,5M1,5M2,5M3,5M5,5K5,5K6,5I4,", "", 25, ",BK,DB,DBZ,LP,LPV,HB,JD,DG,"},  // 33
    {43, "3K,4K,3I,4I,5M1,5M2,5M3,5M5,5K5,5K6,5I4,", "BO", 25, ",BK,DB,DBZ,LP,LPV,HB,JD,"},  // 34
    {43, "3K,4K,3I,4I,5M1,5M2,5M3,5M5,5K5,5K6,5I4,", "BK", 25, ",BK,DB,DBZ,LP,LPV,HB,JD,"},  // 35
    {45, "3S,4S,3B,4B,3D,4D,3H,4H,", "", 25, ",BK,JD,LP,LPV,JV,KL,JS,JL,JLV,JLH,DB,DBZ,JDO,HB,TR,"},  // 36
    {45, "3S,4S,3B,4B,3D,4D,3H,4H,", "BK", 25, ",BK,DB,DBZ,JD,LP,LPV,JV,KL,JS,JL,JLV,JLH,HB,TR,JDO,"},  // 37
    {45, "3S,4S,3B,4B,3D,4D,3H,4H,", "DB", 25, ",BK,LP,LPV,JD,JV,KL,JS,JL,JLV,JLH,HB,TR,JDO,DB,DBZ,"},  // 38
    {47, "3V,4V,3O,", "", 25, ",BK,JD,DB,DBZ,LP,LPV,JV,KL,JS,JL,JLV,JLH,JDO,HB,"},  // 39
    {47, "3V,4V,3O,", "DB", 25, ",BK,LP,LPV,HB,JV,KL,JS,JL,JLV,JLH,JD,DB,DBZ,"},  // 40
    {47, "3V,4V,3O,", "BK", 25, ",BK,DB,DBZ,JD,LP,LPV,JV,KL,JS,JL,JLV,JLH,HB,"},  // 41
    {47, "4O,4P,", "", 25, ",BK,JD,DB,DBZ,LP,LPV,OS,JDO,"},  // 42
    {47, "4O,4P,", "BO", 25, ",BK,DB,DBZ,JD,LP,LPV,BR,OS,"},  // 43
    {47, "4O,4P,", "DB", 25, ",BK,JD,LP,LPV,"},  // 44
    {51, "5N,6N,5M9,5K9,6K9,", "", 30, ",BK,JD,JV,KL,LP,LPV,DG,"},  // 45
    {51, "5N,6N,5M9,5K9,6K9,", "BK", 30, ",BK,JD,JV,KL,LP,LPV,DG,"},  // 46
    {51, "5S9,6S9,5B9,6B9,6B6,5D9,5F,6F,5A,6A,", "", 30, ",BK,JD,JV,KL,JS,JL,JLV,JLH,LP,LPV,DG,"},  // 47
    {51, "5S9,6S9,5B9,6B9,6B6,5D9,5F,6F,5A,6A,", "BK", 30, ",BK,JD,JV,KL,JS,JL,JLV,JLH,LP,LPV,"},  // 48
    {51, "5U,", "", 30, ",BK,JL,JLV,JLH,LP,LPV,JD,JV,KL,JS,"},  // 49
    {53, "5K,6K,5I,6I,6M,", "", 25, ",BK,JD,LP,LPV,DG,"},  // 50
    {55, "5S,6S,5B,6B,5D,6D,5H,6H,", "", 25, ",BK,JD,JV,KL,JL,JLV,JLH,LP,LPV,JS,JDO,TR,"},  // 51
    {55, "5S,6S,5B,6B,5D,6D,5H,6H,", "BK", 25, ",BK,JD,JV,KL,JL,JLV,JLH,LP,LPV,JS,JDO,"},  // 52
    {57, "5V,6V,", "", 25, ",BK,JD,JV,KL,JL,JLV,JLH,LP,LPV,JS,JDO,"},  // 53
    {57, "5O,6O,5P,6P,6Q,", "", 25, ",BK,JD,JDO,BR,OS,"},  // 54
    {59, "2G,3G,4G,3V9,3V8,4V9,4V8,", "", 20, ",BK,JD,DB,DBZ,JV,KL,LP,LPV,OL,OS,"},  // 55
    {59, "2G,3G,4G,3V9,3V8,4V9,4V8,", "DB", 20, ",BK,JD,JV,KL,LP,LPV,DB,DBZ,"},  // 56
    {59, "5G,6G,", "", 15, ",BK,JD,JV,KL,OL,OS,"},  // 57
    {59, "5V9,6V9,5V7,6V7,6V8,", "", 20, ",BK,JD,JV,KL,OL,OS,"},  // 58
    {59, "0G9,0G8,", "", 5, ",JD,DB,DBZ,BR,OL,OS,"},  // 59
    {59, "4R,", "", 5, ",BR,JD,"},  // 60
    {71, "7M9,7K9,7S9,7N,7F,7A,", "", 15, ",BK,JD,JV,KL,JR,"},  // 61
    {73, "7M,7K,", "", 15, ",BK,JD,JR,"},  // 62
    {75, "7S,7B,", "", 15, ",BK,JD,JR,JV,KL,"},  // 63
    {77, "7V,7O,7P,7Q,", "", 10, ",BK,JD,JR,JV,KL,BR,"},  // 64
    {77, "8V,8O,8P,", "", 5, ",JD,JR,"},  // 65
    {79, "6T,7T,7G,7V9,8V9,", "", 5, ",JD,JR,"},  // 66
    {79, "8Q,8T,8G,7R,6R,", "", 5, ",BR,JD,JR,"},  // 67
    {1, "0X,", "", 10, ",BK,DB,DBZ,HB,LP,LPV,DBP,BRK,MK,BB,"},  // 68
    {1, "0Z,", "", 5, ",BK,BR,DB,DBZ,JD,"},  // 69
    {1, "0Y,", "", 5, ",BK,BR,DB,DBZ,JD,"},  // 70
    {1, "1X,", "", 90, ",DB,DBZ,DBP,HB,LP,LPV,BB,BRK,MK,BR,JV,KL,JS,JL,JLV,JLH,"},  // 71
    {1, "2X,", "", 90, ",BK,DB,DBZ,HB,LP,LPV,JV,KL,JS,JL,JLV,JLH,BRK,MK,BB,TS,"},  // 72
    {1, "3X,4X,", "", 80, ",BK,DB,DBZ,LP,LPV,HB,JV,KL,JS,JL,JLV,JLH,JD,BRK,MK,BB,TS,"},  // 73
    {1, "1Z,", "", 70, ",DB,DBZ,HB,LP,LPV,BR,BRK,MK,"},  // 74
    {1, "2Z,2Y,", "", 60, ",BK,DB,DBZ,LP,LPV,BR,HP,"},  // 75
    {1, "3Z,4Z,3Y,4Y,", "", 30, ",BK,DB,DBZ,JD,BR,"},  // 76
    {1, "5Z,6Z,5Y,6Y,", "", 30, ",BK,JD,BR,JR,JV,KL,"},  // 77
    {1, "7Y,7Z,", "", 10, ",BK,JD,BR,JR,"},  // 78
    {1, "8Y,", "", 5, ",BR,JR,"},  // 79
    {1, "1J,", "", 95, ",DB,DBZ,JV,KL,HB,LP,LPV,JL,JLV,JLH,BRK,MK,BB,TS,TR,JS,"},  // 80
    {1, "3J,", "", 90, ",BK,JV,KL,LP,LPV,DB,DBZ,HB,JS,JL,JLV,JLH,BRK,MK,TS,JD,"},  // 81
    {1, "5J,", "", 60, ",BK,JV,KL,JD,JL,JLV,JLH,LP,LPV,JS,"},  // 82
    {1, "6L,", "", 70, ",BK,OLS,JV,KL,JS,OL,JD,"},  // 83
    {1, "0R,", "", 5, ",BRP,BL,"},  // 84
    {1, "0R5,0R6", "", 1, ",BRP,KOS,"},  // 85
    {1, "8R,", "", 1, ",BRP,KOS,JR,"},  // 86
    {1, "9R,", "", 0, ",BRP,JR,"},  // 87
    {2, "8Z,8N,8F,8A,8M,8K,8S,", "", 0, ",BK,JR,BR,JV,KL,"},  // 88
    {3, "9K,9Z,9Y,", "", 0, ",JR,"},  // 89
}};

// The first index is a ten-year band of age against rotation period, the second the regeneration
// period in decades less one. Band 4 runs from 9 years below the rotation period up to the period
// itself, band 0 takes everything 40 or more years below it, and band 7 everything more than 20
// years above it. Down a column the percentage never falls.
constexpr unsigned char kFelling[8][6] = {
    {0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 2, 8},         {0, 0, 4, 12, 18, 18},
    {12, 25, 30, 29, 25, 22},   {86, 67, 50, 40, 33, 29},   {100, 100, 88, 67, 50, 40},
    {100, 100, 100, 100, 88, 67}, {100, 100, 100, 100, 100, 100},
};

// Only the marker tells "no replacement" from a replacement whose rows are empty. Without it
// RadekTabulkyMZD would hand out these empty rows instead of the built-in ones.
std::array<strlt_MZD, kPocetRadkuMZD> MakeEmptyReplacement() {
    std::array<strlt_MZD, kPocetRadkuMZD> t{};
    t[0].LT = kZnackaPrazdneTabulkyMZD;
    return t;
}

}  // namespace

// Built on the first call and kept until the program ends. Callers get the table itself, not a
// copy, so whatever they write is what the next lookup reads.
std::array<strlt_MZD, kPocetRadkuMZD>& NahradniTabulkaMZD() {
    static std::array<strlt_MZD, kPocetRadkuMZD> table = MakeEmptyReplacement();
    return table;
}

// Assigns into the existing table, so references obtained earlier stay valid and see the reset
// rows.
void ObnovNahradniTabulkuMZD() { NahradniTabulkaMZD() = MakeEmptyReplacement(); }

// Numbers are 1-based while both arrays start at 0, hence the range check before the "cislo - 1"
// below. The caller receives a copy and may change it without touching either table.
void RadekTabulkyMZD(int cislo, strlt_MZD& radek) {
    if (cislo < 1 || cislo > kPocetRadkuMZD) {
        radek = strlt_MZD{};
        return;
    }
    const auto& replacement = NahradniTabulkaMZD();
    // The marker in the first row decides for the whole table. Once it is gone, all 89 rows come
    // from the replacement, and a row left empty there stays empty instead of falling back to the
    // built-in one.
    const bool builtIn = replacement[0].LT == kZnackaPrazdneTabulkyMZD;
    radek = builtIn ? kBuiltIn[cislo - 1] : replacement[cislo - 1];
}

// Blanks are removed from the forest type but its case is kept, so "3k5" finds nothing in the
// built-in table. The dominant species is searched for exactly as passed.
void MZDDleLTaHS(std::string_view lesniTyp, std::string_view hlavniDrevina, std::string& drevinyMZD,
                 int& podil) {
    const std::string lt = BezMezer(std::string(lesniTyp));
    // Only a three-character type has a group to fall back on: "3K1" also searches for "3K,". For
    // other lengths "xx" stands in, which occurs in no built-in row, so the group ranks stay
    // empty.
    const std::string group = rtl::Length(lt) == 3 ? rtl::Copy(lt, 1, 2) + "," : "xx";

    // The four ranks, best first: type with species, type with any species, group with species,
    // group with any species. A row that names a different dominant species fits none of them and
    // is passed over.
    strlt_MZD candidate[4];
    bool found[4] = {false, false, false, false};
    strlt_MZD row;
    for (int n = 1; n <= kPocetRadkuMZD; ++n) {
        RadekTabulkyMZD(n, row);
        const bool anySpecies = BezMezer(row.hDR).empty();
        const bool speciesMatches = rtl::Pos(hlavniDrevina, row.hDR) > 0;
        if (rtl::Pos(lt, row.LT) > 0) {
            if (speciesMatches) { candidate[0] = row; found[0] = true; }
            else if (anySpecies) { candidate[1] = row; found[1] = true; }
        }
        if (rtl::Pos(group, row.LT) > 0) {
            if (speciesMatches) { candidate[2] = row; found[2] = true; }
            else if (anySpecies) { candidate[3] = row; found[3] = true; }
        }
    }
    // A row for the exact type beats a group row even when only the latter names the species. For
    // "3V9" with BK, row 55 (any species, 20 percent) fills rank 1 and row 41 (group "3V," with
    // BK, 25 percent) fills rank 2, so the answer is 20.
    for (int c = 0; c < 4; ++c) {
        if (found[c]) {
            drevinyMZD = candidate[c].DR;
            podil = candidate[c].p;
            return;
        }
    }
    drevinyMZD.clear();
    podil = -1;
}

bool JeDrevinaMZD(std::string_view drevina, std::string_view lesniTyp, std::string_view hlavniDrevina) {
    std::string species;
    int share = 0;
    MZDDleLTaHS(lesniTyp, hlavniDrevina, species, share);
    // The code gets the commas of the list around it, so "db " becomes ",DB," and is not found in
    // a list that holds only DBZ. When no row applies the list is empty and the answer is false.
    const std::string needle = "," + BezMezer(rtl::UpperCase(drevina)) + ",";
    return species.find(needle) != std::string::npos;
}

int ProcentoTODleObmytiObnovy(int vek, int obmyti, int obnovniDoba) {
    // Halves go to the even decade: 25 years give 2, 35 give 4. Periods of 5 years or less round
    // to 0 and those above 65 to 7 or more, and both return 0 percent.
    const int col = rtl::RoundHalfEvenToInt(obnovniDoba / 10.0);
    if (col < 1 || col > 6) return 0;
    // With age 100, rotation 100 and regeneration period 30, the row is 49 / 10 = 4 and the column
    // 3, giving 50 percent; at age 90 the row is 39 / 10 = 3, giving 30. The limits below keep
    // very young and very old stands inside the table.
    int row = (vek - obmyti + 49) / 10;
    if (row < 0) row = 0;
    if (row > 7) row = 7;
    return kFelling[row][col - 1];
}
