// The viewers of tables 2 and 4 over tables their builders write: the openers' check, one window
// each, the grids by tab, an edit reaching the next preview, the previews' images, the prints to
// PDF read back, and a computation's close of them all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "framework/forms/small_forms.h"
#include "platform/gfx/printer.h"
#include "platform/os/ini_file.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/forms/table2_forms.h"
#include "report/tables/forms/table4_forms.h"
#include "report/tables/table2_data.h"
#include "report/tables/table4_data.h"
#include "report/tables/tests/page_reader.h"
#include "report/tables/tests/table1_fixture.h"
#include "test_support/shell_output.h"

namespace fs = std::filesystem;

namespace {

// The comma expression runs EnsureApplication for its effect and yields true, which lets a
// namespace-level constant set the application up at start, ahead of the tests' windows.
const bool kGuiTabulky24 = (ui::EnsureApplication(), true);

using Strs = std::vector<std::string>;

using testsupport::ShellOutput;

// Both tools are asked for because Pdf() reads text with pdftotext while StranekPdf() and
// NaVysku() parse what pdfinfo prints.
bool MaPdftotext() { return testsupport::HaveTool("pdftotext") && testsupport::HaveTool("pdfinfo"); }

// Counts the components that are an F, forms derived from F included. A null pointer from
// OtevrenyFormular shows absence, but only a count shows that a second request made no duplicate.
template <class F>
int Otevrenych() {
    int n = 0;
    for (ui::TForm* f : ui::Components()) n += dynamic_cast<F*>(f) != nullptr;
    return n;
}

struct Prohlizece24 : ::testing::Test, table1_test::TProstredi {
    ui::ScriptedServices ui;
    gfx::TPrinter& tiskarna = gfx::Printer();

