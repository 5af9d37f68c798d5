/*
 * Draws table 4 as a single page with one row for each record. KresliTabulku4 starts the page,
 * sets the margins and the pen width, then draws the titles, the grid's head and the rows;
 * positions are given in columns and lines, which the shared Mira turns into pixels.
 * KresliHlavickuTabulky4 takes the current pen width as its normal rule, so the pen has to be set
 * before it is called. The unit's name and validity come from globals that JeSpoctenaTabulka4
 * loads.
 */
#include "report/tables/table4_page.h"

#include <string>

#include "platform/gfx/printer.h"
#include "platform/rtl/format.h"
#include "platform/rtl/rounding.h"
#include "report/shell/computed_record.h"
#include "report/shell/print_job.h"
#include "report/shell/report_state.h"
#include "report/tables/table4_data.h"

namespace {

using dexa::TKreslic;

// A text of the grid's head: Czech, German (nullptr: none), column (German column), line.
struct THlavicka {
    const char* cesky;
    const char* nemecky;
    double sloupec, sloupecDe, radek;
};

// A null German text drops the entry: "Waldkategorie" already covers both Czech lines.
constexpr THlavicka kHlavicky[] = {
    {"Kategorie", "Waldkategorie", 9, 9, 7}, {"lesa", nullptr, 11, 11, 9},
    {"Porostní", "Bestandes-", 30, 29, 6.5},  {"plocha", "fläche", 31, 31, 7.5},
    {"Zásoba", "Vorrat", 51, 51, 6},          {"jehličnaté", "Nadelb.arten", 44, 42, 8},
    {"listnaté", "Laubb.arten", 58, 55, 8},   {"celkem", "Gesamt", 72, 72, 8},
    {"m3 b.k.", "m3 rindenlos", 60, 57, 10},
};

constexpr double kCislaSloupcu[] = {15, 25, 34, 47, 60, 73};
constexpr double kKonceHodnot[] = {38, 51, 64, 77};

TKreslic Kreslic(gfx::TCanvas& Canvas, dexa::TOMira& Mira) { return TKreslic(Canvas, Mira, 0, {}, {}); }

int Tlusta(const dexa::TOMira& m) { return m.XZnak(0.4) - m.XZnak(0); }

// Draws the category's label on the row's line; German special-purpose forest on two lines.
void KresliKategorii(TKreslic& k, const std::string& kategorie, double radek) {
    if (Nemecky && kategorie == "3") {
        k.Pismo("Arial", 8, gfx::fsBold);
        k.Text(8, radek - 0.5, "Wald mit der");
        k.Text(8, radek + 0.5, "Wohlfahrtswirkungen");
        k.Pismo("Arial", 10, gfx::fsBold);
        return;
    }
    // An empty category is the total row; an unknown one yields no name and nothing is drawn.
    const char* nazev = kategorie == "1"   ? (Nemecky ? "Wirtschaftswald" : "Les hospodářský")
                        : kategorie == "2" ? (Nemecky ? "Schutzwald" : "Les ochranný")
                        : kategorie == "3" ? "Les zvl. určení"
                        : kategorie.empty() ? (Nemecky ? "  Gesamt" : "  Celkem")
                                            : nullptr;
    if (nazev) k.Text(8, radek, nazev);
}

// The rows of the table; the number of the line below the last one.
int KresliRadky(TKreslic& k, db::TTable& t, int normalni) {
    const auto hodnoty = kTabulka4.Pohled(t4Stranka);
    gfx::TPen& pero = k.Platno().Pen;
    const int tlusta = Tlusta(k.Mira());
    std::string predchozi;
    int i = 1;
    t.Open();
    t.First();
    while (!t.Eof()) {
        const double y1 = 2 * i + 11.5, y2 = 2 * i + 13.5, radek = 2 * i + 12;
        pero.Width = normalni;
        for (double s : {7.5, 22.5, 27.5, 40.5, 53.5, 66.5}) k.Cara(s, y1, s, y2);
        k.Pismo("Arial", 8);
        k.Text(5, radek, rtl::Format("%2d", {i}));
        k.Pismo("Arial", 10, gfx::fsBold);
        const std::string kategorie = t.FieldByName("Kategorie").AsString();
        // The empty category of the total row differs from the digit before it, so that row gets
        // its label too.
        if (kategorie != predchozi) KresliKategorii(k, kategorie, radek);
        predchozi = kategorie;
        const std::string obmyti = t.FieldByName("Obmyti").AsString();
        if (obmyti != "Cel") k.Vpravo(26, radek, obmyti);
        // hodnoty and kKonceHodnot run in step: four columns in the page view, four right edges.
        // Another column in that view needs another edge, or the index runs past the array.
        for (std::size_t n = 0; n < hodnoty.size(); ++n)
            k.Vpravo(kKonceHodnot[n], radek,
                     rtl::Format(dexa::FormatTisku(hodnoty[n]->Druh, 10), {t.FieldByName(hodnoty[n]->Jmeno).AsFloat()}));
        // Eof after Next is what shows that the row just printed was the last, so the fields have
        // to be read before this, and the rules that depend on it come after.
        t.Next();
        // The total row, the last, is set off by a thick rule above it.
        const bool posledni = t.Eof();
        pero.Width = posledni ? normalni : tlusta;
        k.Cara(4.5, y1, 4.5, y2);
        k.Cara(66.5, y1, 66.5, y2);
        pero.Width = normalni;
        k.Cara(4.5, y2, 79.5, y2);
        k.Cara(79.5, y1, 79.5, y2);
        // Drawn after the previous row's thin bottom rule at the same height, so the thick one
        // stays visible.
        pero.Width = posledni ? tlusta : normalni;
        k.Cara(4.5, y1, 66.5, y1);
        pero.Width = normalni;
        ++i;
    }
    t.Close();
    return i;
}

}  // namespace

