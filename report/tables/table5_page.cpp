/*
 * Draws the page of table 5 from the stored result table, and holds the checks for tables 5 and 6
 * and the setup of table 6's totals query. Printing first runs the check, which also fills the
 * shared unit name and validity that the page heading shows. The page then reads the table into
 * its own block, draws the thin rules, headings and values of the upper and lower blocks, and lays
 * two thick frames over them. Positions are columns and lines of the page metrics, so headings,
 * rules and values must be moved together.
 */
#include "report/tables/table5_page.h"

#include <string>

#include "framework/world/messages.h"
#include "platform/gfx/printer.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/format.h"
#include "platform/rtl/rounding.h"
#include "report/shell/computed_record.h"
#include "report/shell/print_job.h"
#include "report/shell/report_state.h"

namespace {

using dexa::TKreslic;

// A heading in either language at its own place (column, line); nullptr: none in that language.
// Turned ones read upward; the German ones of 8 points are the long names that need it.
struct THlavicka {
    // The two languages are independent: a heading may take two entries in one and a single entry
    // in the other, with nullptr filling the gap.
    const char* cesky;
    double sc, rc;
    const char* nemecky;
    double sn, rn;
    bool nahoru = false;
    int bodyNemecky = 10;
};

const THlavicka kHorniHlavicky[] = {
    {"Kategorie lesa", 10, 14, "Waldkategorie", 10, 14, true},
    {"lesy", 9, 22, "Wirtschafts-", 9, 22, true},
    {"hospodářské", 11, 22.5, "wälder", 11, 20, true},
    {"lesy", 9, 28, "Schutz-", 9, 28, true},
    {"ochranné", 11, 28, "wälder", 11, 28, true},
    {"lesy zvlášt-", 9, 34, "Wälder mit der", 8, 34, true, 8},
    {"ního určení", 11, 34, "Wohlfahrts-", 10, 34, true, 8},
    {nullptr, 0, 0, "wirkungen", 12, 34, true, 8},
    {"Celkem", 11, 39, "Gesamt", 11, 39, true},
    {"Tvar", 19, 8, nullptr, 0, 0},
    {"lesa", 19, 10, "Waldform", 18, 10},
    {"Hospodářský způsob holosečný, násečný a podrostní", 32, 6, nullptr, 0, 0},
    {"Porostní", 33, 9, "Bestandes-", 32, 9},
    {"plocha", 34, 10, "fläche", 34, 10},
    {"Zásoba", 56, 9, "Vorrat", 56, 9},
    {"jehl.", 47, 11, "Nadelb.arten", 44, 11},
    {"list.", 59, 11, "Laubb.arten", 56, 11},
    {"celkem", 70, 11, "Gesamt", 70, 11},
    {"ha", 36, 13, "ha", 36, 13},
    {"m3 b. k.", 56, 13, "m3 rindenlos", 54, 13},
};

const THlavicka kDolniHlavicky[] = {
    {"Hospodářský způsob výběrný", 40, 43, "Plenterbetriebsform", 40, 43},
    {"Porostní", 33, 45, "Bestandes-", 33, 45},
    {"plocha", 34, 46, "fläche", 34, 46},
    {"Zásoba", 56, 45, "Vorrat", 56, 45},
    {"Kategorie lesa", 12, 46, "Waldkategorie", 12, 46},
    {"jehl.", 47, 47, "Nadelb.arten", 44, 47},
    {"list.", 59, 47, "Laubb.arten", 56, 47},
    {"celkem", 70, 47, "Gesamt", 70, 47},
    {"ha", 36, 49, "ha", 36, 49},
    {"m3 b. k.", 56, 49, "m3 rindenlos", 56, 49},
    {"Lesy hospodářské", 8, 53, "Wirtschaftswälder", 8, 53},
    {"Lesy ochranné", 8, 55, "Schutzwälder", 8, 55},
    {"Lesy zvláštního určení", 8, 57, "Wälder mit der ", 8, 56.5, false, 8},
    {nullptr, 0, 0, "Wohlf.wirkungen", 8, 57.4, false, 8},
    {"Celkem", 8, 59, "Gesamt", 8, 59},
};

void KresliHlavicky(TKreslic& k, std::span<const THlavicka> hlavicky) {
    for (const THlavicka& h : hlavicky) {
        const char* text = Nemecky ? h.nemecky : h.cesky;
        if (!text) continue;
        // The size in the entry applies to the German text alone; Czech is drawn at 10 points.
        k.Pismo("Arial", Nemecky ? h.bodyNemecky : 10, gfx::fsBold);
        const double s = Nemecky ? h.sn : h.sc, r = Nemecky ? h.rn : h.rc;
        if (h.nahoru)
            k.TextOtoceny(s, r, text);
        else
            k.Text(s, r, text);
    }
    // Some entries change the size, and KresliTvary sets no font itself, so the common one is put
    // back for what follows.
    k.Pismo("Arial", 10, gfx::fsBold);
}

// The forms' names beside the rows of each category of the upper block.
void KresliTvary(TKreslic& k) {
    static const char* const cesky[3] = {"vysoký", "nízký", "střední"};
    static const char* const nemecky[3] = {"Hochwald", "Niederwald", "Mittelwald"};
    for (int g = 0; g <= 3; ++g)
        for (int f = 0; f < 3; ++f) k.Text(Nemecky ? 17 : 18, 17 + 6 * g + 2 * f, Nemecky ? nemecky[f] : cesky[f]);
}

struct TUsecka {
    double s1, r1, s2, r2;
};

// The thin rules of both blocks.
std::vector<TUsecka> TenkeCary() {
    std::vector<TUsecka> c = {
        // upper block
        {7.5, 5.5, 78.5, 5.5},
        {30.5, 8.5, 78.5, 8.5},
        {42.5, 10.5, 78.5, 10.5},
        {30.5, 12.5, 78.5, 12.5},
        {30.5, 14.5, 78.5, 14.5},
        {7.5, 16.5, 78.5, 16.5},
    };
    // A rule under each of the twelve value rows, from 18.5 to 40.5. Every third one starts at 7.5
    // instead of 14.5 and so closes the category; the others leave the column of category names
    // open.
    for (int j = 1; j <= 12; ++j) c.push_back({j % 3 == 0 ? 7.5 : 14.5, 16.5 + 2 * j, 78.5, 16.5 + 2 * j});
    // The upright rules of both blocks and the level ones of the lower block. Those at 54.5 and
    // 66.5 break off between 12.5 and 14.5, and between 48.5 and 50.5, so that the unit of the
    // stocks stands in one undivided cell.
    const TUsecka svisle[] = {
        {54.5, 10.5, 54.5, 12.5}, {66.5, 10.5, 66.5, 12.5}, {7.5, 5.5, 7.5, 40.5},   {14.5, 5.5, 14.5, 40.5},
        {30.5, 5.5, 30.5, 40.5},  {78.5, 5.5, 78.5, 40.5},  {27.5, 16.5, 27.5, 34.5}, {42.5, 8.5, 42.5, 40.5},
        {54.5, 14.5, 54.5, 40.5}, {66.5, 14.5, 66.5, 40.5},
        // lower block
        {7.5, 42.5, 78.5, 42.5},  {30.5, 44.5, 78.5, 44.5}, {42.5, 46.5, 78.5, 46.5}, {30.5, 48.5, 78.5, 48.5},
        {30.5, 50.5, 78.5, 50.5}, {7.5, 52.5, 78.5, 52.5},  {7.5, 54.5, 78.5, 54.5},  {7.5, 56.5, 78.5, 56.5},
        {7.5, 58.5, 78.5, 58.5},  {7.5, 60.5, 78.5, 60.5},  {54.5, 46.5, 54.5, 48.5}, {66.5, 46.5, 66.5, 48.5},
        {7.5, 42.5, 7.5, 60.5},   {30.5, 42.5, 30.5, 60.5}, {78.5, 42.5, 78.5, 60.5}, {27.5, 52.5, 27.5, 58.5},
        {42.5, 44.5, 42.5, 60.5}, {54.5, 50.5, 54.5, 60.5}, {66.5, 50.5, 66.5, 60.5},
    };
    // The caller draws the segments one by one, so their order in the list does not matter.
    c.insert(c.end(), std::begin(svisle), std::end(svisle));
    return c;
}

// One row's values ending at their columns, each only when above 0.
void KresliHodnoty(TKreslic& k, double radek, const TZaznam5& z) {
    // The column is where the number ends. A zero leaves its cell blank, so a category without
    // land shows only its rules and names.
    const struct {
        double hodnota;
        const char* format;
        double sloupec;
    } hodnoty[] = {{z.Por_Plo, "%10.2f", 40}, {z.Zas_Jehl, "%10.0f", 52}, {z.Zas_List, "%10.0f", 64}, {z.Zas_Cel, "%10.0f", 76}};
    for (const auto& h : hodnoty)
        if (h.hodnota > 0) k.Vpravo(h.sloupec, radek, rtl::Format(h.format, {h.hodnota}));
}

// Writes the texts one after another, moving by the given steps: a column step with no line step
// numbers the columns, the reverse numbers the rows.
void Cisla(TKreslic& k, std::initializer_list<const char*> texty, double sloupec, double radek, double krokSloupce,
           double krokRadku) {
    k.Pismo("Arial", 8);
    for (const char* t : texty) {
        k.Text(sloupec, radek, t);
        sloupec += krokSloupce;
        radek += krokRadku;
    }
    // KresliHodnoty sets no font and relies on this one after the small numbers.
    k.Pismo("Arial", 10, gfx::fsBold);
}

// The table's row of that category and form code; nullptr for a category outside 1..4.
TZaznam5* Radek(TTabulka5& t, const std::string& kategorie, const std::string& tvar) {
    // "C" is the total. Text that is not a number counts as category 1, while a number out of
    // range, such as "7", finds no row.
    const int c = kategorie == "C" ? 4 : rtl::StrToIntDef(kategorie, 1);
    if (c < 1 || c > 4) return nullptr;
    for (int f = 1; f <= 4; ++f)
        if (tvar == kTvaryTabulky5[f - 1]) return &t.Tvar(c, f);
    // Reached by "Vyb", and equally by any code that is not one of the four forms.
    return &t.Vyb(c);
}

// The block anew from the table (Skut_Plo is not shown).
void NactiTabulku(db::TTable& t, TTabulka5& blok) {
    // Cells without a row in the table stay 0 and are therefore not drawn, and nothing remains
    // from an earlier reading.
    blok = {};
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
        const std::string kategorie = t.FieldByName("Kategorie").AsString();
        TZaznam5* z = Radek(blok, kategorie, t.FieldByName("Tvar_Zp").AsString());
        if (!z) {
            WarningLog().Add({8, "TABULKA5.DB: řádek kategorie \"" + kategorie + "\" nemá v tabulce 5 místo, vynechán.",
                              "", ""});
            // Only this row is dropped; the reading goes on with the next.
            continue;
        }
        // Set, not added: if two rows fall into the same cell, the later one stands.
        z->Por_Plo = t.FieldByName("Por_Plo").AsFloat();
        z->Zas_Jehl = t.FieldByName("Zas_Jehl").AsFloat();
        z->Zas_List = t.FieldByName("Zas_List").AsFloat();
        z->Zas_Cel = t.FieldByName("Zas_Cel").AsFloat();
    }
    t.Close();
}

}  // namespace

