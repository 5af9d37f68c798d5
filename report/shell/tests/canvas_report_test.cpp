// The canvas report engine on the test report: pagination, showing pages, navigation, group
// extents and printing to a PDF file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/gfx/printer.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/lists/canvas_report.h"
#include "report/shell/tests/test_report.h"
#include "test_support/memory_tables.h"
#include "test_support/scratch_dir.h"

namespace fs = std::filesystem;
using Strs = std::vector<std::string>;

namespace {

// The engine without a form; counts the printing notice.
class TEngine : public dexa::TCanvasReport {
public:
    void ShowPrintNotice() override { ++noticeShown; }
    void ClosePrintNotice() override { ++noticeClosed; }
    // PictureCanvas() must hand out a recording canvas here; with another kind the cast to a
    // reference throws std::bad_cast and the test fails at once.
    gfx::TRecordingCanvas& Picture() { return dynamic_cast<gfx::TRecordingCanvas&>(PictureCanvas()); }
    // Keeps the order of drawing, so comparing the result with a list checks the sequence of head,
    // rows and totals as well as their wording.
    Strs PictureTexts() {
        Strs t;
        for (const auto& op : Picture().ops)
            if (op.kind == gfx::TRecordingCanvas::Kind::Text) t.push_back(op.text);
        return t;
    }
    int noticeShown = 0, noticeClosed = 0;
};

// Returns what the command wrote to standard output. A pipe that can't be opened gives an empty
// string and the exit status is dropped, so callers must look for the text they expect.
std::string Shell(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

bool HavePdfInfo() { return std::system("command -v pdfinfo >/dev/null 2>&1") == 0; }

// The report is bound to r and declared after it, so it is destroyed before the engine it refers
// to. The printer is a reference to an object shared beyond the fixture, which is why SetUp sets
// its file and orientation afresh for each test.
struct Engine : ::testing::Test {
    ui::ScriptedServices ui;
    fs::path dir = testsupport::ScratchDir();
    testsupport::MemoryDatabase mem;
    TEngine r;
    testreport::TTestReport report{r};
    gfx::TPrinter& printer = gfx::Printer();

    void SetUp() override {
        gfx::EnsureGuiApplication();
        printer.PrinterName.clear();  // never the machine's own printer
        printer.PdfFile = (dir / "tisk.pdf").string();
        printer.Orientation = gfx::TPrinterOrientation::Portrait;
    }
    void TearDown() override {
        // A test that stops with a job open would otherwise leave the shared printer busy for the
        // next one.
        if (printer.Printing()) printer.Abort();
    }

    // The order matters: the rows exist before the query opens, the handlers are attached before
    // the index pass calls them, and the index is built before a page is shown. The log is emptied
    // last, so a test sees just the drawings it causes itself. SQL.Add appends a line, so call
    // this once per test.
    void Open(const std::vector<testreport::Row>& rows) {
        testreport::WriteTable(mem.name, rows);
        report.Attach();
        r.Query1.DatabaseName = mem.name;
        r.Query1.SQL.Add(testreport::Sql());
        r.Query1.Open();
        r.BuildPageIndex();
        r.ShowReportPage();
        report.Log.clear();
    }
    std::vector<int> Starts() const {
        std::vector<int> s;
        for (const auto& p : r.Pages) s.push_back(p.GroupStartRec);
        return s;
    }
    // Reads the texts by selecting the items one after another, which leaves the last one
    // selected. Check ItemIndex before calling this, as the callers do.
    Strs Items(dexa::TPageChoice& c) {
        Strs s;
        for (int i = 0; i < c.Count(); ++i) {
            c.SetItemIndex(i);
            s.push_back(c.Text());
        }
        return s;
    }
    // Gives -1 when the output has no "Pages:" label. The 6 skips that label, and stoi passes over
    // the blanks before the number and stops at the line end.
    int PdfPages() {
        const std::string info = Shell("pdfinfo '" + printer.PdfFile + "'");
        auto at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }
};

TEST_F(Engine, PagesStartWhereTheirRowsStartAndTotalsThatDoNotFitGetAPageOfTheirOwn) {
    struct Case {
        int rows;
        std::vector<int> starts;
    };
    // A full page holds 30 rows. With 100 rows the fourth page has 10 and leaves room for the
    // totals. With 120 the four pages are full, so the totals need a fifth, whose start of 121 is
    // one past the last record.
    for (const Case& c : {Case{100, {1, 31, 61, 91}}, Case{120, {1, 31, 61, 91, 121}}, Case{1, {1}}}) {
        SCOPED_TRACE(c.rows);
        // A new engine for each row count, so that Pages, Counting and the picture of one case
        // can't carry over into the next.
        TEngine e;
        testreport::TTestReport rep(e);
        testsupport::MemoryDatabase m;
        testreport::WriteTable(m.name, testreport::Rows(c.rows));
        rep.Attach(e);
        e.Query1.DatabaseName = m.name;
        e.Query1.SQL.Add(testreport::Sql());
        e.Query1.Open();
        e.BuildPageIndex();
        std::vector<int> starts;
        for (const auto& p : e.Pages) starts.push_back(p.GroupStartRec);
        EXPECT_EQ(starts, c.starts);
        // The index pass alone must count each row once, since nothing has been drawn at this
        // point.
        EXPECT_EQ(rep.Counted, c.rows);
        EXPECT_TRUE(e.Counting) << "until a page is drawn";
        EXPECT_FALSE(e.PictureVisible());
        EXPECT_EQ(e.PageNumber, 1);
    }
}

TEST_F(Engine, TheExtraPageShowsTheHeadAndTheTotalsOnlyAndEveryListOffersIt) {
    Open(testreport::Rows(120));
    Strs pages{"1", "2", "3", "4", "5"};
    // The selections are checked before Items moves them: printing is offered from page 1 (index
    // 0) to page 5 (index 4).
    EXPECT_EQ(r.PageChoice().ItemIndex(), 0);
    EXPECT_EQ(Items(r.PageChoice()), pages);
    EXPECT_EQ(r.PrintFromChoice().ItemIndex(), 0);
    EXPECT_EQ(r.PrintToChoice().ItemIndex(), 4);
    EXPECT_EQ(Items(r.PrintToChoice()), pages);
    EXPECT_FALSE(r.Counting);
    EXPECT_TRUE(r.PictureVisible());

    r.SBOnClick("SBLast");
    EXPECT_EQ(r.ShownPageIndex, 4);
    // Two head texts followed directly by the three closing ones, with no row between them. The
    // sum is 180 for 120 rows, 1.5 a row on average.
    EXPECT_EQ(r.PictureTexts(), (Strs{"Zkušební sestava", "Číslo", "Řádků: 120",
                                      testreport::TTestReport::TotalText(180), "Konec sestavy"}));
    r.SBOnClick("SBFirst");
    const Strs first = r.PictureTexts();
    // Two head texts and 30 rows; the closing texts must not appear on a page that isn't the last.
    ASSERT_EQ(first.size(), 2u + 30u);
    EXPECT_EQ(first[2], "r1");
    EXPECT_EQ(first.back(), "r30");
}

TEST_F(Engine, TotalsAreSummedOnceWhateverIsShownOrPrinted) {
    Open(testreport::Rows(100));
    // Taken after Open, so it already holds the sum of the index pass. Drawing or printing must
    // not add to it again.
    const double total = report.Total;
    EXPECT_EQ(total, 150);
    r.SBOnClick("SBLast");
    const Strs last = r.PictureTexts();
    // With four pages this shows 1, 2, 3, 2, 4, 3, 4, so pages are drawn repeatedly, both forwards
    // and backwards.
    for (const char* b : {"SBFirst", "SBNext", "SBNext", "SBPrior", "SBLast", "SBPrior", "SBLast"}) r.SBOnClick(b);
    r.PrintReportPages();
    // Printing has moved through the records, so the last page is drawn anew and must match the
    // texts kept before.
    r.SBOnClick("SBLast");
    EXPECT_EQ(report.Total, total);
    EXPECT_EQ(r.PictureTexts(), last);
    EXPECT_NE(std::find(last.begin(), last.end(), testreport::TTestReport::TotalText(150)), last.end());
}

TEST_F(Engine, PriorOnTheFirstAndNextOnTheLastPageDrawTheSamePageAgain) {
    Open(testreport::Rows(100));
    r.SBOnClick("SBPrior");
    r.SBOnClick("SBLast");
    r.SBOnClick("SBNext");
    r.SBOnClick("SBPrior");
    // A log entry names the target, the page number and the first record. The second "picture 4
    // 91" comes from SBNext on the last page, which redraws instead of doing nothing.
    EXPECT_EQ(report.Log, (Strs{"picture 1 1", "picture 4 91", "picture 4 91", "picture 3 61"}));
}

TEST_F(Engine, APageDrawnFromInsideADrawingIsNotDrawn) {
    Open(testreport::Rows(100));
    TEngine other;
    testreport::TTestReport otherReport(other);
    otherReport.Attach(other);
    other.Query1.DatabaseName = mem.name;
    other.Query1.SQL.Add(testreport::Sql());
    other.Query1.Open();
    // The original handler is copied before it is replaced, so the new one can still draw the
    // rows. The lambda holds locals by reference, so r must not draw once this test body has
    // ended.
    auto body = r.OnPageBody;
    int inner = 0;
    r.OnPageBody = [&](gfx::TCanvas& c) {
        other.ShowReportPage();  // a second preview while the first draws
        inner += other.PictureVisible() ? 1 : 0;
        body(c);
    };
    r.ShowReportPage();
    // The refused call was made on a different engine, so the guard has to reach across engines; a
    // flag that belongs to one engine wouldn't stop it.
    EXPECT_EQ(inner, 0);
    // The same call succeeds once r has finished, which shows that the nesting was the reason for
    // the refusal and that the guard is lifted again.
    other.ShowReportPage();
    EXPECT_TRUE(other.PictureVisible());
}

TEST_F(Engine, PrintingARangeReplaysThePagesBeforeItOffScreenAndStopsAfterIt) {
    Open(testreport::Rows(120));
    // The choices count from 0, so 1 and 2 stand for pages 2 and 3. Page 1 is run through on a
    // bitmap to bring the records to 31, and pages 4 and 5 are not drawn at all.
    r.PrintFromChoice().SetItemIndex(1);
    r.PrintToChoice().SetItemIndex(2);
    r.PrintReportPages();
    EXPECT_EQ(report.Log, (Strs{"bitmap 1 1", "printer 2 31", "printer 3 61"}));
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(r.noticeShown, 1);
    EXPECT_EQ(r.noticeClosed, 1);
    ASSERT_TRUE(fs::exists(printer.PdfFile));
    // The skip leaves the test here, so the checks that need no outside tool come first.
    if (!HavePdfInfo()) GTEST_SKIP() << "pdfinfo not installed";
    EXPECT_EQ(PdfPages(), 2);
}

TEST_F(Engine, NothingIsPrintedForARangeBackwardsAnEmptyQueryOrABusyPrinter) {
    Open(testreport::Rows(120));
    // From page 4 to page 2: pages 1 and 2 lie before the start and are replayed on the bitmap,
    // then the run stops after page 2 without reaching the printer.
    r.PrintFromChoice().SetItemIndex(3);
    r.PrintToChoice().SetItemIndex(1);
    r.PrintReportPages();
    EXPECT_EQ(report.Log, (Strs{"bitmap 1 1", "bitmap 2 31"}));
    EXPECT_FALSE(fs::exists(printer.PdfFile));

    // A job of someone else is open.
    gfx::TPrinter& p = printer;
    const std::string ours = p.PdfFile;
    // The foreign job is begun under another file name and ours is put back, so the printer is
    // busy with a job the report didn't start.
    p.PdfFile = (dir / "jiny.pdf").string();
    p.BeginDoc();
    p.PdfFile = ours;
    report.Log.clear();
    r.PrintReportPages();
    EXPECT_EQ(ui.LastText(), "Tiskárna je zaneprázdněna !");
    EXPECT_TRUE(report.Log.empty());
    // The notice was shown once for the backwards range. The busy printer must be noticed before
    // the notice and before any drawing, so the count stays at 1 and the log stays empty.
    EXPECT_EQ(r.noticeShown, 1) << "only the first print showed the notice";
    p.EndDoc();
}

TEST_F(Engine, AnEmptyQueryHasNoPagesShowsTheHeadAndPrintsNothing) {
    Open({});
    EXPECT_TRUE(r.Pages.empty());
    EXPECT_EQ(r.PageChoice().Count(), 0);
    EXPECT_EQ(r.PrintFromChoice().Count(), 0);
    EXPECT_EQ(r.PrintToChoice().ItemIndex(), -1);
    // Without pages the preview still draws the head and the closing texts, with a count and a sum
    // of 0.
    EXPECT_EQ(r.PictureTexts(), (Strs{"Zkušební sestava", "Číslo", "Řádků: 0",
                                      testreport::TTestReport::TotalText(0), "Konec sestavy"}));
    // The page choice is empty here; the change handler must bear that without a message.
    r.CBStrankaChange();
    r.PrintReportPages();
    EXPECT_FALSE(fs::exists(printer.PdfFile));
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(ui.Texts().empty());
}

TEST_F(Engine, ACancelledSetUpPrintsNothingAndSaysNothing) {
    Open(testreport::Rows(10));
    // An empty optional stands for the cancelled dialog. It is used up by the first click, so the
    // second finds no answer queued.
    ui.printerAnswers.push_back(std::nullopt);
    r.BBTiskClick();
    EXPECT_TRUE(report.Log.empty());
    EXPECT_EQ(r.noticeShown, 0);
    EXPECT_TRUE(ui.Texts().empty());
    EXPECT_FALSE(fs::exists(printer.PdfFile));

    r.BBTiskClick();  // confirmed unchanged
    EXPECT_EQ(report.Log, Strs{"printer 1 1"});
    EXPECT_TRUE(fs::exists(printer.PdfFile));
}

TEST_F(Engine, AFailingBodyAbortsTheJobShowsItsMessageAndCleansUp) {
    Open(testreport::Rows(120));
    // Landscape is set so that the failing path also has to put the orientation back, not just the
    // successful one.
    r.Landscape = true;
    report.FailOnPrintedPage = 3;
    r.PrintReportPages();
    EXPECT_EQ(ui.LastText(), "Chyba kresleni strany");
    EXPECT_FALSE(printer.Printing());
    EXPECT_FALSE(fs::exists(printer.PdfFile)) << "the aborted job leaves no file";
    EXPECT_EQ(printer.Orientation, gfx::TPrinterOrientation::Portrait);
    EXPECT_EQ(r.noticeClosed, 1);
}

TEST_F(Engine, ALandscapeReportPrintsLandscapeAndLeavesThePrinterAsItWas) {
    Open(testreport::Rows(10));
    r.Landscape = true;
    r.PrintReportPages();
    EXPECT_EQ(printer.Orientation, gfx::TPrinterOrientation::Portrait);
    if (!HavePdfInfo()) GTEST_SKIP() << "pdfinfo not installed";
    const std::string info = Shell("pdfinfo '" + printer.PdfFile + "'");
    const auto at = info.find("Page size:");
    ASSERT_NE(at, std::string::npos) << info;
    double w = 0, h = 0;
    // A blank in the format matches any run of blanks, so the column spacing of the output doesn't
    // matter. The result 2 means both sizes were read; w greater than h then proves the job itself
    // was landscape, although the printer is back to portrait.
    ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &w, &h), 2) << info;
    EXPECT_GT(w, h) << info;
}

