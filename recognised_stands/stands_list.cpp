/*
 * Draws the printed list of recognised stands, one page at a time, for the shared report engine.
 * OtevreniSestavyUznanych describes the query and attaches the head and the body to the report's
 * page events. The head takes the page metrics from the canvas and the body places its rows by the
 * same metrics, so the head has to be drawn first. Both read Query1: the head leaves it on the
 * page's first row, while the body moves it past the rows drawn and sets EndOfData when none are
 * left.
 */
#include "recognised_stands/stands_list.h"

#include <iterator>

#include "platform/gfx/printer.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"
#include "recognised_stands/read_data.h"
#include "recognised_stands/stands_table.h"

namespace pelgon {

namespace {

// The 13 column edges in inches: 12 columns from 0.5 to 7.7.
constexpr double kHrany[] = {0.5, 1.25, 2.15, 2.65, 3.15, 3.5, 4.2, 4.8, 5.2, 5.6, 6.1, 6.9, 7.7};

// Name, size and style are all set on each call, so bold, italic or underline never carries over
// from the text before.
void Pismo(gfx::TCanvas& c, int body, unsigned styl = 0) {
    c.Font.Name = "Arial";
    c.Font.SetSize(body);
    c.Font.Style = styl;
}

// A heading text centred on x inches at a text line.
struct TNadpis {
    double x, radek;
    const char* text;
};
// The x values are the middles of the columns in kHrany: 2.4 lies between 2.15 and 2.65. The
// heading at 1.325 is centred over columns 1 and 2 together, the ones at 6.9 over columns 11 and
// 12. A changed edge needs these values and kCaryHlavy changed with it.
constexpr TNadpis kNadpisy[] = {
    {1.325, 22.5, "Označení porostní skupiny"}, {0.875, 26, "staré"}, {1.7, 26, "nové"},
    {2.4, 22, "Fenotyp"}, {2.4, 23.3, "Kate-"}, {2.4, 24.5, "gorie"}, {2.4, 26, "(AB)"},
    {2.9, 22.5, "Dřevina"},
    {3.325, 22.5, "Věk"},
    {3.85, 22, "Plocha"}, {3.85, 23, "porostní"}, {3.85, 24, "skupiny"}, {3.85, 25, "(ha)"},
    {4.5, 22, "Plocha"}, {4.5, 23.5, "dřeviny"}, {4.5, 25, "(ha)"},
    {5.0, 22, "Lesní"}, {5.0, 23.5, "veg."}, {5.0, 25, "stup."},
    {5.4, 22, "Hosp."}, {5.4, 23.5, "soub."},
    {5.85, 22, "Porostní"}, {5.85, 23.5, "zásoba"}, {5.85, 25, "dřeviny"},
    {6.9, 22, "Návrh výše obnovní těžby"}, {6.9, 23, "dřeviny v m3"}, {6.5, 24, "buď"}, {7.3, 24, "nebo"},
    {6.5, 26, "m3"}, {7.3, 25.5, "% ze"}, {7.3, 26.5, "zásoby"},
};

// A rule from (x1, line1) to (x2, line2).
struct TCara {
    double x1, r1, x2, r2;
};
// These are the inner rules only; the outer frame comes from the rectangle of the head. The rules
// at 1.25 and 6.9 start lower than the others because a common heading stands above each of these
// column pairs.
constexpr TCara kCaryHlavy[] = {
    {2.15, 21.5, 2.15, 29.5}, {2.65, 21.5, 2.65, 29.5}, {3.15, 21.5, 3.15, 29.5}, {3.5, 21.5, 3.5, 29.5},
    {4.2, 21.5, 4.2, 29.5},   {4.8, 21.5, 4.8, 29.5},   {5.2, 21.5, 5.2, 29.5},   {5.6, 21.5, 5.6, 29.5},
    {6.1, 21.5, 6.1, 29.5},   {1.25, 25, 1.25, 29.5},   {6.9, 25.2, 6.9, 29.5},   {0.5, 25, 2.15, 25},
    {6.1, 25.2, 7.7, 25.2},   {0.5, 28, 7.7, 28},
};

// A label at 0.6 in and its value at 1.9 in on a text line.
struct TRadekHlavy {
    double radek;
    const char* popis;
    const char* pole;
};
constexpr TRadekHlavy kRadkyHlavy[] = {
    {12.5, "Vlastník lesa:", "MAJ_NAZ"},  {14, "LHC (Název):", "LHC_NAZEV"},
    {15.5, "Nájemce lesa:", "NAJEMCE"},   {17, "Návrh zpracoval:", "LHP_TAX"},
    {18.5, "Přírodní lesní oblast:", "L_OBL_Naz"},
};

}  // namespace

TSestavaUznanych::TSestavaUznanych() : Mira(std::make_unique<TOMira>()) {}

TSestavaUznanych::~TSestavaUznanych() = default;

void TSestavaUznanych::HlavickaUznanych(gfx::TCanvas& c) {
    const TOMira& m = *Mira;
    auto text = [&](double x, double radek, const std::string& t) { c.TextOut(m.X(x), m.YRadek(radek), t); };
    auto pole = [&](const char* jmeno) { return Query1.FieldByName(jmeno).AsString(); };
    auto cara = [&](const TCara& l) {
        c.MoveTo(m.X(l.x1), m.YRadek(l.r1));
        c.LineTo(m.X(l.x2), m.YRadek(l.r2));
    };

    Pismo(c, 10);
    // Attached while the font is still the 10 pt one. After the change to 14 pt every text line
    // would be taller, and the head, the rows and the notes would all move down the page.
    Mira->PripojCanvas(c);
    Pismo(c, 14, gfx::fsBold | gfx::fsUnderline);
    text(0.9, 7, "Seznam porostů navržených k uznání ke sklizni osiva lesních dřevin");

    Pismo(c, 10, gfx::fsBold);
    text(0.6, 11, "Lesní úřad:");
    text(1.9, 11, pole("Okr_Nazev"));
    Pismo(c, 10, gfx::fsItalic);
    text(6.3, 11, "Stránka číslo");
    // The right edge lies four digits beyond 7.4 in, measured in the italic font now set. The
    // number is padded to four characters, so page 3 and page 12 end at the same place.
    IntVpravo(c, m.X(7.4) + c.TextWidth("0000"), m.YRadek(11), 4, PageNumber);

    Pismo(c, 10);
    for (const TRadekHlavy& r : kRadkyHlavy) {
        text(0.6, r.radek, r.popis);
        text(1.9, r.radek, pole(r.pole));
    }
    text(6.3, 17, "Dne:");
    text(6.8, 17, rtl::DateToStr(rtl::Now()));
    text(6.3, 18.5, "Číslo:");
    text(6.8, 18.5, pole("LES_OBL"));

    Pismo(c, 10, gfx::fsBold);
    text(0.6, 72, "Poznámka k vyplnění: ");
    Pismo(c, 10);
    const std::string poznamka = "sl. 2-12 jsou údaje o porostech platné pro nový LHP,";
    text(2.15, 72, poznamka);
    // The second part starts where the first ends, so its width must be measured in the same font
    // that drew it.
    c.TextOut(m.X(2.15) + c.TextWidth(poznamka), m.YRadek(72), " sl. 10-12 se vyplňuje jen tehdy, použije-li");
    text(0.6, 73.5, "se místo ochranné lhůty alternativa omezení výše mýtní úmyslné těžby");
    text(0.6, 75, "Obdrží:  1 x vlastník zdroje");
    text(2.8, 75, "1 x orgán státní správy lesů");
    text(4.8, 75, "1 x VÚLHM VS Uherské Hradiště");

    // The rectangle fills the head with silver, so it has to come before the headings and rules or
    // it would cover them. The brush goes back to white at the end so that the grey does not reach
    // later drawing.
    c.Brush.Color = gfx::clSilver;
    c.Rectangle(m.X(0.5), m.YRadek(21.5), m.X(7.7), m.YRadek(29.5));
    for (const TNadpis& n : kNadpisy) TextNaStred(c, m.X(n.x), m.YRadek(n.radek), n.text);
    // Twelve columns come from thirteen edges, so the loop starts at 1. Number 1 is centred at
    // (0.5 + 1.25) / 2 = 0.875 in.
    for (std::size_t i = 1; i < std::size(kHrany); ++i)
        TextNaStred(c, m.X((kHrany[i - 1] + kHrany[i]) / 2), m.YRadek(28.2), std::to_string(i));
    for (const TCara& l : kCaryHlavy) cara(l);
    c.Brush.Color = gfx::clWhite;
}

// Starts at the query's current row and leaves the query on the first row of the next page, or at
// the end of the data.
void TSestavaUznanych::TeloUznanych(gfx::TCanvas& c) {
    const TOMira& m = *Mira;
    auto hrany = [&](double od, double po) {
        for (double x : kHrany) {
            c.MoveTo(m.X(x), m.YRadek(od));
            c.LineTo(m.X(x), m.YRadek(po));
        }
    };
    auto pole = [&](const char* jmeno) { return Query1.FieldByName(jmeno).AsString(); };
    // A number of the table in its general form; "0" leaves the column empty.
    auto bezNuly = [&](double x, int y, const char* jmeno) {
        const std::string t = pole(jmeno);
        if (t != "0") TextVpravo(c, m.X(x), y, t);
    };

    double radek = 30;
    hrany(29.5, 30);
    if (!Query1.IsEmpty()) {
        Pismo(c, 10);
        for (;;) {
            const int y = m.YRadek(radek);
            c.TextOut(m.X(0.55), y, pole("Stary_Kod"));
            c.TextOut(m.X(1.3), y, BezMezer(pole("ODD") + pole("DIL") + pole("POR") + pole("PSK")));
            TextNaStred(c, m.X(2.4), y, pole("Fenotyp"));
            TextNaStred(c, m.X(2.9), y, pole("DR_ZKR"));
            TextVpravo(c, m.X(3.45), y, pole("VEK"));
            TextVpravo(c, m.X(4.1), y, rtl::Format("%10.2f", {Query1.FieldByName("PSK_P").AsFloat()}));
            TextVpravo(c, m.X(4.7), y, rtl::Format("%10.2f", {Query1.FieldByName("Plocha").AsFloat()}));
            TextNaStred(c, m.X(5.0), y, pole("LVS"));
            TextVpravo(c, m.X(5.55), y, pole("HS"));
            TextVpravo(c, m.X(6.05), y, pole("DR_ZAS_CEL"));
            // A row fills column 12 with the percentage or column 11 with the volume, never both.
            // The lists depend here on MODEL as the table build stored it.
            if (Query1.FieldByName("MODEL").AsBoolean())
                bezNuly(7.5, y, "TO_PROC");
            else
                bezNuly(6.7, y, "DR_TO");
            // The edges run from 0.2 above the row's line to 1.3 below it. The next row lies 1.5
            // lower and starts its own at that same point, so the vertical rules have no gaps.
            hrany(radek - 0.2, radek + 1.3);
            c.MoveTo(m.X(0.5), m.YRadek(radek + 1.3));
            c.LineTo(m.X(7.7), m.YRadek(radek + 1.3));
            radek += 1.5;

            // The office is noted before Next, which replaces the current row.
            const std::string urad = pole("Okr_Nazev");
            Query1.Next();
            if (Query1.Eof() || radek > kPosledniRadekTela || pole("Okr_Nazev") != urad) break;
        }
    }
    // An empty query counts as the end of the data too, although the loop was never entered.
    EndOfData = Query1.Eof() || Query1.IsEmpty();
}

void TSestavaUznanych::TiskUznanych() { PrintReportPages(); }

void TSestavaUznanych::BBTiskClick() {
    if (gfx::Printer().SetupDialog()) TiskUznanych();
}

sestavy::TOpening OtevreniSestavyUznanych() {
    const TCestyProgramu& cesty = Stav().Cesty;
    sestavy::TOpening o;
    o.ReportKey = kKlicSestavyUznanych;
    o.Caption = kTitulekSestavyUznanych;
    // Before the path set-up the folder is only a mark: no table can be found there.
    if (cesty.TabulkyPripraveny) o.TablePath = cesty.AdresarTabulek + kTabulkaUznanych;
    o.DatabaseName = cesty.AdresarTabulek;
    // Within a unit the rows are sorted by office first, which keeps each office together. The
    // body starts a new page when the office name changes, so another order could scatter an
    // office over many short pages.
    o.SQL = {"select * from TGENKL.DB", "order by LHC_KOD, OKRES, LES_OBL, NAJEMCE,", "ODD, DIL, POR, PSK, ETAZ"};
    o.Attach = [](sestavy::TCanvasReport& r) {
        // A report of another type makes this cast throw std::bad_cast. The two handlers capture
        // the report by reference and are stored in that same report.
        auto& s = dynamic_cast<TSestavaUznanych&>(r);
        s.OnPageHead = [&s](gfx::TCanvas& c) { s.HlavickaUznanych(c); };
        s.OnPageBody = [&s](gfx::TCanvas& c) { s.TeloUznanych(c); };
    };
    o.Landscape = false;
    return o;
}

}  // namespace pelgon
