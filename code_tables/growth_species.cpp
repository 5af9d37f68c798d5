/*
 * Turns species codes into growth-table indexes and works out site indexes from height curves. A
 * code is brought to its normal form, padded to three characters and looked up; the resulting
 * index then selects the curve, the anchor and the display code, so those tables must keep one
 * common order. Indexes 0 to 12 have a curve and an anchor, 13 and 14 have neither. The tables are
 * constant, and the only state that changes is a per-thread cache of indexes already worked out.
 */
#include "code_tables/growth_species.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

#include "shared_routines/shared_utils.h"
#include "platform/rtl/strings.h"

namespace {

// Maps an upper-case code without blanks to its normal form. A normal form also needs a row in
// kSpeciesRows, or its index falls back to 14.
struct Accepted {
    const char* code;
    const char* normal;
};

// Accepted codes: those that stand for themselves, then those replaced by a normal form.
constexpr Accepted kAccepted[] = {
    {"BKS", "BKS"}, {"BL", "BL"},   {"BOC", "BOC"}, {"KOS", "KOS"}, {"BO", "BO"},   {"LMB", "LMB"},
    {"BOX", "BOX"}, {"BOP", "BOP"}, {"VJ", "VJ"},   {"BR", "BR"},   {"BRP", "BRP"}, {"BK", "BK"},
    {"DG", "DG"},   {"DBB", "DBB"}, {"CER", "CER"}, {"DBC", "DBC"}, {"DB", "DB"},   {"DBS", "DBS"},
    {"DBP", "DBP"}, {"DBZ", "DBZ"}, {"DBX", "DBX"}, {"HB", "HB"},   {"HR", "HR"},   {"JB", "JB"},
    {"JAL", "JAL"}, {"JSA", "JSA"}, {"JSU", "JSU"}, {"JS", "JS"},   {"BB", "BB"},   {"JVJ", "JVJ"},
    {"KL", "KL"},   {"JV", "JV"},   {"JVX", "JVX"}, {"JD", "JD"},   {"JDK", "JDK"}, {"JDO", "JDO"},
    {"JDJ", "JDJ"}, {"JDX", "JDX"}, {"JDV", "JDV"}, {"BRK", "BRK"}, {"MK", "MK"},   {"JR", "JR"},
    {"JL", "JL"},   {"JLH", "JLH"}, {"JLV", "JLV"}, {"KS", "KS"},   {"KJ", "KJ"},   {"KR", "KR"},
    {"LP", "LP"},   {"LPS", "LPS"}, {"LPV", "LPV"}, {"MD", "MD"},   {"MDX", "MDX"}, {"OLZ", "OLZ"},
    {"OL", "OL"},   {"OLS", "OLS"}, {"ORC", "ORC"}, {"OR", "OR"},   {"JX", "JX"},   {"LMX", "LMX"},
    {"LTX", "LTX"}, {"TPX", "TPX"}, {"PJ", "PJ"},   {"PL", "PL"},   {"SMC", "SMC"}, {"SME", "SME"},
    {"SMO", "SMO"}, {"SMP", "SMP"}, {"SMS", "SMS"}, {"SM", "SM"},   {"SMX", "SMX"}, {"SOJ", "SOJ"},
    {"SOL", "SOL"}, {"STR", "STR"}, {"TS", "TS"},   {"TP", "TP"},   {"TPC", "TPC"}, {"OS", "OS"},
    {"TPS", "TPS"}, {"AK", "AK"},   {"TR", "TR"},   {"VR", "VR"},   {"JIV", "JIV"},
    {"BOB", "BOX"}, {"BOH", "BOX"}, {"BOK", "BOX"}, {"BON", "BOX"}, {"BOM", "BOX"}, {"PIN", "BOX"},
    {"BOS", "BOX"}, {"BRC", "LTX"}, {"JRD", "LTX"}, {"OSK", "LTX"}, {"CDA", "JX"},  {"CDL", "JX"},
    {"CES", "DBX"}, {"DBJ", "DBX"}, {"DBK", "DBX"}, {"DBM", "DBX"}, {"DBT", "DBX"}, {"JDR", "JDX"},
    {"JDS", "JDX"}, {"MDJ", "MDX"}, {"MDE", "MDX"}, {"MDS", "MDX"}, {"SMI", "SMX"}, {"STO", "STR"},
    {"TPK", "TPX"}, {"VRC", "LMX"}, {"VRD", "LMX"}, {"VRK", "LMX"}, {"VRH", "LMX"}, {"VRL", "LMX"},
    {"VRN", "LMX"}, {"VRP", "LMX"}, {"VRO", "LMX"}, {"VRS", "LMX"}, {"VRE", "LMX"}, {"VRT", "LMX"},
    {"VRU", "LMX"},
};

// Codes here are exactly three characters, two-letter ones ending in a blank, so a lookup text
// must be padded the same way before it is compared.
struct SpeciesRow {
    const char* code;
    std::uint8_t index;
    std::uint8_t group;
};

constexpr SpeciesRow kSpeciesRows[] = {
    {"SM ", 0, 0},  {"SMP", 0, 0},  {"SMC", 0, 0},  {"SMS", 0, 0},  {"SMO", 0, 0},  {"SME", 0, 0},
    {"SMX", 0, 0},  {"JX ", 0, 0},  {"SOU", 0, 4},  {"SOJ", 0, 4},
    {"BO ", 1, 1},  {"BOC", 1, 1},  {"BKS", 1, 1},  {"VJ ", 1, 1},  {"LMB", 1, 1},  {"BOP", 1, 1},
    {"BOX", 1, 1},  {"BL ", 1, 1},
    {"MD ", 2, 1},  {"MDX", 2, 1},
    {"JD ", 3, 0},  {"JDO", 3, 0},  {"JDJ", 3, 0},  {"JDK", 3, 0},  {"JDV", 3, 0},  {"JDX", 3, 0},
    {"DB ", 4, 3},  {"DBS", 4, 3},  {"DBZ", 4, 3},  {"DBC", 4, 3},  {"DBP", 4, 3},  {"DBB", 4, 3},
    {"DBX", 4, 3},  {"CER", 4, 3},  {"JL ", 4, 3},  {"JLH", 4, 3},  {"JLV", 4, 3},  {"OR ", 4, 3},
    {"ORC", 4, 3},  {"PL ", 4, 3},  {"SOL", 4, 4},
    {"BK ", 5, 2},  {"JV ", 5, 2},  {"KL ", 5, 2},  {"BB ", 5, 2},  {"JVJ", 5, 2},  {"JVX", 5, 2},
    {"TR ", 5, 2},  {"STR", 5, 2},  {"HR ", 5, 2},  {"JB ", 5, 2},  {"LTX", 5, 2},  {"LP ", 5, 2},
    {"LPV", 5, 2},  {"LPS", 5, 2},  {"KS ", 5, 2},  {"KJ ", 5, 2},
    {"JS ", 6, 2},  {"JSA", 6, 2},  {"JSU", 6, 2},
    {"BR ", 7, 2},  {"BRP", 7, 2},  {"JR ", 7, 2},  {"BRK", 7, 2},  {"MK ", 7, 2},
    {"OL ", 8, 2},  {"OLS", 8, 2},  {"OLZ", 8, 2},
    {"OS ", 9, 2},  {"TP ", 9, 2},  {"TPC", 9, 2},  {"TPX", 9, 2},  {"TPS", 9, 2},  {"JIV", 9, 2},
    {"VR ", 9, 2},  {"PJ ", 9, 2},  {"LMX", 9, 2},
    {"HB ", 10, 2},
    {"AK ", 11, 2},
    {"DG ", 12, 0},
    {"KOS", 13, 4}, {"TS ", 13, 4}, {"JAL", 13, 4}, {"KR ", 13, 4},
};

// Position is the growth-table index, for example 5 gives "BK ". The last entry stands for index
// 14, no species.
constexpr const char* kIndexCodes[15] = {"SM ", "BO ", "MD ", "JD ", "DB ", "BK ", "JS ", "BR ",
                                         "OL ", "TP ", "HB ", "AK ", "DG ", "KR ", "XXX"};

// One species' height curve: the range of site indexes it is tried for, and two fifth-degree
// polynomials in the site index that yield the curve's parameters b and c. Coefficients run from
// the highest power down, as Poly5 reads them.
struct Curve {
    int from, to;
    double b[6];  // b5 .. b0
    double c[6];  // c5 .. c0
};

constexpr Curve kCurves[13] = {
    {14, 38, {6.613055E-10, -5.04623E-8, 5.442134E-7, 7.075253E-5, -0.004124547, 0.09686884},
     {4.50891E-8, -8.505454E-6, 0.0005286943, -0.01380787, 0.1783321, -0.7748832}},
    {12, 34, {1.709353E-10, 2.189214E-8, -4.206355E-6, 0.0002643379, -0.008044235, 0.1229302},
     {6.542925E-8, -9.074047E-6, 0.0003986828, -0.006726368, 0.07088921, -0.2266258}},
    {14, 40, {3.835147E-9, -3.269676E-7, 3.905486E-6, 0.0003640033, -0.01376823, 0.17877},
     {-7.17727E-8, 4.11511E-6, 6.257978E-5, -0.007330625, 0.17212, -1.100393}},
    {18, 40, {-5.453397E-9, 5.283113E-7, -7.946327E-6, -0.0006273699, 0.02302569, -0.183186},
     {3.306081E-8, -2.417973E-6, -0.0001271082, 0.01495002, -0.3886583, 3.410419}},
    {12, 34, {1.954306E-9, -2.150352E-7, 7.156478E-6, 2.68002E-5, -0.006085214, 0.1165194},
     {9.64654E-8, -1.128614E-5, 0.00043738, -0.006500127, 0.06349622, -0.1840514}},
    {16, 38, {8.048343E-9, -8.539291E-7, 2.844903E-5, -7.853354E-5, -0.01367818, 0.2303669},
     {-4.031396E-8, 9.4399E-7, 7.461541E-5, -0.001929691, 0.03163752, -0.2354654}},
    {18, 34, {-9.292794E-11, 1.148909E-8, -5.470603E-6, 0.0005014346, -0.01568612, 0.1914133},
     {-7.10563E-9, 6.020485E-7, -0.0001184371, 0.008499026, -0.1784131, 1.385298}},
    {12, 30, {4.734185E-9, -2.223046E-8, -2.537221E-5, 0.001208234, -0.02237025, 0.2030692},
     {-2.233866E-8, -1.432984E-5, 0.001323294, -0.04000124, 0.5353965, -2.529534}},
    {16, 30, {-3.55683E-8, 4.265322E-6, -0.0001915342, 0.003999899, -0.03977616, 0.1984716},
     {7.839453E-7, -9.684457E-5, 0.004293596, -0.08111473, 0.6212718, -0.9455016}},
    {16, 30, {-5.324919E-9, 7.530764E-8, 2.424123E-5, -0.00111876, 0.01611847, -0.02408234},
     {2.493816E-7, -2.162628E-5, 0.0003529915, 0.01320233, -0.3892919, 2.844032}},
    {10, 22, {-1.060861E-7, 7.642516E-6, -0.0002432427, 0.00445843, -0.04713587, 0.2603153},
     {6.509116E-7, -3.873089E-5, 0.001079253, -0.01871586, 0.2257518, -0.8974645}},
    {10, 24, {-1.357591E-7, 6.039274E-6, -8.044033E-6, -0.002858265, 0.0400159, -0.07390255},
     {1.778483E-6, -9.704786E-5, 0.001141687, 0.01882119, -0.4074228, 2.023912}},
    {26, 40, {-1.073444E-8, 8.448094E-7, -1.015984E-5, -0.0005982188, 0.01458878, -0.02500446},
     {5.509293E-8, -9.113789E-7, -0.0001551623, 0.002336417, 0.1824447, -3.516636}},
};

// Absolute site index that corresponds to relative 0 for each species; every relative step lowers
// the absolute one by 2.
constexpr int kAnchor[13] = {36, 32, 34, 38, 32, 36, 34, 30, 30, 32, 24, 26, 40};

double Poly5(const double (&k)[6], double s) {
    return k[0] * s * s * s * s * s + k[1] * s * s * s * s + k[2] * s * s * s + k[3] * s * s +
           k[4] * s + k[5];
}

}  // namespace

