// The notebook's preview and print engine without a window, on small notebook tables:
// pagination, page choice, the variant read at each drawing, and printing to a PDF file read
// back with pdfinfo and pdftotext.
#include <gtest/gtest.h>

#include "notebook/tests/sheet_fixture.h"
#include "platform/gfx/printer.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/open_windows.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/outside_readers.h"
#include "test_support/scratch_dir.h"
#include "test_support/shell_output.h"

namespace {

using namespace sheet_fixture;
using Strs = std::vector<std::string>;

// The engine with its notice counted and every drawn page logged: the canvas it went to and the
// compartment of its stand.
class TEngine : public trisvan::TNahledZapisniku {
public:
    void UkazOznameniTisku() override { ++shown; }
    void ZavriOznameniTisku() override { ++closed; }
    gfx::TRecordingCanvas& Picture() { return dynamic_cast<gfx::TRecordingCanvas&>(PictureCanvas()); }
    void Log() {
        OnHlavicka = [this](gfx::TCanvas& c) {
            std::string where = c.IsPrinterCanvas() ? "printer" : c.PixelsPerInch() == 600 ? "bitmap" : "picture";
            log.push_back(where + " " + (Query1.Eof() ? "-" : Query1.FieldByName("ODD").AsString()));
            HlavickaStranky(c);
        };
    }
    Strs log;
    int shown = 0, closed = 0;
};

struct Engine : ::testing::Test {
    ui::ScriptedServices ui;
    fs::path dir = testsupport::ScratchDir();
    TEngine e;
    gfx::TPrinter& printer = gfx::Printer();

