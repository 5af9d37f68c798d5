// The printed list of recognised stands on small tables written by the test, drawn on the
// engine's recording pictures: the pages by office and by 26 rows, the head from the page's
// first row, the felling columns by MODEL, the opening rules, and the print to PDF.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/printer.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/open_windows.h"
#include "platform/ui/service/ui_service.h"
#include "recognised_stands/read_data.h"
#include "recognised_stands/stands_list.h"
#include "recognised_stands/tests/stands_fixture.h"
#include "test_support/outside_readers.h"
#include "test_support/scratch_dir.h"
#include "test_support/shell_output.h"

namespace {

namespace fs = std::filesystem;
using namespace pelgon;
using stands_fixture::TRadekUznanych;
using Strs = std::vector<std::string>;

// Gives each test its own folder, a fresh program state and a printer that writes a PDF into that
// folder. The open report is held in s, through which the helpers reach its pages and its measure.
struct Sestava : ::testing::Test {
    ui::ScriptedServices ui;
    fs::path dir = testsupport::ScratchDir("pelgon_list");
    gfx::TPrinter& printer = gfx::Printer();
    std::unique_ptr<TSestavaUznanych> s;

    void SetUp() override {
        gfx::EnsureGuiApplication();
        // The state is shared by the whole process, so it is reset before the paths are set; the
        // other way round the reset would undo them.
        ObnovStav();
        Stav().Cesty.AdresarTabulek = dir.string() + "/";
        Stav().Cesty.TabulkyPripraveny = true;
        printer.PrinterName.clear();  // never the machine's own printer
        printer.PdfFile = (dir / "tisk.pdf").string();
        printer.Orientation = gfx::TPrinterOrientation::Portrait;
    }
    // The report goes first, while the printer and state it was opened with are still there. A
    // test that stopped halfway may have left the shared printer in a document, which is aborted
    // so that the next test can begin its own.
    void TearDown() override {
        s.reset();
        if (printer.Printing()) printer.Abort();
        ObnovStav();
    }
    // Opens the report by the program's own rules and takes ownership of it; the result is null
    // when the opening is refused. The old report still lives while OpenReport runs and would
    // count as open, so a test that opens again calls s.reset() first.
    TSestavaUznanych* Otevri() {
        auto* r = sestavy::OpenReport(OtevreniSestavyUznanych(), [] { return new TSestavaUznanych; });
        s.reset(dynamic_cast<TSestavaUznanych*>(r));
        return s.get();
    }
    void Otevri(const std::vector<TRadekUznanych>& radky) {
        stands_fixture::ZapisTabulku(dir, radky);
        ASSERT_NE(Otevri(), nullptr) << ui.LastText();
    }
    // Page n (from 1) drawn as the preview shows it.
    const gfx::TRecordingCanvas& Stranka(int n) {
        // The index counts from 0 and the page number from 1, and both are set before drawing. The
        // cast to a reference throws if the picture is not a recording one.
        s->ShownPageIndex = n - 1;
        s->PageNumber = n;
        s->ShowReportPage();
        return dynamic_cast<const gfx::TRecordingCanvas&>(s->PictureCanvas());
    }
    // The texts of the page at that x in inches (their left edge), from that line down.
    Strs TextyOd(const gfx::TRecordingCanvas& c, double palce, double odRadku = 0) const {
        // Comparing pixels exactly works because the wanted position comes from the same X() of
        // the report's measure. The texts come back in the order they were drawn.
        Strs v;
        for (const auto& op : c.ops)
            if (op.kind == gfx::TRecordingCanvas::Kind::Text && op.points[0].x == s->Mira->X(palce) &&
                op.points[0].y >= s->Mira->YRadek(odRadku))
                v.push_back(op.text);
        return v;
    }
    // The texts of the page that end at that x in inches, from the body's first line down.
    Strs TextyDo(const gfx::TRecordingCanvas& c, double palce) const {
        // The tiny bitmap is there for its canvas, which measures text at the page's own
        // resolution.
        gfx::TBitmap mereni(1, 1, c.PixelsPerInch());
        Strs v;
        for (const auto& op : c.ops) {
            if (op.kind != gfx::TRecordingCanvas::Kind::Text || op.points[0].y < s->Mira->YRadek(30)) continue;
            mereni.Canvas().Font = op.font;
            // A right-aligned text is recorded by its left edge, so its width in its own font is
            // added to find where it ends.
            if (op.points[0].x + mereni.Canvas().TextWidth(op.text) == s->Mira->X(palce)) v.push_back(op.text);
        }
        return v;
    }
    std::string Pdf() const {
        return testsupport::ShellOutput("pdftotext -layout " + testsupport::ShellQuote(printer.PdfFile) + " -");
    }
};

// n rows of one office, their compartments 1..n.
std::vector<TRadekUznanych> Radky(int n, int okres = 101, const std::string& urad = "Lhotice") {
    std::vector<TRadekUznanych> v;
    for (int i = 1; i <= n; ++i) v.push_back({okres, urad, "", i, "1", "SM", false, 0, 0});
    return v;
}

TEST_F(Sestava, PagesEndAfter26RowsAndWhereverTheOfficeChanges) {
    // Brno is written first but has the higher office code, so Lhotice's three rows are expected
    // on page 1 and Brno's two on page 2.
    std::vector<TRadekUznanych> dvaUrady = Radky(2, 202, "Brno");
    for (auto& r : Radky(3)) dvaUrady.push_back(r);
    const struct {
        const char* pripad;
        std::vector<TRadekUznanych> radky;
        std::vector<std::size_t> naStrankach;
        Strs urady;  // the office each page's head names
    } pripady[] = {
        {"no rows: an empty page", {}, {}, {}},
        {"26 rows", Radky(26), {26}, {"Lhotice"}},
        {"27 rows", Radky(27), {26, 1}, {"Lhotice", "Lhotice"}},
        {"two offices", dvaUrady, {3, 2}, {"Lhotice", "Brno"}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.pripad);
        // Closes the report of the previous case; while it is open, the next opening would be
        // refused.
        s.reset();
        Otevri(p.radky);
        ASSERT_EQ(s->Pages.size(), p.naStrankach.size());
        for (std::size_t i = 0; i < p.naStrankach.size(); ++i) {
            const auto& c = Stranka(static_cast<int>(i) + 1);
            EXPECT_EQ(TextyOd(c, 1.3, 30).size(), p.naStrankach[i]) << "page " << i + 1;
            const Strs hlava = TextyOd(c, 1.9);
            ASSERT_FALSE(hlava.empty());
            EXPECT_EQ(hlava[0], p.urady[i]) << "page " << i + 1;
        }
    }
}

TEST_F(Sestava, TheHeadShowsTheFirstRowOfItsPage) {
    // Sorted by office, region, tenant, then designation: the second row written comes first,
    // and the head of a page shows the owner, tenant and region of its first row.
    Otevri({{101, "Lhotice", "", 1, "1", "SM", false, 0, 0, "Obec Beta", "Nájemce B", " Oblast B"},
            {101, "Lhotice", "", 2, "1", "BK", false, 0, 0, "Obec Alfa", "Nájemce A", " Oblast A"},
            {202, "Brno", "", 1, "1", "DB", false, 0, 0, "Obec Gama", "", " Oblast G"}});
    ASSERT_EQ(s->Pages.size(), 2u);
    const auto& prvni = Stranka(1);
    EXPECT_EQ(TextyOd(prvni, 1.9),
              (Strs{"Lhotice", "Obec Alfa", "Ořechová Dolní", "Nájemce A", "Taxátor Šťastný", " Oblast A"}));
    // Compartment 2 stands before 1 because region and tenant A sort ahead of B before the
    // designation is looked at.
    EXPECT_EQ(TextyOd(prvni, 1.3, 30), (Strs{"2a11", "1a11"}));
    const auto& druha = Stranka(2);
    EXPECT_EQ(TextyOd(druha, 1.9), (Strs{"Brno", "Obec Gama", "Ořechová Dolní", "", "Taxátor Šťastný", " Oblast G"}));
    EXPECT_EQ(TextyOd(druha, 6.8), (Strs{rtl::DateToStr(rtl::Now()), "30"}));
    // The page number is padded to four places, hence three blanks before the 2.
    EXPECT_EQ(druha.Texts("   2").size(), 1u);
    for (const char* t : {"Seznam porostů navržených k uznání ke sklizni osiva lesních dřevin", "Stránka číslo",
                          "Poznámka k vyplnění: ", "sl. 2-12 jsou údaje o porostech platné pro nový LHP,",
                          " sl. 10-12 se vyplňuje jen tehdy, použije-li", "1 x VÚLHM VS Uherské Hradiště",
                          "Označení porostní skupiny", "% ze", "12"})
        EXPECT_EQ(druha.Texts(t).size(), 1u) << t;
}

// With MODEL true the percentage may show and the volume stays empty; with false it is the other
// way round. A zero prints nothing in either column: MODEL false with DR_TO 0 leaves the volume
// empty here, while the RTF list writes "0" for it.
TEST_F(Sestava, TheFellingColumnsFollowTheModel) {
    // One office each, so that each case is a page of its own.
    const struct {
        bool model;
        double drTo, procento, zasoba;
        Strs zasobaDo, tezbaDo, procentoDo;  // ending at 6.05, 6.7 and 7.5 in
    } pripady[] = {
        {true, 120, 15, 850, {"850"}, {}, {"15"}},
        {true, 120, 0, 850, {"850"}, {}, {}},
        {true, 100, 12.5, 12.5, {"12,5"}, {}, {"12,5"}},
        {false, 200, 15, 850, {"850"}, {"200"}, {}},
        {false, 0, 15, 850, {"850"}, {}, {}},
    };
    std::vector<TRadekUznanych> radky;
    for (int i = 0; i < static_cast<int>(std::size(pripady)); ++i) {
        const auto& p = pripady[i];
        // The office code i + 1 keeps the pages in the order of the cases, so page i + 1 can be
        // checked against pripady[i].
        radky.push_back({i + 1, "Úřad " + std::to_string(i + 1), "", 1, "1", "SM", p.model, p.drTo, p.procento, "", "",
                         "", p.zasoba});
    }
    Otevri(radky);
    ASSERT_EQ(s->Pages.size(), std::size(pripady));
    for (int i = 0; i < static_cast<int>(std::size(pripady)); ++i) {
        SCOPED_TRACE(i);
        const auto& p = pripady[i];
        const auto& c = Stranka(i + 1);
        EXPECT_EQ(TextyDo(c, 6.05), p.zasobaDo);
        EXPECT_EQ(TextyDo(c, 6.7), p.tezbaDo);
        EXPECT_EQ(TextyDo(c, 7.5), p.procentoDo);
        // The group's area is padded to ten characters, six blanks before 0,69.
        EXPECT_EQ(TextyDo(c, 4.1), (Strs{"      0,69"}));
    }
}

TEST_F(Sestava, OpensOnceAndOnlyOnATable) {
    // The folder is still empty here, so the missing table is the reason for the refusal. Below,
    // the table exists and the unset path flag is the reason; both give the same message.
    EXPECT_EQ(Otevri(), nullptr);
    Stav().Cesty.TabulkyPripraveny = false;
    stands_fixture::ZapisTabulku(dir, Radky(1));
    EXPECT_EQ(Otevri(), nullptr) << "before the path set-up there is no output folder";
    EXPECT_EQ(ui.Texts(), (Strs{"Dosud nebyl proveden výpočet !!!", "Dosud nebyl proveden výpočet !!!"}));
    ui.shown.clear();

    Stav().Cesty.TabulkyPripraveny = true;
    ASSERT_NE(Otevri(), nullptr);
    EXPECT_EQ(s->Caption(), "LHP - Výpis uznaných porostů");
    EXPECT_FALSE(s->Landscape);
    EXPECT_TRUE(ui::JeNahledOtevren(kKlicSestavyUznanych));
    // The first report is still held in s, so this opening gives null, and without a message: the
    // texts were cleared above and must still be empty.
    auto druhy = sestavy::OpenReport(OtevreniSestavyUznanych(), [] { return new TSestavaUznanych; });
    EXPECT_EQ(druhy, nullptr);
    EXPECT_TRUE(ui.Texts().empty()) << ui.LastText();
}

TEST_F(Sestava, ThePrintIsUprightAndLeavesThePrinterAsItWas) {
    QUIRA_REQUIRE_READER(testsupport::MissingTool("pdfinfo"));
    Otevri(Radky(27));
    // Set to landscape beforehand so that two things show: the sheets come out upright all the
    // same, and the printer has its own setting back afterwards.
    printer.Orientation = gfx::TPrinterOrientation::Landscape;
    s->TiskUznanych();
    EXPECT_EQ(printer.Orientation, gfx::TPrinterOrientation::Landscape);
    const std::string info = testsupport::ShellOutput("pdfinfo " + testsupport::ShellQuote(printer.PdfFile));
    // 27 rows make two pages, 26 and 1; the run of blanks is how pdfinfo lines up its values.
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    double sirka = 0, vyska = 0;
    const auto rozmer = info.find("Page size:");
    ASSERT_NE(rozmer, std::string::npos) << info;
    ASSERT_EQ(std::sscanf(info.c_str() + rozmer, "Page size: %lf x %lf", &sirka, &vyska), 2) << info;
    EXPECT_LT(sirka, vyska) << "upright sheets";
    const std::string text = Pdf();
    EXPECT_NE(text.find("Seznam porostů navržených k uznání ke sklizni osiva lesních dřevin"), std::string::npos);
    EXPECT_NE(text.find("27a11"), std::string::npos) << text;

    // A busy printer prints nothing; a drawing that fails takes its file with it.
    fs::remove(printer.PdfFile);
    printer.PdfFile = (dir / "jiny.pdf").string();
    // A document begun for another file makes the printer busy. PdfFile is then pointed back at
    // tisk.pdf, the file the later checks look for.
    printer.BeginDoc();
    printer.PdfFile = (dir / "tisk.pdf").string();
    s->TiskUznanych();
    printer.Abort();
    EXPECT_EQ(ui.Texts(), (Strs{"Tiskárna je zaneprázdněna !"}));
    ui.shown.clear();
    // Page 1 is drawn as usual and page 2 throws, so the failure comes in the middle of a begun
    // document. The error must end as a message, with the file gone, the printer free and the
    // orientation restored.
    s->OnPageBody = [this](gfx::TCanvas& c) {
        if (s->PageNumber == 2) throw rtl::Exception("Chyba při kreslení");
        s->TeloUznanych(c);
    };
    s->TiskUznanych();
    EXPECT_EQ(ui.Texts(), (Strs{"Chyba při kreslení"}));
    EXPECT_FALSE(fs::exists(printer.PdfFile));
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(printer.Orientation, gfx::TPrinterOrientation::Landscape);

    // A cancelled set-up prints nothing.
    ui.shown.clear();
    ui.printerAnswers.push_back(std::nullopt);
    s->BBTiskClick();
    // The failed print above left no file, so one found here could come from this call alone.
    EXPECT_FALSE(fs::exists(printer.PdfFile));
    EXPECT_TRUE(ui.Texts().empty());
}

TEST(MiraUznanych, AttachingPutsTheOriginBackAndPositionsRoundHalfToEven) {
    gfx::EnsureGuiApplication();
    gfx::TRecordingCanvas c(96);
    c.Font.Name = "Arial";
    c.Font.SetSize(10);
    TOMira m;
    // Origins other than 0 show that PripojCanvas puts them back.
    m.PocatekX = 7;
    m.PocatekY = 9;
    m.PripojCanvas(c);
    EXPECT_EQ(m.PocatekX, 0);
    EXPECT_EQ(m.PocatekY, 0);
    EXPECT_EQ(m.OkrajLevy, 0);
    EXPECT_EQ(m.PixelyNaPalec, 96);
    // The line positions below are worked out from this height, so another value has to stop the
    // test here.
    ASSERT_EQ(m.VyskaRadku, 13);
    // 1.3 inches at 96 pixels are 124.8, rounded to 125. Below, 1.5 lines of 13 are 19.5 and give
    // 20, while 2.5 lines are 32.5 and give 32: a half goes to the even neighbour.
    EXPECT_EQ(m.X(1.3), 125);
    EXPECT_EQ(m.YRadek(1.5), 20);   // 19.5
    EXPECT_EQ(m.YRadek(2.5), 32);   // 32.5
    EXPECT_EQ(m.XZnak(0), 0);
}

}  // namespace
