/*
 * Holds the fixed percentages for regeneration felling and thinning with the look-ups over them,
 * and fills the species names and codes used by the computation. Ages and periods are turned into
 * ten-year stages, rounded up, before they serve as indexes. PodilObnovy and ProcentoProbirky
 * answer in per cent and leave the volumes to the caller. NaplnDreviny has to run before the lists
 * it fills are read, and its flag for dead trees decides how the groups are numbered.
 */
#include "report/tables/species_tables.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "framework/world/messages.h"
#include "platform/db/table.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

namespace {

// Regeneration shares in per cent: rows d = age stage - rotation stage -7..+7, columns the
// period stage 1..14.
constexpr std::uint8_t kPodilObnovy[15][14] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4, 7, 7},
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 5, 8, 9, 8, 8},
    {0, 0, 0, 0, 0, 0, 2, 6, 10, 11, 10, 10, 9, 9},
    {0, 0, 0, 0, 2, 8, 13, 13, 13, 12, 11, 11, 10, 10},
    {0, 0, 4, 12, 18, 18, 17, 15, 14, 13, 13, 12, 11, 11},
    {12, 25, 30, 29, 25, 22, 20, 18, 17, 15, 14, 13, 13, 12},
    {86, 67, 50, 40, 33, 29, 25, 22, 20, 18, 17, 15, 14, 13},
    {100, 100, 88, 67, 50, 40, 33, 29, 25, 22, 20, 18, 17, 15},
    {100, 100, 100, 100, 88, 67, 50, 40, 33, 29, 25, 22, 20, 18},
    {100, 100, 100, 100, 100, 100, 88, 67, 50, 40, 33, 29, 25, 22},
    {100, 100, 100, 100, 100, 100, 100, 100, 88, 67, 50, 40, 33, 29},
    {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 88, 67, 50, 40},
    {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 88, 67},
    {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100},
};

// The order is the index into both kNazvyModelu and kProbirky, so all three have to change
// together.
enum TModel { hol, smk, sm, bo, bk, db, ker };
constexpr const char* kNazvyModelu[] = {"hol", "smk", "sm", "bo", "bk", "db", "ker"};

// Thinning percentages by model, stocking 6..10 and age 10, 20, ..., 110 (110 is never reached).
using TRadekProbirky = std::array<std::uint8_t, 11>;
using TModelProbirky = std::array<TRadekProbirky, 5>;
// The model hol has no thinning: its species get 0 per cent at any age and stocking.
constexpr TModelProbirky kNula{};
// Read as [model][stocking - 6][age / 10 - 1], so the five rows of a model are stockings 6, 7, 8,
// 9 and 10.
constexpr std::array<TModelProbirky, 7> kProbirky = {{
    kNula,
    {{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 0},
      {2, 2, 2, 3, 3, 2, 2, 2, 2, 2, 0},
      {7, 7, 7, 4, 3, 3, 3, 3, 2, 2, 0},
      {14, 14, 14, 12, 11, 9, 8, 7, 6, 6, 0}}},
    {{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {10, 10, 4, 4, 4, 3, 2, 2, 2, 2, 0},
      {29, 29, 4, 4, 4, 4, 3, 3, 3, 2, 0},
      {38, 38, 16, 7, 5, 4, 4, 3, 3, 3, 0},
      {47, 47, 24, 17, 12, 10, 8, 7, 6, 6, 0}}},
    {{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {4, 4, 4, 5, 5, 4, 3, 3, 3, 2, 0},
      {6, 6, 4, 6, 6, 5, 4, 3, 3, 3, 0},
      {14, 14, 7, 7, 6, 6, 5, 4, 3, 3, 0},
      {19, 19, 15, 14, 12, 11, 10, 9, 8, 8, 0}}},
    {{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {2, 2, 2, 1, 2, 2, 2, 1, 1, 1, 0},
      {10, 10, 10, 4, 2, 2, 2, 2, 1, 1, 0},
      {16, 16, 16, 13, 10, 6, 4, 2, 1, 1, 0},
      {21, 21, 21, 21, 18, 16, 13, 11, 10, 9, 0}}},
    {{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 0},
      {8, 8, 8, 3, 4, 3, 3, 2, 2, 2, 0},
      {17, 17, 17, 9, 3, 3, 3, 2, 2, 2, 0},
      {26, 26, 26, 17, 12, 10, 8, 7, 6, 6, 0}}},
    {{{99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99},
      {99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99},
      {99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99},
      {99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99},
      {99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99}}},
}};

