/*
 * Turns inches, character columns and text lines into canvas pixels and places text flush right or
 * centred. PripojCanvas must run first: until then the factors are 0 and every position falls on
 * origin plus margin.
 */
#include "recognised_stands/page_metrics.h"

#include <cmath>

#include "platform/rtl/format.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"

namespace pelgon {

void TOMira::PripojCanvas(const gfx::TCanvas& Canvas) {
    SirkaZnaku = Canvas.TextWidth("0");
    VyskaRadku = std::abs(Canvas.Font.Height(Canvas.PixelsPerInch()));
    PixelyNaPalec = Canvas.PixelsPerInch();
    PocatekX = 0;
    PocatekY = 0;
}

// The sum is rounded as a whole: at 90 pixels per inch 1.25 in is 112.5 and gives 112.
int TOMira::X(double Palce) const { return rtl::RoundHalfEvenToInt(PixelyNaPalec * Palce + PocatekX + OkrajLevy); }
int TOMira::XZnak(double Sloupce) const { return rtl::RoundHalfEvenToInt(Sloupce * SirkaZnaku + PocatekX + OkrajLevy); }
int TOMira::YRadek(double Radky) const { return rtl::RoundHalfEvenToInt(Radky * VyskaRadku + PocatekY + OkrajHorni); }

void TextVpravo(gfx::TCanvas& Canvas, int X, int Y, const std::string& Text) {
    Canvas.TextOut(X - Canvas.TextWidth(Text), Y, Text);
}

void IntVpravo(gfx::TCanvas& Canvas, int X, int Y, int Width, int Value) {
    TextVpravo(Canvas, X, Y, rtl::Format("%" + std::to_string(Width) + "d", {Value}));
}

void TextNaStred(gfx::TCanvas& Canvas, int X, int Y, const std::string& Text) {
    const std::string t = rtl::Trim(Text);
    // The half width is a whole number, so a text 45 pixels wide starts 22 pixels left of X.
    Canvas.TextOut(X - Canvas.TextWidth(t) / 2, Y, t);
}

}  // namespace pelgon