bool JeSpoctenaTabulka4() { return JeSpoctenaSVybernymLesem("A4", "TABULKA4.DB"); }

TStrankaTabulky4::TStrankaTabulky4() {
    Pracovni.DatabaseName = "DexaPracovni";
    Pracovni.TableName = "TABULKA4.DB";
}

void TStrankaTabulky4::KresliHlavickuTabulky4(gfx::TCanvas& Canvas) {
    TKreslic k = Kreslic(Canvas, Mira);
    gfx::TPen& pero = Canvas.Pen;
    const int normalni = pero.Width;
    pero.Width = Tlusta(Mira);
    k.Lomena({{4.5, 13.5}, {4.5, 5.5}, {66.5, 5.5}});
    // The edge at 66.5 is broken between 5.5 and 7.5 and between 9.5 and 11.5, where one heading
    // runs across the stock columns.
    k.Cara(66.5, 7.5, 66.5, 9.5);
    k.Cara(66.5, 11.5, 66.5, 13.5);
    pero.Width = normalni;
    k.Lomena({{66.5, 5.5}, {79.5, 5.5}, {79.5, 13.5}});
    for (double r : {11.5, 13.5}) k.Cara(4.5, r, 79.5, r);
    for (double s : {22.5, 27.5, 40.5}) k.Cara(s, 5.5, s, 13.5);
    for (double s : {53.5, 66.5}) {
        k.Cara(s, 7.5, s, 9.5);
        k.Cara(s, 11.5, s, 13.5);
    }
    k.Cara(40.5, 7.5, 79.5, 7.5);
    k.Cara(27.5, 9.5, 79.5, 9.5);
    k.Cara(7.5, 11.5, 7.5, 13.5);

    for (const THlavicka& h : kHlavicky) {
        if (Nemecky && !h.nemecky) continue;
        k.Text(Nemecky ? h.sloupecDe : h.sloupec, h.radek, Nemecky ? h.nemecky : h.cesky);
    }
    dexa::TextOutOtoceny(Canvas, Mira.XZnak(24), Mira.YRadek(10), 900, Nemecky ? "Umtrieb" : "Obmýtí");

    const gfx::TFont pismo = Canvas.Font;
    k.Pismo("Arial", 8);
    for (int n = 0; n < 6; ++n) k.Text(kCislaSloupcu[n], 12, std::to_string(n + 1));
    Canvas.Font = pismo;
}

void TStrankaTabulky4::KresliTabulku4(gfx::TCanvas& Canvas) {
    TKreslic k = dexa::ZacniStranku(Canvas, Mira, 0);
    Mira.NastavOkraje(OkrajLevy, 1.0);
    k.Pismo("Arial", 12, gfx::fsBold);
    k.Text(5, 1, Nemecky ? "Tabelle: 4" : "Tabulka: 4");
    k.Text(5, 3,
           Nemecky ? "Grundangaben nach den Waldkategorien und Umtriebszeit"
                   : "Základní údaje dle kategorií lesa a obmýtí");
    k.Text(25, 1, SpoctenyNazevLHC);
    // A rule of 1/125 inch in the page's pixels: 600 per inch gives 4.8 and so 5, 96 gives 0.768
    // and so 1.
    const int normalni = rtl::RoundHalfEvenToInt(Mira.PixelyNaPalec / 125.0);
    Canvas.Pen.Width = normalni;
    k.Pismo("Arial", 10);
    k.Text(70, 1, SpoctenaPlatnostOd + "-" + SpoctenaPlatnostDo);
    k.Pismo("Arial", 10, gfx::fsBold);
    KresliHlavickuTabulky4(Canvas);
    const int i = KresliRadky(k, Pracovni, normalni);
    k.Pismo("Arial", 10, gfx::fsBold);
    if (JeVybernyLes && !Nemecky) k.Text(4.5, 2 * i + 12, "V tabulce nejsou zahrnuty údaje výběrného lesa");
}

void TiskniTabulku4() {
    if (!JeSpoctenaTabulka4()) return;
    TStrankaTabulky4 stranka;
    gfx::TCanvas& platno = gfx::Printer().Canvas();
    dexa::PripravPlatnoTisku(platno);
    stranka.KresliTabulku4(platno);
}
