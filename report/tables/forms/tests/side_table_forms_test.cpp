// The side-table grids over lists the computation's builders write for a unit built in code:
// the openers' file test and the tending check, one window each with the unit's name once, the
// shared data holder, the grids' columns, labels and formats, an edit of the tending grid that
// nothing cuts, and the closing before a computation.
#include <gtest/gtest.h>

#include <filesystem>

#include "forest_model/forest_classes.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "framework/world/messages.h"
#include "platform/db/table.h"
#include "platform/paradox/table.h"
#include "platform/os/ini_file.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/forms/side_table_forms.h"
#include "report/tables/forms/side_tables_holder.h"
#include "report/tables/side_tables.h"
#include "report/tables/tests/table1_fixture.h"
#include "test_support/forest_unit.h"
#include "test_support/other_process.h"

namespace fs = std::filesystem;

namespace {

// Opens the four side-table grids over real tables. Spocti shapes two storeys, has TFVypoc write
// the lists and lets Zaznam note in Dexa.ini which unit they belong to. The file openers ask only
// for their table, while the tending grid also needs that note to agree with the loaded unit. Both
// fellings grids read through the one holder FMelDrev. Edits are checked by closing the grids and
// reading the table files afresh.
const bool kGuiSeznamu = (ui::EnsureApplication(), true);
const std::string kNeprovedeno = "Dosud nebyl proveden výpočet !!!";
using Strs = std::vector<std::string>;

// The environment is a base and not a member, so it is ready before ui and varovani, outlives
// them, and lends its celek and koren to the tests by name.
struct Mrizky : ::testing::Test, table1_test::TProstredi {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    ui::ScriptedServices ui;
    TWarningCapture varovani;

