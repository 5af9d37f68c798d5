// The viewers of tables 5 and 6 over tables the builders write: the openers' check, the grids'
// columns, formats and hold on their tables, the preview's image and print, the batch print's
// page, the data form of table 6 and the closing of every one of them before a computation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/db/table.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/printer.h"
#include "platform/os/ini_file.h"
#include "platform/paradox/table.h"
#include "platform/rtl/format.h"
#include "platform/rtl/rounding.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "report/shell/print_job.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/forms/table5_forms.h"
#include "report/tables/tests/table1_fixture.h"
#include "test_support/other_process.h"
#include "test_support/shell_output.h"

namespace fs = std::filesystem;

namespace prohlizec56_test {

const bool kGui = (ui::EnsureApplication(), true);
const std::string kNazev = "Ukázkový lesní celek Ořechová";
const std::string kNeproveden = "Dosud nebyl proveden výpočet !!!";
using Strs = std::vector<std::string>;

using testsupport::ShellOutput;

bool MaPdfToText() { return testsupport::HaveTool("pdftotext"); }

// Works on the global unit and settings directly, without loading a sample. The four values set at
// the start are what the openers compare with the record in Dexa.ini, so Spocteno must write the
// same ones.
struct Prohlizec56 : ::testing::Test, table1_test::TProstredi {
    ui::ScriptedServices ui;
    gfx::TPrinter& tiskarna = gfx::Printer();

    void SetUp() override {
        KodLHC = "512301";
        NazevLHC = kNazev;
        PlatnostOd = "2021";
        PlatnostDo = "2030";
        FNastVyp.CBDoExceku.Checked = false;
        // With no printer named and a PDF path given, the prints end up in a file the tests can
        // read.
        tiskarna.PrinterName.clear();
        tiskarna.PdfFile = (koren / "tisk.pdf").string();
        tiskarna.Orientation = gfx::TPrinterOrientation::Landscape;
    }
    void TearDown() override {
        if (tiskarna.Printing()) tiskarna.Abort();
        ZavriTabulku5();
        ZavriTabulku6();
        ui::ProcessEvents();
        // The settings are global; a fresh object keeps the export switch changed here from
        // reaching other suites.
        FNastVyp = TNastaveniVypoctu();
    }

    // Both tables written by their builders, with their records.
    void Spocteno() {
        TFVypoc v;
        // Shown in the grid as 12,50 and 500, the latter being 300 + 200; the 11 is the actual
        // area, which the grid leaves out. The entry below puts 3,75 into row 16.
        v.Tabulka5Data.Tvar(2, 2) = {12.5, 11, 300, 200, 500};
        v.Tabulka5Data.Vyb(1) = {3.75, 3.5, 40, 0, 40};
        v.UlozTabulku5();
        // Has to come before the entries, since it creates the map they are put into. The keys are
        // numbers padded with blanks to nine characters, which makes text order follow numeric
        // order: unpadded, "25" would come after "100". Parcel 25 is therefore expected first
        // although it is entered second.
        v.VytvorSeznamKatastru();
        (*v.SeznamKatastru)["      700"] = {"Horní", 700, 2.5, 0.25, 0, 2.625, 0.3, 0};
        (*v.SeznamKatastru)["       25"] = {"Dolní", 25, 0, 0.5, 0.75, 0, 0.55, 0.8};
        v.UlozTabulku6();
        os::TIniFile ini(AdresarTabulek + "Dexa.ini");
        for (const char* t : {"A5", "A6"}) {
            ini.WriteString("Vypoctene LHC", std::string(t) + "_LHC_KOD", "512301");
            ini.WriteString("Vypoctene LHC", std::string(t) + "_LHC_NAZ", kNazev);
            ini.WriteString("Vypoctene LHC", std::string(t) + "_LHC_OD", "2021");
            ini.WriteString("Vypoctene LHC", std::string(t) + "_LHC_DO", "2030");
        }
    }
    template <class F>
    int Otevrenych() const {
        int n = 0;
        for (ui::TForm* f : ui::Components()) n += dynamic_cast<F*>(f) != nullptr;
        return n;
    }
    // Full path of a table, for the checks that open it directly and not through a form.
    std::string Soubor(const std::string& jmeno) const { return (koren / "Tabulky" / jmeno).string(); }
};

TEST_F(Prohlizec56, WithoutAComputationTheOpenersShowTheirMessageOnly) {
    ZobrazDataTabulky5();
    ZobrazSestavuTabulky5();
    ZobrazDataTabulky6();
    EXPECT_EQ(ui.Texts(), (Strs{kNeproveden, kNeproveden, kNeproveden}));
    EXPECT_TRUE(ui::Components().empty());
    // Table 6 computed for another unit opens nothing either.
    Spocteno();
    // Only the name is changed; the code and the years still match the record. That alone must
    // make the table count as not computed.
    NazevLHC = "Jiný celek";
    ui.shown.clear();
    ZobrazDataTabulky6();
    EXPECT_EQ(ui.Texts(), Strs{kNeproveden});
    EXPECT_TRUE(ui::Components().empty());
}

TEST_F(Prohlizec56, TheTable5GridHoldsItsTableAloneAndLeavesTheActualAreaOut) {
    Spocteno();
    ZobrazDataTabulky5();
    TFDexa5D* g = dexa::OtevrenyFormular<TFDexa5D>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Caption(), kNazev);
    ui::TDBGrid& m = *g->DBGrid1;
    Strs sloupce;
    for (int i = 0; i < m.ColCount(); ++i) sloupce.push_back(m.ColumnTitle(i));
    EXPECT_EQ(sloupce, (Strs{"Kategorie", "Tvar_Zp", "Por_Plo", "Zas_Jehl", "Zas_List", "Zas_Cel"}));
    // Twenty rows of the table and the empty one below them, where the user can append.
    ASSERT_EQ(m.RowCount(), 20 + 1);
    // Four of the six columns of row 5 joined into one text, so a single comparison covers the
    // category, the form, the area format and the volume format.
    EXPECT_EQ(m.Cell(0, 5) + " " + m.Cell(1, 5) + " " + m.Cell(2, 5) + " " + m.Cell(5, 5), "2 Niz 12,50 500");
    EXPECT_EQ(m.Cell(2, 16), "3,75");

