#pragma once
// What the list reports on the canvas engine share: texts and rules placed in inches
// (x, from the sheet's left edge) and text lines (y), the head's unit line from the current
// record, the page being drawn, and the walk of a grouped list (rows grouped by the report's
// GroupField, a total after every group, a grand total at the end).
#include <functional>
#include <string>

#include "platform/db/query.h"
#include "platform/gfx/canvas.h"
#include "report/shell/lists/canvas_report.h"
#include "report/shell/lists/list_drawing.h"
#include "report/shell/lists/report_opener.h"

namespace dexa::seznamy {

inline constexpr double kPero03 = 0.3 / 25.4;  // 0.3 mm in inches
inline constexpr double kPero06 = 0.6 / 25.4;

using listy::Pismo;
// Text starting at x inches, top at line y, in the canvas's current font.
void Text(TCanvasReport& r, gfx::TCanvas& c, double x, double y, const std::string& text);
// A horizontal rule of the pen width given (inches) from x1 to x2 inches at line y; the pen
// width is put back.
void Cara(TCanvasReport& r, gfx::TCanvas& c, double x1, double x2, double y, double sirka = kPero03);
// The same ending at a pixel position.
void CaraDoBodu(TCanvasReport& r, gfx::TCanvas& c, double x1, int x2, double y, double sirka = kPero03);

// Pixel positions on the current metrics: x inches, line y, and x inches plus pixels.
int Bod(const TCanvasReport& r, double x);
int Radek(const TCanvasReport& r, double y);

// A field of the current record as text; empty when the query has no record or no such field.
std::string Pole(db::TQuery& q, const std::string& jmeno);
// A number of the current record; 0 when the query has no record, no such field or a null.
double Cislo(db::TQuery& q, const std::string& jmeno);
int CeleCislo(db::TQuery& q, const std::string& jmeno);

// The opening of a list: its key, caption, table and query.
TReportOpening Otevreni(std::string klic, std::string popisek, std::string tabulka, std::string sql);

// The head's start shared by the lists: Arial 10, the metrics attached, the layout raster.
using listy::ZacniHlavu;
// The unit's name at x 1.0, line 6, and "Platnost:" with the validity at xPlatnost and
// xPlatnost + 0.7, from the current record's LHC_NAZ and Platnost.
void RadekCelku(TCanvasReport& r, gfx::TCanvas& c, double xPlatnost);

// The page whose rows are drawn: the one shown, on the printer the one being printed; nullptr
// when the index has none of that number.
const TPageEntry* KreslenaStranka(const TCanvasReport& r, const gfx::TCanvas& c);

// A grouped list. Rows RowHeight lines apart from line Zacatek to the limit; a group's total
// takes two rows (the total and an empty one). A group whose last row would fill the page
// takes that row to the next page with its total; a grand total that does not fit under the
// last group gets a page of its own. Drawing a page starts at the first record of the group
// running into it: rows before the page's first record are summed into the group but drawn
// nowhere, so a total on a page that continues a group covers the whole group.
struct TSkupinovySeznam {
    double Zacatek = 16.5;
    double Limit = 74;
    // Rows before the first row of a page that starts with a carried row.
    double RadkuPredPrenesenym = 0;
    // While counting: the current record into the grand totals.
    std::function<void()> PrictiCelkem;
    // While drawing: the current record into the group's sums, drawn at line y unless Preskoc
    // (y then moves on by a row); PrvniNaStrance tells the page's first drawn row.
    std::function<void(double& y, bool Preskoc, bool PrvniNaStrance)> Radek;
    // The group's total (nothing drawn while Preskoc); the group's sums go back to 0 after it.
    std::function<void(double& y, bool Preskoc, const std::string& Skupina)> SoucetSkupiny;
    // The grand total at line y (one row below the last drawn).
    std::function<void(double y)> Celkem;
    // The group's sums to 0 at the start of a drawn page.
    std::function<void()> NulujSkupinu;
};

// The body of a grouped list, in the pass the engine runs.
void KresliSkupinovySeznam(TCanvasReport& r, gfx::TCanvas& c, const TSkupinovySeznam& s);

}  // namespace dexa::seznamy
