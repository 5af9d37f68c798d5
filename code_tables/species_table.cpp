/*
 * Turns a species code into a thinning percentage by way of two constant tables. The code is
 * normalised to a three-character key and found by a linear scan, which yields its species group.
 * The group, for some groups together with site data, picks one of five thinning tables, whose
 * value is interpolated by age between two neighbouring columns. Some species with a small share
 * then get double the result.
 */
#include "code_tables/species_table.h"

#include <array>
#include <cstdint>

#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

namespace {

// The code is compared exactly with a normalised key, so a two-letter code must carry its trailing
// blank.
struct SpeciesEntry {
    const char* code;
    int group;
};

// The order matters: IndexDreviny returns the position counted from 1, and IsDoubledSpecies tests
// those numbers, so an entry inserted in the middle shifts them.
constexpr std::array<SpeciesEntry, kPocetDrevinTabulky> kSpecies{{
    {"SM ", 0},  {"SMP", 0},  {"SMC", 0},  {"SMS", 0},  {"SMO", 0},  {"SME", 0},  {"SMX", 0},
    {"JD ", 3},  {"JDO", 3},  {"JDJ", 3},  {"JDK", 3},  {"JDV", 3},  {"JDX", 3},  {"DG ", 12},
    {"BO ", 1},  {"BOC", 1},  {"BKS", 1},  {"VJ ", 1},  {"LMB", 1},  {"BOP", 1},  {"BOX", 1},
    {"KOS", 13}, {"BL ", 1},  {"MD ", 2},  {"MDX", 2},  {"TS ", 13}, {"JAL", 13}, {"JX ", 13},
    {"DB ", 4},  {"DBS", 4},  {"DBZ", 4},  {"DBC", 4},  {"DBP", 4},  {"DBB", 4},  {"DBX", 4},
    {"CER", 4},  {"BK ", 5},  {"HB ", 10}, {"JV ", 5},  {"KL ", 5},  {"BB ", 5},  {"JVJ", 5},
    {"JVX", 5},  {"JS ", 6},  {"JSA", 6},  {"JSU", 6},  {"JL ", 4},  {"JLH", 4},  {"JLV", 4},
    {"AK ", 11}, {"BR ", 7},  {"BRP", 7},  {"JR ", 7},  {"BRK", 7},  {"MK ", 7},  {"OR ", 4},
    {"ORC", 4},  {"PL ", 4},  {"TR ", 5},  {"STR", 5},  {"HR ", 5},  {"JB ", 5},  {"LTX", 5},
    {"LP ", 5},  {"LPV", 5},  {"LPS", 5},  {"OL ", 8},  {"OLS", 8},  {"OLZ", 8},  {"OS ", 9},
    {"TP ", 9},  {"TPC", 9},  {"TPX", 9},  {"TPS", 9},  {"JIV", 9},  {"VR ", 9},  {"KS ", 5},
    {"KJ ", 13}, {"PJ ", 9},  {"LMX", 9},  {"KR ", 13}, {"SOU", 0},
}};

// [table 1..5][stocking 7..10][k 1..9]
constexpr std::int8_t kThinning[5][4][9] = {
    {{0, 1, 2, 2, 2, 2, 2, 2, 2},
     {0, 2, 3, 3, 2, 2, 2, 2, 2},
     {0, 7, 4, 3, 3, 3, 3, 2, 2},
     {0, 14, 12, 11, 9, 8, 7, 6, 6}},
    {{10, 4, 4, 4, 3, 2, 2, 2, 2},
     {29, 4, 4, 4, 4, 3, 3, 3, 2},
     {38, 16, 7, 5, 4, 4, 3, 3, 3},
     {47, 24, 17, 12, 10, 8, 7, 6, 6}},
    {{4, 4, 5, 5, 4, 3, 3, 3, 2},
     {6, 4, 6, 6, 5, 4, 3, 3, 3},
     {14, 7, 7, 6, 6, 5, 4, 3, 3},
     {19, 15, 14, 12, 11, 10, 9, 8, 8}},
    {{0, 2, 1, 2, 2, 2, 1, 1, 1},
     {0, 10, 4, 2, 2, 2, 2, 1, 1},
     {0, 16, 13, 10, 6, 4, 2, 1, 1},
     {0, 21, 21, 18, 16, 13, 11, 10, 9}},
    {{0, 3, 3, 3, 3, 2, 2, 2, 2},
     {0, 8, 3, 4, 3, 3, 2, 2, 2},
     {0, 17, 9, 3, 3, 3, 2, 2, 2},
     {0, 26, 17, 12, 10, 8, 7, 6, 6}},
};

// The cut to three comes before blanks are dropped, so " SMC" becomes "SM " and not "SMC". A code
// left with fewer than two characters shows the error message even during a plain lookup.
std::string NormalisedFirstThree(std::string_view kod) {
    std::string k = rtl::Copy(kod, 1, 3);
    NormalizujZkratkuDreviny(k);
    return k;
}

// Takes positions counted from 1: 50 to 55 run from AK to MK, 59 to 62 from TR to JB, and 70, 75
// and 76 are OS, JIV and VR.
bool IsDoubledSpecies(int index) {
    return (index >= 50 && index <= 55) || (index >= 59 && index <= 62) || index == 70 ||
           index == 75 || index == 76;
}

}  // namespace