bool JeSpoctenaTabulka5() {
    TSpoctenyCelek zaznam;
    const bool spoctena = JeSpoctena("A5", "TABULKA5.DB", &zaznam);
    // Taken over even when the check fails. Tables 5 and 6 share these fields, so the heading of a
    // page shows the record of whichever check ran last.
    PrevezmiSpoctenyCelek(zaznam);
    return spoctena;
}

bool JeSpoctenaTabulka6() {
    TSpoctenyCelek zaznam;
    const bool spoctena = JeSpoctena("A6", "TABULKA6.DB", &zaznam);
    PrevezmiSpoctenyCelek(zaznam);
    return spoctena;
}

TStrankaTabulky5::TStrankaTabulky5() {
    // Only names the table; NactiTabulku opens and closes it at each drawing.
    Pracovni.DatabaseName = "DexaPracovni";
    Pracovni.TableName = "TABULKA5.DB";
}

void TStrankaTabulky5::KresliTabulku5(gfx::TCanvas& Canvas) {
    TKreslic k = dexa::ZacniStranku(Canvas, Mira, 0);
    Mira.NastavOkraje(OkrajLevy, 1.0);
    // The screen's resolution, not the target's: one pixel on the preview and on the printer.
    const int tenka = rtl::RoundHalfEvenToInt(gfx::ScreenPixelsPerInch / 125.0);

    k.Pismo("Arial", 12, gfx::fsBold);
    k.Text(5, 1, Nemecky ? "Tabelle: 5" : "Tabulka: 5");
    k.Text(5, 3, Nemecky ? "Grundangaben nach den Wirtschaftsformen, Kategorien und Waldformen"
                         : "Základní údaje podle hospodářských způsobů, kategorií a tvarů lesa");
    k.Text(25, 1, SpoctenyNazevLHC);
    Canvas.Pen.Width = tenka;
    k.Pismo("Arial", 10);
    k.Text(70, 1, SpoctenaPlatnostOd + "-" + SpoctenaPlatnostDo);

    // Read at each drawing, so the page follows the table as it is now stored.
    NactiTabulku(Pracovni, Tabulka5Data);
    for (const TUsecka& c : TenkeCary()) k.Cara(c.s1, c.r1, c.s2, c.r2);

    KresliHlavicky(k, kHorniHlavicky);
    KresliTvary(k);
    Cisla(k, {"1", "2", "3"}, 36, 15, 12, 0);
    Cisla(k, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, 29, 17, 0, 2);
    // Three forms to a category, two lines to a row: category 2, form 3 gives 17 + 2 * (3 + 2) =
    // 27. Form 4 has no line on the page.
    for (int c = 1; c <= 4; ++c)
        for (int f = 1; f <= 3; ++f) KresliHodnoty(k, 17 + 2 * (3 * (c - 1) + (f - 1)), Tabulka5Data.Tvar(c, f));

    KresliHlavicky(k, kDolniHlavicky);
    Cisla(k, {"4", "5", "6"}, 36, 51, 12, 0);
    Cisla(k, {"10", "11", "12"}, 28, 53, 0, 2);
    for (int c = 1; c <= 4; ++c) KresliHodnoty(k, 53 + 2 * (c - 1), Tabulka5Data.Vyb(c));

    // The thick pen is 0.4 of a column, taken as the difference of two converted positions, so it
    // scales with the page where the thin one does not.
    Canvas.Pen.Width = Mira.XZnak(0.4) - Mira.XZnak(0);
    // Drawn after the thin rules to lie over them. Each frame leaves out the total column and the
    // total rows, and stays open on the right beside the stock unit, between 12.5 and 14.5 here
    // and between 48.5 and 50.5 below.
    k.Lomena({{66.5, 14.5}, {66.5, 34.5}, {30.5, 34.5}, {30.5, 8.5}, {66.5, 8.5}, {66.5, 12.5}});
    k.Lomena({{66.5, 50.5}, {66.5, 58.5}, {30.5, 58.5}, {30.5, 44.5}, {66.5, 44.5}, {66.5, 48.5}});
    Canvas.Pen.Width = tenka;
}

void TiskniTabulku5() {
    // The check comes first because it also loads the name and validity printed in the heading.
    if (!JeSpoctenaTabulka5()) return;
    TStrankaTabulky5 stranka;
    gfx::TCanvas& platno = gfx::Printer().Canvas();
    dexa::PripravPlatnoTisku(platno);
    stranka.KresliTabulku5(platno);
}

void PripravQcelkem(db::TQuery& Query) {
    Query.Close();
    Query.DatabaseName = "DexaPracovni";
    // Without this a second call would append the text to the first. The query is left closed, for
    // the caller to open.
    Query.SQL.Clear();
    for (const char* radek : kQcelkem) Query.SQL.Add(radek);
}
