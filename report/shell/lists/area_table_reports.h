#pragma once
// The area table as list reports on the canvas engine:
// - the two facing pages of TABPLOCH.DB (left: columns 1-12 with seven category columns, right:
//   columns 13-21), paginated alike, so page n of both sides holds the same rows on the same
//   lines; a group (a compartment, GroupField "TOdd") opens with a category row and ends with
//   its sum row (Katastr beginning with "Sou"), and a group whose last data row fills a page
//   takes that row and its sum row to the next page;
// - version A, TABPLOCHA.DB on landscape sheets, one category per row, a closed empty row
//   after every block (before a sum row, before a new compartment, after the last row);
// - the summary TABPLOSU.DB, a rule and an empty line after every cadastral territory (codes
//   compared without surrounding blanks).
// Each comes in the area variant and the measured-area variant (ReportVariant true), which
// chooses the value fields and a few heading words only. The head shows the unit of the
// computed record "PlT" (Dexa.ini), nothing compared. Positions: x in inches from the sheet's
// left edge, y in text lines from its top.
//
// While drawing a page, rows before the page's first record (replayed from the start of its
// group) draw nothing and take no room. The page is the one shown, or on the printer's canvas
// the one being printed.
#include "platform/gfx/canvas.h"
#include "report/shell/lists/canvas_report.h"

namespace dexa {

// The preview of the left (Leva) or right side, shown; nullptr as OpenReport gives it (a
// missing table: "Dosud nebyl proveden výpočet !!!"; a preview of the side open, whichever
// variant: nothing).
TCanvasReport* OtevriPlochovouTabulku(bool Leva, bool Vymery);
TCanvasReport* OtevriPlochovouTabulkuA(bool Vymery);
TCanvasReport* OtevriSumarPlochoveTabulky(bool Vymery);

// The pages' drawings on the preview's fields and query.
void KresliHlavuPlochoveTabulky(TCanvasReport& r, gfx::TCanvas& Canvas, bool Leva);
void KresliTeloPlochoveTabulky(TCanvasReport& r, gfx::TCanvas& Canvas, bool Leva);
void KresliHlavuPlochoveTabulkyA(TCanvasReport& r, gfx::TCanvas& Canvas);
void KresliTeloPlochoveTabulkyA(TCanvasReport& r, gfx::TCanvas& Canvas);
void KresliHlavuSumare(TCanvasReport& r, gfx::TCanvas& Canvas);
void KresliTeloSumare(TCanvasReport& r, gfx::TCanvas& Canvas);

}  // namespace dexa
