// The level searches of the per-stand tables and the values they bring into the model.
#include "forest_model/level_search.h"

#include <gtest/gtest.h>

#include "code_tables/code_tables.h"
#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "forest_model/question.h"
#include "forest_model/run_state.h"
#include "forest_model/tests/stand_table_fixture.h"
#include "framework/core/properties.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

namespace {

using forest_test::TRadekKodu;
using forest_test::TRadekSpolecny;

// Compartment 12, sub-compartment "a", stand "1", stand group "2".
struct LevelSearch : ::testing::Test {
    // GoogleTest calls this once for each suite, so it runs for LevelSearch and again for
    // CombinedTable, which inherits it. Registration therefore has to bear being repeated within
    // one process.
    static void SetUpTestSuite() { RegisterForestClasses(); }
    // Declared ahead of the model, so it is built first and destroyed last. Messages land in it
    // instead of on a screen, and the tests compare them or check that there are none.
    ui::ScriptedServices ui;
    forest_test::TTabulkyPorostu tabulky;
    TLesniCelek celek;
    // Taken from celek, so it must stay declared below it: members are initialised in the order of
    // their declaration.
    TLHC* lhc = celek.GetLHC();
    TPorost* porost = nullptr;
    TPorostniSkupina* skupina = nullptr;
    LevelSearch() {
        // StavModelu() is reached from everywhere, so its flags, such as CelOddZahrn, are reset
        // both here and in the destructor. Otherwise a flag set in one test would change the
        // searches of the next.
        ObnovStavModelu();
        // The tables a test builds are looked up through this container, so it must be set before
        // the first one is made.
        tabulky.ciselnik = celek.GetCiselnik();
        // The place is named from the outside inwards. The searches compare these four values with
        // the rows, so every 12, "a", "1", "2" in the tests below refers to them.
        lhc->AktualniOddeleniVzdy()->SetODD(12);
        lhc->AktualniDilecVzdy()->SetDIL("a");
        porost = lhc->AktualniPorostVzdy();
        porost->SetPOR("1");
        skupina = lhc->AktualniPorostniSkupinaVzdy();
        skupina->SetPSK("2");
    }
    ~LevelSearch() override { ObnovStavModelu(); }
    // A row reads compartment, sub-compartment, stand, group, ID, code, with an optional text
    // after them. {12, "a", "1", "", 1, 7} gives code 7 to the whole stand, because its group is
    // blank.
    db::TTable* PP(const std::vector<TRadekKodu>& radky) { return tabulky.PoKodech("Tb_PorPP", "PP_KOD", radky); }
    db::TTable* EVL(const std::vector<TRadekKodu>& radky) { return tabulky.PoKodech("Tb_PorEVL", "EVL_KOD", radky); }
    // Here the eighth value of a row is the zone: {12, "a", "", "", 1, 2, "", 3} means code 2 in
    // zone 3.
    db::TTable* CHKO(const std::vector<TRadekKodu>& radky) {
        return tabulky.PoKodechSeZonou("Tb_PorCHKO", "CHKO_KOD", "CHKO_Z_KOD", radky);
    }
};

// Level 1 is the element itself, 2 the stand, 3 the sub-compartment, 4 the compartment and 5 the
// whole unit; 0 says that no level has rows. The search goes from the narrowest to the widest and
// stops at the first level with a row.
TEST_F(LevelSearch, ElementKeyAndTheFirstLevelWithRows) {
    TKlicRadku k = KlicPrvku(*skupina);
    EXPECT_EQ(k.oddeleni, 12);
    EXPECT_EQ(k.dilec, "a");
    EXPECT_EQ(k.porost, "1");
    EXPECT_EQ(k.pskBzlJp, "2");
    // The last part of the key is shared by the kinds of areal element: a group puts its own mark
    // there, and this element its number as text, 4 becoming "4".
    lhc->AktualniBezlesiVzdy()->SetBZL(4);
    EXPECT_EQ(KlicPrvku(*lhc->AktualniBezlesiVzdy()).pskBzlJp, "4");

    struct Pripad {
        const char* nazev;
        std::vector<TRadekKodu> radky;
        int uroven;
        std::int32_t kod;
    };
    // A row counts for a level only when its narrower fields are blank and the others match. In
    // "stand" the row of group "3" is passed over and the blank one gives 2. In "sub-compartment"
    // two rows match, and the one with the lower ID gives the single code 3.
    const std::vector<Pripad> pripady{
        {"element", {{12, "a", "1", "2", 1, 1}, {12, "a", "1", "", 1, 2}}, 1, 1},
        {"stand", {{12, "a", "1", "3", 1, 1}, {12, "a", "1", "", 1, 2}}, 2, 2},
        {"sub-compartment", {{12, "a", "", "", 1, 3}, {12, "a", "", "", 2, 4}, {12, "b", "", "", 1, 9}}, 3, 3},
        {"compartment", {{12, "", "", "", 1, 4}, {13, "a", "1", "2", 1, 9}}, 4, 4},
        {"unit", {{0, "", "", "", 5, 5}}, 5, 5},
        {"none", {{11, "", "", "", 1, 9}}, 0, 0},
    };
    for (const Pripad& p : pripady) {
        // A value no case expects, so a fill that wrote nothing would show up, also in "none",
        // where the code has to become 0.
        skupina->PP_KOD = 77;
        db::TTable* t = PP(p.radky);
        // Starting at -1 tells a level 0 written by the search from a variable left untouched.
        int uroven = -1;
        EXPECT_EQ(NajdiRadkyPrvku(*skupina, t, &uroven), p.uroven > 0) << p.nazev;
        EXPECT_EQ(uroven, p.uroven) << p.nazev;
        skupina->DoplnOchrPrirZeSamostTabulek();
        EXPECT_EQ(skupina->PP_KOD, p.kod) << p.nazev;
        // The fill leaves the table without its range.
        t->First();
        // Counting every row proves the range is gone: in "sub-compartment" the level has two
        // rows, yet all three must be seen again. A range left behind would hide rows from the
        // next reader.
        int radku = 0;
        for (; !t->Eof(); t->Next()) ++radku;
        EXPECT_EQ(radku, static_cast<int>(p.radky.size())) << p.nazev;
    }
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
}

TEST_F(LevelSearch, MultiValuedCodesTakeOneLevelOrEveryLevel) {
    // Level 1 holds 11 and level 4 holds 12 and 13. With the default state the search stops at
    // level 1, so the wider codes stay out.
    EVL({{12, "a", "1", "2", 1, 11}, {12, "", "", "", 1, 12}, {12, "", "", "", 2, 13}});
    skupina->DoplnOchrPrirZeSamostTabulek();
    EXPECT_EQ(skupina->KodySpojene(TLesniPlosnyPrvek::sadaEVL, "/"), "11");
    // With this flag the search no longer stops at the first level that has rows. It collects all
    // matching levels, narrowest first and by ID within a level, which gives 11, then 12 and 13.
    StavModelu().CelOddZahrn = true;
    skupina->DoplnOchrPrirZeSamostTabulek();
    EXPECT_EQ(skupina->KodySpojene(TLesniPlosnyPrvek::sadaEVL, "/"), "11/12/13");
    // The joining function reads the table directly and follows the same flag, so it must agree
    // with what the fill stored in the group.
    EXPECT_EQ(SpojHodnotyPrvku(*skupina, celek.GetCiselnik()->Tabulka("Tb_PorEVL"), "EVL_KOD"), "11/12/13");
}

TEST_F(LevelSearch, NothingFoundGivesZeroEmptyListsAndDefaultCategories) {
    // The only row of each table belongs to compartment 1, so it matches no level of an element in
    // 12. Copy counts from 1: the seventh character onwards turns "Tb_PorSCHU" into "SCHU", hence
    // the column SCHU_KOD.
    for (const char* t : {"Tb_PorPO", "Tb_PorPP", "Tb_PorPR", "Tb_PorNPP", "Tb_PorNPR", "Tb_PorEVL", "Tb_PorSCHU"})
        tabulky.PoKodech(t, rtl::Copy(t, 7, 10) + "_KOD", {{1, "", "", "", 1, 9}});
    // These tables have no rows at all, so an empty table and one with only foreign rows are both
    // covered.
    tabulky.PoKodechSeZonou("Tb_PorNP", "NP_KOD", "NP_Z_KOD", {});
    CHKO({});
    tabulky.Porostu("Tb_PorKtg", "KTG", db::ftString, {{1, "", "", "", 1, std::string("21B")}});
    tabulky.Porostu("Tb_PorZvl", "ZVL_KOD", db::ftFloat, {});
    // Every code starts non-zero. The empty text expected after the fill then proves that each one
    // was cleared, not merely left alone.
    SetPropertyByName(skupina, "OCHR_PRIR", "EVL:1; PO:2; CHKO:3; CHKO-Z:4; NP:5; NP-Z:6; NPP:7; NPR:8; PP:9; PR:10; SCHU:11");
    skupina->DoplnOchrPrir(true);
    EXPECT_EQ(skupina->GetOCHR_PRIR(), "");
    EXPECT_TRUE(skupina->BylEditovan);
    std::string text;
    porost->KategorieZTabulky(false, text);
    // A stand without a category row gets "10", whether one level or all of them are searched; the
    // foreign "21B" must not slip in. Statuses have no such default and come back empty.
    EXPECT_EQ(text, "10");
    porost->KategorieZTabulky(true, text);
    EXPECT_EQ(text, "10");
    porost->ZvlStZTabulky(true, text);
    EXPECT_EQ(text, "");
    porost->DoplnKategorieZTabulky();
    EXPECT_EQ(porost->GetKategorie1MN()->GetKategorieVcetnePrekryvu(), "10");
}

TEST_F(LevelSearch, EditedOnlyWhenAValueChanges) {
    PP({{12, "a", "1", "", 1, 7}});
    CHKO({{12, "a", "", "", 1, 2, "", 3}});
    skupina->DoplnOchrPrirZeSamostTabulek();
    EXPECT_TRUE(skupina->BylEditovan);
    // Packs both numbers into one check: code 2 and zone 3 give 2 * 100 + 3 = 203.
    EXPECT_EQ(skupina->CHKO_KOD * 100 + skupina->CHKO_Z_KOD, 203);
    // Lowered by hand, so that only the second fill could raise it again. That fill finds the same
    // values and must leave it down.
    skupina->BylEditovan = false;
    skupina->DoplnOchrPrirZeSamostTabulek();
    EXPECT_FALSE(skupina->BylEditovan);
    // Only the zone differs now, while the code still agrees with the table. This alone must count
    // as a change, and the table's 3 replaces the 4.
    skupina->CHKO_Z_KOD = 4;
    skupina->DoplnOchrPrirZeSamostTabulek();
    EXPECT_TRUE(skupina->BylEditovan);
    EXPECT_EQ(skupina->CHKO_Z_KOD, 3);
}

TEST_F(LevelSearch, StandFillReachesEveryArealElement) {
    // Each element is searched with its own key. Number 5 has a row of its own and gets 8, while
    // group "2" has none and falls back to the stand's blank row with 7.
    PP({{12, "a", "1", "", 1, 7}, {12, "a", "1", "5", 1, 8}});
    TBezlesi* bzl = lhc->AktualniBezlesiVzdy();
    bzl->SetBZL(5);
    porost->DoplnOchrPrirVPorostu();
    EXPECT_EQ(skupina->PP_KOD, 7);
    EXPECT_EQ(bzl->PP_KOD, 8);
}

TEST_F(LevelSearch, SmallIntegerIdTableStillFindsItsRows) {
    // Set before the table is built, because the field type is fixed then. A 16-bit ID ends at
    // 32767, so the upper bound of the range has to fit below that.
    tabulky.typID = db::ftSmallint;
    db::TTable* t = PP({{12, "a", "1", "2", 30000, 6}, {12, "a", "1", "2", 31000, 8}});
    skupina->DoplnOchrPrirZeSamostTabulek();
    EXPECT_EQ(skupina->PP_KOD, 6);
    // 30999 bounds the range.
    ASSERT_TRUE(NajdiRadkyPrvku(*skupina, t));
    // The count starts without First(): the search leaves its range on and the table standing at
    // the first row found. ID 30000 lies inside the bound and 31000 beyond it, so one row is
    // counted.
    int radku = 0;
    for (; !t->Eof(); t->Next()) ++radku;
    EXPECT_EQ(radku, 1);
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
}

TEST_F(LevelSearch, RangeThatCannotBeAppliedFindsNothing) {
    // An ID field that takes no number: no range applies, and the rows of the table as it
    // stands are not the element's.
    std::vector<db::TFieldDef> pole = tabulky.Klic(true);
    // The ID is the last field of the key, and the range needs a number in it. As a date field it
    // makes applying the range fail.
    pole.back().DataType = db::ftDate;
    pole.push_back({"PP_KOD", db::ftFloat});
    db::TTable* t = tabulky.Predej("Tb_PorPP", pole, {{13, "b", "2", "", 1.0, 9}}, forest_test::TTabulkyPorostu::kKlicPSK);
    skupina->PP_KOD = 4;
    skupina->DoplnOchrPrirZeSamostTabulek();
    // Neither the old 4 nor the 9 of the foreign row may remain: a failed range is treated like a
    // search without a hit.
    EXPECT_EQ(skupina->PP_KOD, 0);
    // Exactly one message is expected, although a search could try five levels. Tables that were
    // not set up add none.
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Tabulka :" + t->TableName + " chyba při ApplyRange"});
}

// The combined table -------------------------------------------------------------------------

struct CombinedTable : LevelSearch {
    // The base constructor has already reset the state, so this setting holds for the test. It
    // turns DoplnOchrPrir from the per-stand tables to the combined one.
    CombinedTable() { StavModelu().DoplnovatKtgZvlOchrZeSamostTabulek = false; }
    // Replaces the combined table, fills the group without asking and returns the resulting text.
    // A row reads compartment, sub-compartment, stand, ID, group, code, label, zone, organisation
    // level and note.
    std::string Vyplnena(const std::vector<TRadekSpolecny>& radky, bool sSpecOchr = true) {
        tabulky.Spolecna(radky, sSpecOchr);
        skupina->DoplnOchrPrir(false);
        return skupina->GetOCHR_PRIR();
    }
};

TEST_F(CombinedTable, RowsOfTheNarrowestPlaceThatHasAny) {
    struct Pripad {
        const char* nazev;
        std::vector<TRadekSpolecny> radky;
        const char* ochrana;
    };
    // The place is chosen first, then the rows within it: those naming the group win, and blank
    // ones count only when there are none. " 2" still matches group "2", and a code of only spaces
    // counts as no row. In the last case rows without a label are sorted by their ninth value,
    // repeated codes are taken once, and the text keeps its own order, not that of the rows.
    const std::vector<Pripad> pripady{
        {"unit rows, blank ones only",
         {{"0", "", "", 1, "", "5", "CHKO", "3"}, {"0", "", "", 2, "2", "9", "PO"}, {"11", "a", "1", 1, "", "8", "PP"}},
         "CHKO:5; CHKO-Z:3; "},
        {"another group's row ignored, blank rows used",
         {{"12", "a", "1", 1, "3", "7", "PP"}, {"12", "a", "1", 2, "", "4", "PR"}}, "PR:4; "},
        {"the element's rows, blank ones then not",
         {{"12", "a", "1", 1, "3", "7", "PP"}, {"12", "a", "1", 2, "", "4", "PR"}, {"12", "a", "1", 3, " 2", "6", "PO"}},
         "PO:6; "},
        {"sub-compartment", {{"12", "a", "", 1, "", "3", "PR"}, {"12", "", "", 1, "", "2", "PP"}}, "PR:3; "},
        {"compartment", {{"12", "", "", 1, "", "2", "PP"}, {"12", "b", "1", 1, "", "5", "PR"}}, "PP:2; "},
        {"empty SpecOchr counts not", {{"12", "a", "1", 1, "2", " ", "PO"}, {"12", "a", "1", 2, "", "4", "PR"}}, "PR:4; "},
        {"organisation levels by their digits",
         {{"12", "a", "1", 1, "", "8", "", "1", "05"},
          {"12", "a", "1", 2, "", "8", "", "1", "9"},
          {"12", "a", "1", 3, "", "8", "", "1", "14"},
          {"12", "a", "1", 4, "", "6", "", "", "55"},
          {"12", "a", "1", 5, "", "6", "EVL"},
          {"12", "a", "1", 6, "", "7", "NPP"}},
         "EVL:6; CHKO:8; CHKO-Z:1; NPP:7; "},
    };
    for (const Pripad& p : pripady) {
        // No case expects SCHU, so this code must vanish each time: the fill replaces the whole
        // protection and does not add to it.
        SetPropertyByName(skupina, "OCHR_PRIR", "SCHU:1");
        EXPECT_EQ(Vyplnena(p.radky), p.ochrana) << p.nazev;
    }
    // The row matches the group, but the table is built with sSpecOchr off. The result is empty,
    // and the earlier PO:5 is cleared too.
    SetPropertyByName(skupina, "OCHR_PRIR", "PO:5");
    EXPECT_EQ(Vyplnena({{"12", "a", "1", 1, "2", "6", "PR"}}, false), "");
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
}

TEST_F(CombinedTable, AskedBeforeAValueOnScreenIsReplaced) {
    TSkriptovaneDotazy dotazy;
    tabulky.Spolecna({{"12", "a", "1", 1, "2", "6", "PO"}});
    // Nothing on screen, then nothing changed: no question.
    skupina->DoplnOchrPrir(true);
    // The first call fills an empty group and the second computes the same PO:6. A question needs
    // both an old value and a different new one.
    skupina->DoplnOchrPrir(true);
    EXPECT_TRUE(dotazy.polozene.empty());

    skupina->PO_KOD = 5;
    // Lowered so that the check after the answer sees only what this one call does.
    skupina->BylEditovan = false;
    dotazy.Odpovez(false);
    skupina->DoplnOchrPrir(true);
    // Stops the test here if nothing was asked, since the next line reads the first element.
    ASSERT_EQ(dotazy.polozene.size(), 1u);
    const TDotaz& d = dotazy.polozene[0];
    EXPECT_EQ(d.Titulek, "Dotaz na změnu .");
    EXPECT_EQ(d.Radek1, "Vypočtená hodnota ochrany přírody je jiná než hodnota na obrazovce. Má se změnit?");
    EXPECT_EQ(d.Radek2, "Původní hodnota  :PO:5; ");
    EXPECT_EQ(d.Radek3, "Vypočtená hodnota:PO:6; ");
    EXPECT_TRUE(d.AnoVsem);
    EXPECT_FALSE(d.NeVsem);
    EXPECT_TRUE(d.FokusAno);
    EXPECT_EQ(skupina->PO_KOD, 5);  // "Ne" keeps the value on screen
    EXPECT_TRUE(skupina->BylEditovan);

    dotazy.Odpovez(true);
    skupina->DoplnOchrPrir(true);
    EXPECT_EQ(skupina->PO_KOD, 6);
    skupina->PO_KOD = 5;
    skupina->DoplnOchrPrir(false);  // not asked when told so
    EXPECT_EQ(skupina->PO_KOD, 6);
    skupina->PO_KOD = 5;
    // The second argument stands for "Ano všem". The answer is kept in the shared state, so later
    // differences are applied without a question.
    dotazy.Odpovez(true, true);
    skupina->DoplnOchrPrir(true);
    EXPECT_TRUE(StavModelu().OchrPrirAnoVsem);
    skupina->PO_KOD = 5;
    skupina->DoplnOchrPrir(true);
    EXPECT_EQ(skupina->PO_KOD, 6);
    // The three are the refusal, the plain yes and the yes to all; the calls with false and the
    // last one added none.
    EXPECT_EQ(dotazy.polozene.size(), 3u);  // not asked after "Ano všem"
}

TEST_F(CombinedTable, NotesGoToTheElementAndTheStand) {
    TBezlesi* bzl = lhc->AktualniBezlesiVzdy();
    bzl->SetBZL(4);
    bzl->VYUZITI = "cesta";
    skupina->PSK_TEXT = "Pozn";
    porost->SetPOR_TEXT_Vse("Stand");
    // Row 1 belongs to group "2" and row 2 to number 4, while rows 3 and 4 are blank and serve
    // elements without a row of their own.
    tabulky.Spolecna({{"12", "a", "1", 1, "2", "", "", "", "", "skup"},
                      {"12", "a", "1", 2, "4", "", "", "", "", "bzl"},
                      {"12", "a", "1", 3, "", "", "", "", "", "por"},
                      {"12", "a", "1", 4, "", "", "", "", "", "Stand"}});
    skupina->DoplnPoznamku();
    EXPECT_EQ(skupina->PSK_TEXT, "Pozn  skup");
    EXPECT_EQ(porost->GetPOR_TEXT_Vse(), "Stand");  // the group's row matched: no blank rows
    EXPECT_FALSE(skupina->BylEditovan);
    bzl->DoplnPoznamku();
    EXPECT_EQ(bzl->VYUZITI, "cesta  bzl");
    // Number 9 has no row, so the blank ones apply, and their notes go to the stand's text. "por"
    // is added; "Stand" is already there and is not repeated.
    lhc->AktualniJinyPozemekVzdy()->SetJP(9);
    lhc->AktualniJinyPozemekVzdy()->DoplnPoznamku();
    EXPECT_EQ(porost->GetPOR_TEXT_Vse(), "Stand  por");
    EXPECT_TRUE(lhc->AktualniJinyPozemekVzdy()->BylEditovan);
}

// Texts, categories and statuses ----------------------------------------------------------------

TEST_F(LevelSearch, ProtectionTextsGoToTheGroupAndTheStand) {
    tabulky.PoKodech("Tb_PorPO", "PO_KOD", {{12, "a", "1", "2", 1, 5, "Ptačí"}});
    PP({{12, "a", "", "", 1, 7, "Památka"}});
    // Rows at the element's own level write to the group's text, those of wider levels to the
    // stand's. Without CelOddZahrn only "Lokalita A" of this table is used.
    EVL({{12, "a", "1", "2", 1, 11, "Lokalita A"}, {12, "", "", "", 1, 12, "Lokalita B"}, {0, "", "", "", 1, 13, "Ptačí"}});
    skupina->PSK_TEXT = "Pozn ";
    skupina->PridejTextyOchrPrir();
    EXPECT_EQ(skupina->PSK_TEXT, "Pozn Ptačí Lokalita A ");
    EXPECT_EQ(porost->GetPOR_TEXT_Vse(), "Památka");  // the stand's text reads its lines trimmed
    EXPECT_TRUE(porost->BylEditovan);
    // A second run must add nothing, because each text is looked for before it is added.
    skupina->PridejTextyOchrPrir();
    EXPECT_EQ(skupina->PSK_TEXT, "Pozn Ptačí Lokalita A ");

    StavModelu().CelOddZahrn = true;
    skupina->PridejTextyOchrPrir();
    // The wider rows now join in. "Ptačí" is already in the group's text but not in the stand's,
    // so it is added here: repeats are judged within each target text.
    EXPECT_EQ(porost->GetPOR_TEXT_Vse(), "Památka Lokalita B Ptačí");
    EXPECT_EQ(skupina->PSK_TEXT, "Pozn Ptačí Lokalita A ");
}

TEST_F(LevelSearch, CategoriesAndStatusesOfTheStand) {
    tabulky.Porostu("Tb_PorKtg", "KTG", db::ftString,
                    {{12, "a", "1", "", 1, std::string("21B")}, {12, "a", "1", "", 2, std::string("32a")},
                     {0, "", "", "", 1, std::string("10")}});
    tabulky.Porostu("Tb_PorZvl", "ZVL_KOD", db::ftFloat, {{12, "", "", "", 1, 5}, {0, "", "", "", 1, 7}});
    std::string text;
    porost->KategorieZTabulky(false, text);
    // Both rows of the stand level are taken, joined by a slash in ID order. Passing true also
    // brings in the unit's "10".
    EXPECT_EQ(text, "21B/32a");
    porost->KategorieZTabulky(true, text);
    EXPECT_EQ(text, "21B/32a/10");
    porost->ZvlStZTabulky(false, text);
    EXPECT_EQ(text, "5");
    // The fills take no argument for the levels and follow this flag instead, so 5 of the
    // compartment is joined by 7 of the unit.
    StavModelu().CelOddZahrn = true;
    porost->DoplnZvlStZTabulky();
    EXPECT_EQ(porost->GetZVL_STATUTLom(), "5/7");
    porost->DoplnKategorieZTabulky();
    EXPECT_EQ(porost->GetKategorie1MN()->GetKategorieVcetnePrekryvu(), "21B/32a/10");
}

TEST_F(LevelSearch, WithoutCodeTables) {
    // A group standing alone has no unit above it and therefore no code tables; each call below
    // must cope with that null.
    TPorostniSkupina samotna;
    ASSERT_EQ(samotna.GetCiselnik(), nullptr);
    std::string plt = "x";
    samotna.SpoctiPLT(plt);
    EXPECT_EQ(plt, "není čísel");
    EXPECT_EQ(samotna.SpoctiCIL_HS(), -11);
    TPorost stand;
    EXPECT_EQ(GetPropertyValueByName(&stand, "KategorieVcetnePrekryvu_zTabulkyPorostu"), "");
    EXPECT_EQ(GetPropertyValueByName(&stand, "ZvlStVcetnePrekryvu_zTabulkyPorostu"), "");
    EXPECT_EQ(GetPropertyValueByName(&stand, "Texty_Z_KategPor"), "");
    samotna.PP_KOD = 3;
    samotna.DoplnOchrPrir(true);
    // Without code tables the fill leaves the codes as they are. This differs from a search that
    // finds nothing, which sets them to 0.
    EXPECT_EQ(samotna.PP_KOD, 3);
    EXPECT_TRUE(ui.shown.empty());
}

// The stand group's note --------------------------------------------------------------------------

TEST(StandGroupNote, PartsAroundTheMarkers) {
    // Each part runs from its marker to the next one or to the end, in either order, and keeps its
    // trailing space. The last column tells whether a marker is present, even when nothing follows
    // it.
    struct {
        const char* text;
        const char* poznamka;
        const char* nmd;
        const char* dto;
        bool znacky;
    } const pripady[] = {
        {"Pozn", "Pozn", "", "", false},
        {"a NMD:b DTO:c", "a ", "b ", "c", true},
        {"x DTO:d NMD:e", "x ", "e", "d ", true},
        {"NMD:", "", "", "", true},
    };
    for (const auto& p : pripady) {
        TPorostniSkupina s;
        s.PSK_TEXT = p.text;
        EXPECT_EQ(s.GetPoznamka_Text(), p.poznamka) << p.text;
        EXPECT_EQ(s.GetNMD_Text(), p.nmd) << p.text;
        EXPECT_EQ(s.GetDTO_Text(), p.dto) << p.text;
        EXPECT_EQ(s.GetJePritomenNMD_DTO(), p.znacky) << p.text;
    }
}

TEST(StandGroupNote, AddedBeforeTheMarkersAndOnlyOnce) {
    ui::ScriptedServices ui;
    TPorostniSkupina s;
    s.PSK_TEXT = "Pozn NMD:abc";
    SetPropertyByName(&s, "PRIDPOZN", "v");
    // The value goes in front of the first marker, with a space on either side. The second write
    // finds it there and changes nothing.
    EXPECT_EQ(s.PSK_TEXT, "Pozn  v NMD:abc");
    SetPropertyByName(&s, "PRIDPOZN", "v");
    EXPECT_EQ(s.PSK_TEXT, "Pozn  v NMD:abc");
    s.PSK_TEXT = "a NMD:  DTO:d";
    s.SetPRIDPOZN("w");
    // The NMD part held only spaces, so its marker is dropped, while the DTO part with its text
    // stays.
    EXPECT_EQ(s.PSK_TEXT, "a  w DTO:d");
    EXPECT_FALSE(s.BylEditovan);

    // Characters count, not bytes: 1,000 letters with a háček and a value fit.
    s.PSK_TEXT = std::string();
    for (int i = 0; i < 1000; ++i) s.PSK_TEXT += "č";
    s.SetPRIDPOZN("abc");
    EXPECT_EQ(rtl::Length(s.PSK_TEXT), 1004);
    // The limit is 1023 characters, the joining space included: 1021 + 1 + 2 = 1024 is refused
    // with a message and the text stays whole, while 1021 + 1 + 1 = 1023 still fits.
    s.PSK_TEXT = std::string(1021, 'x');
    s.SetPRIDPOZN("ab");
    EXPECT_EQ(s.PSK_TEXT, std::string(1021, 'x'));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Do poznámky skupiny " + s.GetCeleOznaceni() + " nelze přidat."});
    s.SetPRIDPOZN("a");
    EXPECT_EQ(rtl::Length(s.PSK_TEXT), 1023);

    TPorost porost;
    porost.SetPOR_TEXT_Vse("text");
    // The second "v" is a repeat. "ex" is not added either, because the check looks for the value
    // anywhere in the text and finds it inside "text".
    for (const char* h : {"v", "v", "ex"}) porost.SetPRIDPOZN(h);
    EXPECT_EQ(porost.GetPOR_TEXT_Vse(), "text v");
}

}  // namespace
