// The printed list's window, opened with "Tisková sestava" from the list grid on the table built
// from a copy of the bundled sample: its controls, one window at a time above the modal grid,
// and the print to PDF read back with pdftotext.
#include <gtest/gtest.h>

#include <QApplication>

#include <regex>

#include "platform/db/table.h"
#include "platform/gfx/printer.h"
#include "recognised_stands/forms/sest_canvas.h"
#include "recognised_stands/forms/tests/program_forms.h"
#include "recognised_stands/stands_table.h"
#include "test_support/outside_readers.h"
#include "test_support/shell_output.h"

namespace {

using namespace pelgon;
using Strs = std::vector<std::string>;

// The list is gathered afresh from ui::Components() on each call and returned as a copy, so a
// caller can free the windows while looping over it.
std::vector<TFSestCanvas*> Okna() {
    std::vector<TFSestCanvas*> r;
    for (ui::TForm* f : ui::Components())
        if (auto* p = dynamic_cast<TFSestCanvas*>(f)) r.push_back(p);
    return r;
}

// The printer is a reference to the shared gfx::Printer(), so what SetUp sets here is also what
// the list window prints with.
struct Sestava : pelgon_forms::TOknaProgramu {
    gfx::TPrinter& printer = gfx::Printer();
    Sestava() : TOknaProgramu("pelgon_list_window") {}
    // The base set-up comes first because it makes the forms and the fresh state that Ukaz and
    // Vypocet work on. Ukaz loads the sample before Vypocet builds the table, and a false result
    // from Vypocet means the grid never came up, so the test stops here.
    void SetUp() override {
        TOknaProgramu::SetUp();
        printer.PrinterName.clear();  // never the machine's own printer
        printer.PdfFile = (ukazka.data / "seznam.pdf").string();
        printer.Orientation = gfx::TPrinterOrientation::Portrait;
        Ukaz();
        ASSERT_TRUE(Vypocet());
    }
    // Pending events run first, then windows still open are freed and a running print job is
    // aborted, all before the base class destroys the forms.
    void TearDown() override {
        ui::ProcessEvents();
        for (TFSestCanvas* f : Okna()) ui::FreeForm(f);
        if (printer.Printing()) printer.Abort();
        TOknaProgramu::TearDown();
    }
};

TEST_F(Sestava, TheGridOpensOneUsableWindowWhosePrintHoldsEveryRow) {
    QUIRA_REQUIRE_READER(testsupport::MissingTool("pdftotext"));
    // Every row's designation and species as the list prints them, and the unit's name.
    Strs ocekavane;
    {
        // The expected texts are read straight from the table file, not through the list's own
        // query. The inner block closes and drops the table before the grid is opened.
        db::TTable t;
        t.TableName = Soubor().string();
        t.Open();
        ocekavane.push_back(t.FieldByName("LHC_NAZEV").AsString());
        for (t.First(); !t.Eof(); t.Next()) {
            auto f = [&](const char* p) { return t.FieldByName(p).AsString(); };
            ocekavane.push_back(BezMezer(f("ODD") + f("DIL") + f("POR") + f("PSK")) + " " + f("Fenotyp") + " " + f("DR_ZKR"));
        }
        t.Close();
    }
    // One entry is the unit's name, so more than one means at least one row. With an empty table
    // the check of the rows at the end would prove next to nothing.
    ASSERT_GT(ocekavane.size(), 1u);

    TFSestCanvas* okno = nullptr;
    // The callback is registered before BitBtn3Click below, because it has to act while the grid
    // is up as a modal form.
    ui::testing::WhenModal([&](ui::TForm& f) {
        auto& grid = dynamic_cast<TFGKDB&>(f);
        grid.BitBtn1->click();
        ASSERT_EQ(Okna().size(), 1u);
        okno = Okna()[0];
        EXPECT_TRUE(okno->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), okno) << "the window takes input above the grid";
        // The handler is called directly while the list window is already open; the count must
        // stay at 1.
        grid.BitBtn1Click();
        EXPECT_EQ(Okna().size(), 1u) << "no second window";

        EXPECT_EQ(okno->Caption(), "LHP - Výpis uznaných porostů");
        EXPECT_EQ(okno->minimumSize(), QSize(600, 300));
        EXPECT_EQ(okno->Label1->Caption(), "Výběr stránky v náhledu");
        const std::pair<QWidget*, const char*> napovedy[] = {
            {okno->SBFirst, "Na první stránku"},       {okno->SBPrior, "Na předcházející stránku"},
            {okno->SBNext, "Na následující stránku"},  {okno->SBLast, "Na poslední stránku"},
            {okno->CBStranka, "Výběr stránky podle pořadí"}, {okno->BBTisk, "Tisk na výchozí tiskárnu"},
            {okno->BBClose, "Ukončení náhledu"},
        };
        for (auto [w, napoveda] : napovedy) EXPECT_EQ(w->toolTip().toStdString(), napoveda) << napoveda;
        EXPECT_EQ(okno->CBStranka->count(), static_cast<int>(okno->Pages.size()));
        EXPECT_EQ(okno->Image1->width(), 816);
        EXPECT_EQ(okno->Image1->height(), 1152);
        ui::testing::SavePng(*okno, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFSestCanvas_pelgon");

        // Printing comes before closing, since the window goes away after the close and okno must
        // not be used from then on.
        okno->BBTisk->click();
        okno->BBClose->click();
        f.Close();
    });
    genkl->BitBtn3Click();
    // The closed window is removed only once the pending events have run, so they are processed
    // before the windows are counted.
    ui::ProcessEvents();
    EXPECT_TRUE(Okna().empty()) << "closed, the window goes";

    // With "-" as its output pdftotext writes to standard output, and -layout keeps the cells of a
    // row on one text line, which the patterns below rely on.
    const std::string text =
        testsupport::ShellOutput("pdftotext -layout " + testsupport::ShellQuote(printer.PdfFile) + " -");
    EXPECT_NE(text.find("Seznam porostů navržených k uznání ke sklizni osiva lesních dřevin"), std::string::npos);
    EXPECT_NE(text.find("Lhotice"), std::string::npos);
    for (const std::string& o : ocekavane) {
        // pdftotext lays the columns out with blanks of its own.
        std::string vzor;
        // Each blank becomes " +", so "12A1 A SM" is searched as "12A1 +A +SM" and matches however
        // wide the gaps between the columns are.
        for (char z : o) vzor += z == ' ' ? std::string(" +") : std::string(1, z);
        EXPECT_TRUE(std::regex_search(text, std::regex(vzor))) << o;
    }
    // No message may have been shown on the whole way, from the first showing to the print.
    EXPECT_TRUE(ui.Texts().empty()) << ui.LastText();
}

}  // namespace
