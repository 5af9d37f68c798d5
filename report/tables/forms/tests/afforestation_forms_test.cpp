// The afforestation and phenotype grids over lists the builders write for a unit built in code:
// which rows each page shows, the species page's order, the phenotype grid making the data
// holder, a missing list, and the closing before a computation that lets the builders make their
// tables anew.
#include <gtest/gtest.h>

#include <filesystem>

#include "forest_model/forest_classes.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "forest_model/unit_sets.h"
#include "framework/world/messages.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/forms/side_table_forms.h"
#include "report/tables/forms/side_tables_holder.h"
#include "report/tables/tests/afforestation_fixture.h"
#include "report/tables/tests/table1_fixture.h"
#include "test_support/forest_unit.h"

namespace fs = std::filesystem;

namespace {

// Takes the afforestation and phenotype grids from model to screen: Zalesni puts a head row with
// species rows under the storey, Spocti lets a TFVypoc write the lists to tables, and the openers
// show them in FHolina and FGenKlas. Messages shown on the way are collected in ui, where the
// tests read them. The tests process events after ZavriOkna before they look at the window
// pointers or the tables again. The initialiser here makes the application while the program
// loads, before a fixture can create a window.
const bool kGuiZalesneni = (ui::EnsureApplication(), true);
using Strs = std::vector<std::string>;
using namespace afforestation_test;

struct MrizkyZalesneni : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    code_tables_test::TSlozkaProgramu programy;
    ui::ScriptedServices ui;
    TWarningCapture varovani;
    table1_test::TProstredi prostredi;
    // Members are initialised in the order declared, so this has to stand below prostredi, whose
    // celek it reads.
    TLHC* lhc = prostredi.celek.GetLHC();
    // Kept beyond Spocti, so the computation lives on while the grids are open; the next Spocti
    // replaces it.
    std::unique_ptr<TFVypoc> v;

