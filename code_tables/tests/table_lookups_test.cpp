/*
 * Checks lookups of growth increments, site types, stand categories and ORP numbers against small
 * tables built inside the tests. A test that needs tables first writes them through
 * TSlozkaProgramu, then asks through tciselnik or hands the lookup function a TTable pointed at
 * the written file. The rows include near misses, so a lookup that settles on a neighbouring row
 * gives a different result and fails. Missing tables, null pointers and unknown keys must end in
 * zeros, empty strings or a default, not in an exception.
 */
#include "code_tables/table_lookups.h"

#include <gtest/gtest.h>

#include "code_tables/bark_factors.h"
#include "code_tables/code_tables.h"
#include "code_tables/tests/code_table_dir.h"

namespace {

using code_tables_test::TSlozkaProgramu;

// programy is declared before ciselnik, so it is constructed first and destroyed last and outlives
// the object that reads its table.
class GrowthTable : public ::testing::Test {
protected:
    // Two rows catch a wrong key. (28, 30, 110) shares the age class of the first row, but its 999
    // / 110 would round to 9 where 6 and 10 are expected. (24, 120, 5) would give means of 1000 /
    // 5 = 200 for the period 3, where 0 is expected.
    void SetUp() override {
        // Key fields by position: species, site index, age class, fourth value.
        programy.Tabulka("RustTab.DB",
                         {{"DR", db::ftString, 3}, {"BON", db::ftInteger, 0}, {"VEKT", db::ftInteger, 0}, {"OBD", db::ftInteger, 0},
                          {"BEZNPRIR", db::ftInteger, 0}, {"Z_HR_H", db::ftInteger, 0}, {"CELKPROD", db::ftInteger, 0}},
                         "DR;BON;VEKT;OBD",
                         {{"SM", 28, 30, 35, 9, 0, 0},
                          {"SM", 28, 30, 110, 99, 999, 999},
                          {"SM", 28, 40, 110, 98, 605, 1155},
                          {"SM", 24, 120, 125, 4, 0, 0},
                          {"SM", 24, 120, 130, 3, 780, 1690},
                          {"SM", 24, 120, 5, 7, 1000, 1000}});
        // A fatal failure in SetUp keeps the test body from running, so the tests use this pointer
        // without checking it again.
        tabulka = ciselnik.Tabulka("Tb_RustTab");
        ASSERT_NE(tabulka, nullptr);
    }
    TSlozkaProgramu programy;
    tciselnik ciselnik;
    db::TTable* tabulka = nullptr;
};

TEST_F(GrowthTable, KeysFromAgeClassAndRotationPeriod) {
    struct Pripad {
        int vek, bonita, obmyti;
        int bezny, vObmyti, celkovy;
    };
    // The means are totals divided by the fourth key value, with halves rounded to even, which is
    // why 5.5 gives 6 but 10.5 gives 10. The second case divides evenly: 780 / 130 = 6 and 1690 /
    // 130 = 13.
    const Pripad pripady[] = {
        {37, 28, 112, 9, 6, 10},    // (28, 30, 35); means from (28, 40, 110): 605/110 = 5.5 -> 6, 1155/110 = 10.5 -> 10
        {135, 24, 140, 4, 6, 13},   // (24, 120, 125); means from (24, 120, 130)
        {135, 24, 3, 4, 0, 0},      // a period below 1 gives no means
        {37, 26, 112, 0, 0, 0},     // keys the table lacks give 0
    };
    for (const auto& p : pripady) {
        const TPrirustky r = PrirustkyZRustTab(tabulka, "SM", p.vek, p.bonita, p.obmyti, false);
        EXPECT_EQ(r.Bezny, p.bezny) << p.vek << "/" << p.bonita << "/" << p.obmyti;
        EXPECT_EQ(r.PrumernyObmyti, p.vObmyti) << p.vek << "/" << p.bonita << "/" << p.obmyti;
        EXPECT_EQ(r.CelkovyPrumerny, p.celkovy) << p.vek << "/" << p.bonita << "/" << p.obmyti;
    }
}

TEST_F(GrowthTable, WithoutBarkAndWithoutTable) {
    const TPrirustky r = PrirustkyZRustTab(tabulka, "SM", 37, 28, 112, true);
    // The expected values pass the whole numbers 9 and 10 to OdectiKuru, so the bark must come off
    // after rounding, not off the unrounded 10.5.
    EXPECT_EQ(r.Bezny, OdectiKuru(9, "SM"));
    EXPECT_EQ(r.CelkovyPrumerny, OdectiKuru(10, "SM"));
    const TPrirustky nic = PrirustkyZRustTab(nullptr, "SM", 37, 28, 112, false);
    EXPECT_EQ(nic.Bezny + nic.PrumernyObmyti + nic.CelkovyPrumerny, 0);
}

TEST(SiteTypes, TheBestFittingRowWins) {
    TSlozkaProgramu programy;
    programy.Tabulka("PLT_LT.DB",
                     {{"LT", db::ftString, 20}, {"PLO", db::ftString, 5}, {"PLT", db::ftString, 5}, {"CIHO", db::ftString, 5}},
                     "LT;PLO",
                     {{"3B", "16a", "P6", "x56"}, {"3B", "16", "P5", "55"}, {"3B 3C", "16", "P3", "33"}, {"3C", "16", "C5", "7"},
                      {"4A", "116", "Q2", "2"}, {"4A", "", "Q6", "6"}});
    db::TTable t;
    t.TableName = programy.Cesta("PLT_LT.DB");
    struct Pripad {
        const char *lt, *oblast, *podoblast, *plt;
        int ciho;
    };
    // Case and blanks in the site type do not matter: "3b" and "3 B" both find 3B. The row "3B 3C"
    // also fits 3C, but the row for 3C alone wins and gives C5. A CIHO of "x56" is read as 56.
    const Pripad pripady[] = {
        {"3b", "16", "16A", "P6", 56},  // priority 6 beats the later 5
        {"3 B", "16", "16x", "P5", 55},
        {"3C", "16", "", "C5", 7},
        {"4A", "16", "", "Q6", 6},      // an empty sub-region still searches: the empty region fits it
        {"4A", "16", "9", "Q2", 2},     // the region within the row's
        {"3B", "", "16a", "", 0},
        {"", "16", "16a", "", 0},
        {"9Z", "16", "16a", "", 0},
    };
    for (const auto& p : pripady) {
        EXPECT_EQ(PLTdleLTaPLO(p.lt, p.oblast, p.podoblast, &t), p.plt) << p.lt << "/" << p.oblast << "/" << p.podoblast;
        EXPECT_EQ(CIHOdleLTaPLO(p.lt, p.oblast, p.podoblast, &t), p.ciho) << p.lt << "/" << p.oblast << "/" << p.podoblast;
    }
    // This needs a fresh table object, because t has already been through the lookups above and
    // could not show that nothing was opened.
    db::TTable zavrena;
    zavrena.TableName = programy.Cesta("PLT_LT.DB");
    EXPECT_EQ(PLTdleLTaPLO("3B", "", "16a", &zavrena), "");
    EXPECT_FALSE(zavrena.Active());  // an empty region leaves the table untouched
    db::TTable chybi;
    chybi.TableName = programy.Cesta("NENI.DB");
    EXPECT_EQ(PLTdleLTaPLO("3B", "16", "16a", &chybi), "");
    EXPECT_EQ(PLTdleLTaPLO("3B", "16", "16a", nullptr), "");
}

class StandRows : public ::testing::Test {
protected:
    // Call this before any lookup: it writes the rows and then points t at the file.
    void Radky(const std::vector<std::vector<db::Value>>& radky) {
        programy.Tabulka("KATEGPOR.DB",
                         {{"ODD", db::ftString, 5}, {"DIL", db::ftString, 2}, {"POR", db::ftString, 2}, {"ID", db::ftFloat, 0},
                          {"Kategorie", db::ftString, 5}, {"Poznamka", db::ftString, 20}, {"Org_Uroven2", db::ftString, 5}},
                         "ODD;DIL;POR;ID", radky);
        t.TableName = programy.Cesta("KATEGPOR.DB");
    }
    TSlozkaProgramu programy;
    db::TTable t;
};

// The search goes from the stand to the sub-compartment, the compartment and then the row with ODD
// "0". 12/A/1 stops at its own four rows, whose statuses "0", " 2 ", "2" and "3" become "2/3":
// zero is dropped, blanks are trimmed and repeats merged. 12/A/2 stops at 12/A and returns its
// empty status, not the "1" one level higher. A note that already ends in a semicolon gets no
// second one.
TEST_F(StandRows, TheFirstLevelWithRowsCounts) {
    Radky({{"0", "", "", 1, "32A", "celé LHC", "9"},
           {"12", "", "", 2, "21B", "oddělení;", "1"},
           {"12", "A", "", 3, "31A", "dílec", ""},
           {"12", "A", "1", 4, "21B", "", "0"},
           {"12", "A", "1", 5, "0", "porost", " 2 "},
           {"12", "A", "1", 6, "", "", "2"},
           {"12", "A", "1", 7, "21B", "", "3"},
           {"14", "b", "", 8, "41C", "malé b", ""}});
    struct Pripad {
        const char *odd, *dil, *por, *kategorie, *poznamka, *statusy;
    };
    const Pripad pripady[] = {
        {"12", "A", "1", "21B", "porost;", "2/3"},
        {"12", "A", "2", "31A", "dílec;", ""},
        {"12", "C", "1", "21B", "oddělení;", "1"},
        {"13", "A", "1", "32A", "celé LHC;", "9"},
        {"14", "b", "1", "41C", "malé b;", ""},  // a lower-case DIL within the compartment's bounds
    };
    for (const auto& p : pripady) {
        EXPECT_EQ(KategorieDleRadkuPorostu(p.odd, p.dil, p.por, &t), p.kategorie) << p.odd << p.dil << p.por;
        EXPECT_EQ(PoznamkaDleRadkuPorostu(p.odd, p.dil, p.por, &t), p.poznamka) << p.odd << p.dil << p.por;
        EXPECT_EQ(ZvlStDleRadkuPorostu(p.odd, p.dil, p.por, &t), p.statusy) << p.odd << p.dil << p.por;
    }
}

// With no row on any level, not even one with ODD "0", the category falls back to "10" and the
// texts stay empty. A null table gives the same results.
TEST_F(StandRows, NoRowsAnywhere) {
    Radky({{"12", "A", "1", 4, "21B", "", ""}});
    EXPECT_EQ(KategorieDleRadkuPorostu("13", "A", "1", &t), "10");
    EXPECT_EQ(PoznamkaDleRadkuPorostu("13", "A", "1", &t), "");
    EXPECT_EQ(ZvlStDleRadkuPorostu("13", "A", "1", &t), "");
    EXPECT_EQ(KategorieDleRadkuPorostu("13", "A", "1", nullptr), "10");
    EXPECT_EQ(PoznamkaDleRadkuPorostu("13", "A", "1", nullptr), "");
    EXPECT_EQ(ZvlStDleRadkuPorostu("13", "A", "1", nullptr), "");
}

TEST(CategoryNumbers, TwoDigitsAndALetter) {
    // The number is the digits times ten plus the letter's place in the alphabet: 21B gives 21 *
    // 10 + 2 = 212, and without a letter 3 gives 30.
    for (auto [kod, cislo] : std::vector<std::pair<const char*, int>>{{"21B", 212}, {"32a", 321}, {"3", 30}, {"10", 100}, {"", 0}})
        EXPECT_EQ(KategorieNaCislo(kod), cislo) << kod;
}

TEST(OrpOfCadastre, FromTheOrpTable) {
    TSlozkaProgramu programy;
    programy.Tabulka("KuOrpKraj.DB", {{"KU_KOD", db::ftString, 6}, {"ORP", db::ftString, 8}}, "",
                     {{"600016", "CZ0641"}, {"600024", "*zz2*1"}});
    tciselnik ciselnik;
    EXPECT_EQ(ciselnik.ORPzKU(600016), 200641);
    EXPECT_EQ(ciselnik.ORPzKU(1234), 0);  // not "*zz2*1234" read as 221234
    EXPECT_EQ(ciselnik.ORPzKU(600024), 0);
}

TEST(OrpOfCadastre, ThroughCadastresAndMunicipalities) {
    TSlozkaProgramu programy;
    programy.Tabulka("KU.DB", {{"KODKU6", db::ftInteger, 0}, {"KODOB", db::ftString, 6}}, "KODKU6",
                     {{600016, "500011"}, {600040, "500020"}, {600050, "500099"}});
    programy.Tabulka("Obce.db", {{"KODOB", db::ftString, 6}, {"CISORP", db::ftInteger, 0}}, "KODOB",
                     {{"500011", 6102}, {"500020", 6103}});
    tciselnik ciselnik;
    // The path is 600040 to municipality 500020 to CISORP 6103, and 200000 is added to that.
    EXPECT_EQ(ciselnik.ORPzKU(600040), 206103);
    EXPECT_EQ(ciselnik.ORPzKU(600040), 206103);  // the municipality table already stands there
    // This cadastre and its municipality stand before the ones just found, so the search must also
    // work backwards from the current row.
    EXPECT_EQ(ciselnik.ORPzKU(600016), 206102);
    EXPECT_EQ(ciselnik.ORPzKU(600030), 0);  // the nearest cadastre is another one
    EXPECT_EQ(ciselnik.ORPzKU(600050), 0);  // its municipality is unknown
    EXPECT_EQ(ciselnik.ORPzKU(700000), 0);
}

TEST(OrpOfCadastre, WithoutTheTablesNothingIsKnown) {
    TSlozkaProgramu programy;
    programy.Tabulka("KU.DB", {{"KODKU6", db::ftInteger, 0}, {"KODOB", db::ftString, 6}}, "KODKU6", {{600040, "500020"}});
    tciselnik ciselnik;
    // KU.DB yields the municipality, but there is no Obce.db to turn it into a number.
    EXPECT_EQ(ciselnik.ORPzKU(600040), 0);
}

}  // namespace