    void SetUp() override {
        gfx::EnsureGuiApplication();
        trisvan::ObnovStav();
        printer.PrinterName.clear();  // never the machine's own printer
        printer.PdfFile = (dir / "tisk.pdf").string();
        printer.Orientation = gfx::TPrinterOrientation::Portrait;
    }
    void TearDown() override {
        if (printer.Printing()) printer.Abort();
        trisvan::ObnovStav();
    }
    void Open(const std::vector<TZaznamListu>& records) {
        ZapisTabulku(dir, records);
        Otevri(e, dir);
        e.Log();
        e.Strankuj();
        e.ZobrazStranku();
        e.log.clear();
    }
    std::vector<int> Starts() const {
        std::vector<int> s;
        for (const auto& p : e.Stranky) s.push_back(p.Zaznam);
        return s;
    }
    int PdfPages() {
        const std::string info = testsupport::ShellOutput("pdfinfo " + testsupport::ShellQuote(printer.PdfFile));
        auto at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }
    std::string PdfText(int page = 0) {
        const std::string pages = page ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
        return testsupport::ShellOutput("pdftotext -layout" + pages + " " + testsupport::ShellQuote(printer.PdfFile) + " -");
    }
    // After every print: the orientation back and the notice closed.
    void ExpectCleanedUp() {
        EXPECT_EQ(printer.Orientation, gfx::TPrinterOrientation::Portrait);
        EXPECT_EQ(e.shown, e.closed);
        EXPECT_FALSE(printer.Printing());
    }
};

TEST_F(Engine, FifteenRecordsGiveFiveSheetsAndTheButtonsStopAtTheEnds) {
    Open(Porosty(5));
    EXPECT_EQ(Starts(), (std::vector<int>{1, 4, 7, 10, 13}));
    EXPECT_EQ(e.VyberStranky.Polozky, (Strs{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(e.VyberStranky.Index, 0);
    EXPECT_EQ(e.TiskOd.Index, 0);
    EXPECT_EQ(e.TiskDo.Index, 4);
    EXPECT_TRUE(e.ObrazViditelny());

    e.SBOnClick("SBPrior");
    e.SBOnClick("SBNext");
    e.SBOnClick("SBLast");
    e.SBOnClick("SBNext");
    e.SBOnClick("SBFirst");
    EXPECT_EQ(e.log, (Strs{"picture 1", "picture 2", "picture 5", "picture 5", "picture 1"}));
    EXPECT_EQ(e.CisloStranky, 1);
    e.VyberStranky.Vyber(2);
    e.CBStrankaChange();
    EXPECT_EQ(e.IndexStranky, 2);
    EXPECT_EQ(e.Picture().Texts("  3").size(), 1u);
}

TEST_F(Engine, AnEmptyTableShowsTheEmptyFormAndPrintsNothing) {
    Open({});
    EXPECT_TRUE(e.Stranky.empty());
    EXPECT_TRUE(e.VyberStranky.Polozky.empty());
    EXPECT_TRUE(e.TiskDo.Polozky.empty());
    EXPECT_EQ(e.Picture().Texts("Skupina").size(), 3u);
    EXPECT_TRUE(e.Picture().Texts("Zkušební celek").empty());
    e.SBOnClick("SBNext");
    EXPECT_TRUE(e.log.empty());
    e.BBTiskClick();
    EXPECT_FALSE(fs::exists(printer.PdfFile));
    EXPECT_TRUE(ui.shown.empty());
    ExpectCleanedUp();
}

TEST_F(Engine, AVariantChangedWhileOpenKeepsThePictureTillThePageChanges) {
    Open(Porosty(2));
    EXPECT_EQ(e.Picture().Texts("Les.oblast").size(), 1u);
    trisvan::Stav().FormularBSL = true;
    EXPECT_EQ(e.Picture().Texts("Les.oblast").size(), 1u);
    e.SBOnClick("SBNext");
    EXPECT_EQ(e.Picture().Texts("TVL").size(), 1u);
    EXPECT_TRUE(e.Picture().Texts("Les.oblast").empty());
}

TEST_F(Engine, ARangePrintsItsSheetsAloneAfterReplayingThoseBefore) {
    QUIRA_REQUIRE_READER(testsupport::MissingTool("pdftotext"));
    Open(Porosty(5));
    e.TiskOd.Vyber(1);
    e.TiskDo.Vyber(2);
    e.TiskSestavy();
    EXPECT_EQ(e.log, (Strs{"bitmap 1", "printer 2", "printer 3"}));
    EXPECT_EQ(PdfPages(), 2);
    for (int page : {1, 2}) {
        const std::string text = PdfText(page);
        EXPECT_NE(text.find("Zkušební celek"), std::string::npos) << text;
        EXPECT_NE(text.find("Les.oblast"), std::string::npos);
        for (int stand = 1; stand <= 5; ++stand)
            EXPECT_EQ(text.find("Porost" + std::to_string(stand)) != std::string::npos, stand == page + 1)
                << page << " " << stand << "\n" << text;
    }
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    ExpectCleanedUp();

    // A last page before the first prints nothing and opens no job.
    fs::remove(printer.PdfFile);
    e.log.clear();
    e.TiskOd.Vyber(3);
    e.TiskDo.Vyber(1);
    e.TiskSestavy();
    EXPECT_EQ(e.log, (Strs{"bitmap 1", "bitmap 2"}));
    EXPECT_FALSE(fs::exists(printer.PdfFile));
    ExpectCleanedUp();
}

TEST_F(Engine, TheEmptyFormPrintsItsCopies) {
    QUIRA_REQUIRE_READER(testsupport::MissingTool("pdfinfo"));
    struct Case {
        std::string copies;
        int pages;
    };
    for (const Case& k : {Case{"6", 6}, Case{"0", 1}, Case{"x", 1}}) {
        SCOPED_TRACE(k.copies);
        e.PocetListu = k.copies;
        e.TiskFormulare();
        EXPECT_EQ(PdfPages(), k.pages);
        ExpectCleanedUp();
    }
    EXPECT_NE(PdfText().find("Text k porostu"), std::string::npos);
}

TEST_F(Engine, ABusyPrinterACancelledSetUpAndADrawingErrorPrintNothing) {
    Open(Porosty(3));
    const std::string other = (dir / "jiny.pdf").string();
    printer.PdfFile = other;
    printer.BeginDoc();
    printer.PdfFile = (dir / "tisk.pdf").string();
    e.TiskSestavy();
    e.TiskFormulare();
    EXPECT_EQ(ui.Texts(), (Strs{"Tiskárna je zaneprázdněna !", "Tiskárna je zaneprázdněna !"}));
    EXPECT_TRUE(e.log.empty());
    EXPECT_EQ(e.shown, 0);
    printer.Abort();
    ui.shown.clear();

    ui.printerAnswers.push_back(std::nullopt);
    ui.printerAnswers.push_back(std::nullopt);
    e.BBTiskClick();
    e.BBTiskFormular();
    EXPECT_TRUE(e.log.empty());
    EXPECT_FALSE(fs::exists(printer.PdfFile));

    // The second sheet fails halfway: the job goes, its file with it.
    e.OnTelo = [this](gfx::TCanvas& c) {
        if (e.log.size() == 2) throw rtl::Exception("Chyba při kreslení");
        e.TeloStranky(c);
    };
    e.TiskSestavy();
    EXPECT_EQ(ui.Texts(), (Strs{"Chyba při kreslení"}));
    EXPECT_FALSE(fs::exists(printer.PdfFile));
    ExpectCleanedUp();
    EXPECT_EQ(e.shown, 1);
}

TEST_F(Engine, TheKeyEntersTheRegisterTillTheEngineGoes) {
    {
        TEngine other;
        other.NastavKlic("SCTrisvan");
        EXPECT_TRUE(ui::JeNahledOtevren("SCTrisvan"));
        EXPECT_FALSE(ui::JeNahledOtevren("FormTrisvan"));
    }
    EXPECT_FALSE(ui::JeNahledOtevren("SCTrisvan"));
}

}  // namespace
