#pragma once
// The report program's page toolkit: page metrics in inches, text lines and character columns
// converted to the pixels of the canvas drawn on (TOMira), a turned and moved coordinate system
// (TRCanvas), turned text, the line widths and right-aligned or centred text. Every conversion
// to pixels rounds once, at the end, a half going to the even neighbour.
//
// These are the report program's own versions; the common library keeps its shared
// TextVpravo/TextNaStred outside this namespace.
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/canvas.h"

namespace dexa {

// The page of every report in inches (upright).
inline constexpr double SirkaStrankyPalce = 8.5;
inline constexpr double VyskaStrankyPalce = 12.0;
// The page's width (x) and height (y) in pixels, swapped when it lies on its long side.
gfx::TPoint RozmerStranky(int PixelyNaPalec, bool NaSirku);

// Page metrics of the canvas last attached. All zero when new, so a new TOMira converts
// everything to 0; it keeps no reference to the canvas.
class TOMira {
public:
    double SirkaZnaku = 0;   // width of "0" in the attached canvas's font
    double PocatekX = 0;     // origin in pixels
    double VyskaRadku = 0;   // the font's height in pixels, whatever its sign
    double PocatekY = 0;
    int PixelyNaPalec = 0;   // the attached canvas's pixels per inch
    int OkrajLevy = 0;       // margins in pixels
    int OkrajHorni = 0;

    // Takes line and column from the canvas's current font (set it first); the origin goes
    // back to 0, 0, the margins stay.
    void PripojCanvas(gfx::TCanvas& Canvas);
    // Margins in inches, at the resolution attached.
    void NastavOkraje(double Levy, double Horni);
    // A length in inches, without origin or margin.
    int Palce(double Palce) const;
    // Positions in inches from the page origin.
    int X(double X) const;
    int Y(double Y) const;
    // Positions in character columns or text lines.
    int XZnak(double Sloupce) const;
    int YRadek(double Radky) const;
    // The layout raster of the global settings' switch "Meritko"; the switch stays off in this
    // program, so nothing is drawn.
    void KresliRastr(gfx::TCanvas& Canvas) const;
};

struct TBod {
    double X = 0;
    double Y = 0;
    bool operator==(const TBod&) const = default;
};

// Draws on a canvas turned counter-clockwise by Uhel (radians) about Stred, with Stred moved to
// Cil (on a canvas whose Y grows downward). The canvas is not owned.
class TRCanvas {
public:
    TRCanvas(gfx::TCanvas* Canvas, double Uhel, TBod Stred, TBod Cil);
    ~TRCanvas() { Platno = nullptr; }
    TRCanvas(const TRCanvas&) = delete;
    TRCanvas& operator=(const TRCanvas&) = delete;

    double Uhel;
    TBod Stred;
    TBod Cil;
    gfx::TCanvas* Platno;

    TBod Transformuj(TBod P) const;
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    void Polyline(const std::vector<gfx::TPoint>& Points);
    // Text turned with the system (0 to 3600 tenths of a degree).
    void TextOut(int X, int Y, const std::string& Text);
    // Text turned by Uhel10 tenths of a degree more than the system; the sum is not wrapped.
    void TextOutOtoceny(int X, int Y, int Uhel10, const std::string& Text);

private:
    gfx::TPoint Bod(int X, int Y) const;
};

// Text at a pixel position in the canvas's font turned by Uhel10 tenths of a degree
// counter-clockwise; the canvas's font is restored afterwards.
void TextOutOtoceny(gfx::TCanvas& Canvas, int X, int Y, int Uhel10, const std::string& Text);

// Pen widths over ZakladniTloustkaCary: 1 pixel, the basic width, twice and four times it.
void CaraTenka(gfx::TPen& Pen);
void CaraZakladni(gfx::TPen& Pen);
void CaraSilna(gfx::TPen& Pen);
void CaraExtraSilna(gfx::TPen& Pen);

// The pens of a page's rules.
enum class TPero { Tenka, Teckovana, Silna, ExtraSilna };

// One rule of a page from column S1, line R1 to column S2, line R2; a page's rules are a table
// of these drawn by one call.
struct TCara {
    TPero Pero;
    double S1, R1, S2, R2;
};

// Drawing a page in character columns and text lines through a turned canvas: the page's
// texts, rules and fonts. Canvas and metrics are not owned.
class TKreslic {
public:
    TKreslic(gfx::TCanvas& Canvas, TOMira& Mira, double Uhel, TBod Stred, TBod Cil)
        : platno_(Canvas), mira_(Mira), rc_(&Canvas, Uhel, Stred, Cil) {}

    void Pismo(const char* Jmeno, int Body, unsigned Styl = 0);
    void Text(double Sloupec, double Radek, const std::string& Text);
    // Reading upward.
    void TextOtoceny(double Sloupec, double Radek, const std::string& Text);
    // Ending at the column.
    void Vpravo(double Sloupec, double Radek, const std::string& Text);
    void Cara(double S1, double R1, double S2, double R2);
    void Pero(TPero Pero);
    void Tenka() { Pero(TPero::Tenka); }
    void Silna() { Pero(TPero::Silna); }
    void ExtraSilna() { Pero(TPero::ExtraSilna); }
    // Each rule with its pen, in the table's order.
    void Cary(std::span<const TCara> Cary);
    // A line through the points (column, line).
    void Lomena(const std::vector<std::pair<double, double>>& Body);
    gfx::TCanvas& Platno() { return platno_; }
    TOMira& Mira() { return mira_; }

private:
    gfx::TCanvas& platno_;
    TOMira& mira_;
    TRCanvas rc_;
};

// The shared start of a table page: the program's printer font (PripravPlatnoTisku), the metrics
// attached to the canvas with the program's margins (OkrajLevy, OkrajHorni), the basic line
// width a tenth of a column (ZakladniTloustkaCary, the pen set to it) and the drawing turned by
// Uhel about the canvas's centre: 0 upright, a quarter turn lays the page on its side onto a
// portrait sheet. A page then sets its own margins and line height.
TKreslic ZacniStranku(gfx::TCanvas& Canvas, TOMira& Mira, double Uhel);

// Text ending at X, top at Y; trailing blanks count.
void TextVpravo(gfx::TCanvas& Canvas, int X, int Y, const std::string& Text);
// Value as "%<Sirka>d" ending at X ("5" pads to five characters).
void IntVpravo(gfx::TCanvas& Canvas, int X, int Y, int Value, const std::string& Sirka);
// Value as "%<Format>f" ending at X ("7.2": at least seven characters, two decimals, the
// user's decimal separator).
void RealVpravo(gfx::TCanvas& Canvas, int X, int Y, double Value, const std::string& Format);
// The text without surrounding blanks centred on X (half its width truncated toward zero).
void TextNaStred(gfx::TCanvas& Canvas, int X, int Y, const std::string& Text);
void IntNaStred(gfx::TCanvas& Canvas, int X, int Y, int Value, const std::string& Sirka);
void RealNaStred(gfx::TCanvas& Canvas, int X, int Y, double Value, const std::string& Format);

}  // namespace dexa
