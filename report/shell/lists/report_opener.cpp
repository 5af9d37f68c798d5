#include "report/shell/lists/report_opener.h"

#include "platform/os/paths.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/computed_record.h"
#include "report/shell/report_helpers.h"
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
    if (!os::FileExists(AdresarTabulek + o.TableFile)) {
        HlaseniNeprovedenVypocet();
        return nullptr;
    }
    if (JeNahledOtevren(o.ReportKey)) return nullptr;
    TCanvasReport* preview = Factory() ? Factory()() : nullptr;
    if (!preview) return nullptr;
    try {
        if (o.PrintRange) preview->ShowPrintRange(true);
        preview->ReportVariant = o.ReportVariant;
        if (o.Attach) o.Attach(*preview);
        preview->GroupField = o.GroupField;
        ui::ProcessMessages();
        preview->SetReportKey(o.ReportKey);
        preview->SetCaption(o.Caption);
        if (o.RowHeight != 0) preview->RowHeight = o.RowHeight;
        if (o.LineLimit != 0) preview->LineLimit = o.LineLimit;
        ReadUnitHead(*preview, o);

        if (preview->Query1.Active()) preview->Query1.Close();
        preview->Query1.SQL.Clear();
        preview->Query1.SQL.Add(o.SQL);
        preview->Query1.Open();

        preview->Landscape = o.Landscape;
        preview->GroupRowNo = 0;
        preview->BuildPageIndex();
        preview->GroupRowNo = 0;
        preview->ShowReportPage();
        preview->ShowPreview();
    } catch (const rtl::Exception& e) {
        ui::ShowMessage(o.DataErrorMessage.empty() ? e.Message : o.DataErrorMessage);
        preview->Release();
        return nullptr;
    } catch (...) {
        preview->Release();
        throw;
    }
    return preview;
}

}  // namespace dexa
