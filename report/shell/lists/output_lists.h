#pragma once
// Three list reports of the computed unit on the canvas engine:
// - table 6, the cadastral territories of TABULKA6.DB in the order of their code, portrait,
//   with a closing row "Celkem" of six grand totals; the totals belong to the preview (or the
//   print's own engine), summed only while it paginates, so paging and printing never add to
//   them; a page holds at most 38 rows and the closing row needs the room of two more;
// - the tending areas of TREKVYCH.DB on one fixed portrait page: three blocks (cleaning 100,
//   thinning 200, thinning up to 40 years 240), the categories 1..3 and the total under them;
//   rows of other codes or categories have no place and are passed over;
// - the phenotype classes of TBGenKl.DB on landscape sheets, 24 rows a page, no totals; a
//   table from an older computation that lacks a field shows that the computation must be
//   made again.
// Positions: x in inches, y in text lines of the 10-point head font.
#include "platform/gfx/canvas.h"
#include "report/shell/lists/canvas_report.h"

namespace dexa {

// The previews, shown; nullptr as OpenReport gives it (a missing table: "Dosud nebyl proveden
// výpočet !!!"; a preview of the key open: nothing).
TCanvasReport* OtevriTabulku6();
TCanvasReport* OtevriVychovuPlochy();
TCanvasReport* OtevriFenotypoveTridy();

// The batch print's part: table 6 on the printer page the caller has begun, further pages begun
// here, drawn by an engine of its own that no register knows, so an open preview neither stops
// it nor is touched. A missing TABULKA6.DB clears HromadnyTiskOK and draws nothing.
void TiskniTabulku6();

void KresliHlavuVychovy(TCanvasReport& r, gfx::TCanvas& Canvas);
void KresliTeloVychovy(TCanvasReport& r, gfx::TCanvas& Canvas);

}  // namespace dexa