    void SetUp() override {
        // The table 2 and table 4 prints checked here come out upright. Starting from Landscape
        // makes a forgotten restore visible after the print.
        table1_test::NactenaUkazkaATiskDoPdf(koren, gfx::TPrinterOrientation::Landscape);
    }
    void TearDown() override {
        // The job goes first, then the windows, then the pending events, so that neither an open
        // job nor a closing form reaches the next test.
        if (tiskarna.Printing()) tiskarna.Abort();
        ZavriTabulku2();
        ZavriTabulku4();
        ui::ProcessEvents();
    }
    // Both tables written by their builders and recorded for the loaded unit: category 2's
    // stage 1 with 123.4 m3 of conifers, category 1's clearings 1.5 ha; table 4 of two rotations.
    void Spocteno() {
        TFVypoc v;
        // The builders write what these objects hold, so they are created and filled here by hand
        // in place of a computation. Rounded for the grid, 123.4 m3 appears as "123"; the 1.5 ha
        // of clearings appear as "1,50" in the first tab.
        v.Tabulka2Data = std::make_unique<TTabulka2Data>();
        v.Tabulka2Data->Hodnota(2, 1, t2Zas) = 123.4;
        v.Tabulka2Data->HolinaPP(1) = 1.5;
        v.UlozTabulku2();
        // The first rotation has area 10 and volumes 1000 and 500, which the grid totals as 1500.
        // With the second rotation's 7 the printed total area is 10 + 7 = 17,00.
        v.SeznamObmytiKat = std::make_unique<TSeznamObmytiKat>();
        (*v.SeznamObmytiKat)["1 90"] = {10, 9, 1000, 500, 0};
        (*v.SeznamObmytiKat)["3 80"] = {7, 2, 300, 0, 0};
        v.UlozTabulku4();
        // The openers compare this record with the loaded unit. Taking the values from the same
        // globals makes the two agree, whatever sample the fixture has loaded.
        os::TIniFile ini(AdresarTabulek + "Dexa.ini");
        for (const char* t : {"A2", "A4"}) {
            const std::string p = t;
            ini.WriteString("Vypoctene LHC", p + "_LHC_KOD", KodLHC);
            ini.WriteString("Vypoctene LHC", p + "_LHC_NAZ", NazevLHC);
            ini.WriteString("Vypoctene LHC", p + "_LHC_OD", PlatnostOd);
            ini.WriteString("Vypoctene LHC", p + "_LHC_DO", PlatnostDo);
        }
    }
    std::string Pdf() const { return ShellOutput("pdftotext -layout '" + tiskarna.PdfFile + "' -"); }
    // Gives -1 when pdfinfo prints no page line, a value no test expects, so a missing or broken
    // PDF cannot pass for a page count. The 6 skips the length of "Pages:", and atoi passes over
    // the blanks that follow.
    int StranekPdf() const {
        const std::string info = ShellOutput("pdfinfo '" + tiskarna.PdfFile + "'");
        const auto i = info.find("Pages:");
        return i == std::string::npos ? -1 : std::atoi(info.c_str() + i + 6);
    }
    // True for a page higher than wide. Sizes are read as doubles because pdfinfo can print
    // fractions of a point. If the line is missing or does not parse, the zeros stay and w > 0
    // makes the answer false.
    bool NaVysku() const {
        const std::string info = ShellOutput("pdfinfo '" + tiskarna.PdfFile + "'");
        double w = 0, h = 0;
        const auto i = info.find("Page size:");
        if (i != std::string::npos) std::sscanf(info.c_str() + i, "Page size: %lf x %lf", &w, &h);
        return w > 0 && w < h;
    }
};

TEST_F(Prohlizece24, WithoutAComputationEveryOpenerShowsItsMessageOnly) {
    // The list holds plain function pointers, so the four openers must keep one common signature
    // for the type to be deduced.
    for (auto* otevri : {ZobrazDataTabulky2, ZobrazSestavuTabulky2, ZobrazDataTabulky4, ZobrazSestavuTabulky4}) otevri();
    // Four copies of the same text, one from each opener; the comparison also fails if any of them
    // adds another message.
    EXPECT_EQ(ui.Texts(), Strs(4, "Dosud nebyl proveden výpočet !!!"));
    EXPECT_TRUE(ui::Components().empty());
}

TEST_F(Prohlizece24, TheTable2GridHasATabPerCategoryAndTheNavigatorFollowsTheTab) {
    Spocteno();
    ZobrazDataTabulky2();
    TFDexa2D* f = dexa::OtevrenyFormular<TFDexa2D>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), NazevLHC);
    const Strs zalozky = {"Les hospodářský", "Les ochranný", "Les zvláštního určení", "Celkem"};
    ASSERT_EQ(f->TabbedNotebook1->count(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f->TabbedNotebook1->tabText(i).toStdString(), zalozky[i]);
        EXPECT_EQ(f->Mrizka(i)->RowCount(), 19);  // no empty row below: the down arrow appends
        f->TabbedNotebook1->SetActivePageIndex(i);
        // The navigator has to act on the grid in view. If it kept the first tab's source, its
        // buttons would post or delete rows in a table page the user cannot see.
        EXPECT_EQ(f->DBNavigator1->DataSource(), &f->Zdroj(i));
    }
    // DBGrid2 is the second tab, category 2. Row 0 holds the clearings and the age stages follow,
    // so stage 1 sits in row 1, where the fixture's 123.4 is expected in column 1.
    ui::TDBGrid& ochranny = *f->DBGrid2;
    EXPECT_EQ(ochranny.ColumnTitle(0), "Vek_st");
    EXPECT_EQ(ochranny.ColumnTitle(10), "Zakm");
    EXPECT_EQ(ochranny.Cell(0, 0), "Hol");
    EXPECT_EQ(ochranny.Cell(0, 1), "1");
    EXPECT_EQ(ochranny.Cell(1, 1), "123");  // volumes "0."
    // Category 1's clearings: column 4 of the "Hol" row in the first tab.
    EXPECT_EQ(f->DBGrid1->Cell(4, 0), "1,50");  // areas "0.00"
    EXPECT_EQ(f->DBNavigator1->Button(ui::TNavigateBtn::nbPost)->toolTip().toStdString(), "Uložit");
    ZobrazDataTabulky2();
    EXPECT_EQ(Otevrenych<TFDexa2D>(), 1);
    ui::testing::SavePng(*f, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFDexa2D");
}