// The growth model of a species number ("smk" before the site-class rule).
TModel ModelDreviny(int n) {
    // The switch takes the single numbers that fall between the ranges below. No number is in
    // both, and together they cover 0 to 99, so a number moved to another model has to be taken
    // out of its old place.
    switch (n) {
        case 0: case 19: case 32: case 34: case 36: case 37: case 49: case 69: case 73: return hol;
        case 33: case 35: case 38: case 39: case 99: return smk;
        case 70: case 71: return db;
        case 72: return bk;
        default: break;
    }
    if (n >= 1 && n <= 18) return smk;
    if (n >= 20 && n <= 31) return bo;
    if ((n >= 40 && n <= 48) || (n >= 60 && n <= 63)) return db;
    if ((n >= 50 && n <= 59) || (n >= 64 && n <= 68) || (n >= 74 && n <= 98)) return bk;
    return hol;  // no species number outside 0..99 reaches here
}

// Keys are without padding and have to be compared with a trimmed code. A code that is not listed
// has no German form and stays as it is.
const std::pair<const char*, const char*> kNemeckeZkratky[] = {
    {"SM", "FI"},  {"JD", "TA"},   {"BO", "KI"},   {"MD", "LÄ"},   {"DB", "EI"},   {"BK", "BU"},
    {"JS", "ES"},  {"JV", "SAH"},  {"JL", "UL"},   {"KL", "BAH"},  {"LP", "LI"},   {"OL", "ER"},
    {"BL", "SK"},  {"BOX", "UKI"}, {"BR", "BI"},   {"DBC", "REI"}, {"DG", "DOU"},  {"HB", "HBU"},
    {"JIV", "WEI"}, {"JR", "VB"},  {"KOS", "BKI"}, {"OS", "PA"},   {"SMO", "OFI"}, {"SMP", "SFI"},
    {"SMX", "UFI"}, {"TR", "KIR"},
};

}  // namespace

// Rounds up to the ten-year stage: ages 1 to 10 give 1, age 11 gives 2, and zero or less gives 0.
int StupenVeku(int Vek) { return Vek <= 0 ? 0 : (Vek + 9) / 10; }

std::string Posledni4Znaky(const std::string& Text) {
    // Trimmed first, so that padding doesn't use up any of the four places: " 123456 " gives
    // "3456".
    const std::string s = rtl::Trim(Text);
    const int n = rtl::Length(s);
    return n <= 4 ? s : rtl::Copy(s, n - 3, 4);
}

double PodilObnovy(int Obmyti, int ObnDoba, int VekSt) {
    const int sO = (Obmyti + 9) / 10;
    // 99 stands for a period worked out from the rotation: 70 gives 120, while 100 gives 180. The
    // cap on the next line has to follow, as it brings that 180 back to the last column.
    if (ObnDoba == 99) ObnDoba = 2 * Obmyti - 20;
    ObnDoba = std::min(ObnDoba, 140);
    const int r = (ObnDoba + 9) / 10;
    // Rotation 95 is stage 10, so age stage 9 gives d = -1; with a period of 30, r is 3 and the
    // table answers 30.
    const int d = VekSt - sO;
    if (d >= -7 && d <= 7 && r >= 1 && r <= 14) return kPodilObnovy[d + 7][r - 1];
    // Outside the table, as with a period of 0, the felling is all or nothing: everything once the
    // age stage is past the rotation stage, and nothing up to it.
    return VekSt > sO ? 100 : 0;
}

double ProcentoProbirky(int n, int Vek, int z, int BON_A, std::string& Model) {
    // The clamp keeps k within 1 to 9, so both v[k - 1] and v[k] lie inside the row; ages under 20
    // are treated as 20 and those over 100 as 100.
    Vek = std::clamp(Vek, 20, 100);
    z = std::min(z, 10);
    // Below stocking 6 there is no row to read. The return comes before Model is set, so the
    // caller's text stays unchanged.
    if (z < 6) return 0;
    TModel m = ModelDreviny(n);
    // This rule is the only way to the model sm, as ModelDreviny itself never returns it.
    if (m == smk && BON_A > 26) m = sm;
    const int k = StupenVeku(Vek) - 1;
    const TRadekProbirky& v = kProbirky[m][z - 6];
    // Index i of the row is age 10 i, stored from index 1 at position 0.
    const double vk = v[k - 1], vk1 = v[k];
    Model = kNazvyModelu[m];
    // Linear between the two tens: model bo at stocking 9 has 7 at age 40 and 6 at age 50, so age
    // 45 gives 6.5.
    return vk + (vk1 - vk) * (Vek - 10 * k) / 10.0;
}

