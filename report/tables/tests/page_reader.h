#pragma once
// A table page drawn on a recording canvas read back in its own units: character columns of
// Courier New 10 points and lines of its height, from the page's margins in inches.
#include <cmath>
#include <string>

#include "platform/gfx/canvas.h"
#include "platform/rtl/rounding.h"

namespace page_test {

struct TCteniStranky {
    const gfx::TRecordingCanvas& c;
    double sirka = 0, vyska = 0;
    int levy = 0, horni = 0;

    TCteniStranky(gfx::TRecordingCanvas& Canvas, double Levy, double Horni) : c(Canvas) {
        const gfx::TFont puvodni = Canvas.Font;
        Canvas.Font = gfx::TFont();
        Canvas.Font.Name = "Courier New";
        Canvas.Font.SetSize(10);
        sirka = Canvas.TextWidth("0");
        vyska = std::abs(Canvas.Font.Height(Canvas.PixelsPerInch()));
        Canvas.Font = puvodni;
        levy = rtl::RoundHalfEvenToInt(Canvas.PixelsPerInch() * Levy);
        horni = rtl::RoundHalfEvenToInt(Canvas.PixelsPerInch() * Horni);
    }
    int X(double sloupec) const { return rtl::RoundHalfEvenToInt(sloupec * sirka + levy); }
    int Y(double radek) const { return rtl::RoundHalfEvenToInt(radek * vyska + horni); }
    gfx::TPoint Bod(double sloupec, double radek) const { return {X(sloupec), Y(radek)}; }

    // The text drawn from the column on the line; nullptr when there is none.
    const gfx::TRecordingCanvas::Op* TextOd(double sloupec, double radek) const {
        for (const auto& op : c.ops)
            if (op.kind == gfx::TRecordingCanvas::Kind::Text && op.points[0] == Bod(sloupec, radek)) return &op;
        return nullptr;
    }
    // The text ending at the column on the line, measured in its own font; "" when there is none.
    std::string TextDo(double sloupec, double radek) const {
        gfx::TRecordingCanvas mer(c.PixelsPerInch());
        for (const auto& op : c.ops) {
            if (op.kind != gfx::TRecordingCanvas::Kind::Text || op.points[0].y != Y(radek)) continue;
            mer.Font = op.font;
            if (op.points[0].x + mer.TextWidth(op.text) == X(sloupec)) return op.text;
        }
        return "";
    }
    // The line from one point to the other (either way round); nullptr when none was drawn.
    const gfx::TRecordingCanvas::Op* Cara(double s1, double r1, double s2, double r2) const {
        const gfx::TPoint a = Bod(s1, r1), b = Bod(s2, r2);
        for (const auto& op : c.ops)
            if (op.kind == gfx::TRecordingCanvas::Kind::Line &&
                ((op.points[0] == a && op.points[1] == b) || (op.points[0] == b && op.points[1] == a)))
                return &op;
        return nullptr;
    }
    int Pocet(gfx::TRecordingCanvas::Kind k) const {
        int n = 0;
        for (const auto& op : c.ops) n += op.kind == k;
        return n;
    }
};

}  // namespace page_test
