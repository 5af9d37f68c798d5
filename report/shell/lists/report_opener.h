#pragma once
// Opening a list report's preview: its result table must exist in the table folder, at most one
// preview per report key, then a new preview is fed with the report's callbacks, query and head
// values, paginated, shows its first page and is shown.
#include <functional>
#include <string>

#include "report/shell/lists/canvas_report.h"

namespace dexa {

struct TReportOpening {
    std::string ReportKey;   // "SCDexa6"
    std::string Caption;     // "LHP - Tabulka 6"
    std::string TableFile;   // the result table in AdresarTabulek ("TABULKA6.DB")
    std::string SQL;         // one statement on the working tables
    // Sets OnPageHead and OnPageBody on the new preview and clears the report's totals.
    std::function<void(TCanvasReport&)> Attach;
    std::string GroupField;  // empty: no groups
    double RowHeight = 0;    // kept in the preview for the report; 0: not set
    int LineLimit = 0;       // 0: not set
    bool Landscape = false;
    bool ReportVariant = false;  // kept in the preview for the report
    bool PrintRange = false;     // the print range controls are shown
    // The table's prefix in the record of the computed unit ("A6": report/shell/computed_record.h),
    // which gives the head's name, code and validity; empty: none is read.
    std::string RecordPrefix;
    // Shown in place of the data layer's own message when opening or paginating fails.
    std::string DataErrorMessage;
};

// The new preview, shown; nullptr when the table is missing (with the shell's message), a
// preview of the key is open already (nothing happens), no preview can be made, or the data
// layer failed (its message is shown and the half-built preview is freed, so that the report
// opens again later).
TCanvasReport* OpenReport(const TReportOpening& opening);

// Makes a new preview; the window library installs the one of its form. Without one, no
// preview is made.
using TPreviewFactory = std::function<TCanvasReport*()>;
TPreviewFactory SetPreviewFactory(TPreviewFactory factory);

}  // namespace dexa
