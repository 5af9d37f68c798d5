#pragma once
// The canvas report engine behind the preview form TFSestCanvas: a report is drawn by two
// callbacks (page head, page body) that advance the query's record pointer themselves, so the
// engine finds page N only by replaying. A silent pagination pass records where every page
// starts; showing a page repositions the query there and draws it on a new page picture;
// printing replays from the first record, drawing the pages before the range on an off-screen
// bitmap, so the record pointer and whatever the report keeps between pages reach the first
// printed page as in a full run.
//
// The contract of a page body: start at the current record, draw rows until the page is full
// or the data ends, leave the pointer on the first record of the next page; when the data has
// ended and the closing lines fit, draw them and set EndOfData (else the engine asks for one more
// page holding only them); add to grand totals only while Counting; a grouping body fills
// FirstRec and LastRec of the last page entry while Counting.
//
// The engine keeps its page lists, the first page number and the page picture itself; the form
// puts its controls in their place (the virtual members below).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/gfx/canvas.h"
#include "report/shell/page_metrics.h"
#include "report/shell/print_job.h"

namespace dexa {

// One page of the index; record numbers are the query's, from 1.
struct TPageEntry {
    std::int32_t PageNo = 0;
    // Where showing the page starts: its first record, or the first record of the group
    // that runs into it (grouping reports).
    std::int32_t GroupStartRec = 0;
    std::int32_t FirstRec = 0;     // first record drawn (filled by grouping reports)
    std::int32_t GroupEndRec = 0;  // last record of the group that runs out of the page
    std::int32_t LastRec = 0;      // last record drawn (filled by grouping reports)
};

// A drop-down list of page numbers as the engine uses it. Selecting from code runs no handler.
class TPageChoice {
public:
    virtual ~TPageChoice() = default;
    virtual void Clear() = 0;
    virtual void Add(const std::string& item) = 0;
    virtual int Count() const = 0;
    virtual int ItemIndex() const = 0;  // -1 without a selection
    virtual void SetItemIndex(int i) = 0;
    virtual std::string Text() const = 0;  // the selected item, empty without
};

// The list without a window.
class TPageList : public TPageChoice {
public:
    void Clear() override;
    void Add(const std::string& item) override { Items.push_back(item); }
    int Count() const override { return static_cast<int>(Items.size()); }
    int ItemIndex() const override { return index_; }
    void SetItemIndex(int i) override;
    std::string Text() const override;
    std::vector<std::string> Items;

private:
    int index_ = -1;
};

class TCanvasReport {
public:
    using TDrawing = std::function<void(gfx::TCanvas&)>;

    TCanvasReport();
    virtual ~TCanvasReport();
    TCanvasReport(const TCanvasReport&) = delete;
    TCanvasReport& operator=(const TCanvasReport&) = delete;

    // The report's record set, on the working tables.
    db::TQuery Query1;

    std::unique_ptr<TOMira> Mira;   // page metrics, owned
    std::int32_t ShownPageIndex = 0;  // page shown in the preview, from 0
    std::int32_t PageNumber = 0;      // number of the page being drawn
    std::int32_t GroupRowNo = 0;      // the report's: rows drawn so far in the group
    std::int32_t FirstPageNumber = 0; // number of the first printed page
    std::array<double, 21> X{};       // the report's column positions, [1..20]
    std::array<std::int32_t, 21> XP{};  // the report's pixel measures, [1..20]
    bool Landscape = false;           // the sheets lie on their long side
    bool EndOfData = false;           // set by the body with the report's last lines
    std::vector<TPageEntry> Pages;
    std::int32_t CarryLines = 0;      // the report's: closing lines carried to the next page
    double RowHeight = 0;             // the report's: one row in text lines
    std::int32_t LineLimit = 0;       // the report's: last text line a row may reach
    TDrawing OnPageHead;
    TDrawing OnPageBody;
    bool Counting = false;            // true only in the pagination pass (and until a page is drawn)
    std::string GroupField;           // equal values form a group; empty: no groups
    bool ReportVariant = false;       // the report's: which of two variants
    std::string ReportKey;            // at most one open preview per key
    std::string UnitName;             // the computed unit, for the page head
    std::string UnitCode;
    std::string Validity;             // first year "-" last year

    // The pagination pass: needs an open Query1 and both callbacks.
    void BuildPageIndex();
    // Draws page ShownPageIndex on a new page picture and shows it. Does nothing while any
    // preview is drawing a page (one busy flag for all).
    void ShowReportPage();
    // Prints the pages from the first to the last print choice on gfx::Printer(), as one job
    // (report/shell/print_job.h), the printer set-up first when asked.
    void PrintReportPages(bool withSetUp = false);
    // Completes GroupStartRec and GroupEndRec of every page from FirstRec and LastRec.
    void ComputeGroupExtents(const std::string& FieldName);

    // Navigation by the button's name ("SBFirst", "SBPrior", "SBNext", "SBLast").
    void SBOnClick(const std::string& SenderName);
    void CBStrankaChange();
    // The printer set-up, then the print; nothing when the set-up is cancelled.
    void BBTiskClick();

    // What the form shows; without a form the engine's own.
    virtual TPageChoice& PageChoice() { return pages_; }
    virtual TPageChoice& PrintFromChoice() { return printFrom_; }
    virtual TPageChoice& PrintToChoice() { return printTo_; }
    virtual int FirstPageNumValue() const { return firstPageNum_; }
    void SetFirstPageNumValue(int v) { firstPageNum_ = v; }
    // The canvas of the current page picture.
    virtual gfx::TCanvas& PictureCanvas();
    // Replaces the page picture by a new, empty page (8.5 x 12 inches at the screen's
    // resolution, turned when Landscape).
    virtual void NewPagePicture();
    virtual void SetPictureVisible(bool on) { pictureVisible_ = on; }
    // Shows or hides the print range ("Tisknout stránky od:" / "do:"); hidden unless a report
    // offers it. The range is printed whether shown or not.
    virtual void ShowPrintRange(bool on) { printRangeShown_ = on; }
    bool PrintRangeShown() const { return printRangeShown_; }
    bool PictureVisible() const { return pictureVisible_; }
    // The printing notice, shown while the pages go to the printer.
    virtual void ShowPrintNotice() {}
    virtual void ClosePrintNotice() {}

    // Sets ReportKey and enters the preview under it in the register of open windows, which
    // it leaves when freed.
    void SetReportKey(const std::string& key);
    virtual void SetCaption(const std::string& caption) { caption_ = caption; }
    virtual std::string Caption() const { return caption_; }
    // Shows the preview (non-modal).
    virtual void ShowPreview() {}
    // Frees a preview made for an opening that failed; one without a form was made by new.
    virtual void Release() { delete this; }

private:
    void DrawPage(gfx::TCanvas& canvas);
    void PrintRange(int from, int to, gfx::TCanvas& offScreen, TUlohaTisku& job);
    TPageList pages_, printFrom_, printTo_;
    int firstPageNum_ = 1;
    std::unique_ptr<gfx::TCanvas> picture_;
    bool pictureVisible_ = false;
    bool printRangeShown_ = false;
    std::string caption_;
};

}  // namespace dexa