    void SetUp() override {
        PripravCiselnikAJednotku(programy);
        testsupport::PostavJednotku(*lhc, testsupport::JednaSkupina({"SM", "BK"}));
    }
    // The order matters: the grids go first, then the data holder their data sources sit in, and
    // the computation last.
    void TearDown() override {
        ZavriOkna(JeProhlizecVysledku);
        ui::ProcessEvents();
        if (FMelDrev) ui::FreeForm(FMelDrev);
        v.reset();
    }
    // Follows the first child at each level, so it relies on SetUp having built a unit with a
    // group and a storey.
    TEtaz& Etaz() { return *lhc->GetOddeleni()->DilecIndexem(0)->PorostIndexem(0)->PorostniSkupinaIndexem(0)->EtazIndexem(0); }
    void Zalesni(const std::string& druh, std::initializer_list<TRadekZal> radky) {
        afforestation_test::Zalesni(Etaz(), druh, radky);
    }
    // The three lists as a run writes them for the compartment.
    void Spocti() {
        v = VypocetFaze2(programy);
        // Both tables are founded before either is filled, and finished or closed only after their
        // last row; the openers are called once all of this is done.
        v->ZalozTabulkyZalesneni();
        v->ZalozTabulkuGenKlas();
        v->ZapisZalesneni();
        v->ZapisFenotypoveTridy();
        v->DokonciZalesneni();
        v->UzavriTabulkuGenKlas();
    }
    // Per page: each row's kind and species, "-" for a head row's missing species.
    static std::vector<Strs> Stranky() {
        std::vector<Strs> out;
        // The pages in tab order, without "Po dřevinách", which is laid out by species and is read
        // directly in its own test.
        for (ui::TDBGrid* g : {FHolina->DB_Holina, FHolina->DB_Vylep, FHolina->DB_ZTezb, FHolina->DB_Vse}) {
            Strs s;
            // Every row has a kind; an editable grid ends with an empty one.
            for (int r = 0; r < g->RowCount() && !g->Cell(4, r).empty(); ++r) {
                // Cell takes the column first, then the row: column 4 is the kind, column 6 the
                // species.
                const std::string drev = g->Cell(6, r);
                // A head of kind 4 becomes "4-" and an SM row of kind 1 becomes "1SM", so one
                // string tells heads from species rows.
                s.push_back(g->Cell(4, r) + (drev.empty() ? "-" : drev));
            }
            out.push_back(s);
        }
        return out;
    }
    static std::string Png() { return std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms"; }
};

TEST_F(MrizkyZalesneni, WithoutAfforestationEveryPageIsEmpty) {
    Spocti();
    ZobrazZalesneni();
    ASSERT_NE(FHolina, nullptr);
    EXPECT_EQ(FHolina->Caption(), "Zalesnění - Ořechová");
    EXPECT_EQ(FHolina->ClientWidth(), 559);
    EXPECT_EQ(FHolina->ClientHeight(), 300);
    Strs stranky;
    for (int i = 0; i < FHolina->TabbedNotebook1->count(); ++i)
        stranky.push_back(FHolina->TabbedNotebook1->tabText(i).toStdString());
    EXPECT_EQ(stranky, (Strs{"Holina", "Vylepšení", "Z těžby", "Vše", "Po dřevinách"}));
    EXPECT_EQ(FHolina->TabbedNotebook1->currentIndex(), 3);
    // Four pages with no row each, which is not the same as an empty list of pages.
    EXPECT_EQ(Stranky(), std::vector<Strs>(4));
    EXPECT_EQ(FHolina->DB_DrevZal->RowCount(), 0);  // an empty table shows no empty row
    EXPECT_TRUE(ui.Texts().empty());
}

TEST_F(MrizkyZalesneni, PagesSelectHeadAndSpeciesRowsByTheirOwnKind) {
    // Kinds 1 and 4 belong on the first page, 2 on the second, 3 and 5 on the third, and 6 shows
    // on "Vše" alone. A species row does not follow its head: with head 1 over kind 2 the first
    // page gets "1-" and the second "2SM".
    const struct {
        const char* popis;
        const char* hlava;
        std::initializer_list<TRadekZal> radky;
        std::vector<Strs> stranky;
    } pripady[] = {
        {"head 4 over kind 1", "4", {{"SM", "1"}, {"BK", "1"}}, {{"4-", "1SM", "1BK"}, {}, {}, {"4-", "1SM", "1BK"}}},
        {"head 1 over kind 2", "1", {{"SM", "2"}}, {{"1-"}, {"2SM"}, {}, {"1-", "2SM"}}},
        {"kinds 3, 5 and 6", "3", {{"SM", "5"}, {"BK", "6"}}, {{}, {}, {"3-", "5SM"}, {"3-", "5SM", "6BK"}}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.popis);
        // Drops the rows of the case before, so that the pages show this case's rows only.
        Etaz().GetZalesneniMN()->FreeAll();
        Zalesni(p.hlava, p.radky);
        Spocti();
        ZobrazZalesneni();
        ASSERT_NE(FHolina, nullptr);
        EXPECT_EQ(Stranky(), p.stranky);
        // Closed inside the loop because the next Spocti founds the same tables again and the next
        // opener has to start from a new window.
        ZavriOkna(JeProhlizecVysledku);
        ui::ProcessEvents();
        EXPECT_EQ(FHolina, nullptr);
    }
}

TEST_F(MrizkyZalesneni, TheSpeciesPageListsOneRowPerSpeciesByAbbreviation) {
    // SM is entered twice, with kinds 1 and 3, so four rows come down to three species, ordered
    // BK, DB, SM and not as entered.
    Zalesni("1", {{"SM", "1"}, {"DB", "2"}, {"BK", "3"}, {"SM", "3"}});
    Spocti();
    ZobrazZalesneni();
    ASSERT_NE(FHolina, nullptr);
    const ui::TDBGrid& g = *FHolina->DB_DrevZal;
    ASSERT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.ColumnTitle(0), "DREV");
    EXPECT_EQ(g.Cell(0, 0), "BK");
    EXPECT_EQ(g.Cell(0, 1), "DB");
    EXPECT_EQ(g.Cell(0, 2), "SM");
    EXPECT_EQ(g.Cell(4, 2), "2,00");  // PlochCel
    ui::testing::SavePng(*FHolina, Png(), "TFHolina");
}

