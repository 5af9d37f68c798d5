// The print job on the PDF printer: how each way of ending leaves the printer, the notice and
// the file, and the document begun only by a drawing that prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/gfx/printer.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/print_job.h"
#include "test_support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Counts the calls instead of showing anything, so a test can tell a notice that never appeared (0
// and 0) from one shown and left open (1 and 0).
struct TZaznamHlaseni : dexa::THlaseniTisku {
    int ukazano = 0, zavreno = 0;
    void Ukaz() override { ++ukazano; }
    void Zavri() override { ++zavreno; }
};

// The printer is held by reference and its settings outlive a single case, so SetUp puts name,
// file and orientation back to a known start before each test.
struct UlohaTisku : ::testing::Test {
    ui::ScriptedServices ui;
    fs::path dir = testsupport::ScratchDir();
    gfx::TPrinter& tiskarna = gfx::Printer();
    void SetUp() override {
        gfx::EnsureGuiApplication();
        tiskarna.PrinterName.clear();
        tiskarna.PdfFile = (dir / "tisk.pdf").string();
        tiskarna.Orientation = gfx::TPrinterOrientation::Portrait;
    }
    void TearDown() override {
        // A test that stops in the middle of a document would otherwise hand the next one a
        // printer that is still printing.
        if (tiskarna.Printing()) tiskarna.Abort();
    }
};

TEST_F(UlohaTisku, EachWayOfEndingLeavesThePrinterAsItWas) {
    enum TKonec { Tisk, Zaneprazdnena, Zrusena, Chyba, Konec };
    const struct {
        const char* pripad;
        TKonec konec;
        bool vysledek;
        const char* zprava;  // nullptr: nothing shown
        int hlaseni;          // times the notice was shown (and closed)
        bool soubor;
    } pripady[] = {
        {"printed", Tisk, true, nullptr, 1, true},
        {"busy printer", Zaneprazdnena, false, "Tiskárna je zaneprázdněna !", 0, false},
        {"set-up cancelled", Zrusena, false, nullptr, 0, false},
        {"drawing failed", Chyba, false, "Chyba kresleni", 1, false},
        {"program exit", Konec, false, nullptr, 1, false},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.pripad);
        ui.shown.clear();
        // The "printed" row leaves tisk.pdf behind, which would fail the later rows that expect no
        // file.
        fs::remove(tiskarna.PdfFile);
        // The test opens its own document on jiny.pdf to make the printer busy, then points
        // PdfFile back, so the last check looks for the file the refused job must not create.
        if (p.konec == Zaneprazdnena) {
            tiskarna.PdfFile = (dir / "jiny.pdf").string();
            tiskarna.BeginDoc();
            tiskarna.PdfFile = (dir / "tisk.pdf").string();
        }
        if (p.konec == Zrusena) ui.printerAnswers.push_back(std::nullopt);
        TZaznamHlaseni hlaseni;
        // Starts as Portrait, so Landscape can be seen later only if the drawing ran while the job
        // had turned the page.
        gfx::TPrinterOrientation behem = gfx::TPrinterOrientation::Portrait;
        auto kresli = [&](dexa::TUlohaTisku& uloha) {
            behem = tiskarna.Orientation;
            uloha.Platno().TextOut(10, 10, "Strana");
            if (p.konec == Chyba) throw std::runtime_error("Chyba kresleni");
            if (p.konec == Konec) throw rtl::EProgramExit(3);
        };
        bool vysledek = false;
        // EProgramExit has to pass through to the caller, while the runtime_error of "drawing
        // failed" is expected back as false plus its text. The result stays false here because the
        // call never returns one.
        if (p.konec == Konec)
            EXPECT_THROW(dexa::TiskniUlohu(gfx::TPrinterOrientation::Landscape, &hlaseni, kresli), rtl::EProgramExit);
        else
            vysledek = dexa::TiskniUlohu(gfx::TPrinterOrientation::Landscape, &hlaseni, kresli);
        // The busy document belongs to the test, so it must be ended before the check that nothing
        // is printing.
        if (p.konec == Zaneprazdnena) tiskarna.EndDoc();
        EXPECT_EQ(vysledek, p.vysledek);
        EXPECT_EQ(ui.Texts(), p.zprava ? std::vector<std::string>{p.zprava} : std::vector<std::string>{});
        EXPECT_EQ(hlaseni.ukazano, p.hlaseni);
        EXPECT_EQ(hlaseni.zavreno, p.hlaseni);
        // With a count of 0 the drawing is not expected to run, and behem would still hold its
        // starting value.
        if (p.hlaseni) {
            EXPECT_EQ(behem, gfx::TPrinterOrientation::Landscape);
        }
        EXPECT_EQ(tiskarna.Orientation, gfx::TPrinterOrientation::Portrait);
        EXPECT_FALSE(tiskarna.Printing());
        EXPECT_EQ(fs::exists(tiskarna.PdfFile), p.soubor);
    }
}

TEST_F(UlohaTisku, ADrawingThatPrintsNothingBeginsNoDocument) {
    // The drawing never asks for Platno(), unlike the one in the table, and the job must still
    // count as successful.
    EXPECT_TRUE(dexa::TiskniUlohu(gfx::TPrinterOrientation::Portrait, nullptr, [](dexa::TUlohaTisku&) {}, false));
    EXPECT_TRUE(ui.choices.empty()) << "no set-up asked";
    EXPECT_FALSE(fs::exists(tiskarna.PdfFile));
    EXPECT_FALSE(tiskarna.Printing());
}

TEST(PlatnoTisku, TheProgramsPrinterFont) {
    gfx::TRecordingCanvas c(96, {0, 0, 100, 100});
    // Name and style start out different from the expected ones, so the checks prove they were
    // overwritten; style 0 means the bold bit is gone.
    c.Font.Name = "Arial";
    c.Font.Style = gfx::fsBold;
    dexa::PripravPlatnoTisku(c);
    EXPECT_EQ(c.Font.Name, "Courier New");
    EXPECT_EQ(c.Font.Style, 0u);
    EXPECT_EQ(c.Font.Size(), 10);
    EXPECT_EQ(c.Font.Charset, gfx::EASTEUROPE_CHARSET);
}

}  // namespace