char NaVelkePismeno(char c) { return rtl::UpperCase(std::string_view(&c, 1))[0]; }

// Blanks and letter case do not matter: " vrk" becomes "VRK" and yields "LMX". The result is
// cleared for an unaccepted text, so no earlier value of the caller's string survives.
void NormalizovanaZkratkaDreviny(std::string_view text, std::string& vysledek) {
    const std::string t = BezMezer(rtl::UpperCase(text));
    for (const auto& a : kAccepted) {
        if (t == a.code) {
            vysledek = a.normal;
            return;
        }
    }
    vysledek.clear();
}

// These counts must be changed together with the tables; they stop the build when a row is lost or
// added unnoticed.
static_assert(std::size(kAccepted) == 120);
static_assert(std::size(kSpeciesRows) == 84);

int PocetPrijimanychZkratek() { return static_cast<int>(std::size(kAccepted)); }

namespace {

// The uncached lookup. "bk" is normalised to "BK", padded to "BK " and found with index 5; "VRK"
// goes through "LMX" to 9. Only the first three characters count, and an unaccepted code becomes
// empty, matches no row and gives 14.
std::uint8_t SpoctiIndexDrevinyRustTab(std::string_view kod) {
    std::string k;
    NormalizovanaZkratkaDreviny(rtl::Copy(kod, 1, 3), k);
    k = rtl::UpperCase(rtl::Copy(k, 1, 3));
    if (rtl::Length(k) == 2) k.push_back(' ');
    for (const auto& row : kSpeciesRows)
        if (k == row.code) return row.index;
    return 14;
}

}  // namespace