    void SetUp() override {
        // These four identify the loaded unit. Spocti copies them to the computed unit's globals
        // and to Dexa.ini, and the tending check compares the record with them.
        KodLHC = "512301";
        NazevLHC = "Ořechová";
        PlatnostOd = "2021";
        PlatnostDo = "2030";
    }
    void TearDown() override {
        // Both closers do nothing when no grid is open, so this serves every test. The holder is
        // freed last because the fellings grids read through it.
        ZavriVychovu40();
        ZavriMelioracniDrevinyATezby();
        ui::ProcessEvents();
        if (FMelDrev) ui::FreeForm(FMelDrev);
    }
    // Compartment 12 of the fixture's unit: a/1/1 storey 1 with an urgent thinning, a share
    // without a required one and a felling; storey 2 with the felling reason 5. The four lists
    // written as a run writes them, and recorded for the loaded unit.
    void Spocti() {
        // A second Spocti in the same test finds compartment 12 in place and sets the same storeys
        // again without building the unit anew.
        if (celek.GetLHC()->GetOddeleni() == nullptr || celek.GetLHC()->GetOddeleni()->ODD != 12)
            testsupport::PostavJednotku(*celek.GetLHC(), {});
        // First every storey gets MZD -1, then storey 1 alone gets 10, which is why the
        // soil-improving grid is expected to have exactly one row.
        ProjdiEtazeOddeleni(*AktualniOddeleni(), true, [](const TEtazSeznamu& e) { e.etaz.MZD = -1; });
        TPorostniSkupina& s = *celek.GetLHC()->GetOddeleni()->DilecIndexem(0)->PorostIndexem(0)->PorostniSkupinaIndexem(0);
        TEtaz& e1 = *s.EtazIndexem(0);
        // Storey 1 makes the tending list's only row: TV_P 0.5 is shown as "0,50" under Probir and
        // TV_NAL as "1" under Naleh.
        e1.VEK = 20;
        e1.TV_NAL = "1";
        e1.TV_P = 0.5;
        e1.MZD = 10;
        e1.TO_P = 0.4;
        TEtaz& e2 = *s.EtazIndexem(1);
        e2.VEK = 90;
        e2.OBMYTI = 100;
        e2.MZD = -1;
        e2.TO_DUVOD = "5";
        SpoctenyKodLHC = KodLHC;
        SpoctenyNazevLHC = NazevLHC;
        SpoctenaPlatnostOd = PlatnostOd;
        SpoctenaPlatnostDo = PlatnostDo;
        // A local object, so the builder is gone when Spocti returns and before a grid opens the
        // tables it wrote.
        TFVypoc v;
        // Three rounds over the lists: all are founded, then filled, then finished. A list has to
        // be founded before its rows are written and finished before it is shown.
        v.ZalozVychovu40();
        v.ZalozMelioracniDreviny();
        v.ZalozMimoradneTezby();
        v.ZapisVychovu40();
        v.ZapisMelioracniDreviny();
        v.ZapisMimoradneTezby();
        v.DokonciVychovu40();
        v.DokonciMelioracniDreviny();
        v.DokonciMimoradneTezby();
        Zaznam(KodLHC, NazevLHC, PlatnostOd, PlatnostDo);
    }
    // Writes the record by itself, apart from the lists, so that a test can make it disagree with
    // the loaded unit while the tables stay as they are.
    void Zaznam(const std::string& kod, const std::string& nazev, const std::string& od, const std::string& d) const {
        os::TIniFile ini(AdresarTabulek + "Dexa.ini");
        ini.WriteString("Vypoctene LHC", "VYCH_LHC_KOD", kod);
        ini.WriteString("Vypoctene LHC", "VYCH_LHC_NAZ", nazev);
        ini.WriteString("Vypoctene LHC", "VYCH_LHC_OD", od);
        ini.WriteString("Vypoctene LHC", "VYCH_LHC_DO", d);
    }
    template <class F>
    static int Pocet() {
        int n = 0;
        // Counts the live forms by their real type. The global pointer alone would not reveal a
        // second window made by opening a grid twice.
        for (ui::TForm* f : ui::Components()) n += dynamic_cast<F*>(f) != nullptr;
        return n;
    }
    static Strs Titulky(const ui::TDBGrid& g) {
        Strs t;
        for (int c = 0; c < g.ColCount(); ++c) t.push_back(g.ColumnTitle(c));
        return t;
    }
    static std::string Png() { return std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms"; }
};

TEST_F(Mrizky, WithoutTheirFilesTheOpenersShowTheMessageAndOpenNothing) {
    ZavriVychovu40();  // nothing open: nothing happens
    ZavriMelioracniDrevinyATezby();
    ZobrazMelioracniDreviny();
    ZobrazOdchylkyTezby();
    ZobrazOdchylkyTezbyVcetneNeumistene();
    ZobrazDataVychovy40();
    // Four openers, four times the same message: each of them refuses for itself.
    EXPECT_EQ(ui.Texts(), Strs(4, kNeprovedeno));
    EXPECT_TRUE(ui::Components().empty());
    EXPECT_EQ(FMelDrev, nullptr);
}

TEST_F(Mrizky, TheFellingsGridsOpenOnceOverTheOneDataHolder) {
    Spocti();
    ZobrazOdchylkyTezby();
    ASSERT_NE(FDuvTez, nullptr);
    // Remembered so that the second fellings grid can be shown to reuse this holder and not make
    // another.
    TFMelDrev* drzitel = FMelDrev;
    ASSERT_NE(drzitel, nullptr);
    EXPECT_FALSE(drzitel->isVisible());
    ZobrazOdchylkyTezby();
    EXPECT_EQ(Pocet<TFDuvTez>(), 1);
    EXPECT_EQ(FDuvTez->Caption(), "Mimořádné těžby - Ořechová");
    EXPECT_EQ(FDuvTez->TabbedNotebook1->tabText(0).toStdString(), "Databázová tabulka");
    const ui::TDBGrid& g = *FDuvTez->DB_DuvTezb;
    EXPECT_EQ(g.DataSource(), &drzitel->DTZ_DuvTO);
    EXPECT_EQ(Titulky(g), (Strs{"Okres", "Odd", "Dil", "Por", "Skupina", "Etáž", "HS", "VEK", "Dův. těžb.", "Pl. těž.",
                                "Poznámka", "LHC_KOD", "LHC_NAZ", "Okr_nazev", "Paragraf", "Platnost", "StareOzn"}));
    ASSERT_EQ(g.RowCount(), 2);  // no empty row below: the down arrow appends
    EXPECT_EQ(g.Cell(14, 0), "§31 odstavec 2");
    EXPECT_EQ(g.Cell(14, 1), "§33 odstavec 4");
    // Column 9 is "Pl. těž."; "0,40" is the TO_P 0.4 of storey 1, so that storey stands in the
    // second row.
    EXPECT_EQ(g.Cell(9, 1), "0,40");
    ui::testing::SavePng(*FDuvTez, Png(), "TFDuvTez");

    ZobrazOdchylkyTezbyVcetneNeumistene();
    ASSERT_NE(FDuvTez_N, nullptr);
    EXPECT_EQ(FMelDrev, drzitel);
    EXPECT_EQ(Pocet<TFMelDrev>(), 1);
    EXPECT_EQ(FDuvTez_N->Caption(), "Mimořádné těžby - Ořechová");
    EXPECT_EQ(FDuvTez_N->DB_DuvTezb_N->DataSource(), &drzitel->DTZ_DuvTO_N);
    EXPECT_EQ(Titulky(*FDuvTez_N->DB_DuvTezb_N),
              (Strs{"Okres", "Odd", "Dil", "Por", "Skupina", "Etáž", "HS", "Dův.těžb.", "Plo.těž.", "Poznámka", "LHC_NAZ",
                    "Okr_nazev", "VEK", "LHC_KOD", "Paragraf", "Platnost", "StareOzn", "Proc_TO"}));
    ui::testing::SavePng(*FDuvTez_N, Png(), "TFDuvTez_N");
    EXPECT_EQ(ui.Texts(), Strs{});
}

TEST_F(Mrizky, TheSoilImprovingGridShowsItsTwentyColumns) {
    Spocti();
    ZobrazMelioracniDreviny();
    ASSERT_NE(FMelDrevD, nullptr);
    EXPECT_EQ(FMelDrev, nullptr);  // this grid needs no holder
    EXPECT_EQ(FMelDrevD->Caption(), "Zastoupení melioračních dřevin - Ořechová");
    const ui::TDBGrid& g = *FMelDrevD->DBVseMelDr;
    EXPECT_EQ(Titulky(g), (Strs{"OKRES", "LHC_KOD", "Odd", "Dil", "Por", "Skup", "Etaz", "ETAZ_PS", "LHC_NAZ", "HS", "LT",
                                "PrcZkRzh", "MZD", "MZDDleHS", "Proc_HS", "Proc_Skut", "Ploch_HS", "Ploch_Skut",
                                "Poznamka", "PSK_P"}));
    ASSERT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.Cell(13, 0), "999");
    ui::testing::SavePng(*FMelDrevD, Png(), "TFMelDrevD");
}

// The file openers open whatever unit the files stem from; the tending grid opens only for the
// loaded unit, the blanks around the recorded values aside.
TEST_F(Mrizky, TheTendingCheckComparesTheRecordWithTheLoadedUnit) {
    Spocti();
    struct {
        const char* popis;
        Strs zaznam;
        bool spoctena;
    } const pripady[] = {
        {"the loaded unit", {"512301", "Ořechová", "2021", "2030"}, true},
        {"blanks around the values", {" 512301", "Ořechová ", "2021", " 2030 "}, true},
        {"another validity from", {"512301", "Ořechová", "2011", "2030"}, false},
        {"another unit", {"512302", "Lipová", "2021", "2030"}, false},
    };
    // Only the record changes from case to case. " 512301" and " 2030 " still match once the
    // blanks are dropped, whereas 2011 against 2021 is enough to fail although code, name and end
    // year agree.
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.popis);
        Zaznam(p.zaznam[0], p.zaznam[1], p.zaznam[2], p.zaznam[3]);
        EXPECT_EQ(JeSpoctenaVychova40(), p.spoctena);
    }
    ui.shown.clear();
    // The record still names unit 512302 from the last case, so the tending grid has to refuse
    // here although its table exists.
    ZobrazDataVychovy40();
    EXPECT_EQ(ui.Texts(), Strs{kNeprovedeno});
    EXPECT_EQ(FTVychod, nullptr);
    ZobrazMelioracniDreviny();
    ZobrazOdchylkyTezby();
    ZobrazOdchylkyTezbyVcetneNeumistene();
    // Still the one text of the tending grid: the three file openers added none.
    EXPECT_EQ(ui.Texts().size(), 1u);
    EXPECT_NE(FMelDrevD, nullptr);
    EXPECT_NE(FDuvTez, nullptr);
    EXPECT_NE(FDuvTez_N, nullptr);

    // The record is put right first, so the false that follows can come only from the removed
    // table.
    Zaznam(KodLHC, NazevLHC, PlatnostOd, PlatnostDo);
    fs::remove(koren / "Tabulky" / "TABVYCHO.DB");
    EXPECT_FALSE(JeSpoctenaVychova40());
}

