/*
 * Draws three lists on a canvas: table 6 with the areas of cadastral territories, the tending
 * areas by category, and the stands rated by phenotype class. The opening functions fill a
 * TReportOpening whose Attach hooks a head and a body routine onto the report, and OpenReport
 * makes the preview. A body starts at the query's current row, so successive calls give successive
 * pages, and it sets EndOfData once nothing is left to draw. In table 6 and the phenotype list the
 * head must come first, as it stores the column positions. Table 6 can also be printed without a
 * preview.
 */
#include "report/shell/lists/output_lists.h"

#include <array>
#include <memory>
#include <string>

#include "platform/gfx/printer.h"
#include "platform/os/paths.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/computed_record.h"
#include "report/shell/lists/list_drawing.h"
#include "report/shell/lists/report_opener.h"
#include "report/shell/page_metrics.h"
#include "report/shell/report_state.h"

namespace dexa {

namespace {

using namespace listy;

constexpr double kMm = 1 / 25.4;  // one millimetre in inches

void Text(TCanvasReport& r, gfx::TCanvas& c, double x, double radek, const std::string& text) {
    c.TextOut(r.Mira->X(x), r.Mira->YRadek(radek), text);
}

// ---- table 6 ---------------------------------------------------------------------------------

constexpr const char* kSqlTabulky6 = "select * from TABULKA6.DB order by kod";
// Value fields in column order from column 4 on: the measured areas, then the reduced ones.
constexpr std::array<const char*, 6> kPlochyTabulky6 = {"Porostni_v", "Bezlesi_v", "Jine_poz_v",
                                                        "Porostni",   "Bezlesi",   "Jine_poz"};
// Last text line for table 6. Rows start at 18 and take 1.5 lines, so a page holds up to 38 (the
// last at 73.5), while the total row fits under 36 at most (72 + 1.5 < 74).
constexpr double kKonecStranky6 = 74;

using TSoucty6 = std::array<double, 6>;

// Rules of table 6: at a column position they lie 0.05 inch left of it, their ends the thick
// pen's width above their line's top (Pod: that width twice below it).
struct TPravitka6 {
    TCanvasReport& r;
    gfx::TCanvas& c;
    // Pen widths of 0.9 mm and 0.3 mm, converted when the object is made, so it must be created
    // after the metrics know the canvas. At 600 dots per inch the thick one is about 21 pixels.
    int silna = r.Mira->Palce(0.9 * kMm);
    int tenka = r.Mira->Palce(0.3 * kMm);