void NaplnDreviny(TSeznamyDrevin& Seznamy, db::TTable& TabCisDrev, bool Nemecky, bool Souse) {
    Seznamy.DrevinyPrumZakm.assign(100, std::string());
    auto& kody = Seznamy.KodyDrevin;
    // The place in the list is the group number less one. "SOJ" moves all that follows by one:
    // "DB" is group 10 without it and 11 with it, so the groups have to be assigned with the same
    // flag.
    kody = {"SM", "JD", "BO", "MD", "KOS", "DG", "JDO", "SMX", "JX"};
    if (Souse) kody.push_back("SOJ");
    for (const char* k : {"DB", "CER", "BK", "HB", "JV", "JS", "JL", "AK", "BR", "OL", "LP", "TPX", "TPS", "VR", "LX",
                          "SOL", "Celkem"})
        kody.push_back(k);

    auto& nazvy = Seznamy.NazvyDrevin;
    if (!Nemecky) {
        nazvy = {"smrk", "jedle", "borovice", "modřín", "kosodřev.", "douglaska", "jedle obr.", "sm exoty", "ostat.jehl."};
        if (Souse) nazvy.push_back("souše.jehl.");
        for (const char* k : {"dub", "dub cer", "buk", "habr", "javor", "jasan", "jilm", "akát", "bříza", "olše", "lípa",
                              "top.nešl.", "top.šl.", "vrby", "ostat.list."})
            nazvy.push_back(k);
        if (Souse) nazvy.push_back("souše.list.");
        nazvy.push_back("Celkem");
        nazvy.push_back("Normální pl.");
    } else {
        // Same order and number of entries as the Czech names, since a name is found by its place.
        nazvy = {"Fichte", "Tanne", "Kiefer", "Lärche", "Bergkiefer", "Douglasie", "Gr. Künstentanne", "Fi Exotten",
                 "And. Nadelb."};
        if (Souse) nazvy.push_back("Dürr Nadelb.");
        for (const char* k : {"Eiche", "Zerreiche", "Buche", "Hainbuche", "Ahorn", "Esche", "Ulme", "Akazie", "Birke",
                              "Erle", "Linde", "Pappel", "top.šl.", "Weide", "And.Laubb."})
            nazvy.push_back(k);
        if (Souse) nazvy.push_back("Dürr Laubb.");
        nazvy.push_back("Gesamt");
        nazvy.push_back("Normale Fläche");
    }

    // One slot for each number 0 to 99; a slot still empty after the reading means that the list
    // has no such number.
    for (auto& z : Seznamy.ZkratkyDrevin) z.assign(100, std::string());
    TabCisDrev.Open();
    for (TabCisDrev.First(); !TabCisDrev.Eof(); TabCisDrev.Next()) {
        const std::string kod = TabCisDrev.FieldByName("CKod").AsString();
        const int cislo = TabCisDrev.FieldByName("NKod").AsInteger();
        // The number is used as an index into the 100 slots, so a row outside them is reported and
        // passed over, and the reading goes on.
        if (cislo < 0 || cislo > 99) {
            WarningLog().Add(TWarning{8, "Číselník dřevin: kód \"" + kod + "\" má NKod " + rtl::IntToStr(cislo) +
                                             " mimo 0..99, vynechán.", "", ""});
            continue;
        }
        Seznamy.ZkratkyDrevin[0][cislo] = kod;
        // The second list starts with the Czech code as a fallback and is overwritten only when a
        // pair exists: "BK " stays so in the first list and becomes "BU" in the second.
        Seznamy.ZkratkyDrevin[1][cislo] = kod;
        // The shipped table pads its codes to three characters.
        const std::string cesky = rtl::Trim(kod);
        for (const auto& [cz, de] : kNemeckeZkratky)
            if (cesky == cz) Seznamy.ZkratkyDrevin[1][cislo] = de;
    }
    // Left closed; TCiselnikDrevin::Najdi opens the table again by itself when it needs it.
    TabCisDrev.Close();
}
