#pragma once
// What every list report's page drawing starts from: the Arial font of a size and style, the
// pen width given back when a drawing ends, and a head's start (Arial 10, the metrics taken from
// it, the layout raster).
#include "platform/gfx/canvas.h"
#include "report/shell/lists/canvas_report.h"

namespace dexa::listy {

inline void Pismo(gfx::TCanvas& c, int body, unsigned styl = 0) {
    c.Font.Name = "Arial";
    c.Font.SetSize(body);
    c.Font.Style = styl;
}

class TPeroZpet {
public:
    explicit TPeroZpet(gfx::TCanvas& c) : c_(c), sirka_(c.Pen.Width) {}
    ~TPeroZpet() { c_.Pen.Width = sirka_; }
    TPeroZpet(const TPeroZpet&) = delete;
    TPeroZpet& operator=(const TPeroZpet&) = delete;

private:
    gfx::TCanvas& c_;
    int sirka_;
};

inline void ZacniHlavu(TCanvasReport& r, gfx::TCanvas& c) {
    Pismo(c, 10);
    r.Mira->PripojCanvas(c);
    r.Mira->KresliRastr(c);
}

}  // namespace dexa::listy