TEST_F(Prohlizece24, AnEditInTheProtectiveForestTabShowsInTheNextPreviewOfItsPage) {
    Spocteno();
    ZobrazDataTabulky2();
    TFDexa2D* f = dexa::OtevrenyFormular<TFDexa2D>();
    ASSERT_NE(f, nullptr);
    // Column 1, row 1 is the stage 1 volume of conifers. Selecting row 2 afterwards leaves the
    // edited row and so stores it, which the preview needs because it reads the table.
    ASSERT_TRUE(f->DBGrid2->SetCell(1, 1, "456"));
    ASSERT_TRUE(f->DBGrid2->SelectRow(2));
    ZobrazSestavuTabulky2();  // the grid holds the table shared: the preview opens beside it
    TFDexa2* n = dexa::OtevrenyFormular<TFDexa2>();
    ASSERT_NE(n, nullptr) << ui.LastText();
    gfx::TRecordingCanvas c(96, {0, 0, 792, 1152});
    // The page is chosen by category number counted from 1, whereas tabs count from 0: category 2
    // here is the grid's tab 1.
    n->Stranka.KresliTabulku2(c, 2);
    const page_test::TCteniStranky p(c, 1.0, 0.75);
    EXPECT_EQ(p.TextDo(34.5, 6), "      456");
    EXPECT_EQ(p.TextDo(79.5, 50), "      123");  // the stored total stays as it was
}

