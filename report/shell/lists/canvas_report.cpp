/*
 * Ties the shared canvas engine to the program: queries open on the working database, and printing
 * may first ask for printer set-up.
 */
#include "report/shell/lists/canvas_report.h"

namespace dexa {

TCanvasReport::TCanvasReport() : Mira(std::make_unique<TOMira>()) { Query1.DatabaseName = "DexaPracovni"; }

TCanvasReport::~TCanvasReport() = default;

void TCanvasReport::PrintReportPages(bool withSetUp) {
    sestavy::TCanvasReport::PrintReportPages(withSetUp ? std::function<bool()>(NastavTiskarnu) : nullptr);
}

void TCanvasReport::BBTiskClick() { PrintReportPages(true); }

}  // namespace dexa
