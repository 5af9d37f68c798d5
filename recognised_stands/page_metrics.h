#pragma once
// The recognised stands program's page metrics (TOMira) and text routines: inches, character
// columns and text lines converted to the pixels of the attached canvas. Attaching a canvas puts
// the origin back to the page's corner; the margins stay 0. Every conversion rounds once, a half
// going to the even neighbour.
#include <string>

#include "platform/gfx/canvas.h"

namespace pelgon {

class TOMira {
public:
    double SirkaZnaku = 0;  // width of "0" in the attached canvas's font
    double PocatekX = 0;    // origin in pixels
    double VyskaRadku = 0;  // the font's height in pixels, whatever its sign
    double PocatekY = 0;
    int PixelyNaPalec = 0;  // the attached canvas's font resolution
    int OkrajLevy = 0;      // margins in pixels
    int OkrajHorni = 0;

    // Takes column, line and resolution from the canvas's current font (set it first) and puts
    // the origin at (0, 0). The canvas is not kept.
    void PripojCanvas(const gfx::TCanvas& Canvas);
    // A position in inches, character columns or text lines, with origin and margin.
    int X(double Palce) const;
    int XZnak(double Sloupce) const;
    int YRadek(double Radky) const;
};

// The text drawn so that it ends at X, top at Y.
void TextVpravo(gfx::TCanvas& Canvas, int X, int Y, const std::string& Text);
// The value as "%<Width>d", ending at X.
void IntVpravo(gfx::TCanvas& Canvas, int X, int Y, int Width, int Value);
// The text without surrounding blanks, its left edge at X - width div 2, top at Y.
void TextNaStred(gfx::TCanvas& Canvas, int X, int Y, const std::string& Text);

}  // namespace pelgon