TEST_F(Mrizky, TheTendingGridShowsPorSkNarrowButCutsNothingOfAnEdit) {
    Spocti();
    ZobrazDataVychovy40();
    ASSERT_NE(FTVychod, nullptr);
    ZobrazDataVychovy40();
    EXPECT_EQ(Pocet<TFTVychod>(), 1);
    EXPECT_EQ(FTVychod->Caption(), "Ořechová");
    EXPECT_EQ(FTVychod->DBNavigator1->Button(ui::TNavigateBtn::nbEdit)->toolTip().toStdString(), "Editace");
    EXPECT_EQ(FTVychod->DBNavigator1->Button(ui::TNavigateBtn::nbRefresh)->toolTip().toStdString(), "Obnovit");
    // Arial CE, drawn in its metric twin.
    EXPECT_EQ(FTVychod->DBGrid1->font().family().toStdString(), "Liberation Sans");
    ui::TDBGrid& g = *FTVychod->DBGrid1;
    EXPECT_EQ(Titulky(g), (Strs{"Oddel", "Dilec", "Porost", "PorSk", "Etaz", "PloPor", "Prorez", "Probir", "Naleh",
                                "PocZas"}));
    ASSERT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.Cell(0, 0), "12");
    EXPECT_EQ(g.Cell(5, 0), "1,50");
    EXPECT_EQ(g.Cell(7, 0), "0,50");
    EXPECT_EQ(g.Cell(8, 0), "1");
    // Three characters wide, no wider than a seven-character number column.
    EXPECT_LE(g.columnWidth(3), g.columnWidth(5));
    ui::testing::SavePng(*FTVychod, Png(), "TFTVychod");

    // Eleven characters go into a column drawn three wide: the width limits what is seen, not what
    // may be entered.
    ASSERT_TRUE(g.SetCell(3, 0, "12345678901"));
    // The edit has not been posted by the test, so the closing itself has to write it to the
    // table.
    ZavriVychovu40();
    ui::ProcessEvents();
    EXPECT_EQ(FTVychod, nullptr);
    db::TTable t;
    t.TableName = (koren / "Tabulky" / "TABVYCHO.DB").string();
    t.Open();
    EXPECT_EQ(t.FieldByName("PorSk").AsString(), "12345678901");
}

