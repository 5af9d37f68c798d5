#include "report/shell/page_metrics.h"

#include <cmath>
#include <numbers>

#include "platform/rtl/format.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "report/shell/print_job.h"
#include "report/shell/report_state.h"

namespace dexa {

namespace {
int Zaokrouhli(double x) { return rtl::RoundHalfEvenToInt(x); }

std::string CeleCislo(int Value, const std::string& Sirka) { return rtl::Format("%" + Sirka + "d", {Value}); }
std::string RealneCislo(double Value, const std::string& Format) { return rtl::Format("%" + Format + "f", {Value}); }
}  // namespace

gfx::TPoint RozmerStranky(int PixelyNaPalec, bool NaSirku) {
    const int sirka = Zaokrouhli(PixelyNaPalec * SirkaStrankyPalce);
    const int vyska = Zaokrouhli(PixelyNaPalec * VyskaStrankyPalce);
    return NaSirku ? gfx::TPoint{vyska, sirka} : gfx::TPoint{sirka, vyska};
}

void TOMira::PripojCanvas(gfx::TCanvas& Canvas) {
    SirkaZnaku = Canvas.TextWidth("0");
    PocatekX = 0;
    VyskaRadku = std::abs(Canvas.Font.Height(Canvas.PixelsPerInch()));
    PocatekY = 0;
    PixelyNaPalec = Canvas.PixelsPerInch();
}

void TOMira::NastavOkraje(double Levy, double Horni) {
    OkrajLevy = Zaokrouhli(PixelyNaPalec * Levy);
    OkrajHorni = Zaokrouhli(PixelyNaPalec * Horni);
}

int TOMira::Palce(double p) const { return Zaokrouhli(PixelyNaPalec * p); }
int TOMira::X(double x) const { return Zaokrouhli(PixelyNaPalec * x + PocatekX + OkrajLevy); }
int TOMira::Y(double y) const { return Zaokrouhli(PixelyNaPalec * y + PocatekY + OkrajHorni); }
int TOMira::XZnak(double c) const { return Zaokrouhli(c * SirkaZnaku + PocatekX + OkrajLevy); }
int TOMira::YRadek(double r) const { return Zaokrouhli(r * VyskaRadku + PocatekY + OkrajHorni); }

void TOMira::KresliRastr(gfx::TCanvas&) const {}

TRCanvas::TRCanvas(gfx::TCanvas* Canvas, double uhel, TBod stred, TBod cil)
    : Uhel(uhel), Stred(stred), Cil(cil), Platno(Canvas) {}

TBod TRCanvas::Transformuj(TBod P) const {
    const double dx = P.X - Stred.X;
    const double dy = P.Y - Stred.Y;
    const double c = std::cos(Uhel), s = std::sin(Uhel);
    return {dx * c + dy * s + Cil.X, -dx * s + dy * c + Cil.Y};
}

gfx::TPoint TRCanvas::Bod(int X, int Y) const {
    const TBod p = Transformuj({static_cast<double>(X), static_cast<double>(Y)});
    return {Zaokrouhli(p.X), Zaokrouhli(p.Y)};
}

void TRCanvas::MoveTo(int X, int Y) {
    const gfx::TPoint p = Bod(X, Y);
    Platno->MoveTo(p.x, p.y);
}

void TRCanvas::LineTo(int X, int Y) {
    const gfx::TPoint p = Bod(X, Y);
    Platno->LineTo(p.x, p.y);
}

void TRCanvas::Polyline(const std::vector<gfx::TPoint>& Points) {
    std::vector<gfx::TPoint> body;
    body.reserve(Points.size());
    for (const auto& p : Points) body.push_back(Bod(p.x, p.y));
    Platno->Polyline(body);
}

void TRCanvas::TextOut(int X, int Y, const std::string& Text) {
    const gfx::TPoint p = Bod(X, Y);
    double otacky = Uhel / 2 / std::numbers::pi;
    double f = otacky - std::trunc(otacky);
    if (f < 0) f += 1;
    dexa::TextOutOtoceny(*Platno, p.x, p.y, Zaokrouhli(f * 3600), Text);
}

void TRCanvas::TextOutOtoceny(int X, int Y, int Uhel10, const std::string& Text) {
    const gfx::TPoint p = Bod(X, Y);
    dexa::TextOutOtoceny(*Platno, p.x, p.y, Uhel10 + Zaokrouhli(Uhel / std::numbers::pi * 1800), Text);
}

void TextOutOtoceny(gfx::TCanvas& Canvas, int X, int Y, int Uhel10, const std::string& Text) {
    const gfx::TFont puvodni = Canvas.Font;
    Canvas.Font.Orientation = Uhel10;
    Canvas.TextOut(X, Y, Text);
    Canvas.Font = puvodni;
}

void CaraTenka(gfx::TPen& Pen) { Pen.Width = 1; }
void CaraZakladni(gfx::TPen& Pen) { Pen.Width = Zaokrouhli(ZakladniTloustkaCary); }
void CaraSilna(gfx::TPen& Pen) { Pen.Width = Zaokrouhli(2 * ZakladniTloustkaCary); }
void CaraExtraSilna(gfx::TPen& Pen) { Pen.Width = Zaokrouhli(4 * ZakladniTloustkaCary); }

void TKreslic::Pismo(const char* Jmeno, int Body, unsigned Styl) {
    platno_.Font.Name = Jmeno;
    platno_.Font.SetSize(Body);
    platno_.Font.Style = Styl;
}

void TKreslic::Text(double Sloupec, double Radek, const std::string& Text) {
    rc_.TextOut(mira_.XZnak(Sloupec), mira_.YRadek(Radek), Text);
}

void TKreslic::TextOtoceny(double Sloupec, double Radek, const std::string& Text) {
    rc_.TextOutOtoceny(mira_.XZnak(Sloupec), mira_.YRadek(Radek), 900, Text);
}

void TKreslic::Vpravo(double Sloupec, double Radek, const std::string& Text) {
    rc_.TextOut(mira_.XZnak(Sloupec) - platno_.TextWidth(Text), mira_.YRadek(Radek), Text);
}

void TKreslic::Cara(double S1, double R1, double S2, double R2) {
    rc_.MoveTo(mira_.XZnak(S1), mira_.YRadek(R1));
    rc_.LineTo(mira_.XZnak(S2), mira_.YRadek(R2));
}

void TKreslic::Pero(TPero Pero) {
    gfx::TPen& pero = platno_.Pen;
    switch (Pero) {
        case TPero::Tenka:
        case TPero::Teckovana: CaraTenka(pero); break;
        case TPero::Silna: CaraSilna(pero); break;
        case TPero::ExtraSilna: CaraExtraSilna(pero); break;
    }
    pero.Style = Pero == TPero::Teckovana ? gfx::TPenStyle::Dot : gfx::TPenStyle::Solid;
}

void TKreslic::Cary(std::span<const TCara> Cary) {
    for (const TCara& c : Cary) {
        Pero(c.Pero);
        Cara(c.S1, c.R1, c.S2, c.R2);
    }
}

void TKreslic::Lomena(const std::vector<std::pair<double, double>>& Body) {
    std::vector<gfx::TPoint> p;
    p.reserve(Body.size());
    for (auto [s, r] : Body) p.push_back({mira_.XZnak(s), mira_.YRadek(r)});
    rc_.Polyline(p);
}

TKreslic ZacniStranku(gfx::TCanvas& Canvas, TOMira& Mira, double Uhel) {
    PripravPlatnoTisku(Canvas);
    const gfx::TRect r = Canvas.ClipRect();
    const TBod stred{(r.Left + r.Right) / 2.0, (r.Top + r.Bottom) / 2.0};
    TBod pocatek = stred;
    // A quarter turn: the page lies on its side about its centre.
    if (std::abs(std::abs(Uhel / std::numbers::pi) - 0.5) < 0.1) pocatek = {stred.Y, stred.X};
    Mira.PripojCanvas(Canvas);
    Mira.NastavOkraje(OkrajLevy, OkrajHorni);
    ZakladniTloustkaCary = Mira.XZnak(0.1) - Mira.XZnak(0);
    CaraZakladni(Canvas.Pen);
    return TKreslic(Canvas, Mira, Uhel, pocatek, stred);
}

void TextVpravo(gfx::TCanvas& Canvas, int X, int Y, const std::string& Text) {
    Canvas.TextOut(X - Canvas.TextWidth(Text), Y, Text);
}

void IntVpravo(gfx::TCanvas& Canvas, int X, int Y, int Value, const std::string& Sirka) {
    TextVpravo(Canvas, X, Y, CeleCislo(Value, Sirka));
}

void RealVpravo(gfx::TCanvas& Canvas, int X, int Y, double Value, const std::string& Format) {
    TextVpravo(Canvas, X, Y, RealneCislo(Value, Format));
}

void TextNaStred(gfx::TCanvas& Canvas, int X, int Y, const std::string& Text) {
    const std::string s = rtl::Trim(Text);
    Canvas.TextOut(X - Canvas.TextWidth(s) / 2, Y, s);
}

void IntNaStred(gfx::TCanvas& Canvas, int X, int Y, int Value, const std::string& Sirka) {
    TextNaStred(Canvas, X, Y, CeleCislo(Value, Sirka));
}

void RealNaStred(gfx::TCanvas& Canvas, int X, int Y, double Value, const std::string& Format) {
    TextNaStred(Canvas, X, Y, RealneCislo(Value, Format));
}

}  // namespace dexa
