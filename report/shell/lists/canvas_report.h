#pragma once
// The report program's canvas report: the shared engine (shared_routines/canvas_report/
// canvas_report.h, its contract there) with what the program's list reports keep between their
// page callbacks: the page metrics, column positions, row and line limits, the variant and the
// computed unit's head. Its queries run on the working tables, and its print starts from the
// program's printer set-up.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "report/shell/page_metrics.h"
#include "report/shell/print_job.h"
#include "shared_routines/canvas_report/canvas_report.h"

namespace dexa {

using sestavy::TPageChoice;
using sestavy::TPageEntry;
using sestavy::TPageList;

class TCanvasReport : public sestavy::TCanvasReport {
public:
    TCanvasReport();
    ~TCanvasReport() override;

    std::unique_ptr<TOMira> Mira;     // page metrics, owned
    std::array<double, 21> X{};       // the report's column positions, [1..20]
    std::array<std::int32_t, 21> XP{};  // the report's pixel measures, [1..20]
    std::int32_t CarryLines = 0;      // the report's: closing lines carried to the next page
    double RowHeight = 0;             // the report's: one row in text lines
    std::int32_t LineLimit = 0;       // the report's: last text line a row may reach
    bool ReportVariant = false;       // the report's: which of two variants
    std::string UnitName;             // the computed unit, for the page head
    std::string UnitCode;
    std::string Validity;             // first year "-" last year

    // The print of the chosen pages (report/shell/print_job.h), the printer set-up first when
    // asked.
    void PrintReportPages(bool withSetUp = false);
    // The printer set-up, then the print; nothing when the set-up is cancelled.
    void BBTiskClick();
};

}  // namespace dexa
