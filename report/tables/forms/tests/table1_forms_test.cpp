// The table 1 viewer over a TABULKA1.DB the test writes: the openers' check, one window each,
// the grid's rows and formats, an edit reaching the next preview, the print from the preview.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "platform/db/table.h"
#include "platform/gfx/printer.h"
#include "platform/os/ini_file.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "report/shell/dexa_glo.h"
#include "report/shell/report_state.h"
#include "report/tables/forms/table1_forms.h"
#include "report/tables/tests/table1_fixture.h"
#include "test_support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Every suite of this program makes windows.
const bool kGui = (ui::EnsureApplication(), true);

using namespace table1_test;

// Runs a command through popen in read mode, so just its standard output comes back and error
// output goes elsewhere. When popen fails the result is an empty string, and the exit status is
// dropped, so a caller notices a failed command by the text it misses.
std::string Shell(const std::string& prikaz) {
    std::string out;
    if (FILE* p = popen(prikaz.c_str(), "r")) {
        // fgets hands over at most 4095 characters at a time; a longer line arrives in pieces,
        // which the += joins again without loss.
        char buf[4096];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

// Tests share one scripted user and the program's printer. Messages land in ui.shown, and the
// print dialog takes its answers from ui.printerAnswers. tiskarna is a reference to the object the
// viewers print through, so an orientation or file name set here is what the form under test sees.
struct Prohlizec : ::testing::Test, TProstredi {
    ui::ScriptedServices ui;
    gfx::TPrinter& tiskarna = gfx::Printer();

    void SetUp() override {
        // Portrait is the value the print tests expect to find again afterwards; since the table
        // prints on a wide sheet, a missing restore would show.
        NactenaUkazkaATiskDoPdf(koren, gfx::TPrinterOrientation::Portrait);
    }
    void TearDown() override {
        // An assertion that fails between BeginDoc and EndDoc leaves the job open. It is aborted
        // before the windows close, or the next test would start with a busy printer.
        if (tiskarna.Printing()) tiskarna.Abort();
        ZavriTabulku1();
        ui::ProcessEvents();
    }

    // Areas 0 in "  ", "21b" and "32a"; the rest i + 0.25; "Cel" 123.45.
    void Spocteno() {
        // Seventeen rows with three zero areas leave fourteen to show. Row i = 1 gets area 1 +
        // 0.25 = 1.25 and volume 100.4 * 1 = 100.4; the last row, i = 16, gets 123.45 in place of
        // 16.25.
        std::vector<TRadek> radky;
        for (int i = 0; i < 17; ++i)
            radky.push_back({{"Plocha", i == 0 || i == 3 || i == 8 ? 0 : i == 16 ? 123.45 : i + 0.25},
                             {"Zasoba", 100.4 * i}});
        ZapisTabulku1(koren / "Tabulky" / "TABULKA1.DB", radky);
        // The record of the unit the table was computed for, written beside the table itself. The
        // name stored here is also the text expected in the captions, in the printed page and in
        // the PDF's title.
        os::TIniFile ini(AdresarTabulek + "Dexa.ini");
        ini.WriteString("Vypoctene LHC", "A1_LHC_KOD", "512301");
        ini.WriteString("Vypoctene LHC", "A1_LHC_NAZ", "Ukázkový lesní celek Ořechová");
        ini.WriteString("Vypoctene LHC", "A1_LHC_OD", "2021");
        ini.WriteString("Vypoctene LHC", "A1_LHC_DO", "2030");
    }
    // Walks the open components because OtevrenyFormular returns a single pointer and could not
    // reveal a second preview.
    int OtevrenychNahledu() const {
        int n = 0;
        for (ui::TForm* f : ui::Components()) n += dynamic_cast<TFDexa1*>(f) != nullptr;
        return n;
    }
};

TEST_F(Prohlizec, WithoutAComputationBothOpenersShowTheirMessageOnly) {
    ZobrazDataTabulky1();
    ZobrazSestavuTabulky1();
    // The whole list is compared, so a third message, or one opener staying silent, fails as well.
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Dosud nebyl proveden výpočet !!!",
                                                     "Dosud nebyl proveden výpočet !!!"}));
    EXPECT_EQ(dexa::OtevrenyFormular<TFDexa1>(), nullptr);
    EXPECT_EQ(dexa::OtevrenyFormular<TFDexa1D>(), nullptr);
    ZavriTabulku1();  // nothing open: nothing happens
    EXPECT_TRUE(ui::Components().empty());
}