// The computation command closes the four grids first: their edits are kept and their tables
// are free to be made anew.
TEST_F(Mrizky, ClosedBeforeARunTheGridsKeepTheirEditsAndLetGoOfTheirTables) {
    Spocti();
    ZobrazMelioracniDreviny();
    ZobrazOdchylkyTezby();
    ZobrazOdchylkyTezbyVcetneNeumistene();
    ZobrazDataVychovy40();
    // The note is column 18 here, 10 in the first fellings grid and 9 in the second, whose columns
    // are ordered differently. The tending grid has none, so its Etaz in column 4 is edited.
    ASSERT_TRUE(FMelDrevD->DBVseMelDr->SetCell(18, 0, "upraveno"));
    ASSERT_TRUE(FDuvTez->DB_DuvTezb->SetCell(10, 0, "upraveno"));
    ASSERT_TRUE(FDuvTez_N->DB_DuvTezb_N->SetCell(9, 0, "upraveno"));
    ASSERT_TRUE(FTVychod->DBGrid1->SetCell(4, 0, "9"));
    // The two closers share the work: the first takes the tending grid, the second the other
    // three.
    ZavriVychovu40();
    ZavriMelioracniDrevinyATezby();
    ui::ProcessEvents();
    EXPECT_EQ(Pocet<TFMelDrevD>() + Pocet<TFDuvTez>() + Pocet<TFDuvTez_N>() + Pocet<TFTVychod>(), 0);
    for (const auto& [soubor, pole, hodnota] :
         {std::tuple{"TBMelDr1.DB", "Poznamka", "upraveno"}, {"TBDuvTO.DB", "Poznamka", "upraveno"},
          {"TBDuvTO_N.DB", "Poznamka", "upraveno"}, {"TABVYCHO.DB", "Etaz", "9"}}) {
        SCOPED_TRACE(soubor);
        // Made inside the loop, so each table is closed again before Spocti founds it anew below.
        db::TTable t;
        t.TableName = (koren / "Tabulky" / soubor).string();
        t.Open();
        EXPECT_EQ(t.FieldByName(pole).AsString(), hodnota);
    }
    // Founds all four tables once more, which needs them released by the grids and by the reading
    // loop.
    Spocti();
    EXPECT_EQ(ui.Texts(), Strs{});
}

// A fellings table another program holds: the engine's error, and no grid left behind.
TEST_F(Mrizky, AFellingsTableAnotherProgramHoldsOpensNoGrid) {
    Spocti();
    // The table is held from another process, for as long as the call of drzi lasts, because t
    // goes out of scope right after it.
    testsupport::OtherProcess drzitel([&](const std::function<void()>& drzi) {
        auto t = paradox::Table::Open(koren / "Tabulky" / "TBDuvTO.DB", paradox::OpenMode::Shared);
        drzi();
    });
    // Waits for the other process to have the table; without this the opener could get there first
    // and succeed.
    ASSERT_TRUE(drzitel.Holding());
    ZobrazOdchylkyTezby();
    ASSERT_EQ(ui.Texts().size(), 1u);
    // The file exists, so the opener passes its file test and fails on opening the table. The text
    // then names the table and is not the "no computation" message.
    EXPECT_NE(ui.LastText().find("TBDuvTO"), std::string::npos) << ui.LastText();
    EXPECT_EQ(FDuvTez, nullptr);
    EXPECT_EQ(Pocet<TFDuvTez>(), 0);
    EXPECT_EQ(drzitel.Release(), 0);
    // After the release the same opener works and adds no text, so the failed attempt left nothing
    // behind that stands in its way.
    ZobrazOdchylkyTezby();
    EXPECT_NE(FDuvTez, nullptr);
    EXPECT_EQ(ui.Texts().size(), 1u);
}

}  // namespace
