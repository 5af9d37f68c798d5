#include "report/shell/lists/canvas_report.h"

#include <charconv>

#include "platform/gfx/bitmap.h"
#include "report/shell/report_state.h"

namespace dexa {

void TPageList::Clear() {
    Items.clear();
    index_ = -1;
}

void TPageList::SetItemIndex(int i) { index_ = i >= 0 && i < Count() ? i : -1; }

std::string TPageList::Text() const { return index_ >= 0 ? Items[index_] : std::string(); }

namespace {

// Shared by every preview: a page being drawn is not drawn again from inside its drawing.
bool drawingPage = false;

class TBusy {
public:
    TBusy() { drawingPage = true; }
    ~TBusy() { drawingPage = false; }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;
};

void FillPageNumbers(TPageChoice& choice, int count) {
    choice.Clear();
    for (int i = 1; i <= count; ++i) choice.Add(std::to_string(i));
}

int IntOrMinusOne(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? v : -1;
}

}  // namespace

TCanvasReport::TCanvasReport() : Mira(std::make_unique<TOMira>()), FirstPageNumber(1) {
    Query1.DatabaseName = "DexaPracovni";
}

TCanvasReport::~TCanvasReport() { VymazOkno(this); }

void TCanvasReport::SetReportKey(const std::string& key) {
    ReportKey = key;
    ZapisOkno(this, "TFSestCanvas", key);
}

void TCanvasReport::DrawPage(gfx::TCanvas& canvas) {
    OnPageHead(canvas);
    OnPageBody(canvas);
}

void TCanvasReport::BuildPageIndex() {
    PageChoice().Clear();
    EndOfData = false;
    SetPictureVisible(false);
    Query1.First();
    Pages.clear();
    if (!Query1.Eof()) {
        do {
            TPageEntry page;
            page.PageNo = static_cast<std::int32_t>(Pages.size()) + 1;
            Counting = true;
            page.GroupStartRec = Query1.RecNo() + (Query1.Eof() ? 1 : 0);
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
    PrintFromChoice().SetItemIndex(0);
    PrintToChoice().SetItemIndex(PrintToChoice().Count() - 1);
}

namespace {

// From record `rec`, steps one record at a time (back or forward) while the field keeps the value
// it has there; the last record reached with that value.
int GroupEdge(db::TQuery& q, db::TField& field, int rec, bool forward) {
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

}  // namespace

void TCanvasReport::ComputeGroupExtents(const std::string& FieldName) {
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
    CBStrankaChange();
}

void TCanvasReport::CBStrankaChange() {
    if (Pages.empty()) return;
    PageNumber = IntOrMinusOne(PageChoice().Text());
    ShownPageIndex = PageNumber - 1;
    if (ShownPageIndex >= 0) ShowReportPage();
}

void TCanvasReport::BBTiskClick() { PrintReportPages(true); }

void TCanvasReport::PrintRange(int from, int to, gfx::TCanvas& offScreen, TUlohaTisku& job) {
    Query1.First();
    PageNumber = FirstPageNumber;
    bool previousPrinted = false;
    do {
        if (previousPrinted) job.NovaStranka();
        const bool printed = from <= PageNumber && PageNumber <= to;
        DrawPage(printed ? job.Platno() : offScreen);
        previousPrinted = printed;
        ++PageNumber;
    } while (!EndOfData && PageNumber <= to);
}

namespace {

// The form's notice, through the engine's virtual members.
class TReportNotice : public THlaseniTisku {
public:
    explicit TReportNotice(TCanvasReport& report) : report_(report) {}
    void Ukaz() override { report_.ShowPrintNotice(); }
    void Zavri() override { report_.ClosePrintNotice(); }

private:
    TCanvasReport& report_;
};

}  // namespace

void TCanvasReport::PrintReportPages(bool withSetUp) {
    Counting = false;
    EndOfData = false;
    const int from = PrintFromChoice().ItemIndex() + 1;
    const int to = PrintToChoice().ItemIndex() + 1;
    TReportNotice notice(*this);
    TiskniUlohu(Landscape ? gfx::TPrinterOrientation::Landscape : gfx::TPrinterOrientation::Portrait, &notice,
                [&](TUlohaTisku& job) {
                    gfx::TBitmap offScreen(1, 1);
                    PrintRange(from, to, offScreen.Canvas(), job);
                },
                withSetUp, Caption());
}

gfx::TCanvas& TCanvasReport::PictureCanvas() {
    if (!picture_) NewPagePicture();
    return *picture_;
}

void TCanvasReport::NewPagePicture() {
    const gfx::TPoint size = RozmerStranky(gfx::ScreenPixelsPerInch, Landscape);
    picture_ = std::make_unique<gfx::TRecordingCanvas>(gfx::ScreenPixelsPerInch, gfx::TRect{0, 0, size.x, size.y});
}

}  // namespace dexa