TEST_F(Prohlizece24, TheTable2PreviewDrawsFourPagesOnceAndAgain) {
    Spocteno();
    // The language is set before the form opens, since the tab captions checked below come from
    // the opening. It is switched back before the second request.
    Nemecky = true;
    ZobrazSestavuTabulky2();
    TFDexa2* f = dexa::OtevrenyFormular<TFDexa2>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), NazevLHC);
    const Strs zalozky = {"Wirtschaftswald", "Schutzwald", "Wald mit der Wohlfahrtswirkungen", "gesamt"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f->TabbedNotebook1->tabText(i).toStdString(), zalozky[i]);
        ASSERT_NE(f->Obraz(i), nullptr);
        EXPECT_EQ(f->Obraz(i)->Width(), 792);
        EXPECT_EQ(f->Obraz(i)->Height(), 1152);
    }
    Nemecky = false;
    // Kept for its address alone; after the redraw the old bitmap must not be read.
    const gfx::TBitmap* prvni = f->Obraz(1);
    // The second request redraws the same form, which is why f is used again below without being
    // looked up anew.
    ZobrazSestavuTabulky2();
    EXPECT_EQ(Otevrenych<TFDexa2>(), 1);
    EXPECT_NE(f->Obraz(1), prvni);
    f->Obraz(1)->Image().save(QString::fromStdString(std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms/Tabulka2.png"));
    ui::testing::SavePng(*f, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFDexa2");
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
}

TEST_F(Prohlizece24, PrintingTheCurrentTabOfTheTable2Preview) {
    Spocteno();
    ZobrazSestavuTabulky2();
    TFDexa2* f = dexa::OtevrenyFormular<TFDexa2>();
    ASSERT_NE(f, nullptr);
    // Printing follows the tab in front. Tab 1 is the protective forest, whose heading is looked
    // for in the PDF at the end.
    f->TabbedNotebook1->SetActivePageIndex(1);

    tiskarna.PdfFile = (koren / "jiny.pdf").string();
    tiskarna.BeginDoc();
    tiskarna.PdfFile = (koren / "tisk.pdf").string();
    // This goes through the button itself and so proves it is connected to the print; the later
    // clicks call a handler directly.
    f->BitBtn1->click();
    EXPECT_EQ(ui.LastText(), "Tiskárna je zaneprázdněna !");
    tiskarna.EndDoc();

    ui.shown.clear();
    // The user cancels: no message and no file may result. The answer is used up by this click.
    ui.printerAnswers.push_back(std::nullopt);
    f->Button4Click();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(fs::exists(tiskarna.PdfFile));

    f->Button4Click();
    // The TFHlTisk window may still be waiting to be removed when the print returns, so events are
    // processed before it is counted.
    ui::ProcessEvents();
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    EXPECT_EQ(Otevrenych<TFHlTisk>(), 0);
    EXPECT_EQ(tiskarna.Orientation, gfx::TPrinterOrientation::Landscape);
    ASSERT_TRUE(fs::exists(tiskarna.PdfFile));

    // A page that cannot be read aborts the job and says why.
    f->Stranka.Pracovni.TableName = "CHYBI.DB";
    // The failing print gets its own file name, which keeps the good tisk.pdf intact for the
    // reading below.
    tiskarna.PdfFile = (koren / "chyba.pdf").string();
    f->Button4Click();
    ui::ProcessEvents();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.LastText().find("CHYBI"), std::string::npos) << ui.LastText();
    EXPECT_FALSE(tiskarna.Printing());
    EXPECT_EQ(Otevrenych<TFHlTisk>(), 0);
    EXPECT_EQ(tiskarna.Orientation, gfx::TPrinterOrientation::Landscape);

    // The skip stands after the aborted print, so that part is tested even on a machine without
    // the tools.
    if (!MaPdftotext()) GTEST_SKIP() << "pdftotext not installed";
    // The reading helpers take the path from the printer, so it is pointed back to the successful
    // print. One page is expected there, as a click prints the current tab and not all four.
    tiskarna.PdfFile = (koren / "tisk.pdf").string();
    EXPECT_EQ(StranekPdf(), 1);
    EXPECT_TRUE(NaVysku());
    const std::string text = Pdf();
    EXPECT_NE(text.find("Tabulka: 2"), std::string::npos) << text;
    EXPECT_NE(text.find("Les ochranný"), std::string::npos) << text;
    EXPECT_NE(text.find("123"), std::string::npos) << text;
}

TEST_F(Prohlizece24, TheBatchPrintOfTable2DrawsFourPagesInTheOpenJob) {
    Spocteno();
    tiskarna.Orientation = gfx::TPrinterOrientation::Portrait;  // as the batch print opens its job
    tiskarna.BeginDoc();
    // The flag is raised before drawing and must still be up afterwards; a table's part of the
    // batch lowers it to report failure. TiskniTabulku2 neither opens nor ends the job, so the
    // caller does both.
    HromadnyTiskOK = true;
    TiskniTabulku2();
    tiskarna.EndDoc();
    EXPECT_TRUE(HromadnyTiskOK);
    EXPECT_EQ(Otevrenych<TFDexa2>(), 0);
    if (!MaPdftotext()) GTEST_SKIP() << "pdftotext not installed";
    EXPECT_EQ(StranekPdf(), 4);
    const std::string text = Pdf();
    // "Celkem" is searched from c onwards, because the word may already stand on an earlier page.
    // Only d needs the npos check: npos is the largest value, so a missing a, b or c breaks one of
    // the strict comparisons.
    const auto a = text.find("Les hospodářský"), b = text.find("Les ochranný"), c = text.find("Les zvláštního určení"),
               d = text.find("Celkem", c);
    EXPECT_TRUE(a < b && b < c && c < d && d != std::string::npos) << text;
    EXPECT_NE(text.find("1,50"), std::string::npos) << text;
}

TEST_F(Prohlizece24, TheTable4GridShowsAllButTheActualArea) {
    Spocteno();
    ZobrazDataTabulky4();
    TFDexa4D* f = dexa::OtevrenyFormular<TFDexa4D>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), NazevLHC);
    ui::TDBGrid& g = *f->DBGrid1;
    Strs sloupce;
    // Reads the titles in column order; the exact list proves that the actual area is not among
    // them.
    for (int i = 0; i < 6; ++i) sloupce.push_back(g.ColumnTitle(i));
    EXPECT_EQ(sloupce, (Strs{"Kategorie", "Obmyti", "Por_Plo", "Zas_Jehl", "Zas_List", "Zas_Cel"}));
    // Two rotations and the total row "Cel". The rotation is padded to three characters, hence "
    // 90", and 1500 is 1000 + 500.
    ASSERT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Cell(1, 0), " 90");
    EXPECT_EQ(g.Cell(2, 0), "10,00");
    EXPECT_EQ(g.Cell(5, 0), "1500");
    EXPECT_EQ(g.Cell(1, 2), "Cel");
    ZobrazDataTabulky4();
    EXPECT_EQ(Otevrenych<TFDexa4D>(), 1);
    ui::testing::SavePng(*f, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFDexa4D");
}