void NormalizujZkratkuDreviny(std::string& kod) {
    std::string out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < kod.size();) {
        const std::size_t from = i;
        rtl::NextChar(kod, i);
        const std::string_view ch = std::string_view(kod).substr(from, i - from);
        if (ch == " ") continue;
        if (count == 3) break;
        out += rtl::UpperCase(ch);
        ++count;
    }
    if (count == 2) {
        out.push_back(' ');
        ++count;
    }
    if (count < 3) ui::ShowMessage("Chybné zadání dřeviny");
    // Assigned only at the end, because ch in the loop is a view into kod.
    kod = out;
}

int IndexDreviny(std::string_view kod) {
    const std::string k = NormalisedFirstThree(kod);
    for (int i = 0; i < kPocetDrevinTabulky; ++i)
        if (k == kSpecies[i].code) return i + 1;
    return kPocetDrevinTabulky + 1;
}

int SkupinaDreviny(std::string_view kod) {
    const std::string k = NormalisedFirstThree(kod);
    for (const auto& e : kSpecies)
        if (k == e.code) return e.group;
    return 14;
}

std::string ZkratkaDrevinyTabulky(int index) {
    if (index < 1 || index > kPocetDrevinTabulky) return {};
    return kSpecies[index - 1].code;
}

int HodnotaTabulkySkupin(int tabulka, int zakmeneni, int k) {
    if (zakmeneni < 7) return 0;
    // The callers keep the arguments in range; the limits only keep a stray call inside.
    if (tabulka < 1 || tabulka > 5) return 0;
    if (zakmeneni > 10) zakmeneni = 10;
    // Interpolation asks for column k + 1, which is 10 when k is 9; the limit makes it repeat the
    // last column.
    if (k > 9) k = 9;
    if (k < 1) k = 1;
    return kThinning[tabulka - 1][zakmeneni - 7][k - 1];
}

int TabulkoveProcentoTV(std::string_view kod, int zakmeneni, int vek, int zastoupeni, int /*zastoupeniOstatnich*/,
                        int bonitaAbsolutni, char lesniTypPismeno, bool /*zasetrovatHodnotnePrimesy*/) {
    return TabulkoveProcentoTV(kod, zakmeneni, vek, zastoupeni, bonitaAbsolutni, lesniTypPismeno);
}

int TabulkoveProcentoTV(std::string_view kod, int zakmeneni, int vek, int zastoupeni,
                        int bonitaAbsolutni, char lesniTypPismeno) {
    int tabulka = 0;
    switch (SkupinaDreviny(kod)) {
        case 1: case 2: tabulka = 3; break;
        case 4: case 11: tabulka = 5; break;
        case 5: case 6: case 7: case 8: case 9: case 10: tabulka = 4; break;
        // A nonzero bonitaAbsolutni decides alone, with 24 already giving table 2; the forest type
        // letter counts only when it is 0. Lower-case letters and a blank fall to table 1.
        case 0: case 3: case 12:
            if (bonitaAbsolutni != 0) {
                tabulka = bonitaAbsolutni >= 24 ? 2 : 1;
            } else {
                switch (lesniTypPismeno) {
                    case 'B': case 'D': case 'G': case 'H': case 'L': case 'O':
                    case 'P': case 'Q': case 'R': case 'S': case 'T': case 'V':
                        tabulka = 2; break;
                    default: tabulka = 1; break;
                }
            }
            break;
        default: break;
    }
    if (tabulka == 0) return 99;

    // Column 1 stands for age 20 and column 9 for age 100; r is the number of years past the
    // column's age. Age 34 gives k = 2 and r = 4.
    int k = vek / 10 - 1;
    int r = vek % 10;
    if (zakmeneni > 10) zakmeneni = 10;
    // From age 110 on the full weight goes to column k + 1, which is read as column 9; below age
    // 20 column 1 counts alone.
    if (k > 9) { k = 9; r = 10; }
    if (k < 1) { k = 1; r = 0; }
    // For SM with stocking 9, age 34 and bonitaAbsolutni 26, table 2 gives 16 and 7, so (16 * 6 +
    // 7 * 4) / 10 = 12.4, rounded to 12.
    const double mixed = (static_cast<double>(HodnotaTabulkySkupin(tabulka, zakmeneni, k)) * (10 - r) +
                          static_cast<double>(HodnotaTabulkySkupin(tabulka, zakmeneni, k + 1)) * r) / 10.0;
    int procento = rtl::RoundHalfEvenToInt(mixed);
    // Doubling works on the rounded value: BR with stocking 10 and age 35 gives 21, and 42 when
    // its share is below 25.
    if (procento > 0 && zastoupeni < 25 && IsDoubledSpecies(IndexDreviny(kod))) {
        procento *= 2;
        if (procento > 100) procento = 100;
    }
    return procento;
}
