/*
 * Draws the title page from three sources: the names and validity that the last check of table 1
 * left in the report state, the total row of TABULKA1.DB, and the maximum fellings in the unit
 * head. TiskniTitulniList runs that check first, because it both decides whether to draw and fills
 * the texts the head prints. KresliTitulniList then sets up the metrics, loads the unit head,
 * opens the query and passes them to the drawing helpers. Positions are given in inches or cells
 * and turned into device units by TOMira, so preview and printer share one layout.
 */
#include "report/tables/table0_page.h"

#include <string>
#include <utility>
#include <vector>

#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "platform/gfx/printer.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"
#include "report/shell/unit_load.h"
#include "report/tables/table1_data.h"
#include "report/tables/table1_page.h"

namespace {

using dexa::TOMira;

// Sets name, size and style at every call, so bold left by an earlier text does not carry over;
// without styl the text is plain. The character set is not touched, which lets KresliTitulniList
// choose it once for the whole page.
void Pismo(gfx::TCanvas& c, int body, unsigned styl = 0) {
    c.Font.Name = "Arial";
    c.Font.SetSize(body);
    c.Font.Style = styl;
}

// A text at a position in inches.
void Text(gfx::TCanvas& c, const TOMira& m, double x, double y, const std::string& text) {
    c.TextOut(m.X(x), m.Y(y), text);
}

// A text in cells (column, line).
void TextZnak(gfx::TCanvas& c, const TOMira& m, double sloupec, double radek, const std::string& text) {
    c.TextOut(m.XZnak(sloupec), m.YRadek(radek), text);
}

struct TUsecka {
    double s1, r1, s2, r2;
};

void Cara(gfx::TCanvas& c, const TOMira& m, const TUsecka& u) {
    c.MoveTo(m.XZnak(u.s1), m.YRadek(u.r1));
    c.LineTo(m.XZnak(u.s2), m.YRadek(u.r2));
}

// The frame of a rectangle between two corners (column, line); nothing inside is covered.
void Ramecek(gfx::TCanvas& c, const TOMira& m, double s1, double r1, double s2, double r2) {
    const int x1 = m.XZnak(s1), y1 = m.YRadek(r1), x2 = m.XZnak(s2), y2 = m.YRadek(r2);
    c.Polyline({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
}

// The document, its validity, the offices and the regions.
void KresliHlavu(gfx::TCanvas& c, const TOMira& m) {
    Pismo(c, 12, gfx::fsBold);
    Text(c, m, 1.0, 1.0, "Tabulka: 0");
    Pismo(c, 10);
    Text(c, m, 1.0, 1.4, "Název lesního hosp. celku:");
    Pismo(c, 10, gfx::fsBold);
    Text(c, m, 2.8, 1.4, SpoctenyNazevLHC);
    Pismo(c, 14, gfx::fsBold);
    Text(c, m, 3.0, 1.8,
         Nemecky ? "FORSTEINRICHTUNGSPLAN" : JeOsnova ? "LESNÍ HOSPODÁŘSKÁ OSNOVA" : "LESNÍ HOSPODÁŘSKÝ PLÁN");
    Pismo(c, 10);
    Text(c, m, 1.0, 2.3, Nemecky ? "FEP-Gültigkeit:" : JeOsnova ? "Platnost LHO:" : "Platnost LHP:");
    Pismo(c, 10, gfx::fsBold);
    Text(c, m, 2.0, 2.3, SpoctenaPlatnostOd + "-" + SpoctenaPlatnostDo);

    Pismo(c, 10);
    Text(c, m, 1.0, 2.5, "Lesní úřad:");
    Pismo(c, 8);
    // The line step for the names is measured after the 8 point font is set, so it follows both
    // that font and the canvas resolution: a text height of 20 gives a step of 24.
    const int krok = rtl::RoundHalfEvenToInt(1.2 * c.TextHeight("A"));
    const int x = m.X(2.0);
    int y = m.Y(2.5);
    c.TextOut(x, y, SpoctenyLesniUrad);
    // A blank office takes up no line, so the region below moves up: it stands one step under the
    // first office when the other two are blank, three steps under it when both are filled.
    for (const std::string* urad : {&SpoctenyLesniUrad1, &SpoctenyLesniUrad2})
        if (!rtl::Trim(*urad).empty()) {
            y += krok;
            c.TextOut(x, y, *urad);
        }
    y += krok;
    Pismo(c, 10);
    c.TextOut(m.X(1.0), y, "Lesní oblast:");
    Pismo(c, 8);
    c.TextOut(x, y, SpoctenaLesniOblast);
    if (!rtl::Trim(SpoctenaLesniOblast1).empty()) c.TextOut(x, y + krok, SpoctenaLesniOblast1);
}

// The end of data is tested before the field is read, so a missing total row gives 0 and the rest
// of the page is still drawn.
double Pole(db::TQuery& q, const char* jmeno) { return q.Eof() ? 0 : q.FieldByName(jmeno).AsFloat(); }

void KresliVlastnictvi(gfx::TCanvas& c, const TOMira& m, db::TQuery& q, int tenka, int silna) {
    Pismo(c, 10);
    TextZnak(c, m, 55, 27, "Výměra pozemků určených k plnění funkcí lesa");
    c.TextOut(m.X(1.0), m.YRadek(29), "Druh vlastnictví");
    const std::pair<const char*, const char*> druhy[] = {
        {"stát", "Stat"}, {"obec", "Obec"}, {"jiná právnická osoba", "Prav_os"}, {"fyzická osoba", "Fyz_os"}};
    // Each kind of ownership takes two lines: 29, 31, 33 and 35. The rules at 28.5 to 34.5 and the
    // frame's bottom at 36.5 are set to match, so another row or step must move them too.
    double radek = 29;
    for (const auto& [nazev, pole] : druhy) {
        Pismo(c, 10);
        TextZnak(c, m, 33, radek, nazev);
        TextZnak(c, m, 76, radek, "ha");
        Pismo(c, 10, gfx::fsBold);
        dexa::RealVpravo(c, m.XZnak(74), m.YRadek(radek), Pole(q, pole), "10.2");
        radek += 2;
    }
    c.Pen.Width = tenka;
    for (double r : {28.5, 30.5, 32.5, 34.5}) Cara(c, m, {54, r, 96, r});
    Cara(c, m, {75, 28.5, 75, 36.5});
    c.Pen.Width = silna;
    Ramecek(c, m, 54, 26.5, 96, 36.5);
}

void KresliSouhrn(gfx::TCanvas& c, const TOMira& m, db::TQuery& q, const TLHC& lhc) {
    Pismo(c, 10, gfx::fsBold);
    // All values share one line in the band between the rules at 50 and 53. Each column position
    // is the middle between two vertical rules: 11 and 20.5 give 15.75.
    const int y = m.YRadek(51);
    const std::pair<double, double> plochy[] = {
        {15.75, Pole(q, "LesniP")},
        {25.25, Pole(q, "Plocha")},
        {72.75, Pole(q, "Plo_Sku_Pro_40N") + Pole(q, "Plo_Sku_Pror_N")},
        {82.25, Pole(q, "Plo_Pror")},
        {91.5, Pole(q, "Zal_hol") + Pole(q, "Zal_tez")},
    };
    for (auto [sloupec, hodnota] : plochy) dexa::RealNaStred(c, m.XZnak(sloupec), y, hodnota, "10.2");
    dexa::RealNaStred(c, m.XZnak(34.75), y, Pole(q, "Zasoba"), "10.0");
    // The fellings are read from the unit head, not from the total row, so they are the stored
    // maximums and need not equal the fellings computed in table 1.
    const std::pair<double, int> tezby[] = {{44.25, lhc.ETAT}, {53.75, lhc.ETAT_TO}, {63.25, lhc.ETAT_TV}};
    for (auto [sloupec, hodnota] : tezby) dexa::IntNaStred(c, m.XZnak(sloupec), y, hodnota, "10");
}

// Most column rules stop at 48 and go on at 50, which leaves a band for the units; one unit there
// serves several columns. The rules at 30 and 68 run through the band and part its three units.
constexpr TUsecka kCarySouhrnu[] = {
    {11, 44, 30, 44},     {30, 40, 30, 53},     {20.5, 44, 20.5, 48}, {20.5, 50, 20.5, 53}, {11, 48, 96, 48},
    {11, 50, 96, 50},     {39.5, 40, 39.5, 48}, {39.5, 50, 39.5, 53}, {58.5, 44, 58.5, 48}, {58.5, 50, 58.5, 53},
    {68, 42, 68, 53},     {77.5, 40, 77.5, 48}, {77.5, 50, 77.5, 53}, {87, 40, 87, 48},     {87, 50, 87, 53},
    {96, 40, 96, 53},     {68, 40, 96, 40},     {49, 53, 96, 53},     {49, 44, 68, 44},
};

struct TPopisek {
    double sloupec, radek;
    const char* text;
};
constexpr TPopisek kHlavySouhrnu[] = {
    {12, 41, "Pozemky určené"},  {12, 42, "k plnění funkcí lesa"},
    {12, 45.4, "Celkem"},        {21, 44.3, "Z toho"},
    {21, 45.4, "porostní"},      {21, 46.6, "půda"},
    {31, 43.5, "Zásoba"},        {20, 48.5, "ha"},
    {46, 48.5, "m3 b.k."},       {81, 48.5, "ha"},
    {41, 40.5, "Maximální celková výše těžeb"},
    {56, 42.5, "z toho"},        {52, 45.5, "mýtní"},
    {59, 45.5, "předmýtní"},     {69, 41, "Minimální"},
    {69, 42, "plošný"},          {69, 43, "rozsah"},
    {69, 44, "výchovy"},         {69, 45, "do 40 let"},
    {79, 43, "Proře-"},          {79, 44, "závky"},
    {89, 43, "Zales-"},          {89, 44, "nění"},
};

void KresliMrizkuSouhrnu(gfx::TCanvas& c, const TOMira& m, int tenka, int silna) {
    c.Pen.Width = tenka;
    for (const TUsecka& u : kCarySouhrnu) Cara(c, m, u);
    c.Pen.Width = silna;
    // One open path: from (49, 48) up, round the left part of the table and back to (49, 50). The
    // gap keeps the units band free at column 49, and a closing point would draw a line across it.
    const std::pair<double, double> obrys[] = {{49, 48}, {49, 42}, {68, 42}, {68, 40},
                                               {11, 40}, {11, 53}, {49, 53}, {49, 50}};
    std::vector<gfx::TPoint> body;
    for (auto [s, r] : obrys) body.push_back({m.XZnak(s), m.YRadek(r)});
    c.Polyline(body);
    Pismo(c, 10);
    for (const TPopisek& p : kHlavySouhrnu) TextZnak(c, m, p.sloupec, p.radek, p.text);
}

void KresliPodpis(gfx::TCanvas& c, const TOMira& m, int tenka) {
    c.Pen.Width = tenka;
    Ramecek(c, m, 56, 62, 96, 65);
    Cara(c, m, {81, 62, 81, 65});
    Pismo(c, 10);
    TextZnak(c, m, 65, 60, "Vyhotovil");
    TextZnak(c, m, 85, 60, "dne");
}

}  // namespace

TTitulniList::TTitulniList() {
    Query1.DatabaseName = "DexaPracovni";
    // The column list comes from the views of kTabulka1, so a column read through Pole must carry
    // the t1Celkem flag there. The text is only prepared here; the query is opened at drawing.
    Query1.SQL.Add("SELECT " + kTabulka1.SeznamPoli(t1Celkem) + " FROM TABULKA1 WHERE Kateg = 'Cel'");
}

void TTitulniList::KresliTitulniList(gfx::TCanvas& Canvas) {
    Pismo(Canvas, 10);
    Canvas.Font.Charset = gfx::EASTEUROPE_CHARSET;
    Mira.PripojCanvas(Canvas);
    Mira.NastavOkraje(-0.2, -0.2);
    // Pen widths are taken from the metrics, a tenth of a cell, so they follow the resolution. As
    // a difference of two positions the width is free of the margin.
    const int tenka = Mira.XZnak(0.1) - Mira.XZnak(0);
    const int silna = 3 * tenka;

    TLesniCelek& celek = ZalozLesniCelek();
    celek.NactiLHC();
    // Closing first makes a repeated drawing run the query again instead of showing the rows of
    // the previous one.
    Query1.Close();
    Query1.Open();
    KresliHlavu(Canvas, Mira);
    KresliVlastnictvi(Canvas, Mira, Query1, tenka, silna);
    KresliSouhrn(Canvas, Mira, Query1, *celek.GetLHC());
    KresliMrizkuSouhrnu(Canvas, Mira, tenka, silna);
    KresliPodpis(Canvas, Mira, tenka);
    Query1.Close();
}

void TiskniTitulniList() {
    if (!JeSpoctenaTabulka1()) {
        HlaseniNeprovedenVypocet();
        return;
    }
    TTitulniList list;
    ui::ProcessMessages();
    list.KresliTitulniList(gfx::Printer().Canvas());
}