    int X(int k) const { return r.Mira->X(r.X[k] - 0.05); }
    int Y(double radek, bool pod = false) const { return r.Mira->YRadek(radek) + (pod ? 2 * silna : -silna); }
    void Vodorovna(bool tlusta, double radek, int od, int po, bool pod = false) {
        c.Pen.Width = tlusta ? silna : tenka;
        c.MoveTo(X(od), Y(radek, pod));
        c.LineTo(X(po), Y(radek, pod));
    }
    void Svisla(bool tlusta, int k, double od, double po, bool odPod = false) {
        c.Pen.Width = tlusta ? silna : tenka;
        c.MoveTo(X(k), Y(od, odPod));
        c.LineTo(X(k), Y(po, odPod));
    }
    // A row's box: thick at columns 1 and 6, a thin rule under it.
    void Radek(double y) {
        for (int k = 1; k <= 9; ++k) Svisla(k == 1 || k == 6, k, y, y + 1.5);
        Vodorovna(false, y + 1.5, 1, 9);
    }
};

// The metrics are attached first because the conversions below rely on them; the column positions
// go to r.X, where Plochy6 and the body find them. UnitName and Validity must already be set on
// the report.
void KresliHlavuTabulky6(TCanvasReport& r, gfx::TCanvas& c) {
    TPeroZpet pero(c);
    ZacniHlavu(r, c);
    r.Mira->NastavOkraje(0.3, 0);
    Pismo(c, 12, gfx::fsBold);
    Text(r, c, 0.5, 6, "Tabulka 6");
    Text(r, c, 0.5, 9, r.UnitName);
    Pismo(c, 10, gfx::fsBold);
    Text(r, c, 5.9, 9, "Platnost:");
    Text(r, c, 6.7, 9, r.Validity);

    constexpr double kX[] = {0.5, 2.3, 3.2, 3.9, 4.6, 5.3, 6.0, 6.7, 7.4};
    for (int k = 1; k <= 9; ++k) r.X[k] = kX[k - 1];

    TPravitka6 p{r, c};
    p.Vodorovna(true, 12, 1, 6);
    p.Vodorovna(false, 12, 6, 9);
    p.Vodorovna(false, 13.5, 1, 9);
    p.Vodorovna(false, 14.5, 3, 9, true);
    p.Vodorovna(false, 18, 1, 9);
    p.Svisla(true, 1, 12, 18);
    p.Svisla(true, 6, 13.5, 18);
    p.Svisla(false, 2, 13.5, 18);
    p.Svisla(false, 3, 13.5, 18);
    p.Svisla(false, 9, 12, 18);
    for (int k : {4, 5, 7, 8}) p.Svisla(false, k, 14.5, 18, true);

    Text(r, c, 2.8, 12, "Výčet zaujatých katastrálních území");
    Text(r, c, r.X[4], 13.5, "Výměra");
    Text(r, c, r.X[7], 13.5, "Plocha");
    Text(r, c, 1.2, 15, "Název");
    Text(r, c, 2.7, 15, "Kód");
    for (int k : {3, 6}) {
        Text(r, c, r.X[k], 15, "porostní");
        Text(r, c, r.X[k], 16.2, "půda");
    }
    for (int k : {4, 7}) Text(r, c, r.X[k], 15.5, "bezlesí");
    for (int k : {5, 8}) {
        Text(r, c, r.X[k], 15, "jiné");
        Text(r, c, r.X[k], 16.2, "pozemky");
    }
}

// The six areas right-aligned 0.1 inch left of columns 4 to 9.
void Plochy6(TCanvasReport& r, gfx::TCanvas& c, double y, const TSoucty6& hodnoty) {
    // Value i fills the box between columns i + 3 and i + 4: the first one ends at 3.9 - 0.1 = 3.8
    // inches, inside the rule at 3.85.
    for (int i = 0; i < 6; ++i) RealVpravo(c, r.Mira->X(r.X[i + 4] - 0.1), r.Mira->YRadek(y), hodnoty[i], "7.2");
}

// Draws from the query's current row until the page or the data ends. soucty outlives the call, so
// the total on the last page can cover the rows of earlier pages.
void KresliTeloTabulky6(TCanvasReport& r, gfx::TCanvas& c, TSoucty6& soucty) {
    TPeroZpet pero(c);
    db::TQuery& q = r.Query1;
    TPravitka6 p{r, c};
    double y = 18;
    if (!q.IsEmpty() && !q.Eof()) {
        do {
            p.Radek(y);
            Text(r, c, r.X[1], y, q.FieldByName("Nazev").AsString());
            Text(r, c, r.X[2], y, q.FieldByName("Kod").AsString());
            TSoucty6 radek{};
            for (int i = 0; i < 6; ++i) radek[i] = q.FieldByName(kPlochyTabulky6[i]).AsFloat();
            Plochy6(r, c, y, radek);
            // Summed only in the counting pass; adding again when pages are shown or printed would
            // multiply the total.
            if (r.Counting)
                for (int i = 0; i < 6; ++i) soucty[i] += radek[i];
            q.Next();
            y += 1.5;
        } while (!q.Eof() && y <= kKonecStranky6);
    }
    if (q.Eof() && !r.EndOfData && y + 1.5 < kKonecStranky6) {
        p.Vodorovna(true, y, 1, 6);
        p.Vodorovna(false, y + 1.5, 1, 9);
        for (int k = 1; k <= 9; ++k) p.Svisla(false, k, y, y + 1.5);
        Text(r, c, r.X[1], y, "Celkem");
        Plochy6(r, c, y, soucty);
        r.EndOfData = true;
    }
}

// The callbacks over totals of the preview's own, cleared; the head values of the record "A6",
// its validity also taken into the report state.
void PripojTabulku6(TCanvasReport& r) {
    auto soucty = std::make_shared<TSoucty6>();
    r.OnPageHead = [&r](gfx::TCanvas& c) { KresliHlavuTabulky6(r, c); };
    r.OnPageBody = [&r, soucty](gfx::TCanvas& c) { KresliTeloTabulky6(r, c, *soucty); };
    const TSpoctenyCelek zaznam = CtiSpoctenyCelek("A6");
    SpoctenaPlatnostOd = zaznam.PlatnostOd;
    SpoctenaPlatnostDo = zaznam.PlatnostDo;
}

TReportOpening OtevreniTabulky6() {
    TReportOpening o;
    o.ReportKey = "SCDexa6";
    o.Caption = "LHP - Tabulka 6";
    o.TableFile = "TABULKA6.DB";
    o.SQL = kSqlTabulky6;
    o.Attach = PripojTabulku6;
    o.RecordPrefix = "A6";
    return o;
}

// ---- tending areas ---------------------------------------------------------------------------

constexpr std::array<const char*, 3> kBlokyVychovy = {"Prořezávky", "Probírky celkem", "Probírky do 40 let"};

// The result picks the title in kBlokyVychovy and sets the place on the page, 17 lines per block;
// -1 makes the body skip the row.
int BlokVychovy(int kod) {
    switch (kod) {
        case 100: return 0;
        case 200: return 1;
        case 240: return 2;
        default: return -1;  // 140 and codes the report does not know
    }
}

// ---- phenotype classes -----------------------------------------------------------------------

enum class TDruh { Text, Cele, Realne };

struct TSloupecGenKl {
    const char* Nadpis;
    const char* Pole;
    TDruh Druh;
    const char* Format;  // numbers: width (and decimals)
    double Posun;        // texts: inches right of the column
};

constexpr std::array<TSloupecGenKl, 18> kSloupceGenKl = {{
    {"L.úřad", "Okres", TDruh::Text, "", 0},
    {"Majetek", "Majetek", TDruh::Text, "", 0},
    {"Les.obl.", "LesObl", TDruh::Text, "", 0},
    {"Odd", "Odd", TDruh::Cele, "4", 0},
    {"Díl", "Dil", TDruh::Text, "", 0},
    {"Por.", "Por", TDruh::Text, "", 0},
    {"Skup.", "Skup", TDruh::Text, "", 0},
    {"St. označení", "StareOzn", TDruh::Text, "", 0},
    {"Dřev", "Drev", TDruh::Text, "", 0},
    {"Fenot.tř.", "Genkl", TDruh::Text, "", 0.1},
    {"Věk", "Vek", TDruh::Cele, "3", 0},
    {"Pl. skup", "Plocha", TDruh::Realne, "10.2", 0},
    {"Pl. dřev", "PlDrev", TDruh::Realne, "10.2", 0},
    {"LVS", "LVS", TDruh::Cele, "3", 0},
    {"LT", "LT", TDruh::Text, "", 0},
    {"HS", "HospSoub", TDruh::Cele, "4", 0},
    {"Zásoba", "ZasobaDrev", TDruh::Realne, "10.0", 0},
    {"OT", "ObnTez", TDruh::Realne, "10.0", 0},
}};
// Inches, paired by index with kSloupceGenKl; a column added to one needs its entry in the other
// at the same place.
constexpr std::array<double, 18> kXGenKl = {1.0, 1.5, 2.1, 2.7, 3.0, 3.3, 3.7, 4.3, 5.3,
                                            5.7, 6.4, 6.8, 7.4, 8.0, 8.5, 9.0, 9.5, 10.3};

void KresliHlavuGenKl(TCanvasReport& r, gfx::TCanvas& c) {
    TPeroZpet pero(c);
    ZacniHlavu(r, c);
    db::TQuery& q = r.Query1;
    const bool zaznam = !q.IsEmpty() && !q.Eof();
    Text(r, c, 1.0, 6, zaznam ? q.FieldByName("LHC_NAZ").AsString() : std::string());
    Text(r, c, 6.5, 6, "Platnost:");
    Text(r, c, 7.2, 6, zaznam ? q.FieldByName("Platnost").AsString() : std::string());
    Pismo(c, 14, gfx::fsBold);
    c.TextOut(r.Mira->X(4.25), r.Mira->Y(1.15), "Fenotypově hodnotné porosty");
    // The rows are printed and their headings measured in this 8 point font too, as the body sets
    // none of its own.
    Pismo(c, 8);
    for (std::size_t i = 0; i < kSloupceGenKl.size(); ++i) {
        r.X[i + 1] = kXGenKl[i];
        c.TextOut(r.Mira->X(kXGenKl[i]), r.Mira->Y(1.6), kSloupceGenKl[i].Nadpis);
    }
    c.Pen.Width = r.Mira->Palce(0.3 * kMm);
    c.MoveTo(r.Mira->X(r.X[1]), r.Mira->YRadek(13));
    c.LineTo(r.Mira->X(10.7), r.Mira->YRadek(13));
}

void RadekGenKl(TCanvasReport& r, gfx::TCanvas& c, double y) {
    db::TQuery& q = r.Query1;
    const int radek = r.Mira->YRadek(y);
    for (std::size_t i = 0; i < kSloupceGenKl.size(); ++i) {
        const TSloupecGenKl& s = kSloupceGenKl[i];
        db::TField& pole = q.FieldByName(s.Pole);
        if (s.Druh == TDruh::Text) {
            c.TextOut(r.Mira->X(r.X[i + 1] + s.Posun), radek, pole.AsString());
            continue;
        }
        // A number ends where its heading ends.
        const int konec = r.Mira->X(r.X[i + 1]) + c.TextWidth(s.Nadpis);
        if (s.Druh == TDruh::Cele)
            IntVpravo(c, konec, radek, pole.AsInteger(), s.Format);
        else
            RealVpravo(c, konec, radek, pole.AsFloat(), s.Format);
    }
}

void KresliTeloGenKl(TCanvasReport& r, gfx::TCanvas& c) {
    db::TQuery& q = r.Query1;
    if (q.IsEmpty() || q.Eof()) {
        r.EndOfData = true;
        return;
    }
    // Rows at 15, 16.5 and so on up to 49.5 give 24 to a page.
    double y = 15;
    do {
        RadekGenKl(r, c, y);
        y += 1.5;
        q.Next();
    } while (!q.Eof() && y <= 50);
    // The query has already moved past the printed row, so a list of exactly 24 rows ends here
    // without a blank second page.
    r.EndOfData = q.Eof();
}

}  // namespace

// ---- table 6 ---------------------------------------------------------------------------------

TCanvasReport* OtevriTabulku6() { return OpenReport(OtevreniTabulky6()); }

// Prints table 6 with no preview. It begins and ends no print job itself, so one must be open when
// it is called. A missing table prints nothing and is reported through HromadnyTiskOK.
void TiskniTabulku6() {
    const TReportOpening o = OtevreniTabulky6();
    if (!os::FileExists(AdresarTabulek + o.TableFile)) {
        HromadnyTiskOK = false;
        return;
    }
    // Never entered in the register: an open preview of the key stays as it is.
    TCanvasReport r;
    r.EndOfData = false;
    o.Attach(r);
    const TSpoctenyCelek zaznam = CtiSpoctenyCelek(o.RecordPrefix);
    r.UnitName = zaznam.Nazev;
    r.Validity = zaznam.PlatnostOd + "-" + zaznam.PlatnostDo;
    ui::ProcessMessages();
    r.SetCaption(o.Caption);
    r.Query1.SQL.Clear();
    r.Query1.SQL.Add(o.SQL);
    r.Query1.Open();
    r.Landscape = false;
    // Goes through the report before any page is printed, which is when the totals are gathered;
    // callbacks, head values and the open query must be in place by now.
    r.BuildPageIndex();

    // Counting goes off so that printing adds nothing more to the totals. EndOfData must be false
    // again as well, since the body withholds the total row while it is set.
    r.Counting = false;
    r.Query1.First();
    r.EndOfData = false;
    r.PageNumber = r.FirstPageNumber;
    gfx::TPrinter& tiskarna = gfx::Printer();
    do {
        if (r.PageNumber != r.FirstPageNumber) tiskarna.NewPage();
        gfx::TCanvas& platno = tiskarna.Canvas();
        r.OnPageHead(platno);
        r.OnPageBody(platno);
        ++r.PageNumber;
    } while (!r.EndOfData);
}

// ---- tending areas ---------------------------------------------------------------------------

void KresliHlavuVychovy(TCanvasReport& r, gfx::TCanvas& c) {
    TPeroZpet pero(c);
    ZacniHlavu(r, c);
    db::TQuery& q = r.Query1;
    Pismo(c, 10, gfx::fsBold);
    Text(r, c, 1.0, 6, !q.IsEmpty() && !q.Eof() ? q.FieldByName("LHCNaz").AsString() : std::string());
    Text(r, c, 6.0, 6, "Platnost:");
    Text(r, c, 6.7, 6, r.Validity);
    const auto vpravo = [&](double x, double radek, const char* text) {
        TextVpravo(c, r.Mira->X(x), r.Mira->YRadek(radek), text);
    };
    for (int b = 0; b < 3; ++b) {
        // Blocks repeat every 17 lines: B, the line of the middle headings, is 13, 30 and 47, with
        // the title 3 lines above and the rule 3 below.
        const double B = 13 + 17 * b;
        Pismo(c, 14, gfx::fsBold);
        Text(r, c, 3.5, 10 + 17 * b, kBlokyVychovy[static_cast<std::size_t>(b)]);
        Pismo(c, 10, gfx::fsItalic);
        Text(r, c, 1.0, B, "Kategorie");
        vpravo(3.5, B, "Plocha (ha)");
        vpravo(5.5, B, "násobnost");
        vpravo(3.0, B + 1, "násobná");
        vpravo(4.0, B + 1, "manipulační");
        vpravo(7.0, B - 1, "naléhavost 1");
        vpravo(7.0, B, "manipulační");
        vpravo(7.0, B + 1, "plocha (ha)");
        c.Pen.Width = r.Mira->Palce(0.6 * kMm);
        c.MoveTo(r.Mira->X(1.0), r.Mira->YRadek(B + 3));
        c.LineTo(r.Mira->X(7.0), r.Mira->YRadek(B + 3));
    }
}

// Places each row by its codes, not by its turn, so the query's order has no effect on the layout
// and missing categories leave gaps. Two rows with the same block and category would print over
// each other.
void KresliTeloVychovy(TCanvasReport& r, gfx::TCanvas& c) {
    constexpr double kX[] = {0, 1.0, 3.0, 4.0, 5.5, 7.0};
    db::TQuery& q = r.Query1;
    for (; !q.Eof(); q.Next()) {
        const int blok = BlokVychovy(q.FieldByName("KodVychovy").AsInteger());
        const int kategorie = q.FieldByName("Kategorie").AsInteger();
        if (blok < 0 || kategorie < 0 || kategorie > 3) continue;
        const bool celkem = kategorie == 0;
        Pismo(c, 10, celkem ? unsigned{gfx::fsBold} : 0u);
        const int y = r.Mira->YRadek(16 + 17 * blok + 1.5 * (celkem ? 4 : kategorie));
        c.TextOut(r.Mira->X(kX[1]), y, celkem ? std::string("Celkem") : std::to_string(kategorie));
        const double nasobna = q.FieldByName("Nasobna").AsFloat();
        const double manipulacni = q.FieldByName("Manipulacni").AsFloat();
        RealVpravo(c, r.Mira->X(kX[2]), y, nasobna, "7.2");
        RealVpravo(c, r.Mira->X(kX[3]), y, manipulacni, "7.2");
        // The multiplicity is worked out here: 30 ha over 20 ha gives 1.50. A zero area prints
        // 0.00 instead of dividing by zero.
        RealVpravo(c, r.Mira->X(kX[4]), y, manipulacni > 0 ? nasobna / manipulacni : 0.0, "7.2");
        RealVpravo(c, r.Mira->X(kX[5]), y, q.FieldByName("ManipulacniNalehava").AsFloat(), "7.2");
    }
    c.Font.Style = 0;
    r.EndOfData = true;
}

TCanvasReport* OtevriVychovuPlochy() {
    TReportOpening o;
    o.ReportKey = "SCRekVych";
    o.Caption = "LHP - Výchova - plochy";
    o.TableFile = "TREKVYCH.DB";
    o.SQL = "select * from TREKVYCH.DB order by KodVychovy, Kategorie";
    o.Attach = [](TCanvasReport& r) {
        r.OnPageHead = [&r](gfx::TCanvas& c) { KresliHlavuVychovy(r, c); };
        r.OnPageBody = [&r](gfx::TCanvas& c) { KresliTeloVychovy(r, c); };
    };
    // The head prints r.Validity, which is filled from this computed record.
    o.RecordPrefix = "A6";
    return OpenReport(o);
}

// ---- phenotype classes -----------------------------------------------------------------------

TCanvasReport* OtevriFenotypoveTridy() {
    TReportOpening o;
    o.ReportKey = "SCGenKl";
    o.Caption = "LHP - Fenotypové třídy";
    o.TableFile = "TBGenKl.DB";
    o.SQL = "select * from TBGenKl.DB";
    o.Attach = [](TCanvasReport& r) {
        r.OnPageHead = [&r](gfx::TCanvas& c) { KresliHlavuGenKl(r, c); };
        r.OnPageBody = [&r](gfx::TCanvas& c) { KresliTeloGenKl(r, c); };
    };
    o.Landscape = true;
    // RadekGenKl and the head read their fields by name, so a table computed without one of them
    // cannot be listed until the computation is run again.
    o.DataErrorMessage = "Sestava vyžaduje nové položky. \r\nJe nutno znovu provést výpočet.";
    return OpenReport(o);
}

}  // namespace dexa
