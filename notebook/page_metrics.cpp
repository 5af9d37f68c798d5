/*
 * Converts positions in inches, characters or rows into device pixels, and writes aligned and
 * wrapped text. TOMira adds the margin and a movable origin to each position, so the same
 * coordinates can be drawn again elsewhere on the page. PripojCanvas has to come first: until then
 * margins and origin are not taken over. The text functions measure with the canvas's current font
 * and expect positions already in pixels.
 */
#include "notebook/page_metrics.h"

#include <cmath>

#include "platform/rtl/format.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"

namespace trisvan {

namespace {

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Zaokrouhli(double x) { return rtl::RoundHalfEvenToInt(x); }

std::string CeleCislo(int Width, int Value) { return rtl::Format("%" + std::to_string(Width) + "d", {Value}); }
std::string RealneCislo(const std::string& Format, double Value) { return rtl::Format("%" + Format + "f", {Value}); }

void TextVpravo(gfx::TCanvas& Canvas, int X, int Y, const std::string& Text) {
    Canvas.TextOut(X - Canvas.TextWidth(Text), Y, Text);
}

// The lines of a text as the platform's string list loads them: CR, LF or CR LF end a line; a
// break at the very end opens no further line.
std::vector<std::string> Radky(const std::string& text) {
    std::vector<std::string> radky;
    std::string radek;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            radky.push_back(radek);
            radek.clear();
            // Skips the LF of a CR LF pair, which would otherwise add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            radek += c;
        }
    }
    if (!radek.empty()) radky.push_back(radek);
    return radky;
}

bool JePredlozka(const std::string& slovo) {
    if (rtl::Length(slovo) != 1) return false;
    const std::string velke = rtl::AnsiUpperCase(slovo);
    return velke == "K" || velke == "S" || velke == "V" || velke == "Z";
}

}  // namespace

// The character width and row height belong to the font set at this moment; a later change of font
// does not alter them.
void TOMira::PripojCanvas(const gfx::TCanvas& Canvas) {
    SirkaZnaku = Canvas.TextWidth("0");
    VyskaRadku = std::abs(Canvas.Font.Height(Canvas.PixelsPerInch()));
    PixelyNaPalec = Canvas.PixelsPerInch();
    pripojen_ = true;
}

void TOMira::NastavOkraje(double Levy, double Horni) {
    if (!pripojen_) return;
    OkrajLevy = Palce(Levy);
    OkrajHorni = Palce(Horni);
}

void TOMira::NastavPocatek(double X, double Y) {
    if (!pripojen_) return;
    PocatekX = Palce(X);
    PocatekY = Palce(Y);
}

// Each step is rounded to whole pixels before it is added. At 96 pixels per inch a step of 1.62 is
// 156, so three steps make 468, while 4.86 at once would make 467. Drawings that must coincide
// have to take the same steps.
void TOMira::PosunPocatek(double DX, double DY) {
    if (!pripojen_) return;
    PocatekX += Palce(DX);
    PocatekY += Palce(DY);
}

// At 96 pixels per inch, with a margin of 0.4 (38 pixels) and origin 0, X(2.2) is 211.2 + 38,
// rounded to 249.
int TOMira::X(double p) const { return Zaokrouhli(PixelyNaPalec * p + PocatekX + OkrajLevy); }
int TOMira::Y(double p) const { return Zaokrouhli(PixelyNaPalec * p + PocatekY + OkrajHorni); }
int TOMira::XZnak(double Sloupce) const { return Zaokrouhli(Sloupce * SirkaZnaku + PocatekX + OkrajLevy); }
int TOMira::YRadek(double Radky) const { return Zaokrouhli(Radky * VyskaRadku + PocatekY + OkrajHorni); }
// A length only, without margin and origin.
int TOMira::Palce(double p) const { return Zaokrouhli(PixelyNaPalec * p); }

void TextNaStred(gfx::TCanvas& Canvas, int X, int Y, const std::string& Text) {
    const std::string t = rtl::Trim(Text);
    Canvas.TextOut(X - Canvas.TextWidth(t) / 2, Y, t);
}

void IntVpravo(gfx::TCanvas& Canvas, int X, int Y, int Width, int Value) { TextVpravo(Canvas, X, Y, CeleCislo(Width, Value)); }

void RealVpravo(gfx::TCanvas& Canvas, int X, int Y, const std::string& Format, double Value) {
    TextVpravo(Canvas, X, Y, RealneCislo(Format, Value));
}

// The blanks added for Width are trimmed again before centring, so they do not shift the number.
void IntNaStred(gfx::TCanvas& Canvas, int X, int Y, int Width, int Value) { TextNaStred(Canvas, X, Y, CeleCislo(Width, Value)); }

void RealNaStred(gfx::TCanvas& Canvas, int X, int Y, const std::string& Format, double Value) {
    TextNaStred(Canvas, X, Y, RealneCislo(Format, Value));
}

void TenkaCara(gfx::TCanvas& Canvas) { Canvas.Pen.Width = Zaokrouhli(Canvas.PixelsPerInch() * TloustkaTenkeCary); }
// Rounded after doubling, so in pixels it need not be exactly twice the thin line.
void SilnaCara(gfx::TCanvas& Canvas) { Canvas.Pen.Width = Zaokrouhli(Canvas.PixelsPerInch() * 2 * TloustkaTenkeCary); }

void ZalomText(const gfx::TCanvas& Canvas, const std::string& Text, std::vector<std::string>& Lines, int Width) {
    std::string text = Text;
    // Spaces become line breaks, so Radky splits the text into words. The breaks already in the
    // text are treated the same way and do not survive as such.
    for (char& c : text)
        if (c == ' ') c = '\n';
    std::vector<std::string> slova = Radky(text);
    for (std::size_t i = 0; i + 1 < slova.size(); ++i)
        if (JePredlozka(slova[i])) {
            // Joins a one-letter preposition to the next word, so that no line ends with it.
            slova[i + 1] = slova[i] + " " + slova[i + 1];
            slova[i].clear();
        }
    std::string radek, vysledek;
    auto uzavri = [&] {
        if (!vysledek.empty()) vysledek += "\r\n";
        vysledek += radek;
    };
    for (const std::string& slovo : slova) {
        if (Canvas.TextWidth(radek + slovo) < Width) {
            if (!radek.empty()) radek += " ";
            radek += slovo;
        } else {
            uzavri();
            // A word wider than Width is not split but gets a line of its own. If it is the first
            // word, uzavri has added nothing yet, so no empty line precedes it.
            radek = slovo;
        }
    }
    if (!radek.empty()) uzavri();
    Lines = Radky(vysledek);
}

}  // namespace trisvan