TEST_F(Engine, GroupsRunningIntoAndOutOfPagesGiveTheirExtents) {
    // The second column is the group: records 1 to 3, 4 to 5, and 6.
    testreport::WriteTable(mem.name, {{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 2, 1}, {5, 2, 1}, {6, 3, 1}});
    report.Attach();
    // The pages hold records 1-2, 3-5 and 6. Page 1 ends inside the first group, so its end moves
    // on to 3. Page 2 begins inside that group, so its start moves back to 1, and it ends with the
    // second group at 5. Page 3 is a group of its own, 6 to 6.
    report.RowsPerPage = {2, 3, 1};
    r.GroupField = "SKUPINA";
    r.Query1.DatabaseName = mem.name;
    r.Query1.SQL.Add(testreport::Sql());
    r.Query1.Open();
    r.BuildPageIndex();
    ASSERT_EQ(r.Pages.size(), 3u);
    std::vector<int> ends;
    for (const auto& p : r.Pages) ends.push_back(p.GroupEndRec);
    EXPECT_EQ(Starts(), (std::vector<int>{1, 1, 6}));
    EXPECT_EQ(ends, (std::vector<int>{3, 5, 6}));

    // Without the field, or with no field of that name, the starts stay the pages' own.
    for (const std::string f : {"", "NENI"}) {
        r.GroupField = f;
        // Building again must replace the earlier pages, not add to them: there are still three
        // starts.
        r.BuildPageIndex();
        EXPECT_EQ(Starts(), (std::vector<int>{1, 3, 6})) << f;
    }
}

}  // namespace
