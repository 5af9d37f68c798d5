// The tending list and the recapitulation: the two grouped lists of the plan.
#include <array>
#include <memory>
#include <string>

#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/computed_record.h"
#include "report/shell/lists/plan_list_kit.h"
#include "report/shell/lists/plan_lists.h"
#include "report/shell/lists/report_opener.h"
#include "report/shell/page_metrics.h"

namespace dexa {

using namespace seznamy;

namespace {

// ---- tending to 40 years ---------------------------------------------------------------------

constexpr std::array<double, 10> kXVychovy = {1.0, 1.5, 1.9, 2.3, 3.2, 4.0, 4.8, 5.6, 6.4, 7.0};
// In column order: PlochyVychovy prints entry k at column 6 + k, so PloPor stands in column 6 and
// Prorez in column 8.
constexpr std::array<const char*, 3> kPlochyVychovy = {"PloPor", "Probir", "Prorez"};
constexpr std::array<const char*, 5> kOznaceniVychovy = {"Oddel", "Dilec", "Porost", "PorSk", "Etaz"};

// Kept by the preview's body callback from page to page. Celkem holds the list's totals, Oddeleni
// those of the compartment in progress, both in the order of kPlochyVychovy.
struct TStavVychovy {
    std::array<double, 3> Celkem{}, Oddeleni{};
    std::array<std::string, 5> Oznaceni;  // the last non-empty values in the compartment
};

// Fills r.X and r.XP as it draws, and the body reads both, so the head must come first on a page.
// Columns count from 1; element 0 stays unused.
void HlavaVychovy(TCanvasReport& r, gfx::TCanvas& c) {
    ZacniHlavu(r, c);
    RadekCelku(r, c, 5.0);
    Pismo(c, 14, gfx::fsBold);
    Text(r, c, 2.5, 7.5, "Minimální plošný rozsah výchovy do 40 let");
    Pismo(c, 8);
    for (std::size_t i = 0; i < kXVychovy.size(); ++i) r.X[i + 1] = kXVychovy[i];
    struct TNadpis {
        int Sloupec;
        double Radek;
        const char* Text;
        bool Mereny;  // the column's width is this heading's
    };
    // Of a two-line heading at most one line is marked as measured, so the other cannot overwrite
    // XP: column 10 takes the width of "zásahů", not of "Počet".
    const TNadpis nadpisy[] = {
        {1, 13.5, "Oddělení", true},   {2, 13.5, "Dílec", true},    {3, 13.5, "Porost", true},
        {4, 13, "Porostní", true},     {4, 14, "skupina", false},   {5, 13.5, "Etáž", true},
        {6, 13, "Plocha", false},      {6, 14, "por.skup.", false}, {7, 13, "Plocha", true},
        {7, 14, "probírky", false},    {8, 13, "Plocha", true},     {8, 14, "prořezávky", false},
        {9, 13.5, "Naléhavost", true}, {10, 13, "Počet", false},    {10, 14, "zásahů", true},
    };
    for (const TNadpis& n : nadpisy) {
        Text(r, c, r.X[n.Sloupec], n.Radek, n.Text);
        // The widths are pixels in the 8 point font set above, though the rows are printed in 10
        // point; changing the heading font moves the columns' right edges too.
        if (n.Mereny) r.XP[n.Sloupec] = c.TextWidth(n.Text);
    }
    // The area column's numbers end where a heading "Plocha." would.
    r.XP[6] = c.TextWidth("Plocha.");
    CaraDoBodu(r, c, r.X[1], Bod(r, r.X[10]) + r.XP[10], 15);
    Pismo(c, 10);
}

// Right edge of column k in pixels: its left edge plus the width kept by HlavaVychovy. Numbers
// aligned here end under the end of their heading.
int KonecSloupce(const TCanvasReport& r, int k) { return Bod(r, r.X[k]) + r.XP[k]; }

void PlochyVychovy(TCanvasReport& r, gfx::TCanvas& c, double y, const std::array<double, 3>& plochy) {
    for (int k = 0; k < 3; ++k) RealVpravo(c, KonecSloupce(r, 6 + k), Radek(r, y), plochy[k], "7.2");
}

// A skipped row (preskoc) prints nothing and leaves y alone, but its labels and areas are still
// taken in. That is how a page beginning inside a compartment knows both the place and the sum so
// far.
void RadekVychovy(TCanvasReport& r, gfx::TCanvas& c, TStavVychovy& s, double& y, bool preskoc, bool prvni) {
    db::TQuery& q = r.Query1;
    // A new compartment forgets the labels of the last one; otherwise a blank label in its first
    // row could be filled with a value from the compartment before.
    if (r.GroupRowNo == 0) s.Oznaceni = {};
    std::array<std::string, 5> radku;
    for (std::size_t i = 0; i < radku.size(); ++i) {
        radku[i] = rtl::Trim(Pole(q, kOznaceniVychovy[i]));
        // Only a non-empty label replaces the remembered one. With Dilec "A" in one row and blanks
        // in the next, that next row prints no label in mid-page, but "A" when it opens a page.
        if (!radku[i].empty()) s.Oznaceni[i] = radku[i];
    }
    std::array<double, 3> plochy{};
    for (std::size_t k = 0; k < 3; ++k) plochy[k] = Cislo(q, kPlochyVychovy[k]);
    if (!preskoc) {
        // The page's first row repeats what is known of its place.
        const auto& o = prvni ? s.Oznaceni : radku;
        const int yy = Radek(r, y);
        Pismo(c, 10);
        TextVpravo(c, KonecSloupce(r, 1), yy, o[0]);
        c.TextOut(Bod(r, r.X[2]) + r.XP[2] / 2, yy, o[1]);
        c.TextOut(Bod(r, r.X[3]) + r.XP[3] / 2, yy, o[2]);
        c.TextOut(Bod(r, r.X[4]), yy, o[3]);
        c.TextOut(Bod(r, r.X[5]), yy, o[4]);
        PlochyVychovy(r, c, y, plochy);
        // Unlike the areas these two are required: a table without them is not a tending list.
        for (auto [k, pole] : {std::pair{9, "Naleh"}, {10, "PocZas"}})
            IntNaStred(c, Bod(r, r.X[k]) + r.XP[k] / 2, yy, q.FieldByName(pole).AsInteger(), "1");
        y += r.RowHeight;
    }
    // Runs for skipped rows too: with 2.00 printed on the previous page and 3.50 on this one, the
    // compartment's sum row must show 5.50.
    for (std::size_t k = 0; k < 3; ++k) s.Oddeleni[k] += plochy[k];
}

// Prints the sum row between two rules, the second 1.5 lines below the first and drawn with
// kPero06. It takes 1.5 lines plus a row height, so 3 lines with the RowHeight of 1.5 set in
// OtevriVychovu40.
void SoucetOddeleniVychovy(TCanvasReport& r, gfx::TCanvas& c, TStavVychovy& s, double& y, bool preskoc,
                           const std::string& oddeleni) {
    if (!preskoc) {
        const char* popis = "Celkem za oddělení: ";
        Text(r, c, r.X[1], y, popis);
        TextVpravo(c, Bod(r, r.X[1]) + c.TextWidth(popis) + c.TextWidth("999"), Radek(r, y), oddeleni);
        PlochyVychovy(r, c, y, s.Oddeleni);
        const int konec = KonecSloupce(r, 10);
        CaraDoBodu(r, c, r.X[1], konec, y);
        y += 1.5;
        CaraDoBodu(r, c, r.X[1], konec, y, kPero06);
        y += r.RowHeight;
    }
    // Cleared even when the row is skipped, or the next compartment would start with this one's
    // areas.
    s.Oddeleni = {};
}

void TeloVychovy(TCanvasReport& r, gfx::TCanvas& c, TStavVychovy& stav) {
    ui::ProcessMessages();
    TSkupinovySeznam s;
    s.RadkuPredPrenesenym = 2;
    // The list's totals grow here alone. RadekVychovy adds to Oddeleni only, so replaying a row to
    // rebuild a compartment's sum does not by itself count it again in Celkem.
    s.PrictiCelkem = [&] {
        for (std::size_t k = 0; k < 3; ++k) stav.Celkem[k] += Cislo(r.Query1, kPlochyVychovy[k]);
    };
    s.Radek = [&](double& y, bool preskoc, bool prvni) { RadekVychovy(r, c, stav, y, preskoc, prvni); };
    s.SoucetSkupiny = [&](double& y, bool preskoc, const std::string& odd) {
        SoucetOddeleniVychovy(r, c, stav, y, preskoc, odd);
    };
    s.Celkem = [&](double y) {
        Pismo(c, 10, gfx::fsBold);
        Text(r, c, r.X[1], y, "Celkem");
        PlochyVychovy(r, c, y, stav.Celkem);
        Pismo(c, 10);
    };
    s.NulujSkupinu = [&] { stav.Oddeleni = {}; };
    KresliSkupinovySeznam(r, c, s);
}

// ---- the recapitulation ----------------------------------------------------------------------

constexpr std::array<double, 16> kXRekapitulace = {1.0, 1.5, 1.7, 2.3, 3.0, 3.8, 4.4,  5.2,
                                                   5.8, 6.4, 7.8, 8.4, 9.0, 9.6, 10.2, 10.8};
struct THodnotaRekapitulace {
    const char* Pole;
    const char* Format;
};
// Value i belongs to column i + 4, from Plocha in column 4 to Zal6 in column 16.
// HodnotyRekapitulace and the totals rely on this order, so a field added or moved needs its
// column position and heading changed with it.
constexpr std::array<THodnotaRekapitulace, 13> kHodnotyRekapitulace = {{{"Plocha", "7.2"},
                                                                        {"Zasoba", "9.0"},
                                                                        {"ObjTV", "9.0"},
                                                                        {"PloTV", "7.2"},
                                                                        {"ObjTO", "9.0"},
                                                                        {"PloTO", "7.2"},
                                                                        {"ProRez", "7.2"},
                                                                        {"Zal1", "7.2"},
                                                                        {"Zal2", "7.2"},
                                                                        {"Zal3", "7.2"},
                                                                        {"Zal4", "7.2"},
                                                                        {"Zal5", "7.2"},
                                                                        {"Zal6", "7.2"}}};
using TSoucty = std::array<double, 13>;

struct TSoucet {
    std::string Popis;
    TSoucty Hodnoty{};
};
struct TStavRekapitulace {
    TSoucet SoucetOddeleni, SoucetCelkem;
};

TSoucty HodnotyZaznamu(db::TQuery& q) {
    TSoucty h{};
    for (std::size_t i = 0; i < h.size(); ++i) h[i] = Cislo(q, kHodnotyRekapitulace[i].Pole);
    return h;
}

void Pricti(TSoucty& kam, const TSoucty& co) {
    for (std::size_t i = 0; i < kam.size(); ++i) kam[i] += co[i];
}

// Fills r.X for sixteen columns but r.XP for the first ten only, which is the split
// HodnotyRekapitulace works with. It must be drawn before the body.
void KresliHlavuRekapitulace(TCanvasReport& r, gfx::TCanvas& c) {
    ZacniHlavu(r, c);
    const TSpoctenyCelek a6 = CtiSpoctenyCelek("A6");
    Text(r, c, 1.0, 6, Pole(r.Query1, "LHCNaz"));
    Text(r, c, 9.0, 6, "Platnost:");
    Text(r, c, 9.7, 6, a6.PlatnostOd + "-" + a6.PlatnostDo);
    Pismo(c, 14, gfx::fsBold);
    Text(r, c, 3.5, 7.5, "Rekapitulace hospodářské knihy");
    Pismo(c, 8);
    for (std::size_t i = 0; i < kXRekapitulace.size(); ++i) r.X[i + 1] = kXRekapitulace[i];
    const std::pair<const char*, double> mereny[] = {
        {"Oddělení", 13}, {"Dílec", 13},    {"Porost", 13},  {"Plocha", 13},   {"Zásoba", 13},
        {"objem", 13.5},  {"plocha", 13.5}, {"objem", 13.5}, {"plocha", 13.5}, {"Prořezávka", 13}};
    for (int i = 1; i <= 10; ++i) {
        Text(r, c, r.X[i], mereny[i - 1].second, mereny[i - 1].first);
        r.XP[i] = c.TextWidth(mereny[i - 1].first);
    }
    Text(r, c, r.X[6], 12.5, "Těžba výchovná");
    Text(r, c, r.X[8], 12.5, "Těžba obnovní");
    Text(r, c, r.X[11], 12.5, "Zalesnění");
    // Here x is where the heading ends, since the figures of columns 11 to 16 end at the column
    // position. Two headings are moved 0.1 inch right: "z delimitace" ends at 9.7 inches, its
    // figures at 9.6.
    const std::pair<const char*, double> zalesneni[] = {{"holin", r.X[11]},          {"vylepšení", r.X[12]},
                                                        {"z těžby", r.X[13]},        {"z delimitace", r.X[14] + 0.1},
                                                        {"podsadby", r.X[15] + 0.1}, {"doplnění", r.X[16]}};
    for (auto [text, x] : zalesneni) TextVpravo(c, Bod(r, x), Radek(r, 13.5), text);
    Cara(r, c, 1.0, 10.8, 15);
    Pismo(c, 10);
}

// The thirteen values at the stand row's places.
void HodnotyRekapitulace(TCanvasReport& r, gfx::TCanvas& c, double y, const TSoucty& h) {
    for (std::size_t i = 0; i < h.size(); ++i) {
        const int k = static_cast<int>(i) + 4;
        // Up to column 10 a number ends under the end of its heading, beyond that at the position
        // itself: Plocha (k = 4) ends at 2.3 inches plus the heading's width, Zal1 (k = 11) at 7.8
        // inches.
        const int x = k <= 10 ? Bod(r, r.X[k]) + r.XP[k] : Bod(r, r.X[k]);
        RealVpravo(c, x, Radek(r, y), h[i], kHodnotyRekapitulace[i].Format);
    }
}

void RadekRekapitulace(TCanvasReport& r, gfx::TCanvas& c, TStavRekapitulace& s, double& y, bool preskoc, bool prvni) {
    db::TQuery& q = r.Query1;
    const TSoucty h = HodnotyZaznamu(q);
    if (!preskoc) {
        const int yy = Radek(r, y);
        // The compartment number is printed once, then again at the top of a page that continues
        // the compartment.
        if (r.GroupRowNo == 0 || prvni) TextVpravo(c, Bod(r, r.X[1]) + r.XP[1], yy, Pole(q, "ODD"));
        c.TextOut(Bod(r, r.X[2]) + r.XP[2] / 2, yy, Pole(q, "DIL"));
        c.TextOut(Bod(r, r.X[3]) + r.XP[3] / 2, yy, Pole(q, "POR"));
        HodnotyRekapitulace(r, c, y, h);
        y += r.RowHeight;
    }
    Pricti(s.SoucetOddeleni.Hodnoty, h);
}

// Takes two row heights, 3 lines at a RowHeight of 1.5: the text between the rules, then space
// below the second. The sums are cleared even when nothing is printed.
void SoucetOddeleniRekapitulace(TCanvasReport& r, gfx::TCanvas& c, TStavRekapitulace& s, double& y, bool preskoc,
                                const std::string& oddeleni) {
    s.SoucetOddeleni.Popis = oddeleni;
    if (!preskoc) {
        Text(r, c, r.X[1], y, "Oddělení: " + s.SoucetOddeleni.Popis);
        HodnotyRekapitulace(r, c, y, s.SoucetOddeleni.Hodnoty);
        Cara(r, c, r.X[1], r.X[16], y);
        Cara(r, c, r.X[1], r.X[16], y + r.RowHeight, kPero06);
        y += 2 * r.RowHeight;
    }
    s.SoucetOddeleni.Hodnoty = {};
}

void CelkemRekapitulace(TCanvasReport& r, gfx::TCanvas& c, TStavRekapitulace& s, double y) {
    Pismo(c, 10, gfx::fsBold);
    Text(r, c, r.X[1], y, "Celkem");
    HodnotyRekapitulace(r, c, y, s.SoucetCelkem.Hodnoty);
    Pismo(c, 10);
}

void KresliTeloRekapitulace(TCanvasReport& r, gfx::TCanvas& c, TStavRekapitulace& stav) {
    ui::ProcessMessages();
    TSkupinovySeznam s;
    s.Limit = 50;
    s.PrictiCelkem = [&] { Pricti(stav.SoucetCelkem.Hodnoty, HodnotyZaznamu(r.Query1)); };
    s.Radek = [&](double& y, bool preskoc, bool prvni) { RadekRekapitulace(r, c, stav, y, preskoc, prvni); };
    s.SoucetSkupiny = [&](double& y, bool preskoc, const std::string& odd) {
        SoucetOddeleniRekapitulace(r, c, stav, y, preskoc, odd);
    };
    s.Celkem = [&](double y) { CelkemRekapitulace(r, c, stav, y); };
    s.NulujSkupinu = [&] { stav.SoucetOddeleni.Hodnoty = {}; };
    KresliSkupinovySeznam(r, c, s);
}

}  // namespace

// Each opening makes its own TStavVychovy, so totals of an earlier preview cannot leak into a new
// one. The query sets no order: compartments are summed as the table gives its rows, so a
// compartment's rows must stand together there.
TCanvasReport* OtevriVychovu40() {
    TReportOpening o = Otevreni("SCVych", "LHP - Výchova do 40 let", "TABVYCHO.DB", "select * from TABVYCHO.DB");
    o.GroupField = "POddel";
    o.RowHeight = 1.5;
    o.Attach = [](TCanvasReport& r) {
        auto stav = std::make_shared<TStavVychovy>();
        r.OnPageHead = [&r](gfx::TCanvas& c) { HlavaVychovy(r, c); };
        r.OnPageBody = [&r, stav](gfx::TCanvas& c) { TeloVychovy(r, c, *stav); };
    };
    return OpenReport(o);
}

// Built like the tending list, but grouped by "ODD" and with its own state object. Landscape is
// needed because the columns run to 10.8 inches, wider than an upright A4 sheet.
TCanvasReport* OtevriRekapitulaci() {
    TReportOpening o = Otevreni("SCRekap", "LHP - Rekapitulace HK", "TREKAP.DB", "select * from TREKAP.DB");
    o.GroupField = "ODD";
    o.RowHeight = 1.5;
    o.Landscape = true;
    o.Attach = [](TCanvasReport& r) {
        auto stav = std::make_shared<TStavRekapitulace>();
        r.OnPageHead = [&r](gfx::TCanvas& c) { KresliHlavuRekapitulace(r, c); };
        r.OnPageBody = [&r, stav](gfx::TCanvas& c) { KresliTeloRekapitulace(r, c, *stav); };
    };
    return OpenReport(o);
}

}  // namespace dexa
