#include "report/shell/lists/canvas_report.h"

#include <charconv>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/printer.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"
#include "platform/rtl/rounding.h"
#include "report/shell/dexa_glo.h"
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

void TCanvasReport::ComputeGroupExtents(const std::string& FieldName) {
    if (Query1.IsEmpty() || Pages.empty() || FieldName.empty() || !Query1.FindField(FieldName)) return;
    db::TField& field = Query1.FieldByName(FieldName);
    for (auto& page : Pages) {
        Query1.First();
        Query1.MoveBy(page.FirstRec - 1);
        const db::Value start = field.Value();
        page.GroupStartRec = Query1.RecNo();
        for (;;) {
            Query1.Prior();
            if (Query1.Bof()) break;
            if (!(field.Value() == start)) break;
            page.GroupStartRec = Query1.RecNo();
        }

        Query1.First();
        Query1.MoveBy(page.LastRec - 1);
        const db::Value end = field.Value();
        page.GroupEndRec = Query1.RecNo();
        for (;;) {
            Query1.Next();
            if (Query1.Eof()) break;
            if (!(field.Value() == end)) break;
            page.GroupEndRec = Query1.RecNo();
        }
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

void TCanvasReport::BBTiskClick() {
    const bool confirmed = FDexaGlo ? FDexaGlo->PrinterSetupDialog1.Execute() : gfx::Printer().SetupDialog();
    if (confirmed) PrintReportPages();
}

void TCanvasReport::PrintRange(int from, int to, gfx::TCanvas& offScreen, bool& jobOpen) {
    gfx::TPrinter& printer = gfx::Printer();
    Query1.First();
    PageNumber = FirstPageNumber;
    bool previousPrinted = false;
    do {
        if (previousPrinted) printer.NewPage();
        const bool printed = from <= PageNumber && PageNumber <= to;
        if (printed && !jobOpen) {
            printer.BeginDoc();
            jobOpen = true;
        }
        DrawPage(printed ? printer.Canvas() : offScreen);
        previousPrinted = printed;
        ++PageNumber;
    } while (!EndOfData && PageNumber <= to);
}

void TCanvasReport::PrintReportPages() {
    gfx::TBitmap offScreen(1, 1);
    Counting = false;
    EndOfData = false;
    gfx::TPrinter& printer = gfx::Printer();
    if (printer.Printing()) {
        ui::ShowMessage("Tiskárna je zaneprázdněna !");
        return;
    }
    const int from = PrintFromChoice().ItemIndex() + 1;
    const int to = PrintToChoice().ItemIndex() + 1;
    ShowPrintNotice();
    ui::ProcessMessages();
    const gfx::TPrinterOrientation saved = printer.Orientation;
    printer.Orientation = Landscape ? gfx::TPrinterOrientation::Landscape : gfx::TPrinterOrientation::Portrait;
    bool jobOpen = false;
    auto cleanUp = [&] {
        printer.Orientation = saved;
        ClosePrintNotice();
    };
    try {
        PrintRange(from, to, offScreen.Canvas(), jobOpen);
        if (jobOpen) printer.EndDoc();
    } catch (const rtl::EProgramExit&) {
        if (jobOpen) printer.Abort();
        cleanUp();
        throw;
    } catch (const std::exception& e) {
        if (jobOpen) printer.Abort();
        ui::ShowMessage(e.what());
    }
    cleanUp();
}

gfx::TCanvas& TCanvasReport::PictureCanvas() {
    if (!picture_) NewPagePicture();
    return *picture_;
}

void TCanvasReport::NewPagePicture() {
    const int ppi = gfx::ScreenPixelsPerInch;
    int w = rtl::RoundHalfEvenToInt(ppi * SirkaStrankyPalce), h = rtl::RoundHalfEvenToInt(ppi * VyskaStrankyPalce);
    if (Landscape) std::swap(w, h);
    picture_ = std::make_unique<gfx::TRecordingCanvas>(ppi, gfx::TRect{0, 0, w, h});
}

}  // namespace dexa