    // No other program opens the table while the grid is shown; this program's preview does.
    const auto jinyProgram = [&] {
        // The attempt is made in a separate process, because the hold is meant against other
        // programs and this one may open the table again. drzi is reached only after the table has
        // opened, so a refused open leaves Holding() false.
        testsupport::OtherProcess jiny([&](const std::function<void()>& drzi) {
            auto t = paradox::Table::Open(Soubor("TABULKA5.DB"), paradox::OpenMode::Shared);
            drzi();
        });
        const bool otevrel = jiny.Holding();
        jiny.Release();
        return otevrel;
    };
    // Even a shared open is refused, so the grid's hold is exclusive.
    EXPECT_FALSE(jinyProgram());
    ZobrazSestavuTabulky5();
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    EXPECT_EQ(Otevrenych<TFDexa5>(), 1);
    ZobrazDataTabulky5();
    EXPECT_EQ(Otevrenych<TFDexa5D>(), 1);
    ui::testing::SavePng(*g, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFDexa5D");
    ZavriTabulku5();
    ui::ProcessEvents();
    EXPECT_EQ(Otevrenych<TFDexa5D>(), 0);
    // The same attempt succeeds once the grid is closed. This shows that the earlier refusal came
    // from the grid and not from the attempt itself.
    EXPECT_TRUE(jinyProgram());
}

TEST_F(Prohlizec56, TheTable6GridShowsEveryColumnWithAreasInTwoDecimals) {
    Spocteno();
    ZobrazDataTabulky6();
    TFDexa6D* g = dexa::OtevrenyFormular<TFDexa6D>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Caption(), kNazev);
    ui::TDBGrid& m = *g->DBGrid1;
    EXPECT_EQ(m.ColCount(), 8);
    EXPECT_EQ(m.ColumnTitle(7), "Jine_poz_v");
    // Two parcels and the empty row for appending; the record count checked further down stays at
    // 2.
    ASSERT_EQ(m.RowCount(), 2 + 1);
    Strs radek;
    for (int i = 0; i < 8; ++i) radek.push_back(m.Cell(i, 0));
    // Zero areas are written out as "0,00" and not left blank.
    EXPECT_EQ(radek, (Strs{"Dolní", "25", "0,00", "0,50", "0,75", "0,00", "0,55", "0,80"}));
    // The expected font is built and converted in the same way as a form's font, at screen
    // resolution, so equal settings compare equal.
    gfx::TFont arialCE8;
    arialCE8.Name = "Arial CE";
    arialCE8.SetSize(8);
    EXPECT_EQ(m.font(), gfx::ToQFont(arialCE8, gfx::ScreenPixelsPerInch));
    // Shared use: the table opens beside the grid.
    db::TTable jiny;
    jiny.TableName = Soubor("TABULKA6.DB");
    jiny.Open();
    EXPECT_EQ(jiny.RecordCount(), 2);
    ui::testing::SavePng(*g, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFDexa6D");
}

TEST_F(Prohlizec56, ThePreviewImageIs66LinesOfAHighAndTheSquareRootOfTwoAsWide) {
    Spocteno();
    ZobrazSestavuTabulky5();
    TFDexa5* n = dexa::OtevrenyFormular<TFDexa5>();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Caption(), kNazev);
    // A one-pixel bitmap is enough to measure a line, provided its canvas is prepared by the same
    // routine as the printed page; another font would give another height.
    gfx::TBitmap mira(1, 1);
    dexa::PripravPlatnoTisku(mira.Canvas());
    const int vyska = 66 * mira.Canvas().TextHeight("A");
    ASSERT_NE(n->Obraz(), nullptr);
    EXPECT_EQ(n->Obraz()->Height(), vyska);
    // For a line of 15 pixels the height is 66 * 15 = 990 and the width 1400.07, rounded to 1400.
    // The expected value goes through a rounding that takes halves to the even number.
    EXPECT_EQ(n->Obraz()->Width(), rtl::RoundHalfEvenToInt(std::sqrt(2.0) * vyska));
    n->Obraz()->Image().save(QString::fromStdString(std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms/Tabulka5.png"));
    ui::testing::SavePng(*n, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFDexa5");
    ZobrazSestavuTabulky5();
    EXPECT_EQ(Otevrenych<TFDexa5>(), 1);
}

TEST_F(Prohlizec56, PrintingFromThePreview) {
    Spocteno();
    ZobrazSestavuTabulky5();
    TFDexa5* n = dexa::OtevrenyFormular<TFDexa5>();
    ASSERT_NE(n, nullptr);

    tiskarna.PdfFile = (koren / "jiny.pdf").string();
    tiskarna.BeginDoc();
    // Moves the target away from the open job's file, so the later checks on tisk.pdf concern this
    // preview alone.
    tiskarna.PdfFile = (koren / "tisk.pdf").string();
    n->BTiskClick();
    EXPECT_EQ(ui.Texts(), Strs{"Tiskárna je zaneprázdněna !"});
    tiskarna.EndDoc();

    ui.shown.clear();
    // One cancelled dialog: neither a message nor a file. The click after it has no scripted
    // answer and prints.
    ui.printerAnswers.push_back(std::nullopt);
    n->BTiskClick();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(fs::exists(tiskarna.PdfFile));

    n->BTiskClick();
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    EXPECT_EQ(tiskarna.Orientation, gfx::TPrinterOrientation::Landscape);
    ASSERT_TRUE(fs::exists(tiskarna.PdfFile));
    // A condition and not a skip, so that the failing print below is tested even without the tool.
    if (MaPdfToText()) {
        const std::string text = ShellOutput("pdftotext -layout '" + tiskarna.PdfFile + "' -");
        EXPECT_NE(text.find("Tabulka: 5"), std::string::npos) << text;
        EXPECT_NE(text.find(kNazev), std::string::npos) << text;
        EXPECT_NE(text.find("12,50"), std::string::npos) << text;
        int w = 0, h = 0;
        const std::string info = ShellOutput("pdfinfo '" + tiskarna.PdfFile + "'");
        const auto rozmer = info.find("Page size:");
        ASSERT_NE(rozmer, std::string::npos);
        std::sscanf(info.c_str() + rozmer, "Page size: %d x %d", &w, &h);
        EXPECT_LT(w, h) << info;
    }

    // A table that cannot be read: the job aborted, its message shown, the orientation back.
    n->Stranka.Pracovni.TableName = "CHYBI.DB";
    n->BTiskClick();
    // One message that names the missing table, no job left open and the orientation restored, the
    // same state a successful print leaves.
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.LastText().find("CHYBI"), std::string::npos) << ui.LastText();
    EXPECT_FALSE(tiskarna.Printing());
    EXPECT_EQ(tiskarna.Orientation, gfx::TPrinterOrientation::Landscape);
}

TEST_F(Prohlizec56, TheBatchPrintsPageDrawsOnlyATableComputedForTheUnit) {
    // Nothing has been computed at first. The page then draws nothing, and the flag stays up: for
    // this table a missing computation is not a failure of the batch.
    HromadnyTiskOK = true;
    tiskarna.Orientation = gfx::TPrinterOrientation::Portrait;  // as the batch print sets it
    tiskarna.BeginDoc();
    TiskniTabulku5();
    tiskarna.EndDoc();
    EXPECT_TRUE(HromadnyTiskOK);
    EXPECT_TRUE(ui.shown.empty());
    // Without the tool the text is empty and the check below passes trivially.
    std::string prazdny = MaPdfToText() ? ShellOutput("pdftotext '" + tiskarna.PdfFile + "' -") : "";
    EXPECT_EQ(prazdny.find("Tabulka"), std::string::npos) << prazdny;

    Spocteno();
    // The second job writes to the same path, so the text read afterwards is that of the computed
    // table.
    tiskarna.BeginDoc();
    TiskniTabulku5();
    tiskarna.EndDoc();
    EXPECT_TRUE(HromadnyTiskOK);
    if (!MaPdfToText()) GTEST_SKIP() << "pdftotext not installed";
    const std::string text = ShellOutput("pdftotext -layout '" + tiskarna.PdfFile + "' -");
    EXPECT_NE(text.find("Tabulka: 5"), std::string::npos) << text;
    EXPECT_NE(text.find("3,75"), std::string::npos) << text;
}

TEST_F(Prohlizec56, TheDataFormOfTable6GivesTheRowsAndTheirTotals) {
    Spocteno();
    // The form is created directly, without an opener, to work with its queries. ZavriTabulku6
    // closes it at the end together with table 6's other form.
    TFDexa6* d = ui::CreateForm<TFDexa6>();
    d->Qcelkem.Open();
    ASSERT_EQ(d->Qcelkem.RecordCount(), 1);
    // Sums over both parcels: 2.625 + 0 and 0 + 0.75.
    EXPECT_DOUBLE_EQ(d->Qcelkem.FieldByName("porostni_v").AsFloat(), 2.625);
    EXPECT_DOUBLE_EQ(d->Qcelkem.FieldByName("jine_poz").AsFloat(), 0.75);
    d->Qcelkem.Close();
    // Opened twice to show that closing loses neither the display formats nor the position at the
    // first record, parcel 25.
    for (int kolikrat = 0; kolikrat < 2; ++kolikrat) {
        d->Pracovni.Open();
        EXPECT_EQ(d->Pracovni.FieldByName("Bezlesi").DisplayText(), "0,50");
        EXPECT_EQ(d->Pracovni.FieldByName("Jine_poz_v").DisplayText(), "0,80");
        EXPECT_EQ(d->Pracovni.FieldByName("Kod").AsInteger(), 25);
        d->Pracovni.Close();
    }
    ZavriTabulku6();
    ui::ProcessEvents();
    EXPECT_EQ(Otevrenych<TFDexa6>(), 0);
}

TEST_F(Prohlizec56, AComputationClosesEveryFormOfTables5And6First) {
    Spocteno();
    ZobrazSestavuTabulky5();
    ZobrazDataTabulky5();
    ZobrazDataTabulky6();
    ui::CreateForm<TFDexa6>()->Pracovni.Open();
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    // The four counts are added so that one failed opener is noticed here; otherwise the empty
    // list at the end would say little.
    ASSERT_EQ(Otevrenych<TFDexa5>() + Otevrenych<TFDexa5D>() + Otevrenych<TFDexa6D>() + Otevrenych<TFDexa6>(), 4);
    ZavriOkna(JeProhlizecVysledku);
    ui::ProcessEvents();
    EXPECT_TRUE(ui::Components().empty());
    // The tables are free for the run.
    for (const char* t : {"TABULKA5.DB", "TABULKA6.DB"}) {
        // The table object lives for one pass of the loop and gives its hold up at the end of it.
        // An exclusive open fails as long as any form still has the table open, so it is the
        // strictest proof that they all let go.
        db::TTable tab;
        tab.TableName = Soubor(t);
        tab.Exclusive = true;
        EXPECT_NO_THROW(tab.Open()) << t;
    }
}

}  // namespace prohlizec56_test