TEST_F(MrizkyZalesneni, ThePhenotypeGridOpenedFirstMakesTheHolderAndAMissingListOpensNothing) {
    ZobrazFenotypoveTridy();
    EXPECT_EQ(ui.Texts(), Strs{"Dosud nebyl proveden výpočet !!!"});
    EXPECT_EQ(FGenKlas, nullptr);
    EXPECT_EQ(FMelDrev, nullptr);
    // Forgets the first refusal, so that the single text expected at the end can only come from
    // the afforestation opener.
    ui.shown.clear();

    TEtaz& e = Etaz();
    e.VEK = 85;
    // The classes go to SM first and BK second, while the grid is expected to list BK above SM.
    e.DrevinaIndexem(0)->GEN_KLAS = "A";
    e.DrevinaIndexem(1)->GEN_KLAS = "B";
    Spocti();
    ZobrazFenotypoveTridy();
    ZobrazFenotypoveTridy();
    ASSERT_NE(FGenKlas, nullptr);
    ASSERT_NE(FMelDrev, nullptr);
    EXPECT_EQ(FGenKlas->Caption(), "Genetická klasifikace - Ořechová");
    EXPECT_EQ(FGenKlas->ClientWidth(), 528);
    EXPECT_EQ(FGenKlas->TabbedNotebook1->tabText(0).toStdString(), "Databázová tabulka");
    const ui::TDBGrid& g = *FGenKlas->DB_genKlas;
    // The grid reads through a data source inside the holder, so the holder must outlive it.
    EXPECT_EQ(g.DataSource(), &FMelDrev->DTZ_GenKl);
    ASSERT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.ColumnTitle(3), "Drev");
    EXPECT_EQ(g.Cell(3, 0), "BK");
    EXPECT_EQ(g.Cell(3, 1), "SM");
    ui::testing::SavePng(*FGenKlas, Png(), "TFGenKlas");
    // The afforestation list was not written: its grid opens nothing.
    fs::remove(prostredi.koren / "Tabulky" / "TBHolina.DB");
    ZobrazZalesneni();
    EXPECT_EQ(FHolina, nullptr);
    EXPECT_EQ(ui.Texts(), Strs{"Dosud nebyl proveden výpočet !!!"});
}

TEST_F(MrizkyZalesneni, AComputationClosesBothGridsWithTheirEditsAndRebuildsTheTables) {
    Zalesni("1", {{"SM", "1"}});
    Etaz().VEK = 85;
    Etaz().DrevinaIndexem(0)->GEN_KLAS = "A";
    Spocti();
    ZobrazZalesneni();
    ZobrazFenotypoveTridy();
    ASSERT_NE(FHolina, nullptr);
    ASSERT_NE(FGenKlas, nullptr);
    ASSERT_TRUE(FHolina->DB_Vse->SetCell(12, 0, "X7"));  // StareOzn of the head row, not posted yet
    ZavriOkna(JeProhlizecVysledku);
    ui::ProcessEvents();
    EXPECT_EQ(FHolina, nullptr);
    EXPECT_EQ(FGenKlas, nullptr);
    {
        // The block ends before the next Spocti, so this table is closed again by the time the
        // lists are founded anew.
        db::TTable t;
        t.TableName = (prostredi.koren / "Tabulky" / "TBHolina.DB").string();
        t.Open();
        EXPECT_EQ(t.FieldByName("StareOzn").AsString(), "X7");
    }
    // Nothing holds the tables: the next run makes them anew.
    EXPECT_NO_THROW(Spocti());
    EXPECT_TRUE(ui.Texts().empty());
}

}  // namespace
