#include "report/shell/lists/report_opener.h"

#include "report/shell/computed_record.h"
#include "report/shell/report_state.h"

namespace dexa {

namespace {

TPreviewFactory& Factory() {
    static TPreviewFactory factory;
    return factory;
}

void ReadUnitHead(TCanvasReport& preview, const TReportOpening& o) {
    if (o.RecordPrefix.empty()) return;
    const TSpoctenyCelek unit = CtiSpoctenyCelek(o.RecordPrefix);
    preview.UnitName = unit.Nazev;
    preview.Validity = unit.PlatnostOd + "-" + unit.PlatnostDo;
    preview.UnitCode = unit.Kod;
}

}  // namespace

TPreviewFactory SetPreviewFactory(TPreviewFactory factory) {
    TPreviewFactory previous = std::move(Factory());
    Factory() = std::move(factory);
    return previous;
}

TCanvasReport* OpenReport(const TReportOpening& o) {
    // The shared opener sees the engine; the report's own callbacks and values need this one.
    TCanvasReport* preview = nullptr;
    sestavy::TOpening opening;
    opening.ReportKey = o.ReportKey;
    opening.Caption = o.Caption;
    opening.TablePath = AdresarTabulek + o.TableFile;
    opening.SQL = {o.SQL};
    opening.Attach = [&](sestavy::TCanvasReport&) {
        if (o.PrintRange) preview->ShowPrintRange(true);
        preview->ReportVariant = o.ReportVariant;
        if (o.Attach) o.Attach(*preview);
    };
    opening.Prepare = [&](sestavy::TCanvasReport&) {
        if (o.RowHeight != 0) preview->RowHeight = o.RowHeight;
        if (o.LineLimit != 0) preview->LineLimit = o.LineLimit;
        ReadUnitHead(*preview, o);
    };
    opening.GroupField = o.GroupField;
    opening.Landscape = o.Landscape;
    opening.DataErrorMessage = o.DataErrorMessage;
    const bool opened = sestavy::OpenReport(opening, [&]() -> sestavy::TCanvasReport* {
        preview = Factory() ? Factory()() : nullptr;
        return preview;
    });
    return opened ? preview : nullptr;
}

}  // namespace dexa
