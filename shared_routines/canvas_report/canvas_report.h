#pragma once
// The canvas report engine behind the programs' page previews (TFSestCanvas): a report is drawn
// by two callbacks (page head, page body) that advance the query's record pointer themselves,
// so the engine finds page N only by replaying. A silent pagination pass records where every
// page starts; showing a page repositions the query there and draws it on a new page picture;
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
// The engine keeps its page lists, the first page number and the page picture itself; a window
// puts its controls in their place (the virtual members below). A program's own report derives
// and adds its page metrics and drawing state.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/gfx/canvas.h"

namespace sestavy {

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

// The sheet of every preview in inches (upright).
inline constexpr double SirkaListuPalce = 8.5;
inline constexpr double VyskaListuPalce = 12.0;

class TCanvasReport {
public:
    using TDrawing = std::function<void(gfx::TCanvas&)>;

    TCanvasReport();
    virtual ~TCanvasReport();
    TCanvasReport(const TCanvasReport&) = delete;
    TCanvasReport& operator=(const TCanvasReport&) = delete;

    // The report's record set.
    db::TQuery Query1;

    std::int32_t ShownPageIndex = 0;  // page shown in the preview, from 0
    std::int32_t PageNumber = 0;      // number of the page being drawn
    std::int32_t GroupRowNo = 0;      // the report's: rows drawn so far in the group
    std::int32_t FirstPageNumber = 1; // number of the first printed page
    bool Landscape = false;           // the sheets lie on their long side
    bool EndOfData = false;           // set by the body with the report's last lines
    std::vector<TPageEntry> Pages;
    TDrawing OnPageHead;
    TDrawing OnPageBody;
    bool Counting = false;            // true only in the pagination pass (and until a page is drawn)
    std::string GroupField;           // equal values form a group; empty: no groups
    std::string ReportKey;            // at most one open preview per key

    // The pagination pass: needs an open Query1 and both callbacks.
    void BuildPageIndex();
    // Draws page ShownPageIndex on a new page picture and shows it. Does nothing while any
    // preview is drawing a page (one busy flag for all).
    void ShowReportPage();
    // Prints the pages from the first to the last print choice on gfx::Printer(), as one job
    // (print_job.h), after the set-up when one is given.
    void PrintReportPages(const std::function<bool()>& setUp = {});
    // Completes GroupStartRec and GroupEndRec of every page from FirstRec and LastRec.
    void ComputeGroupExtents(const std::string& FieldName);

    // Navigation by the button's name ("SBFirst", "SBPrior", "SBNext", "SBLast").
    void SBOnClick(const std::string& SenderName);
    void CBStrankaChange();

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
    bool PictureVisible() const { return pictureVisible_; }
    // Shows or hides the print range ("Tisknout stránky od:" / "do:"); hidden unless a report
    // offers it. The range is printed whether shown or not.
    virtual void ShowPrintRange(bool on) { printRangeShown_ = on; }
    bool PrintRangeShown() const { return printRangeShown_; }
    // The printing notice, shown while the pages go to the printer.
    virtual void ShowPrintNotice() {}
    virtual void ClosePrintNotice() {}

    // Sets ReportKey and enters the preview under it in the register of open windows (class
    // "TFSestCanvas"), which it leaves when freed.
    void SetReportKey(const std::string& key);
    virtual void SetCaption(const std::string& caption) { caption_ = caption; }
    virtual std::string Caption() const { return caption_; }
    // Shows the preview (non-modal).
    virtual void ShowPreview() {}
    // Frees a preview made for an opening that failed; one without a form was made by new.
    virtual void Release() { delete this; }

private:
    void DrawPage(gfx::TCanvas& canvas);
    TPageList pages_, printFrom_, printTo_;
    int firstPageNum_ = 1;
    std::unique_ptr<gfx::TCanvas> picture_;
    bool pictureVisible_ = false;
    bool printRangeShown_ = false;
    std::string caption_;
};

// The page's width (x) and height (y) in pixels at that resolution, swapped when it lies.
gfx::TPoint RozmerListu(int PixelyNaPalec, bool NaSirku);

// Opening a list's preview: its table must exist, at most one preview per key, then a new
// preview is fed with the report's callbacks and query, paginated, shows its first page and is
// shown.
struct TOpening {
    std::string ReportKey;
    std::string Caption;
    // The table the list reads; missing (or empty) gives "Dosud nebyl proveden výpočet !!!".
    std::string TablePath;
    // The query's database (a folder or name); empty keeps the preview's own.
    std::string DatabaseName;
    // One statement, a line an item.
    std::vector<std::string> SQL;
    // Sets OnPageHead and OnPageBody on the new preview and clears the report's totals.
    std::function<void(TCanvasReport&)> Attach;
    // The report's own values, after the caption and before the query opens; may be empty.
    std::function<void(TCanvasReport&)> Prepare;
    std::string GroupField;  // empty: no groups
    bool Landscape = false;
    // Shown in place of the data layer's own message when opening or paginating fails.
    std::string DataErrorMessage;
};

// The new preview from Make, shown; nullptr when the table is missing (with the message), a
// preview of the key is open already (nothing happens), Make gives none, or the data layer
// failed (its message is shown and the half-built preview is released, so that the report
// opens again later).
TCanvasReport* OpenReport(const TOpening& opening, const std::function<TCanvasReport*()>& Make);

}  // namespace sestavy