// Answers from two caches before falling back to SpoctiIndexDrevinyRustTab. Both are thread_local,
// so they need no locking, and each thread fills its own. The key is the code exactly as passed:
// "BK" and "BK " take separate entries that hold the same index.
std::uint8_t IndexDrevinyRustTab(std::string_view kod) {
    // A computation asks for a few dozen codes on every species of the unit: each code is
    // worked out once (the tables above never change).
    thread_local std::unordered_map<std::string, std::uint8_t> spoctene;
    // The volumes of one species ask for its code several times in a row, trimmed and as
    // stored: the last few short codes answer without hashing.
    struct TNedavny {
        std::uint8_t delka = 0xFF;  // none
        std::uint8_t index = 0;
        char text[6] = {};
    };
    thread_local std::array<TNedavny, 4> nedavne{};
    thread_local unsigned dalsi = 0;
    for (const TNedavny& n : nedavne)
        if (n.delka == kod.size() && std::equal(kod.begin(), kod.end(), n.text)) return n.index;
    std::string klic(kod);
    std::uint8_t index;
    if (const auto it = spoctene.find(klic); it != spoctene.end()) {
        index = it->second;
    } else {
        index = SpoctiIndexDrevinyRustTab(kod);
        // Emptying the whole map loses nothing but time, since an index can be worked out again
        // from the constant tables.
        if (spoctene.size() >= 4096) spoctene.clear();  // stray codes do not pile up
        spoctene.emplace(std::move(klic), index);
    }
    // Longer codes do not fit the fixed text buffer and are served from the map alone.
    if (kod.size() <= sizeof(TNedavny::text)) {
        // Entries are replaced in turn, the oldest first. The counter may wrap around, because the
        // array size 4 divides the range of unsigned and the sequence of places continues
        // unbroken.
        TNedavny& n = nedavne[dalsi++ % nedavne.size()];
        n.delka = static_cast<std::uint8_t>(kod.size());
        n.index = index;
        std::copy(kod.begin(), kod.end(), n.text);
    }
    return index;
}

