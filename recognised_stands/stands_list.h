#pragma once
// The printed list of recognised stands: the proposal "Seznam porostů navržených k uznání ke
// sklizni osiva lesních dřevin" drawn on the shared canvas report engine, one row per row of
// TGENKL.DB in the order of unit, office, region, tenant and designation, a head from the
// page's first row, twelve numbered columns and the notes at the foot of every sheet. Portrait.
// Rows of two forest offices never share a page; 26 rows fill one. The window (forms/) adds the
// controls; the drawing and the paging are here, headless.
#include <memory>
#include <string>

#include "recognised_stands/page_metrics.h"
#include "shared_routines/canvas_report/canvas_report.h"

namespace pelgon {

inline constexpr const char* kKlicSestavyUznanych = "SCPelgon";
inline constexpr const char* kTitulekSestavyUznanych = "LHP - Výpis uznaných porostů";
// The last text line a row may start below; the body stops once its line has passed it.
inline constexpr double kPosledniRadekTela = 68;

class TSestavaUznanych : public sestavy::TCanvasReport {
public:
    TSestavaUznanych();
    ~TSestavaUznanych() override;

    std::unique_ptr<TOMira> Mira;

    // The page head from the current row (Arial 10 pt attached first: a line is its height)
    // and the page body from the current row on, the query moved past the rows drawn.
    void HlavickaUznanych(gfx::TCanvas& Canvas);
    void TeloUznanych(gfx::TCanvas& Canvas);

    void StrankujUznane() { BuildPageIndex(); }
    void ZobrazStrankuUznanych() { ShowReportPage(); }
    // Every page of the print range on gfx::Printer() in portrait: a busy printer gives its
    // message, an error aborts the job with its message; the orientation comes back.
    void TiskUznanych();
    // The printer set-up, then the print; nothing when the set-up is cancelled.
    void BBTiskClick();
};

// The opening of the list on the output folder's TGENKL.DB: nothing there (or no output folder
// yet) gives "Dosud nebyl proveden výpočet !!!". The preview must be a TSestavaUznanych.
sestavy::TOpening OtevreniSestavyUznanych();

}  // namespace pelgon
