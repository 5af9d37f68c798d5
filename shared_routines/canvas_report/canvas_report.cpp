/*
 * Drives a report whose two drawing callbacks move the query's record pointer, and turns them into
 * a page index, a preview and a print job. OpenReport opens the query and calls BuildPageIndex,
 * which runs the callbacks to the end of the data and notes where each page starts. ShowReportPage
 * jumps to a page through that index, while PrintReportPages replays from the first record. The
 * three share Query1, EndOfData and Counting, so each sets them afresh before it draws.
 */
#include "shared_routines/canvas_report/canvas_report.h"

#include <charconv>

#include "platform/gfx/bitmap.h"
#include "platform/os/paths.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/rounding.h"
#include "platform/ui/service/open_windows.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/canvas_report/print_job.h"

namespace sestavy {

void TPageList::Clear() {
    Items.clear();
    index_ = -1;
}

// An index outside the list means no selection: with 3 items, 2 is kept and 3 becomes -1.
void TPageList::SetItemIndex(int i) { index_ = i >= 0 && i < Count() ? i : -1; }

std::string TPageList::Text() const { return index_ >= 0 ? Items[index_] : std::string(); }

namespace {

// Shared by every preview: a page being drawn is not drawn again from inside its drawing.
bool drawingPage = false;

class TBusy {
public:
    TBusy() { drawingPage = true; }
    // Runs on an exception too, so a page that fails to draw does not leave every later preview
    // blocked.
    ~TBusy() { drawingPage = false; }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;
};

void FillPageNumbers(TPageChoice& choice, int count) {
    choice.Clear();
    for (int i = 1; i <= count; ++i) choice.Add(std::to_string(i));
}

// The whole text must be a number: "12" gives 12, while "12a" and the empty text give -1.
int IntOrMinusOne(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? v : -1;
}

// From record `rec`, steps one record at a time (back or forward) while the field keeps the value
// it has there; the last record reached with that value.
int GroupEdge(db::TQuery& q, db::TField& field, int rec, bool forward) {
    // RecNo counts from 1 and First already stands on record 1, hence rec - 1. With the values A A
    // B B B and rec 4, going back gives 3 and going forward gives 5. The query is left away from
    // where it was, so callers must position it again.
    q.First();
    q.MoveBy(rec - 1);
    const db::Value value = field.Value();
    int edge = q.RecNo();
    for (;;) {
        forward ? q.Next() : q.Prior();
        if ((forward ? q.Eof() : q.Bof()) || !(field.Value() == value)) break;
        edge = q.RecNo();
    }
    return edge;
}

// The window's notice, through the engine's virtual members.
class TReportNotice : public THlaseniTisku {
public:
    explicit TReportNotice(TCanvasReport& report) : report_(report) {}
    void Ukaz() override { report_.ShowPrintNotice(); }
    void Zavri() override { report_.ClosePrintNotice(); }

private:
    TCanvasReport& report_;
};

}  // namespace

gfx::TPoint RozmerListu(int PixelyNaPalec, bool NaSirku) {
    // At 96 pixels an inch the upright sheet is 816 x 1152; a half goes to the even neighbour, so
    // 97 gives 824 (from 824.5).
    const int sirka = rtl::RoundHalfEvenToInt(PixelyNaPalec * SirkaListuPalce);
    const int vyska = rtl::RoundHalfEvenToInt(PixelyNaPalec * VyskaListuPalce);
    return NaSirku ? gfx::TPoint{vyska, sirka} : gfx::TPoint{sirka, vyska};
}

TCanvasReport::TCanvasReport() = default;

TCanvasReport::~TCanvasReport() { ui::VymazOkno(this); }

void TCanvasReport::SetReportKey(const std::string& key) {
    ReportKey = key;
    ui::ZapisOkno(this, "TFSestCanvas", key);
}

void TCanvasReport::DrawPage(gfx::TCanvas& canvas) {
    OnPageHead(canvas);
    OnPageBody(canvas);
}

void TCanvasReport::BuildPageIndex() {
    PageChoice().Clear();
    EndOfData = false;
    // Hidden because the pass draws all its pages over one another on a single picture.
    SetPictureVisible(false);
    Query1.First();
    Pages.clear();
    if (!Query1.Eof()) {
        do {
            TPageEntry page;
            page.PageNo = static_cast<std::int32_t>(Pages.size()) + 1;
            Counting = true;
            // A page begun at the end of the data holds only the closing lines. With 40 records
            // the pointer still reports 40 there, so 41 is stored; ShowReportPage then moves by 40
            // from the first record and runs onto the end again instead of redrawing record 40.
            page.GroupStartRec = Query1.RecNo() + (Query1.Eof() ? 1 : 0);
            // Added before drawing, because a grouping body writes FirstRec and LastRec into the
            // last entry.
            Pages.push_back(page);
            DrawPage(PictureCanvas());
        } while (!EndOfData);
    }
    FillPageNumbers(PageChoice(), static_cast<int>(Pages.size()));
    PageNumber = 1;
    ComputeGroupExtents(GroupField);
    if (!Pages.empty()) PageChoice().SetItemIndex(0);
    FillPageNumbers(PrintFromChoice(), static_cast<int>(Pages.size()));
    FillPageNumbers(PrintToChoice(), static_cast<int>(Pages.size()));
    // With no pages both lists stay without a selection, which printing reads as the range 0 to 0.
    PrintFromChoice().SetItemIndex(0);
    PrintToChoice().SetItemIndex(PrintToChoice().Count() - 1);
}

void TCanvasReport::ComputeGroupExtents(const std::string& FieldName) {
    // Without groups the pages keep the starting records noted by the pagination pass.
    if (Query1.IsEmpty() || Pages.empty() || FieldName.empty() || !Query1.FindField(FieldName)) return;
    db::TField& field = Query1.FieldByName(FieldName);
    for (auto& page : Pages) {
        page.GroupStartRec = GroupEdge(Query1, field, page.FirstRec, false);
        page.GroupEndRec = GroupEdge(Query1, field, page.LastRec, true);
    }
}

void TCanvasReport::ShowReportPage() {
    if (drawingPage) return;
    TBusy busy;
    EndOfData = false;
    Query1.First();
    if (ShownPageIndex >= 0 && ShownPageIndex < static_cast<int>(Pages.size()))
        Query1.MoveBy(Pages[ShownPageIndex].GroupStartRec - 1);
    FirstPageNumber = FirstPageNumValue();
    NewPagePicture();
    Counting = false;
    DrawPage(PictureCanvas());
    SetPictureVisible(true);
}

void TCanvasReport::SBOnClick(const std::string& SenderName) {
    TPageChoice& c = PageChoice();
    if (SenderName == "SBFirst") {
        c.SetItemIndex(0);
    } else if (SenderName == "SBPrior") {
        if (c.ItemIndex() > 0) c.SetItemIndex(c.ItemIndex() - 1);
    } else if (SenderName == "SBNext") {
        if (c.ItemIndex() < c.Count() - 1) c.SetItemIndex(c.ItemIndex() + 1);
    } else if (SenderName == "SBLast") {
        c.SetItemIndex(c.Count() - 1);
    }
    // Selecting from code runs no handler, so the page change is started here; an unknown name
    // just redraws the selected page.
    CBStrankaChange();
}

void TCanvasReport::CBStrankaChange() {
    if (Pages.empty()) return;
    PageNumber = IntOrMinusOne(PageChoice().Text());
    // Item "3" shows index 2; without a selection the number is -1, the index -2, and nothing is
    // drawn.
    ShownPageIndex = PageNumber - 1;
    if (ShownPageIndex >= 0) ShowReportPage();
}

void TCanvasReport::PrintReportPages(const std::function<bool()>& setUp) {
    Counting = false;
    EndOfData = false;
    const int from = PrintFromChoice().ItemIndex() + 1;
    const int to = PrintToChoice().ItemIndex() + 1;
    TReportNotice notice(*this);
    Tiskni(Landscape ? gfx::TPrinterOrientation::Landscape : gfx::TPrinterOrientation::Portrait, &notice,
           [&](TUlohaTisku& job) {
               // Keeps the query in step over the pages before the range.
               gfx::TBitmap offScreen(1, 1);
               Query1.First();
               PageNumber = FirstPageNumber;
               bool previousPrinted = false;
               do {
                   // Asked for only between two printed pages. For the range 2 to 3, page 1 goes
                   // off-screen, page 2 opens the document through Platno, and the single break
                   // comes before page 3.
                   if (previousPrinted) job.NovaStranka();
                   const bool printed = from <= PageNumber && PageNumber <= to;
                   DrawPage(printed ? job.Platno() : offScreen.Canvas());
                   previousPrinted = printed;
                   ++PageNumber;
               } while (!EndOfData && PageNumber <= to);
           },
           setUp, Caption());
}

gfx::TCanvas& TCanvasReport::PictureCanvas() {
    // Made on first use; the reference returned is valid only until NewPagePicture replaces the
    // picture.
    if (!picture_) NewPagePicture();
    return *picture_;
}

void TCanvasReport::NewPagePicture() {
    const gfx::TPoint size = RozmerListu(gfx::ScreenPixelsPerInch, Landscape);
    picture_ = std::make_unique<gfx::TRecordingCanvas>(gfx::ScreenPixelsPerInch, gfx::TRect{0, 0, size.x, size.y});
}

TCanvasReport* OpenReport(const TOpening& o, const std::function<TCanvasReport*()>& Make) {
    if (o.TablePath.empty() || !os::FileExists(o.TablePath)) {
        ui::ShowMessage("Dosud nebyl proveden výpočet !!!");
        return nullptr;
    }
    if (ui::JeNahledOtevren(o.ReportKey)) return nullptr;
    TCanvasReport* preview = Make ? Make() : nullptr;
    if (!preview) return nullptr;
    try {
        if (!o.DatabaseName.empty()) preview->Query1.DatabaseName = o.DatabaseName;
        if (o.Attach) o.Attach(*preview);
        preview->GroupField = o.GroupField;
        ui::ProcessMessages();
        preview->SetReportKey(o.ReportKey);
        preview->SetCaption(o.Caption);
        if (o.Prepare) o.Prepare(*preview);

        if (preview->Query1.Active()) preview->Query1.Close();
        preview->Query1.SQL.Clear();
        for (const std::string& line : o.SQL) preview->Query1.SQL.Add(line);
        preview->Query1.Open();

        // Must be set before pagination, since the page picture takes its size from it.
        preview->Landscape = o.Landscape;
        preview->GroupRowNo = 0;
        preview->BuildPageIndex();
        // The pagination pass leaves the row count of its last page; the first page has to start
        // from 0 again, as it did in the pass.
        preview->GroupRowNo = 0;
        preview->ShowReportPage();
        preview->ShowPreview();
    } catch (const rtl::Exception& e) {
        ui::ShowMessage(o.DataErrorMessage.empty() ? e.Message : o.DataErrorMessage);
        // The preview may delete itself here, so it must not be touched afterwards; its destructor
        // takes the key out of the register.
        preview->Release();
        return nullptr;
    } catch (...) {
        preview->Release();
        throw;
    }
    return preview;
}

}  // namespace sestavy