// Compares the code as given, apart from case and the padding of two-letter codes, and does not
// normalise it. A code that only kAccepted knows, such as "VRK", therefore gets group 4, although
// its growth-table index is 9. Group 4 is both a listed group and the answer for unknown codes.
std::uint8_t SkupinaDrevinyRM(std::string_view kod) {
    std::string k = rtl::UpperCase(kod);
    if (rtl::Length(k) == 2) k.push_back(' ');
    for (const auto& row : kSpeciesRows)
        if (k == row.code) return row.group;
    return 4;
}

// Picks one index to represent a whole group: group 2 gives 5 ("BK ") and group 3 gives 4 ("DB ").
// Group 4 has no representative and gives 14.
std::uint8_t IndexRustTabZeSkupinyRM(std::uint8_t skupina) {
    switch (skupina) {
        case 0: return 0;
        case 1: return 1;
        case 2: return 5;
        case 3: return 4;
        default: return 14;
    }
}

void ZkratkaDrevinyRustTab(int index, std::string& kod) {
    if (index >= 0 && index <= 14) kod = kIndexCodes[index];
}

// Tries every even site index in the species' range, computes the height its curve reaches at the
// age and keeps the nearest. At age 100 the ratio is 1 and the curve height equals the site index
// itself, so for "SM" a height of 27 lies 1 away from both 26 and 28.
int BonitaAbsolutniZVysky(std::string_view kod, int vek, int vyska, double& odchylka) {
    const int i = IndexDrevinyRustTab(kod);
    // This also guards the array access below, as kCurves has entries for 0 to 12 only.
    if (i >= 13) return 0;
    if (vek <= 7) return 0;
    const Curve& curve = kCurves[i];
    // Larger than any realistic difference, so the first usable curve replaces it.
    odchylka = 1E20;
    int result = 0;
    for (int s = curve.from; s <= curve.to; s += 2) {
        const double b = Poly5(curve.b, s);
        const double c = Poly5(curve.c, s);
        const double ratio = (1.0 - std::exp(-b * vek)) / (1.0 - std::exp(-100.0 * b));
        const double h = s * std::pow(ratio, 1.0 / c);
        const double diff = std::fabs(h - vyska);
        // The strict comparison keeps the lower site index on a tie, 26 in the example above.
        if (diff < odchylka) {  // NaN never wins
            odchylka = diff;
            result = s;
        }
    }
    return result;
}

// For index 0 with anchor 36, absolute 30 gives (36 - 30) / 2 = 3. The result is held within 1 to
// 9, so 38 would give -1 and becomes 1. An index without an anchor gives 0, which lies outside
// that range.
double BonitaRelZAbs(int index, double bonitaAbsolutni) {
    if (index < 0 || index > 12) return 0;
    double rel = (kAnchor[index] - bonitaAbsolutni) / 2.0;
    if (rel > 9) rel = 9;
    if (rel < 1) rel = 1;
    return rel;
}

// Reverses the formula without limiting it: relative 3 at anchor 36 gives 30 again. Values that
// were cut to 1 or 9 do not come back to their original absolute index.
double BonitaAbsZRel(int index, double bonitaRelativni) {
    if (index < 0 || index > 12) return 0;
    return kAnchor[index] - 2.0 * bonitaRelativni;
}

// Keeps the hundreds and tens digits: 1234 gives 234 and then 23.
int CilovyHSzHS(int hs) { return (hs % 1000) / 10; }
