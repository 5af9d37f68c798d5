// The computation's classification rules as tables of cases: category codes, special status,
// the etat and indicator rows of both passes, age stages, owners and species numbers and groups.
#include "report/tables/classification.h"

#include <gtest/gtest.h>

#include "report/tables/accumulators.h"
#include "report/tables/table1_data.h"

namespace {

using Rows = std::set<int>;

// The cases pin how a code is cut: "32eh" keeps three characters as "32e", while "100" loses its
// third because that is a digit and becomes "10". The main category follows from the first
// character. "4a" goes to 3 together with "31a"-like codes, and "0", "x1" and the empty code fall
// to 1.
TEST(Klasifikace, CategoryCodeAndMainCategory) {
    const struct {
        const char *hlavni, *kat;
        int hlKat;
    } pripady[] = {
        {"10", "10", 1},   {"100", "10", 1}, {"21a", "21a", 2}, {"x1", "x1", 1}, {"4a", "4a", 3},
        {"0", "0", 1},     {"", "", 1},      {"32eh", "32e", 3}, {"3 x", "3 x", 3},
    };
    // HlavniKategorie gets the expected code, not the result of KodKategorie, so a wrong cut shows
    // up in the first check alone.
    for (const auto& p : pripady) {
        EXPECT_EQ(KodKategorie(p.hlavni), p.kat) << p.hlavni;
        EXPECT_EQ(HlavniKategorie(p.kat), p.hlKat) << p.hlavni;
    }
    // The first character decides and must be a capital "A". Case is not folded and leading blanks
    // are not trimmed, so "a" and " A" are both refused.
    EXPECT_TRUE(JeVyberny("A"));
    EXPECT_TRUE(JeVyberny("Ano"));
    EXPECT_FALSE(JeVyberny("a"));
    EXPECT_FALSE(JeVyberny(" A"));
    EXPECT_FALSE(JeVyberny(""));
}

// Adding one argument at a time shows the order of precedence: 2 from the first, 6 once the second
// is set, 10 with a text, 11 with the last number. A text of blanks counts as empty, and the value
// 2 in the first two arguments sets nothing.
TEST(Klasifikace, SpecialStatusLaterRulesOverride) {
    EXPECT_EQ(ZvlastniStatus(0, 0, "", 0), 0);
    EXPECT_EQ(ZvlastniStatus(1, 0, "", 0), 2);
    EXPECT_EQ(ZvlastniStatus(1, 1, "", 0), 6);
    EXPECT_EQ(ZvlastniStatus(1, 1, " 5 ", 0), 10);
    EXPECT_EQ(ZvlastniStatus(0, 0, "  ", 0), 0);
    EXPECT_EQ(ZvlastniStatus(1, 1, "5", 3), 11);
    EXPECT_EQ(ZvlastniStatus(2, 2, "", 0), 0);
}

// One case holds the inputs of the group, from hlKat to PO_KOD, and after them the expected D and
// R of EtatFaze2 and the expected rows of RadkyEtaze.
struct PripadEtatu {
    const char* popis;
    int hlKat;
    int K;
    bool brodenvald;
    TVolbyEtatu volby;
    std::string kat;
    bool is32g;
    int PO_KOD;
    bool D;
    int R;
    Rows radky;
};

// Main category 2 puts a storey into three rows, the other categories into one. With K 6 the
// second row moves from 7 to 8, and with K 10 the third also moves from 9 to 10. The edition flag
// takes K 6 out of the special statuses, so its rows are {3, 7, 9} again, while K 10 still gives
// main category 1 the row 4. An option replaces just the first row: the bird area on main 2 turns
// {3, 7, 9} into {4, 7, 9}.
TEST(Klasifikace, EtatAndIndicatorRowsOfPass2) {
    const TVolbyEtatu zadne{}, e32{true, false, false}, g32{false, true, false}, pto{false, false, true};
    const PripadEtatu pripady[] = {
        {"main 1 with an NPR", 1, 10, false, zadne, "10", false, 0, false, 4, {4}},
        {"main 1 plain", 1, 0, false, zadne, "10", false, 0, true, 0, {0}},
        {"main 3 plain", 3, 0, false, zadne, "31a", false, 0, true, 1, {1}},
        {"main 3 with NP zone", 3, 2, false, zadne, "31a", false, 0, false, 4, {4}},
        {"main 2 plain", 2, 0, false, zadne, "21a", false, 0, false, 3, {3, 7, 9}},
        {"main 2 CHKO zone", 2, 6, false, zadne, "21a", false, 0, false, 3, {3, 8, 9}},
        {"main 2 CHKO and NPR", 2, 10, false, zadne, "21a", false, 0, false, 3, {3, 8, 10}},
        {"edition: main 1 K 6", 1, 6, true, zadne, "10", false, 0, true, 0, {0}},
        {"edition: main 1 K 10", 1, 10, true, zadne, "10", false, 0, false, 4, {4}},
        {"edition: main 2 K 6", 2, 6, true, zadne, "21a", false, 0, false, 3, {3, 7, 9}},
        {"32e induktive", 3, 0, false, e32, "32e", false, 0, false, 4, {4}},
        {"32e option, other code", 3, 0, false, e32, "32a", false, 0, true, 1, {1}},
        {"32g anywhere", 1, 0, false, g32, "10", true, 0, false, 4, {4}},
        {"32g without the option", 1, 0, false, zadne, "10", true, 0, true, 0, {0}},
        {"bird area", 1, 0, false, pto, "10", false, 3, false, 4, {4}},
        {"bird area on main 2", 2, 0, false, pto, "21a", false, 3, false, 4, {4, 7, 9}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.popis);
        const TZvlastniStatusy statusy = MnozinaZvlastnichStatusu(p.brodenvald);
        TSkupinaEtatu s;
        s.Kat = p.kat;
        s.HlKat = p.hlKat;
        s.Is32g = p.is32g;
        s.K = p.K;
        s.PO_KOD = p.PO_KOD;
        const TEtatRadek e = EtatFaze2(s, statusy, p.volby);
        EXPECT_EQ(e.D, p.D);
        EXPECT_EQ(e.R, p.R);
        EXPECT_EQ(RadkyEtaze(e.R, p.hlKat, p.K, statusy), p.radky);
        // A species' volumes skip the R10 row.
        Rows dreviny = p.radky;
        // Main categories 1 and 3 have no such row, so for them the storey's and the species' rows
        // must be the same set.
        if (p.hlKat == 2) dreviny.erase(RadekR10(p.K));
        EXPECT_EQ(RadkyDreviny(e.R, p.hlKat, p.K, statusy), dreviny);
        // Selection forest leaves pass 2 as it is, and is inductive in pass 1.
        s.V = true;
        EXPECT_EQ(EtatFaze2(s, statusy, p.volby).D, p.D);
        EXPECT_FALSE(DeduktivniFaze1(s, statusy, p.volby));
    }
}

// The group is changed step by step, and each check builds on the state left by the one before. K
// has to return to 0 before the category checks, or the status would already make the etat
// inductive and they would prove nothing.
TEST(Klasifikace, DeductiveEtatOfPass1) {
    const TZvlastniStatusy statusy = MnozinaZvlastnichStatusu(false);
    TSkupinaEtatu s;
    s.Kat = "10";
    EXPECT_TRUE(DeduktivniFaze1(s, statusy, {}));
    s.K = 6;
    EXPECT_FALSE(DeduktivniFaze1(s, statusy, {}));
    // The same K 6 is deductive under the edition's status set, which does not hold it.
    EXPECT_TRUE(DeduktivniFaze1(s, MnozinaZvlastnichStatusu(true), {}));
    s.K = 0;
    s.HlKat = 2;
    EXPECT_FALSE(DeduktivniFaze1(s, statusy, {}));
    s.HlKat = 3;
    s.Kat = "32e";
    EXPECT_TRUE(DeduktivniFaze1(s, statusy, {}));
    EXPECT_FALSE(DeduktivniFaze1(s, statusy, {true, false, false}));
    // The code is still "32e" here, but its option is off in this call, so the bird area alone
    // turns the etat inductive.
    s.PO_KOD = 1;
    EXPECT_FALSE(DeduktivniFaze1(s, statusy, {false, false, true}));
}

// The storey's set overrides both D and R of the row passed in, and the next call starts from that
// changed row. So {true, 0} becomes {false, 4} with "I", then {true, 1} with "D", and does not
// return to row 0.
TEST(Klasifikace, TheManagementSetDecidesStoreyByStoreyWithRowChangedInPlace) {
    TEtatRadek e{true, 0};
    PrehodnotEtaz("I", false, e);
    EXPECT_FALSE(e.D);
    EXPECT_EQ(e.R, 4);
    PrehodnotEtaz("D", false, e);
    EXPECT_TRUE(e.D);
    EXPECT_EQ(e.R, 1);
    PrehodnotEtaz("I", false, e);
    EXPECT_EQ(e.R, 4);
    // A row that is inductive already keeps its number: 3 stays 3 and is not moved to 4.
    e = {false, 3};
    PrehodnotEtaz("I", false, e);
    EXPECT_EQ(e.R, 3);
    // An unknown set such as "x" is treated like "D", giving row 1.
    PrehodnotEtaz("x", false, e);
    EXPECT_TRUE(e.D);
    EXPECT_EQ(e.R, 1);
    // Selection forest is inductive whatever its set says.
    PrehodnotEtaz("D", true, e);
    EXPECT_FALSE(e.D);
    EXPECT_FALSE(DeduktivniEtazeFaze1("D", true));
    EXPECT_FALSE(DeduktivniEtazeFaze1("I", false));
    EXPECT_TRUE(DeduktivniEtazeFaze1("D", false));
}

// Stages of ten years round up, so 95 belongs to stage 10. The ends are held: age 250 gives 20 on
// the longer scale, 171 gives 17 and not 18 on the shorter, and age 0 is stage 0 on the one but 1
// on the other.
TEST(Klasifikace, AgeStagesAndTheFellingRipeStage) {
    EXPECT_EQ(StupenVeku20(0), 0);
    EXPECT_EQ(StupenVeku20(250), 20);
    EXPECT_EQ(StupenVeku17(0), 1);
    EXPECT_EQ(StupenVeku17(171), 17);
    EXPECT_EQ(StupenVeku17(95), 10);
    // The ripe age is the first number less half of the second: 100 - 30 / 2 = 85, which lies in
    // stage 9. Halves go to the even number, and the case with 19 is the one that tells: rounding
    // up would give 91 and stage 10.
    EXPECT_EQ(StupenZralosti(100, 30), 9);   // 85
    EXPECT_EQ(StupenZralosti(100, 25), 9);   // 87.5 -> 88
    EXPECT_EQ(StupenZralosti(100, 19), 9);   // 90.5 -> 90, not 91
    EXPECT_EQ(StupenZralosti(100, 17), 10);  // 91.5 -> 92
    EXPECT_EQ(StupenZralosti(100, 0), 10);
}

// Each kind adds its own bit to the field PoleVlastnika returns by reference, so a field's sum
// tells exactly which kinds reached it. Kinds 1 and 2 make Stat 2 + 4 = 6. Kinds without a field
// of their own, 0 among them, end in Prav_os.
TEST(Klasifikace, OwnerFieldsByOwnerKind) {
    TZaznam z;
    for (int druh = 0; druh <= 9; ++druh) PoleVlastnika(z, druh) += 1 << druh;
    EXPECT_EQ(z.Stat, (1 << 1) + (1 << 2));
    EXPECT_EQ(z.Obec, 1 << 4);
    EXPECT_EQ(z.Fyz_os, 1 << 7);
    EXPECT_EQ(z.Prav_os, 1 + (1 << 3) + (1 << 5) + (1 << 6) + (1 << 8) + (1 << 9));
}

// "JRO" is 97 whatever number comes with it. Other species keep numbers up to 99, a larger one
// such as 120 becomes 98, and a negative one becomes 0.
TEST(Klasifikace, SpeciesNumberAndTable3Group) {
    EXPECT_EQ(CisloDreviny("JRO", 5), 97);
    EXPECT_EQ(CisloDreviny("JRO", -1), 97);
    EXPECT_EQ(CisloDreviny("SM", 120), 98);
    EXPECT_EQ(CisloDreviny("XX", -1), 0);
    EXPECT_EQ(CisloDreviny("SM", 1), 1);
    EXPECT_EQ(CisloDreviny("SM", 99), 99);

    const struct {
        bool vCiselniku;
        int slhp, n;
        const char* zkr;
        bool souse;
        int g;
    } pripady[] = {
        {true, 12, 45, "DBB", true, 13},  {true, 12, 45, "DBB", false, 12}, {true, 12, 39, "JX", true, 12},
        {true, 3, 1, "SOJ", true, 10},    {true, 20, 50, "SOL", true, 26},  {true, 3, 1, "SOJ", false, 3},
        {false, 0, 50, "SOL", true, 26},  {false, 0, 50, "XYZ", true, 0},   {false, 7, 1, "XYZ", false, 0},
    };
    // With the flag souse off, a listed species gets its slhp number as the group, and with it on
    // some abbreviations get their own: "DBB" 13 instead of 12, "SOJ" 10 instead of 3. An unlisted
    // species ignores slhp, so 7 gives 0, yet "SOL" still finds 26 by its abbreviation.
    for (const auto& p : pripady)
        EXPECT_EQ(SkupinaDreviny(p.vCiselniku, p.slhp, p.n, p.zkr, p.souse), p.g) << p.zkr << " " << p.souse;
    // Both ends of the range are checked from either side: 40 to 98 are in, 39 and 99 are out.
    EXPECT_FALSE(ListnatyTab2(39));
    EXPECT_TRUE(ListnatyTab2(40));
    EXPECT_TRUE(ListnatyTab2(98));
    EXPECT_FALSE(ListnatyTab2(99));
}

// The model name is passed by reference and written only when a model is used, so the "-" put in
// beforehand shows whether a call touched it. Stocking 9.4 lies four tenths of the way from 13 %
// to 21 %, which gives 0.162.
TEST(Klasifikace, ThinningPercentageInterpolatedBetweenWholeStockings) {
    std::string model = "-";
    // Beech ("bk") at 40 years: 13 % at stocking 9, 21 % at 10.
    EXPECT_NEAR(InterpolovaneProcento(50, 40, 9.4, 20, model), 0.13 + 0.08 * 0.4, 1e-12);
    EXPECT_EQ(model, "bk");
    EXPECT_DOUBLE_EQ(InterpolovaneProcento(50, 40, 10.0, 20, model), 0.21);
    // A stocking above 10 is held at 10, so 14 gives the same 21 %.
    EXPECT_DOUBLE_EQ(InterpolovaneProcento(50, 40, 14.0, 20, model), 0.21);
    // Below stocking 6 the models have nothing, and the model name stays.
    model = "-";
    EXPECT_EQ(InterpolovaneProcento(50, 40, 0.0, 20, model), 0);
    EXPECT_EQ(model, "-");
    // Between 5 and 6 only the upper end is a model value (0 at 6).
    EXPECT_EQ(InterpolovaneProcento(50, 40, 5.5, 20, model), 0);
    EXPECT_EQ(model, "bk");
}

// The key is the category digit followed by the rotation right-aligned to three places, so 5
// becomes "  5" and -5 becomes " -5". A longer number is not cut: 1200 makes a key of five
// characters.
TEST(Klasifikace, RotationKeyByMainCategory) {
    EXPECT_EQ(KlicObmytiKat(1, 100), "1100");
    EXPECT_EQ(KlicObmytiKat(2, 90), "2 90");
    EXPECT_EQ(KlicObmytiKat(3, 5), "3  5");
    EXPECT_EQ(KlicObmytiKat(1, 1200), "11200");
    EXPECT_EQ(KlicObmytiKat(1, -5), "1 -5");
    EXPECT_EQ(NazevRadku(0), "HospL");
    EXPECT_EQ(NazevRadku(4), "ZvUP");
}

}  // namespace
