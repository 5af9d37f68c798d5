/*
 * Lays out and paginates the area table as two facing pages or as one wide landscape page,
 * together with its summary. Each opening function fills a request whose handlers draw a page's
 * head and body. The head loads the column edges into r.X, which the body's drawing relies on. The
 * body runs in two passes chosen by r.Counting: one walks the query and records each page's first
 * and last record in r.Pages, the other goes back to the start of the group and draws the rows
 * that belong to the page. Both passes share the query's pointer, GroupRowNo and CarryLines, so a
 * change to what a row or a group's end takes up has to be made in both.
 */
#include "report/shell/lists/area_table_reports.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/lists/list_drawing.h"
#include "report/shell/lists/plan_list_kit.h"
#include "report/shell/lists/report_opener.h"
#include "report/shell/page_metrics.h"

namespace dexa {

namespace {

using namespace listy;

constexpr double kPero03 = 0.3 / 25.4;  // 0.3 mm in inches
constexpr double kPero06 = 0.6 / 25.4;
// Rows draw their verticals from 0.1 above their text line, so 19.5 makes them begin at 19.4,
// exactly on the rule that closes the head.
constexpr double kRadekZacatek = 19.5;  // first row line of the area table's pages

// ---- shared by the three reports -------------------------------------------------------------

using seznamy::KreslenaStranka;

// Says which point of the text its X marks: the left end, the middle or the right end.
enum class TZarovnani { Vlevo, Stred, Vpravo };

// Filled by position in the heading tables, so the order of the fields matters; size, style and
// alignment may be left out.
struct TText {
    std::string Text;
    double X, Y;  // inches, lines
    int Body = 10;
    unsigned Styl = 0;
    TZarovnani Zarovnani = TZarovnani::Vlevo;
};

// A rule from (x1 inches, y1 lines) to (x2, y2).
struct TLinka {
    double X1, Y1, X2, Y2;
};

// Sets the font for every text and leaves it set. Code that draws numbers afterwards must call
// Pismo again, as the number helpers do not choose a font.
void Text(gfx::TCanvas& c, const TOMira& m, const TText& t) {
    Pismo(c, t.Body, t.Styl);
    const int x = m.X(t.X), y = m.YRadek(t.Y);
    switch (t.Zarovnani) {
        case TZarovnani::Vlevo: c.TextOut(x, y, t.Text); break;
        case TZarovnani::Stred: TextNaStred(c, x, y, t.Text); break;
        case TZarovnani::Vpravo: TextVpravo(c, x, y, t.Text); break;
    }
}

void Texty(gfx::TCanvas& c, const TOMira& m, std::span<const TText> texty) {
    for (const TText& t : texty) Text(c, m, t);
}

void Cara(gfx::TCanvas& c, const TOMira& m, const TLinka& l) {
    c.MoveTo(m.X(l.X1), m.YRadek(l.Y1));
    c.LineTo(m.X(l.X2), m.YRadek(l.Y2));
}

void Cary(gfx::TCanvas& c, const TOMira& m, std::span<const TLinka> cary) {
    for (const TLinka& l : cary) Cara(c, m, l);
}

// Converts the width with the scale of the current canvas, so the same rule keeps its thickness on
// screen and on paper. The width stays until the next call.
void Sirka(gfx::TCanvas& c, const TOMira& m, double palce) { c.Pen.Width = m.Palce(palce); }

void CisloStranky(TCanvasReport& r, gfx::TCanvas& c, double x) {
    Text(c, *r.Mira, {"Stránka číslo:  " + std::to_string(r.PageNumber), x, r.LineLimit + 4.0, 10, gfx::fsItalic});
}

// The column numbers from Prvni on, centred in the columns X[1..Pocet+1], at line 18.1.
void CislaSloupcu(TCanvasReport& r, gfx::TCanvas& c, int Prvni, int Sloupcu) {
    // The font is set once because IntNaStred is called directly. r.X counts from 1 and needs one
    // edge more than there are columns.
    Pismo(c, 8);
    for (int i = 1; i <= Sloupcu; ++i)
        IntNaStred(c, r.Mira->X((r.X[i] + r.X[i + 1]) / 2), r.Mira->YRadek(18.1), Prvni + i - 1, "2");
}

// A float only above 0.001, an integer code only above 0.
void Cislo(gfx::TCanvas& c, const TOMira& m, double x, double y, double hodnota, const char* format = "7.2") {
    // Zero and negative values leave the cell blank.
    if (hodnota > 0.001) RealVpravo(c, m.X(x), m.YRadek(y), hodnota, format);
}
void Kod(gfx::TCanvas& c, const TOMira& m, double x, double y, int hodnota) {
    if (hodnota > 0) IntVpravo(c, m.X(x), m.YRadek(y), hodnota, "5");
}

std::string Pole(db::TQuery& q, const std::string& jmeno) { return q.FieldByName(jmeno).AsString(); }
double Plocha(db::TQuery& q, const std::string& jmeno) { return q.FieldByName(jmeno).AsFloat(); }

// A sum row: its Katastr is a label beginning with "Sou".
bool JeSoucet(db::TQuery& q) { return rtl::Copy(Pole(q, "Katastr"), 1, 3) == "Sou"; }

// The value field of the variant: "Plo..." for areas, the measured "Vymera..." otherwise.
std::string PoleVarianty(const TCanvasReport& r, const char* plocha, const char* vymera) {
    return r.ReportVariant ? vymera : plocha;
}
// The word in the headings follows the same switch as the fields chosen by PoleVarianty, so
// heading and values agree.
const char* Slovo(const TCanvasReport& r) { return r.ReportVariant ? "výměra" : "plocha"; }

// Record numbers start at 1, so record 1 moves by 0. The pointer may stand anywhere before the
// call, even at the end of the data.
void NaZaznam(db::TQuery& q, int rec) {
    q.First();
    q.MoveBy(rec - 1);
}

// The page entry being counted gets its first record: the current one on the first page, the
// record after the previous page's last on a later one.
bool ZacniPocitanouStranku(TCanvasReport& r) {
    // The caller must already have added the entry for this page; back() on an empty list is
    // undefined.
    TPageEntry& e = r.Pages.back();
    const bool prvni = r.Pages.size() == 1;
    // The number comes from the previous entry and not from the pointer: with carried rows the
    // pointer is already past them. A previous page ending at 36 starts this one at 37 even when
    // the pointer stands on 39.
    e.FirstRec = prvni ? r.Query1.RecNo() : r.Pages[r.Pages.size() - 2].LastRec + 1;
    return prvni;
}

// The page's last record, less the rows carried to the next page; at the end of the data the
// carried rows get one more page and the data ends.
void UkonciPocitanouStranku(TCanvasReport& r) {
    db::TQuery& q = r.Query1;
    TPageEntry& e = r.Pages.back();
    // After a row the pointer stands on the next unread record, hence the minus one; at the end it
    // stays on the last record, which then counts itself. Pointer on 39 with two carried rows: 39
    // - 1 - 2 = 36.
    e.LastRec = (q.Eof() ? q.RecNo() : q.RecNo() - 1) - r.CarryLines;
    if (!q.Eof()) return;
    // No further counting call comes after the end of the data, so the carried rows would
    // otherwise belong to no page. With 38 records and two carried, this page ends at 36 and the
    // added one covers 37 to 38.
    if (r.CarryLines > 0) {
        TPageEntry dalsi;
        dalsi.PageNo = e.PageNo + 1;
        dalsi.FirstRec = e.LastRec + 1;
        // Drawing starts at the first carried row itself, with no earlier rows of the group to run
        // through.
        dalsi.GroupStartRec = dalsi.FirstRec;
        dalsi.LastRec = std::max(q.RecordCount(), dalsi.FirstRec);
        // Adding an entry may move the list in memory, so e must not be used after this.
        r.Pages.push_back(dalsi);
    }
    r.EndOfData = true;
}

// The pagination pass of a page: its first record, the lines carried from the page before,
// then Radek for each row (it counts the row and what closes it, moves the pointer on and
// tells whether the page is full) while the page has room; then its last record.
template <class Radek>
void PocitejStranku(TCanvasReport& r, double y, Radek radek) {
    // The call stands first in the condition because it has to run on every page, to set the first
    // record. Carried rows were already read on the page before, so only their height is added:
    // two rows of 1.5 take 3 lines.
    if (!ZacniPocitanouStranku(r) && r.CarryLines > 0) y += r.CarryLines * r.RowHeight;
    // Cleared only after its use above, and before the rows, which may set a new carry for the
    // next page.
    r.CarryLines = 0;
    bool plna = false;
    // At least one row is taken whatever its height, so every page moves forward and the count
    // ends. The caller makes sure that the pointer is on a record.
    do plna = radek(y);
    while (!r.Query1.Eof() && y <= r.LineLimit && !plna);
    UkonciPocitanouStranku(r);
}

// The drawing pass of a page: from the start of the group running into it, Radek draws the
// row at the pointer and what closes it (nothing while Preskoc) and moves the pointer on, to
// the page's last record.
template <class Radek>
void KresliStranku(TCanvasReport& r, const gfx::TCanvas& c, double y, Radek radek) {
    db::TQuery& q = r.Query1;
    const TPageEntry* p = KreslenaStranka(r, c);
    // Nothing is drawn when no page entry matches, or when the data now has fewer records than the
    // page's group start.
    if (!p || q.RecordCount() < p->GroupStartRec) return;
    // Starts at the group and not at the page's first record, so that GroupRowNo is right when the
    // page begins; the rows before it are passed over with Preskoc set.
    NaZaznam(q, p->GroupStartRec);
    r.GroupRowNo = 0;
    // The end is tested separately, as the pointer stays on the last record there and its number
    // would never exceed LastRec.
    do radek(y, *p);
    while (q.RecNo() <= p->LastRec && !q.Eof());
}

// Settings common to all the openings; each caller adds its key, caption, table, SQL, handlers and
// line limit.
TReportOpening Otevreni(bool Vymery) {
    TReportOpening o;
    o.RowHeight = 1.5;
    o.ReportVariant = Vymery;
    o.RecordPrefix = "PlT";
    return o;
}

// The designation's three headings, reading upward.
void OtoceneOznaceni(gfx::TCanvas& c, const TOMira& m) {
    Pismo(c, 10);
    // The box from 2.4 to 3.1 is divided at 2.633 and 2.867, and each heading starts 0.03 inch
    // right of its edge. The data columns below are divided at 2.7 and 2.9 instead.
    const std::pair<const char*, double> otocene[] = {{"Oddělení", 2.43}, {"Dílec", 2.663}, {"Porost", 2.897}};
    for (auto [text, x] : otocene) TextOutOtoceny(c, m.X(x), m.YRadek(17.3), 900, text);
}

// Takes the size with each call, so the smaller owner text does not carry over to the next column.
void Vpravo(gfx::TCanvas& c, const TOMira& m, double x, double y, const std::string& text, int body = 10) {
    Pismo(c, body);
    TextVpravo(c, m.X(x), m.YRadek(y), text);
}

// A row's cadastral territory, owner, compartment, sub-compartment and stand (the first five
// columns of both layouts).
void OznaceniRadku(TCanvasReport& r, gfx::TCanvas& c, double y) {
    // Works for both layouts because their first six edges are the same, 1.0 to 3.1; changing one
    // array there means changing the other.
    const TOMira& m = *r.Mira;
    const auto& X = r.X;
    db::TQuery& q = r.Query1;
    Vpravo(c, m, X[2] - 0.1, y, Pole(q, "Katastr"));
    Vpravo(c, m, X[3], y, Pole(q, "Vlastnik"), 8);
    Vpravo(c, m, X[4], y, Pole(q, "Odd"));
    Vpravo(c, m, X[5], y, Pole(q, "Dil"));
    Vpravo(c, m, X[6] - 0.1, y, Pole(q, "Por"));
}

// Where a layout puts the non-stocked land, the stand's area and the other land of a row.
struct TSloupceJinych {
    // All in inches. The codes and areas are right edges, while PozBe, PozJOP and KodOP are left
    // edges, since those texts run to the right.
    double KodBe, PloBe, PozBe, CelPlo, KodJOP, PloJOP, KultJOP, PozJOP, KodOP;
};

void JinePlochyRadku(TCanvasReport& r, gfx::TCanvas& c, double y, const TSloupceJinych& s) {
    const TOMira& m = *r.Mira;
    db::TQuery& q = r.Query1;
    Pismo(c, 10);
    Kod(c, m, s.KodBe, y, q.FieldByName("KodBe").AsInteger());
    Cislo(c, m, s.PloBe, y, Plocha(q, PoleVarianty(r, "PloBe", "VymeraBe")));
    Cislo(c, m, s.CelPlo, y, Plocha(q, PoleVarianty(r, "CelPlo", "CelVymera")));
    Kod(c, m, s.KodJOP, y, q.FieldByName("KodJOP").AsInteger());
    Cislo(c, m, s.PloJOP, y, Plocha(q, PoleVarianty(r, "PloJOP", "VymeraJOP")));
    Kod(c, m, s.KultJOP, y, q.FieldByName("KultJOP").AsInteger());
    // The texts come last because they change the font to size 8, while the numbers above rely on
    // the size 10 set at the start.
    Text(c, m, {Pole(q, "PozBe"), s.PozBe, y, 8});
    Text(c, m, {Pole(q, "PozJOP"), s.PozJOP, y, 8});
    Text(c, m, {Pole(q, "KodOP"), s.KodOP, y, 10});
}

// ---- the two facing pages --------------------------------------------------------------------

constexpr std::array<double, 13> kXLeva = {1.0, 1.7, 2.4, 2.7, 2.9, 3.1, 3.7, 4.3, 4.9, 5.5, 6.1, 6.7, 7.3};
// Ten edges bound nine columns, numbered 13 to 21 in continuation of the twelve on the left side.
constexpr std::array<double, 10> kXPrava = {1.0, 1.5, 2.0, 3.5, 4.0, 4.5, 5.0, 5.5, 7.0, 7.5};

// Counts edges, not columns; the number of columns is one less.
int PocetX(bool Leva) { return Leva ? static_cast<int>(kXLeva.size()) : static_cast<int>(kXPrava.size()); }

// The compartment, sub-compartment and stand share one box on the left side.
bool VynechanaSvisla(bool Leva, int i) { return Leva && (i == 4 || i == 5); }

void HlavickaStran(TCanvasReport& r, gfx::TCanvas& c, bool Leva) {
    const TOMira& m = *r.Mira;
    const TText texty[] = {
        {"Tabulka 8", 1.0, 5.5, 14, gfx::fsBold},
        {"Plochová tabulka", 2.8, 5.0, 18, gfx::fsBold},
        {Leva ? "- levá strana" : "- pravá strana", 5.0, 5.5, 12, gfx::fsItalic},
        {r.UnitCode, 1.0, 8},
        {r.UnitName, 1.5, 8, 12, gfx::fsBold},
        {"Platnost:", 6.0, 8},
        {r.Validity, 6.7, 8},
    };
    Texty(c, m, texty);
}

void NadpisyLeve(TCanvasReport& r, gfx::TCanvas& c) {
    const TOMira& m = *r.Mira;
    constexpr auto S = TZarovnani::Stred;
    // The positions are fixed inches and do not follow r.X: 1.35 is the middle of 1.0 and 1.7.
    // Moving an edge in kXLeva means moving its heading here too.
    const TText texty[] = {
        {"Katastr", 1.35, 13, 10, 0, S},
        {"Vlastník", 2.05, 13, 10, 0, S},
        {"Označení", 2.75, 9.5, 10, 0, S},
        {"Pozemky určené k plnění funkcí lesa", 4.6, 9.5, 10, 0, S},
        {std::string("Porostní půda - ") + Slovo(r), 4.6, 11.5, 10, 0, S},
        {"Kategorie a subkategorie", 4.6, 14, 10, 0, S},
        {"(překryvy)", 4.6, 15.5, 10, 0, S},
    };
    Texty(c, m, texty);
    OtoceneOznaceni(c, m);
}

void NadpisyPrave(TCanvasReport& r, gfx::TCanvas& c) {
    const TOMira& m = *r.Mira;
    constexpr auto S = TZarovnani::Stred;
    const std::string slovo = Slovo(r);
    const std::string nadpis = r.ReportVariant ? "Výměra" : "Plocha";  // the word opening a heading
    const TText texty[] = {
        {"Pozemky určené k plnění funkcí lesa", 4.0, 9.5, 10, 0, S},
        {"Bezlesí", 2.0, 13, 10, 0, S},
        {"Jiné pozemky", 5.5, 13, 10, 0, S},
        {nadpis, 3.75, 13, 10, 0, S},
        {"porostu", 3.75, 15, 10, 0, S},
        {"označení", 1.25, 16.6, 8, 0, S},
        {slovo, 1.75, 16.6, 8, 0, S},
        {"poznámka", 2.75, 16.6, 8, 0, S},
        {"označení", 4.25, 16.6, 8, 0, S},
        {slovo, 4.75, 16.6, 8, 0, S},
        {"kultura", 5.25, 16.6, 8, 0, S},
        {"poznámka", 6.25, 16.6, 8, 0, S},
        {"ostatní", 7.25, 16.6, 8, 0, S},
    };
    Texty(c, m, texty);
}

void CaryHlavyStran(TCanvasReport& r, gfx::TCanvas& c, bool Leva) {
    const TOMira& m = *r.Mira;
    const auto& X = r.X;
    const int n = PocetX(Leva);
    std::vector<TLinka> cary = {{X[1], 17.9, X[n], 17.9}, {X[1], 19.4, X[n], 19.4}, {X[1], 9.4, X[n], 9.4}};
    for (int i = 1; i <= n; ++i)
        if (!VynechanaSvisla(Leva, i)) cary.push_back({X[i], 17.9, X[i], 19.4});
    auto svisle = [&](std::initializer_list<int> sloupce, double od, double po) {
        for (int i : sloupce) cary.push_back({X[i], od, X[i], po});
    };
    // On the left the designation box is divided at 2.633 and 2.867 for the upright headings, not
    // at X[4] and X[5], which are left out everywhere.
    if (Leva) {
        svisle({1, 2, 3, 6, 13}, 9.4, 17.9);
        cary.insert(cary.end(), {{X[3], 10.9, X[6], 10.9},
                                 {X[6], 10.9, X[13], 10.9},
                                 {2.633, 10.9, 2.633, 17.9},
                                 {2.867, 10.9, 2.867, 17.9},
                                 {X[6], 13.4, X[13], 13.4}});
    } else {
        svisle({1, 10}, 9.4, 17.9);
        cary.push_back({X[1], 10.9, X[10], 10.9});
        // The stand's column between X[4] and X[5] has a two-line heading and no subheadings, so
        // its edges reach up to 10.9 and the rule at 16.4 breaks off around it.
        svisle({4, 5}, 10.9, 17.9);
        cary.insert(cary.end(), {{X[1], 16.4, X[4], 16.4}, {X[5], 16.4, X[10], 16.4}});
        svisle({2, 3, 6, 7, 8, 9}, 16.4, 17.9);
    }
    Cary(c, m, cary);
}

// The verticals of a row from y − 0.1 over its height: left category rows only at X[1] and
// X[6] onwards, data and sum rows everywhere but the shared box.
void SvisleRadku(TCanvasReport& r, gfx::TCanvas& c, bool Leva, double y, bool kategorie) {
    for (int i = 1; i <= PocetX(Leva); ++i) {
        if (VynechanaSvisla(Leva, i)) continue;
        // The caption of a category row is centred across X[1] to X[6], so the edges between would
        // cut through it.
        if (kategorie && Leva && i >= 2 && i <= 5) continue;
        // With y at 19.5 and a row of 1.5 this runs from 19.4 to 20.9, where the next row's line
        // begins, so the verticals join without gaps.
        Cara(c, *r.Mira, {r.X[i], y - 0.1, r.X[i], y - 0.1 + r.RowHeight});
    }
}

// Draws at exactly the line given; callers subtract the 0.1 themselves to meet the ends of the
// verticals.
void VodorovnaRadku(TCanvasReport& r, gfx::TCanvas& c, bool Leva, double y) {
    Cara(c, *r.Mira, {r.X[1], y, r.X[PocetX(Leva)], y});
}

// Each column's category name: the first one the group's rows (its sum row included) carry, as
// the builder writes a name only on the rows of the stands that have it. The record pointer
// comes back to the row it started from.
std::array<std::string, 7> KategorieSkupiny(db::TQuery& q) {
    std::array<std::string, 7> kat;
    // The search below runs ahead through the group, while the drawing loop still has to draw the
    // row it started from.
    const int zpet = q.RecNo();
    const db::Value skupina = q.FieldByName("TOdd").Value();
    for (; !q.Eof() && q.FieldByName("TOdd").Value() == skupina; q.Next()) {
        for (int k = 0; k < 7; ++k)
            if (kat[k].empty()) kat[k] = rtl::Trim(Pole(q, "Kat" + std::to_string(k + 1)));
        // Tested after the names were read, so the sum row still contributes its own before the
        // search stops.
        if (JeSoucet(q)) break;
    }
    NaZaznam(q, zpet);
    return kat;
}

void RadekKategorii(TCanvasReport& r, gfx::TCanvas& c, bool Leva, double& y, bool preskoc) {
    // A skipped row leaves y alone as well, so rows that belong to an earlier page take no room on
    // this one.
    if (preskoc) return;
    const TOMira& m = *r.Mira;
    // The right side gets the same row without any text, so that the rows of the two facing pages
    // stay level with each other.
    if (Leva) {
        const auto& X = r.X;
        Pismo(c, 10);
        TextNaStred(c, m.X((X[1] + X[6]) / 2), m.YRadek(y), "Kategorie a subkategorie");
        const auto kat = KategorieSkupiny(r.Query1);
        for (int i = 1; i <= 7; ++i) TextNaStred(c, m.X((X[i + 5] + X[i + 6]) / 2), m.YRadek(y), kat[i - 1]);
    }
    SvisleRadku(r, c, Leva, y, true);
    VodorovnaRadku(r, c, Leva, y - 0.1 + r.RowHeight);
    y += r.RowHeight;
}

void RadekPlochoveTabulky(TCanvasReport& r, gfx::TCanvas& c, bool Leva, double& y, bool preskoc) {
    if (preskoc) return;
    const auto& X = r.X;
    if (Leva) {
        OznaceniRadku(r, c, y);
        Pismo(c, 10);
        for (int i = 1; i <= 7; ++i) {
            const std::string n = std::to_string(i);
            // Builds the name of the numbered field, for example Plo3 or Vymera3. Column i lies
            // between X[i + 5] and X[i + 6], and the number ends 0.1 inch before its right edge.
            Cislo(c, *r.Mira, X[i + 6] - 0.1, y, Plocha(r.Query1, r.ReportVariant ? "Vymera" + n : "Plo" + n));
        }
    } else {
        // The values follow the field order of TSloupceJinych; the two notes start 0.05 inch
        // inside their columns.
        JinePlochyRadku(r, c, y,
                        {X[2] - 0.1, X[3] - 0.1, X[3] + 0.05, X[5] - 0.1, X[6] - 0.1, X[7] - 0.1, X[8] - 0.1,
                         X[8] + 0.05, X[9] + 0.1});
    }
    SvisleRadku(r, c, Leva, y, false);
    y += r.RowHeight;
}

void RadekSouctuPlochoveTabulky(TCanvasReport& r, gfx::TCanvas& c, bool Leva, double& y, bool preskoc) {
    if (preskoc) return;
    const TOMira& m = *r.Mira;
    const auto& X = r.X;
    db::TQuery& q = r.Query1;
    Pismo(c, 10);
    if (Leva) {
        // In a sum row this field holds the label beginning with "Sou", so it is centred, unlike
        // the right-aligned territory of a data row.
        TextNaStred(c, m.X((X[1] + X[2]) / 2), m.YRadek(y), Pole(q, "Katastr"));
        TextNaStred(c, m.X((X[2] + X[3]) / 2), m.YRadek(y), Pole(q, "Vlastnik"));
        TextVpravo(c, m.X(X[4]), m.YRadek(y), Pole(q, "Odd"));
        for (int i = 1; i <= 7; ++i) {
            const std::string n = std::to_string(i);
            Cislo(c, m, X[i + 6] - 0.1, y, Plocha(q, r.ReportVariant ? "Vymera" + n : "Plo" + n));
        }
    } else {
        Cislo(c, m, X[3] - 0.1, y, Plocha(q, PoleVarianty(r, "PloBe", "VymeraBe")));
        Cislo(c, m, X[5] - 0.1, y, Plocha(q, PoleVarianty(r, "CelPlo", "CelVymera")));
        Cislo(c, m, X[7] - 0.1, y, Plocha(q, PoleVarianty(r, "PloJOP", "VymeraJOP")));
    }
    SvisleRadku(r, c, Leva, y, false);
    // Closed above and below, while data rows have verticals only.
    VodorovnaRadku(r, c, Leva, y - 0.1);
    VodorovnaRadku(r, c, Leva, y - 0.1 + r.RowHeight);
    y += r.RowHeight;
}

void PocitejStranyTabulky(TCanvasReport& r) {
    db::TQuery& q = r.Query1;
    PocitejStranku(r, kRadekZacatek, [&](double& y) {
        // The first row of a group also pays for the category row above it. GroupRowNo survives
        // the page break, so a group that continues on the next page does not pay for it again.
        if (r.GroupRowNo == 0) {
            ++r.GroupRowNo;
            y += r.RowHeight;
        }
        ++r.GroupRowNo;
        y += r.RowHeight;
        // Decided before the sum row is looked at. In one long group starting at 19.5, y reaches
        // 76.5 after 37 data rows and passes a limit of 75.
        const bool plna = y > r.LineLimit;
        q.Next();
        // The sum row is read together with the data row before it, so the next row taken always
        // opens a new group.
        if (!q.Eof() && JeSoucet(q)) {
            q.Next();
            // If record 37 filled the page and 38 is its sum, both are carried: the page ends at
            // 36 and the next begins with 37.
            if (y > r.LineLimit)
                r.CarryLines = 2;  // the last data row goes with its sum row
            else
                y += r.RowHeight;
            r.GroupRowNo = 0;
        }
        return plna;
    });
}

void KresliStranyTabulky(TCanvasReport& r, gfx::TCanvas& c, bool Leva) {
    db::TQuery& q = r.Query1;
    KresliStranku(r, c, kRadekZacatek, [&](double& y, const TPageEntry& p) {
        // True for rows of the group that were already drawn on an earlier page; they move the
        // pointer and the row count only.
        const bool preskoc = q.RecNo() < p.FirstRec;
        // For a group begun on an earlier page this call is skipped but the count still goes up,
        // so the category row is not repeated on the continuing page.
        if (r.GroupRowNo == 0) {
            RadekKategorii(r, c, Leva, y, preskoc);
            r.GroupRowNo = 1;
        }
        ++r.GroupRowNo;
        RadekPlochoveTabulky(r, c, Leva, y, preskoc);
        q.Next();
        if (!q.Eof() && JeSoucet(q)) {
            // The sum row is judged by its own record number, as the pointer has moved on since
            // preskoc was set.
            RadekSouctuPlochoveTabulky(r, c, Leva, y, q.RecNo() < p.FirstRec);
            r.GroupRowNo = 0;
            q.Next();
        }
    });
}

// ---- version A -------------------------------------------------------------------------------

constexpr std::array<double, 17> kXA = {1.0, 1.7, 2.4, 2.7, 2.9, 3.1, 3.5,  4.0, 4.5,
                                        5.0, 6.6, 7.1, 7.6, 8.1, 8.6, 10.1, 10.6};
// Seventeen edges, so sixteen columns; also the index of the right outer edge, as r.X counts from
// 1.
constexpr int kNA = static_cast<int>(kXA.size());

// Verticals at every X[i] but the shared box's, the outer ones 0.6 mm.
void SvisleA(TCanvasReport& r, gfx::TCanvas& c, double od, double po) {
    const TOMira& m = *r.Mira;
    for (int i = 1; i <= kNA; ++i) {
        if (i == 4 || i == 5) continue;
        Sirka(c, m, i == 1 || i == kNA ? kPero06 : kPero03);
        Cara(c, m, {r.X[i], od, r.X[i], po});
    }
    // Later lines expect the thin pen, and the last edge drawn has left the thick one set.
    Sirka(c, m, kPero03);
}

void NadpisyA(TCanvasReport& r, gfx::TCanvas& c) {
    const TOMira& m = *r.Mira;
    constexpr auto S = TZarovnani::Stred;
    const std::string slovo = Slovo(r);
    const TText texty[] = {
        {"Tabulka 8 a", 1.0, 5, 14, gfx::fsBold},
        {"Plochová tabulka", 2.8, 5, 18, gfx::fsBold},
        {r.UnitCode, 1.0, 7.5},
        {r.UnitName, 1.6, 7.4, 12, gfx::fsBold},
        {"Platnost:  " + r.Validity, r.X[17], 5, 10, 0, TZarovnani::Vpravo},
        {"Katastr", 1.35, 13, 10, 0, S},
        {"Vlastník", 2.05, 13, 10, 0, S},
        {"Označení", 2.75, 9.5, 10, 0, S},
        {"Pozemky určené k plnění funkcí lesa", 5.1, 9.5, 10, 0, S},
        {"Porostní půda", 3.55, 11.5, 10, 0, S},
        {"(překryvy)", 3.55, 14, 10, 0, S},
        {"Bezlesí", 4.85, 13, 10, 0, S},
        {"Jiné pozemky", 8.85, 13, 10, 0, S},
        {slovo, 6.85, 12, 10, 0, S},
        {"porostu", 6.85, 15, 10, 0, S},
        {"Kateg.", 3.3, 16.6, 8, 0, S},
        {slovo, 3.75, 16.6, 8, 0, S},
        {"označení", 4.25, 16.6, 8, 0, S},
        {slovo, 4.75, 16.6, 8, 0, S},
        {"poznámka", 5.8, 16.6, 8, 0, S},
        {"označení", 7.35, 16.6, 8, 0, S},
        {slovo, 7.85, 16.6, 8, 0, S},
        {"kultura", 8.35, 16.6, 8, 0, S},
        {"poznámka", 9.35, 16.6, 8, 0, S},
        {"ostatní", 10.35, 16.6, 8, 0, S},
    };
    Texty(c, m, texty);
    OtoceneOznaceni(c, m);
}

void CaryHlavyA(TCanvasReport& r, gfx::TCanvas& c) {
    const TOMira& m = *r.Mira;
    const auto& X = r.X;
    // The outer frame and the rule under the column numbers are drawn thick first, then everything
    // inside them thin.
    Sirka(c, m, kPero06);
    const TLinka silne[] = {
        {X[1], 9.4, X[17], 9.4}, {X[1], 9.4, X[1], 17.9}, {X[17], 9.4, X[17], 17.9}, {X[1], 19.4, X[17], 19.4}};
    Cary(c, m, silne);
    Sirka(c, m, kPero03);
    std::vector<TLinka> cary = {{X[3], 10.9, X[6], 10.9},   {X[6], 10.9, X[17], 10.9}, {2.633, 10.9, 2.633, 17.9},
                                {2.867, 10.9, 2.867, 17.9}, {X[6], 16.4, X[11], 16.4}, {X[12], 16.4, X[17], 16.4},
                                {X[1], 17.9, X[17], 17.9}};
    // The edges are grouped by how far up they reach: whole columns from 9.4, those under the
    // common heading from 10.9, and those between subheadings from 16.4.
    for (int i : {2, 3, 6}) cary.push_back({X[i], 9.4, X[i], 17.9});
    for (int i : {8, 11, 12}) cary.push_back({X[i], 10.9, X[i], 17.9});
    for (int i : {7, 9, 10, 13, 14, 15, 16}) cary.push_back({X[i], 16.4, X[i], 17.9});
    Cary(c, m, cary);
    SvisleA(r, c, 17.9, 19.4);
}

void RadekPlochoveTabulkyA(TCanvasReport& r, gfx::TCanvas& c, double& y, bool preskoc) {
    if (preskoc) return;
    const TOMira& m = *r.Mira;
    const auto& X = r.X;
    OznaceniRadku(r, c, y);
    Pismo(c, 10);
    TextNaStred(c, m.X((X[6] + X[7]) / 2), m.YRadek(y), Pole(r.Query1, "Kat"));
    Cislo(c, m, X[8] - 0.05, y, Plocha(r.Query1, PoleVarianty(r, "Plo", "Vymera")));
    JinePlochyRadku(r, c, y,
                    {X[9] - 0.1, X[10] - 0.05, X[10] + 0.05, X[12] - 0.05, X[13] - 0.1, X[14] - 0.05, X[15] - 0.1,
                     X[15] + 0.05, X[16] + 0.1});
    // Here the row height is written out as 1.5, also in the counting pass; it has to agree with
    // the RowHeight set in Otevreni.
    SvisleA(r, c, y - 0.1, y + 1.4);
    y += 1.5;
}

// The closed empty row after a block.
void OddelovaciRadekA(TCanvasReport& r, gfx::TCanvas& c, double& y, bool preskoc) {
    // Reset even when the row is skipped, so the count is right for the next block while earlier
    // rows are being passed over.
    r.GroupRowNo = 0;
    if (preskoc) return;
    // y has already moved past the block's last row, whose verticals ended at y - 0.1; starting at
    // y - 0.2 overlaps them a little, so no gap shows.
    SvisleA(r, c, y - 0.2, y + 1.3);
    Sirka(c, *r.Mira, kPero06);
    Cara(c, *r.Mira, {r.X[1], y + 1.3, r.X[kNA], y + 1.3});
    Sirka(c, *r.Mira, kPero03);
    y += 1.5;
}

// After a row of compartment Odd, with the pointer on the next record: a sum row or another
// compartment comes, or the data end.
bool KonecBlokuA(db::TQuery& q, int Odd) { return q.Eof() || JeSoucet(q) || q.FieldByName("Odd").AsInteger() != Odd; }

void PocitejStrankyA(TCanvasReport& r) {
    db::TQuery& q = r.Query1;
    PocitejStranku(r, kRadekZacatek, [&](double& y) {
        ++r.GroupRowNo;
        y += 1.5;
        // Without separators, 21 rows fill a page: 19.5 + 21 * 1.5 = 51, over the limit of 50.
        const bool plna = y > r.LineLimit;
        // Read before Next(), after which the field belongs to the following record.
        const int odd = q.FieldByName("Odd").AsInteger();
        q.Next();
        if (KonecBlokuA(q, odd)) {
            // The separator counts towards the page too: if it takes y over the limit, the loop in
            // PocitejStranku ends the page.
            y += 1.5;
            r.GroupRowNo = 0;
        }
        return plna;
    });
}

void KresliStrankuA(TCanvasReport& r, gfx::TCanvas& c) {
    db::TQuery& q = r.Query1;
    KresliStranku(r, c, kRadekZacatek, [&](double& y, const TPageEntry& p) {
        const bool preskoc = q.RecNo() < p.FirstRec;
        ++r.GroupRowNo;
        RadekPlochoveTabulkyA(r, c, y, preskoc);
        const int odd = q.FieldByName("Odd").AsInteger();
        q.Next();
        // The separator has no record of its own, so it is drawn or skipped together with the row
        // before it.
        if (KonecBlokuA(q, odd)) OddelovaciRadekA(r, c, y, preskoc);
    });
}

// ---- the summary -----------------------------------------------------------------------------

constexpr std::array<double, 10> kXSumar = {1.0, 1.7, 3.0, 3.6, 4.2, 4.8, 5.5, 6.2, 6.8, 7.5};
// One line below the rule that closes the summary's head at 11.
constexpr double kSumarZacatek = 12.0;

// Gives an empty text at the end of the data, so the last named territory also counts as finished
// when compared with what follows.
std::string Katastr(db::TQuery& q) { return q.Eof() ? std::string() : rtl::Trim(Pole(q, "Katastr")); }

void RadekSumare(TCanvasReport& r, gfx::TCanvas& c, double& y, bool preskoc) {
    if (preskoc) return;
    const TOMira& m = *r.Mira;
    const auto& X = r.X;
    db::TQuery& q = r.Query1;
    Pismo(c, 8);
    TextNaStred(c, m.X((X[1] + X[2]) / 2 - 0.1), m.YRadek(y), Pole(q, "Katastr"));
    c.TextOut(m.X(X[2] - 0.1), m.YRadek(y), Pole(q, "Katastr_jmeno"));
    c.TextOut(m.X(X[3] - 0.1), m.YRadek(y), Pole(q, "Vlastnik"));
    Pismo(c, 10);
    c.TextOut(m.X(X[4]), m.YRadek(y), Pole(q, "Kateg"));
    // Pairs of the right edge and the field to print there, chosen by the variant; the last column
    // ends 0.1 inch earlier.
    const std::pair<double, std::string> hodnoty[] = {
        {X[6], PoleVarianty(r, "PorPlo", "PorVymera")},
        {X[7], PoleVarianty(r, "Bezlesi", "BezlesiVymera")},
        {X[8], PoleVarianty(r, "Celkem", "CelkemVymera")},
        {X[9], PoleVarianty(r, "Jine", "JineVymera")},
        {X[10] - 0.1, PoleVarianty(r, "Ostatni", "OstatniVymera")},
    };
    for (const auto& [x, pole] : hodnoty) Cislo(c, m, x, y, Plocha(q, pole), "8.2");
    y += r.RowHeight;
}

void PocitejStrankySumare(TCanvasReport& r) {
    db::TQuery& q = r.Query1;
    PocitejStranku(r, kSumarZacatek, [&](double& y) {
        // Kept from before Next(), to tell whether the row just counted was the last of its
        // territory.
        const std::string katastr = Katastr(q);
        ++r.GroupRowNo;
        y += 1.5;
        const bool plna = y > r.LineLimit;
        q.Next();
        if (Katastr(q) != katastr) {
            // From 12 a page without gaps is full after 43 rows, at 76.5. If row 43 ends its
            // territory, the page closes at 40 and rows 41 to 43 open the next one, which starts
            // 4.5 lines further down.
            if (y > r.LineLimit)
                r.CarryLines = 3;  // a territory ending on a full page takes its last rows along
            else
                y += 1.5;
            r.GroupRowNo = 0;
        }
        return plna;
    });
}

void KresliStrankuSumare(TCanvasReport& r, gfx::TCanvas& c) {
    db::TQuery& q = r.Query1;
    KresliStranku(r, c, kSumarZacatek, [&](double& y, const TPageEntry& p) {
        const bool preskoc = q.RecNo() < p.FirstRec;
        const std::string katastr = Katastr(q);
        ++r.GroupRowNo;
        RadekSumare(r, c, y, preskoc);
        q.Next();
        if (Katastr(q) != katastr) {
            // The closing rule and the gap after it belong to the row just passed; if that row was
            // skipped, y must stay where it is.
            if (!preskoc) {
                Cara(c, *r.Mira, {r.X[1], y, r.X[10], y});
                y += 1.5;
            }
            r.GroupRowNo = 0;
        }
    });
}

// A body's common frame: the pen 0.3 mm while it draws; the pagination pass counts, the
// drawing pass draws the page's rows. An empty query, or one already at its end, ends the data.
template <class Pocitej, class Kresli>
void Telo(TCanvasReport& r, gfx::TCanvas& c, Pocitej pocitej, Kresli kresli) {
    // Constructed before the width is changed, so that it meets the pen as the caller left it.
    TPeroZpet pero(c);
    Sirka(c, *r.Mira, kPero03);
    // Tested before either pass, as both take their first row without asking whether there is one.
    if (r.Query1.IsEmpty()) {
        r.EndOfData = true;
        return;
    }
    // Drawing does not look at Eof here, because counting leaves the pointer at the end and
    // KresliStranku sets it back itself.
    if (!r.Counting) {
        kresli();
    } else if (r.Query1.Eof()) {
        r.EndOfData = true;
    } else {
        pocitej();
    }
}

template <std::size_t N>
void NastavX(TCanvasReport& r, const std::array<double, N>& x) {
    // Clears edges left by another layout. The arrays count from 0 and r.X from 1, so the 17 edges
    // of version A need at least 18 places.
    r.X.fill(0);
    for (std::size_t i = 0; i < N; ++i) r.X[i + 1] = x[i];
}

}  // namespace

void KresliHlavuPlochoveTabulky(TCanvasReport& r, gfx::TCanvas& Canvas, bool Leva) {
    ZacniHlavu(r, Canvas);
    // The edges have to be in place before the column numbers and rules below, and the drawn rows
    // use the same ones.
    if (Leva)
        NastavX(r, kXLeva);
    else
        NastavX(r, kXPrava);
    HlavickaStran(r, Canvas, Leva);
    TPeroZpet pero(Canvas);
    Sirka(Canvas, *r.Mira, kPero03);
    // The left side has 13 edges and numbers its columns 1 to 12; the right side has 10 and goes
    // on from 13 to 21.
    CislaSloupcu(r, Canvas, Leva ? 1 : 13, PocetX(Leva) - 1);
    Leva ? NadpisyLeve(r, Canvas) : NadpisyPrave(r, Canvas);
    CaryHlavyStran(r, Canvas, Leva);
    // Placed at the outer side of each page: left on the left page, right on the right one.
    CisloStranky(r, Canvas, Leva ? 1.0 : 6.5);
}

void KresliTeloPlochoveTabulky(TCanvasReport& r, gfx::TCanvas& Canvas, bool Leva) {
    // Lets pending window messages be handled before each body, so other event handlers can run at
    // this point.
    ui::ProcessMessages();
    Telo(
        r, Canvas, [&] { PocitejStranyTabulky(r); }, [&] { KresliStranyTabulky(r, Canvas, Leva); });
}

void KresliHlavuPlochoveTabulkyA(TCanvasReport& r, gfx::TCanvas& Canvas) {
    ZacniHlavu(r, Canvas);
    // Must precede NadpisyA, which aligns the validity to X[17].
    NastavX(r, kXA);
    TPeroZpet pero(Canvas);
    Sirka(Canvas, *r.Mira, kPero03);
    NadpisyA(r, Canvas);
    CislaSloupcu(r, Canvas, 1, kNA - 1);
    CaryHlavyA(r, Canvas);
    CisloStranky(r, Canvas, 1.0);
}

void KresliTeloPlochoveTabulkyA(TCanvasReport& r, gfx::TCanvas& Canvas) {
    ui::ProcessMessages();
    Telo(
        r, Canvas, [&] { PocitejStrankyA(r); }, [&] { KresliStrankuA(r, Canvas); });
}

void KresliHlavuSumare(TCanvasReport& r, gfx::TCanvas& Canvas) {
    ZacniHlavu(r, Canvas);
    // The heading texts below use fixed inches; the edges are loaded for the rows, which read them
    // from r.X.
    NastavX(r, kXSumar);
    const TOMira& m = *r.Mira;
    constexpr auto P = TZarovnani::Vpravo;
    const TText texty[] = {
        {"Tabulka 9", 1.0, 3, 12, gfx::fsBold},
        {r.UnitCode, 1.0, 5},
        {r.UnitName, 1.5, 5, 12, gfx::fsBold},
        {"Platnost:  " + r.Validity, 7.5, 5, 10, 0, P},
        {"Sumář plochové tabulky", 3.5, 7, 14, gfx::fsBold},
        {"Stránka číslo:  " + std::to_string(r.PageNumber), 6.5, r.LineLimit + 4.0, 10, gfx::fsItalic},
        {"Katastr", 1.0, 9.5, 8},
        {"Vlastník", 3.0, 9.5, 8},
        {"Kategorie", 3.6, 9.5, 8},
        {"Porostní plocha", 4.2, 9.5, 8},
        {"Bezlesí", 5.5, 9.5, 8, 0, P},
        {"Celkem", 6.2, 9.5, 8, 0, P},
        {"Jiné", 6.6, 8.6, 8, 0, P},
        {"pozemky", 6.8, 9.5, 8, 0, P},
        {"Ostatní", 7.4, 8.6, 8, 0, P},
        {"pozemky", 7.5, 9.5, 8, 0, P},
    };
    Texty(Canvas, m, texty);
    TPeroZpet pero(Canvas);
    Sirka(Canvas, m, kPero06);
    Cara(Canvas, m, {1.0, 11, 7.5, 11});
}

void KresliTeloSumare(TCanvasReport& r, gfx::TCanvas& Canvas) {
    Telo(
        r, Canvas, [&] { PocitejStrankySumare(r); }, [&] { KresliStrankuSumare(r, Canvas); });
}

TCanvasReport* OtevriPlochovouTabulku(bool Leva, bool Vymery) {
    TReportOpening o = Otevreni(Vymery);
    // Each side has its own key, so both pages can be open at the same time.
    o.ReportKey = Leva ? "SCPloTabLeva" : "SCPloTabPrava";
    o.Caption = Leva ? "LHP - Plochová tabulka - levá strana" : "LHP - Plochová tabulka - pravá strana";
    o.TableFile = "TABPLOCH.DB";
    // No ordering is asked for, so the reports rely on the table's stored order: each group's rows
    // together, with the sum row directly after them.
    o.SQL = "select * from TABPLOCH.DB";
    // Leva is captured by value, as the handlers run long after this function has returned; r is
    // the report that holds the handlers itself.
    o.Attach = [Leva](TCanvasReport& r) {
        r.OnPageHead = [&r, Leva](gfx::TCanvas& c) { KresliHlavuPlochoveTabulky(r, c, Leva); };
        r.OnPageBody = [&r, Leva](gfx::TCanvas& c) { KresliTeloPlochoveTabulky(r, c, Leva); };
    };
    // The same field by which KategorieSkupiny recognises the end of a group.
    o.GroupField = "TOdd";
    o.LineLimit = 75;
    o.PrintRange = true;
    return OpenReport(o);
}

TCanvasReport* OtevriPlochovouTabulkuA(bool Vymery) {
    TReportOpening o = Otevreni(Vymery);
    o.ReportKey = "SCPloTabSirka";
    o.Caption = "LHP - Plochová tabulka - verze A";
    o.TableFile = "TABPLOCHA.DB";
    o.SQL = "select * from TABPLOCHA.DB";
    o.Attach = [](TCanvasReport& r) {
        r.OnPageHead = [&r](gfx::TCanvas& c) { KresliHlavuPlochoveTabulkyA(r, c); };
        r.OnPageBody = [&r](gfx::TCanvas& c) { KresliTeloPlochoveTabulkyA(r, c); };
    };
    o.LineLimit = 50;
    // The columns reach to 10.6 inches, too wide for an upright page, and the lower limit of 50
    // lines goes with the turned one.
    o.Landscape = true;
    return OpenReport(o);
}

TCanvasReport* OtevriSumarPlochoveTabulky(bool Vymery) {
    TReportOpening o = Otevreni(Vymery);
    o.ReportKey = "SCPloTabSum";
    o.Caption = "LHP - Plochová tabulka - sumář";
    o.TableFile = "TABPLOSU.DB";
    o.SQL = "select * from TABPLOSU.DB";
    o.Attach = [](TCanvasReport& r) {
        r.OnPageHead = [&r](gfx::TCanvas& c) { KresliHlavuSumare(r, c); };
        r.OnPageBody = [&r](gfx::TCanvas& c) { KresliTeloSumare(r, c); };
    };
    // Groups by the field whose change ends a block in both passes of the summary.
    o.GroupField = "Katastr";
    o.LineLimit = 75;
    o.PrintRange = true;
    return OpenReport(o);
}

}  // namespace dexa