TEST_F(Prohlizec, TheGridListsTheCategoriesWithAreaFormatted) {
    Spocteno();
    ZobrazDataTabulky1();
    ASSERT_NE(dexa::OtevrenyFormular<TFDexa1D>(), nullptr);
    EXPECT_EQ(dexa::OtevrenyFormular<TFDexa1D>()->Caption(), "Ukázkový lesní celek Ořechová");
    ui::TDBGrid& g = *dexa::OtevrenyFormular<TFDexa1D>()->DBGrid1;
    ASSERT_EQ(g.RowCount(), 14);  // the rows with an area, no empty one below
    EXPECT_EQ(g.ColumnTitle(0), "Kateg");
    // Cell takes the column first and the row second. Grid row 0 is the fixture's i = 1, because i
    // = 0 has no area: 1.25 appears as "1,25" and the volume 100.4 as "100".
    EXPECT_EQ(g.Cell(0, 0), "10");
    EXPECT_EQ(g.Cell(1, 0), "1,25");
    EXPECT_EQ(g.Cell(2, 0), "100");
    EXPECT_EQ(g.Cell(0, 1), "21a");
    // Grid rows 0 and 1 are i = 1 and 2; i = 3 is dropped, so row 2 already shows i = 4.
    EXPECT_EQ(g.Cell(0, 2), "21c");  // "21b" has no area
    EXPECT_EQ(dexa::OtevrenyFormular<TFDexa1D>()->DBNavigator1->Button(ui::TNavigateBtn::nbPost)->toolTip().toStdString(), "Uložit");
    // A second request while the grid is open must not make another window, hence the count below.
    ZobrazDataTabulky1();
    int gridy = 0;
    for (ui::TForm* f : ui::Components()) gridy += dynamic_cast<TFDexa1D*>(f) != nullptr;
    EXPECT_EQ(gridy, 1);
    ui::testing::SavePng(*dexa::OtevrenyFormular<TFDexa1D>(), std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFDexa1D");
}

// The page holds the table exclusively against other programs, not against the program's own
// grid: both viewers open in either order, and the preview shows what the grid stored.
TEST_F(Prohlizec, BothViewersOpenInEitherOrderAndTheGridsEditShowsInThePreview) {
    Spocteno();
    ZobrazDataTabulky1();
    ASSERT_TRUE(dexa::OtevrenyFormular<TFDexa1D>()->DBGrid1->SetCell(1, 0, "7,5"));
    // Leaving row 0 stores the edit. The preview reads the table and not the cell being edited, so
    // without this step it would still draw the old area.
    ASSERT_TRUE(dexa::OtevrenyFormular<TFDexa1D>()->DBGrid1->SelectRow(1));
    ZobrazSestavuTabulky1();
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    ASSERT_NE(dexa::OtevrenyFormular<TFDexa1>(), nullptr);
    EXPECT_EQ(OtevrenychNahledu(), 1);
    // A canvas that records its texts, with the size of the preview's image, lets the page be
    // checked without reading pixels.
    gfx::TRecordingCanvas c(96, {0, 0, 1152, 816});
    dexa::OtevrenyFormular<TFDexa1>()->Stranka.KresliTabulku1(c);
    // The page pads the number to nine characters, and the search includes the blanks. The new
    // value must be drawn once and the old 1,25 must be gone.
    EXPECT_EQ(c.Texts("     7,50").size(), 1u);
    EXPECT_TRUE(c.Texts("     1,25").empty());

    // Both windows have to be gone before the opposite order is tried, otherwise the openers would
    // find the existing ones.
    ZavriTabulku1();
    ui::ProcessEvents();
    ZobrazSestavuTabulky1();
    ZobrazDataTabulky1();
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    EXPECT_EQ(OtevrenychNahledu(), 1);
    ASSERT_NE(dexa::OtevrenyFormular<TFDexa1D>(), nullptr);
    // The grid is a new one, so the 7,50 comes from the table file: the edit outlived the window
    // that made it.
    EXPECT_EQ(dexa::OtevrenyFormular<TFDexa1D>()->DBGrid1->Cell(1, 0), "7,50");
}

TEST_F(Prohlizec, ThePreviewIsOneWindowWithAFreshImageEachTime) {
    Spocteno();
    ZobrazSestavuTabulky1();
    ASSERT_NE(dexa::OtevrenyFormular<TFDexa1>(), nullptr);
    EXPECT_EQ(dexa::OtevrenyFormular<TFDexa1>()->Caption(), "Ukázkový lesní celek Ořechová");
    // The pointer is read only before the second request. Afterwards it serves for comparison
    // alone, since the redraw may have released the old image.
    const gfx::TBitmap* prvni = dexa::OtevrenyFormular<TFDexa1>()->Obraz();
    ASSERT_NE(prvni, nullptr);
    EXPECT_EQ(prvni->Width(), 1152);
    EXPECT_EQ(prvni->Height(), 816);
    EXPECT_EQ(dexa::OtevrenyFormular<TFDexa1>()->BTisk->toolTip().toStdString(), "Výstup na výchozí tiskárnu");
    // Saved for looking at by eye; no check depends on the file.
    dexa::OtevrenyFormular<TFDexa1>()->Obraz()->Image().save(QString::fromStdString(std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms/Tabulka1.png"));
    ZobrazSestavuTabulky1();
    EXPECT_EQ(OtevrenychNahledu(), 1);
    EXPECT_NE(dexa::OtevrenyFormular<TFDexa1>()->Obraz(), prvni);
    ZavriTabulku1();
    ui::ProcessEvents();
    EXPECT_EQ(dexa::OtevrenyFormular<TFDexa1>(), nullptr);
    EXPECT_EQ(OtevrenychNahledu(), 0);
}

// Three clicks in a row meet a busy printer, a cancelled dialog and a normal print. The order
// matters: the check that cancelling leaves no file works only before the real print has made one.
TEST_F(Prohlizec, PrintingFromThePreview) {
    Spocteno();
    ZobrazSestavuTabulky1();
    ASSERT_NE(dexa::OtevrenyFormular<TFDexa1>(), nullptr);

    // Another job is open.
    tiskarna.PdfFile = (koren / "jiny.pdf").string();
    // The foreign job is opened under its own file name and PdfFile is switched afterwards, so
    // that tisk.pdf can come only from the preview's own print.
    tiskarna.BeginDoc();
    tiskarna.PdfFile = (koren / "tisk.pdf").string();
    dexa::OtevrenyFormular<TFDexa1>()->BTiskClick();
    EXPECT_EQ(ui.LastText(), "Tiskárna je zaneprázdněna !");
    tiskarna.EndDoc();

    ui.shown.clear();
    // An empty answer stands for the user cancelling the printer dialog. One click uses it up; the
    // next click finds no scripted answer and prints.
    ui.printerAnswers.push_back(std::nullopt);
    dexa::OtevrenyFormular<TFDexa1>()->BTiskClick();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(fs::exists(tiskarna.PdfFile));

    dexa::OtevrenyFormular<TFDexa1>()->BTiskClick();
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    // The orientation is back at the fixture's value although the sheet itself is checked below to
    // be wider than high.
    EXPECT_EQ(tiskarna.Orientation, gfx::TPrinterOrientation::Portrait);
    ASSERT_TRUE(fs::exists(tiskarna.PdfFile));
    // Everything that can be checked without the tool has been checked by now; only reading the
    // PDF back is skipped.
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext not installed";
    const std::string text = Shell("pdftotext -layout '" + tiskarna.PdfFile + "' -");
    EXPECT_NE(text.find("Ukázkový lesní celek Ořechová"), std::string::npos) << text;
    EXPECT_NE(text.find("Celkem (těžba umíst.)"), std::string::npos) << text;
    EXPECT_NE(text.find("123,45"), std::string::npos) << text;
    int w = 0, h = 0;
    const std::string info = Shell("pdfinfo '" + tiskarna.PdfFile + "'");
    const auto rozmer = info.find("Page size:");
    ASSERT_NE(rozmer, std::string::npos);
    std::sscanf(info.c_str() + rozmer, "Page size: %d x %d", &w, &h);
    EXPECT_GT(w, h) << info;
    EXPECT_NE(info.find("Title:           Ukázkový lesní celek Ořechová"), std::string::npos) << info;
    // The title belongs to one job; left on the shared printer, it would pass to the next
    // document.
    EXPECT_TRUE(tiskarna.Title.empty());
}

TEST_F(Prohlizec, AFailingPrintAbortsTheJobAndShowsItsMessage) {
    Spocteno();
    ZobrazSestavuTabulky1();
    ASSERT_NE(dexa::OtevrenyFormular<TFDexa1>(), nullptr);
    // The page's data set is pointed at a table that does not exist, so the print fails while the
    // page is being made and the cleanup can be observed.
    dexa::OtevrenyFormular<TFDexa1>()->Stranka.Pracovni.TableName = "CHYBI.DB";
    dexa::OtevrenyFormular<TFDexa1>()->BTiskClick();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.LastText().find("CHYBI"), std::string::npos) << ui.LastText();
    EXPECT_FALSE(tiskarna.Printing());
    // The failing path has to restore the orientation just as the successful one does.
    EXPECT_EQ(tiskarna.Orientation, gfx::TPrinterOrientation::Portrait);
}

}  // namespace