TEST_F(Prohlizece24, TheTable4PreviewIsFiftyTwoLinesHighAndPrintsItsPage) {
    Spocteno();
    ZobrazSestavuTabulky4();
    TFDexa4* f = dexa::OtevrenyFormular<TFDexa4>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), NazevLHC);
    // The expected size is measured and not written as a constant, because the height of a line
    // depends on the font installed. The scratch bitmap needs the screen's resolution and the same
    // font as the preview for the heights to agree.
    gfx::TBitmap mira(1, 1, gfx::ScreenPixelsPerInch);
    mira.Canvas().Font.Name = "Courier New";
    mira.Canvas().Font.SetHeight(-13);
    const int vyska = 52 * mira.Canvas().TextHeight("A");
    ASSERT_NE(f->Obraz(), nullptr);
    EXPECT_EQ(f->Obraz()->Height(), vyska);
    // The width follows the side ratio of an A-series sheet lying on its side. With a line of 15
    // pixels, for example, the height is 52 * 15 = 780 and the width 1103.
    EXPECT_EQ(f->Obraz()->Width(), std::lround(std::numbers::sqrt2 * vyska));
    f->Obraz()->Image().save(QString::fromStdString(std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms/Tabulka4.png"));
    const gfx::TBitmap* prvni = f->Obraz();
    ZobrazSestavuTabulky4();
    EXPECT_EQ(Otevrenych<TFDexa4>(), 1);
    EXPECT_NE(f->Obraz(), prvni);

    f->BTiskClick();
    ui::ProcessEvents();
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    EXPECT_EQ(tiskarna.Orientation, gfx::TPrinterOrientation::Landscape);
    ASSERT_TRUE(fs::exists(tiskarna.PdfFile));
    if (!MaPdftotext()) GTEST_SKIP() << "pdftotext not installed";
    EXPECT_TRUE(NaVysku());
    const std::string text = Pdf();
    EXPECT_NE(text.find("Tabulka: 4"), std::string::npos) << text;
    EXPECT_NE(text.find(NazevLHC), std::string::npos) << text;
    // The total area of both rotations, 10 + 7.
    EXPECT_NE(text.find("17,00"), std::string::npos) << text;
}

TEST_F(Prohlizece24, AComputationClosesAllFourWindows) {
    Spocteno();
    ZobrazDataTabulky2();
    ZobrazSestavuTabulky2();
    ZobrazDataTabulky4();
    ZobrazSestavuTabulky4();
    // Checked first, since the empty lists at the end would prove nothing if some window had
    // failed to open.
    ASSERT_EQ(ui::Components().size(), 4u) << ui.LastText();
    // Closes the registered windows that the predicate accepts. Both the components and the
    // register must be empty afterwards; a form left in the register would be a stale entry for
    // the next close.
    ZavriOkna(JeProhlizecVysledku);
    ui::ProcessEvents();
    EXPECT_TRUE(ui::Components().empty());
    EXPECT_TRUE(OtevrenaOkna().empty());
}

}  // namespace
