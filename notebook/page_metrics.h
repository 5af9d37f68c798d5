#pragma once
// The field notebook's page metrics (TOMira) and text routines: inches, character columns and
// text lines converted to the pixels of the attached canvas, values placed right-aligned or
// centred, the two pen widths and the line breaker of the printed form. Every conversion to
// pixels rounds once, a half going to the even neighbour. These are the notebook's own; the
// other programs carry theirs.
#include <string>
#include <vector>

#include "platform/gfx/canvas.h"

namespace trisvan {

// The thin line of the printed form in inches; the thick one is twice as wide.
inline constexpr double TloustkaTenkeCary = 0.01;

class TOMira {
public:
    double SirkaZnaku = 1;  // width of "0" in the attached canvas's font
    double VyskaRadku = 1;  // the font's height in pixels, whatever its sign
    int PixelyNaPalec = 0;  // from the attached canvas
    double PocatekX = 0;    // origin in pixels
    double PocatekY = 0;
    int OkrajLevy = 0;      // margins in pixels
    int OkrajHorni = 0;

    // Takes column, line and resolution from the canvas's current font (set it first); the
    // origin and the margins stay. The canvas is not kept: the setters only need to know that
    // one was attached.
    void PripojCanvas(const gfx::TCanvas& Canvas);
    bool MaCanvas() const { return pripojen_; }
    // Each does nothing until a canvas is attached. Arguments in inches.
    void NastavOkraje(double Levy, double Horni);
    void NastavPocatek(double X, double Y);
    void PosunPocatek(double DX, double DY);
    // Positions in inches, with origin and margin.
    int X(double Palce) const;
    int Y(double Palce) const;
    // Positions in character columns and text lines, with origin and margin.
    int XZnak(double Sloupce) const;
    int YRadek(double Radky) const;
    // A length in inches, without origin or margin.
    int Palce(double Palce) const;

private:
    bool pripojen_ = false;
};

// The text without surrounding blanks, its left edge at X - width div 2, top at Y.
void TextNaStred(gfx::TCanvas& Canvas, int X, int Y, const std::string& Text);
// The value as "%<Width>d" or "%<Format>f" ("7.2", the decimal separator of the settings),
// ending at X.
void IntVpravo(gfx::TCanvas& Canvas, int X, int Y, int Width, int Value);
void RealVpravo(gfx::TCanvas& Canvas, int X, int Y, const std::string& Format, double Value);
// The same formatting, trimmed and centred on X as TextNaStred.
void IntNaStred(gfx::TCanvas& Canvas, int X, int Y, int Width, int Value);
void RealNaStred(gfx::TCanvas& Canvas, int X, int Y, const std::string& Format, double Value);
// Pen width of the canvas's resolution times 0.01 in (thin) or 0.02 in (thick), rounded.
void TenkaCara(gfx::TCanvas& Canvas);
void SilnaCara(gfx::TCanvas& Canvas);

// Breaks Text into lines no wider than Width pixels in the canvas's font, into Lines (replaced).
// Blanks and line breaks separate words (two blanks give an empty word); a one-letter word
// k, s, v or z (either case) goes with the word after it, so it never ends a line; a word wider
// than Width stands alone on its line. An empty text gives no line.
void ZalomText(const gfx::TCanvas& Canvas, const std::string& Text, std::vector<std::string>& Lines, int Width);

}  // namespace trisvan
