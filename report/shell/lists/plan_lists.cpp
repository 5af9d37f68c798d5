// The plan's plain lists: afforestation by species, afforestation stand by stand, amelioration
// species and felling deviations. Each page's body starts at the current record and leaves the
// pointer on the first record of the next page.
#include "report/shell/lists/plan_lists.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "platform/rtl/strings.h"
#include "report/shell/lists/plan_list_kit.h"
#include "report/shell/lists/report_opener.h"
#include "report/shell/page_metrics.h"

namespace dexa {

using namespace seznamy;

namespace {

constexpr double kKonecStranky = 74;  // a page takes no row below this line

void NastavX(TCanvasReport& r, std::initializer_list<double> x) {
    int i = 1;
    for (double v : x) r.X[i++] = v;
}

// Column k's pixel position plus the share of a text's printed width.
int ZaTextem(TCanvasReport& r, gfx::TCanvas& c, int k, const char* text, double podil = 1) {
    // A share of 1 gives the heading's right edge, 0.5 its middle. The width is measured in the
    // canvas's current font, so the heading's own font has to be set when this is called, or the
    // numbers drift from their column. A share of 0.5 of 101 pixels is 50.5 and becomes 50, a half
    // going to the even neighbour.
    return Bod(r, r.X[k]) + static_cast<int>(std::nearbyint(podil * c.TextWidth(text)));
}

// The headings at the columns from the first, at line y (or at y inches from the top).
void Nadpisy(TCanvasReport& r, gfx::TCanvas& c, std::initializer_list<const char*> texty, double y,
             bool palce = false) {
    // Reads r.X, so NastavX has to run before it in each head.
    int k = 1;
    for (const char* t : texty) c.TextOut(Bod(r, r.X[k++]), palce ? r.Mira->Y(y) : Radek(r, y), t);
}

// Records count from 1: record 1 means no move after First. First also takes the query out of its
// end state.
void NaZaznam(db::TQuery& q, int rec) {
    q.First();
    q.MoveBy(rec - 1);
}

// ---- afforestation by species ----------------------------------------------------------------

// The totals: all, conifers, broadleaves; PlochHol, PlochVyl, PlochTez, PlochCel, ProcPloCel.
using TSouctyDrevin = std::array<std::array<double, 5>, 3>;
// Fields, headings and sums share one index, k - 2 for the printed column k. Entries 3 and 4,
// total area and percentage, are also picked by number for the conifer and broadleaf lines, so the
// order must hold.
constexpr std::array<const char*, 5> kPoleDrevin = {"PlochHol", "PlochVyl", "PlochTez", "PlochCel", "ProcPloCel"};
// The last entry repeats the total's heading on purpose: column 6 is headed by a mere "%", too
// narrow to align by, so its figures end at a share of this wider text.
constexpr std::array<const char*, 5> kNadpisyDrevin = {"Holina [ha]", "Vylepšení [ha]", "Z těžby [ha]", "Celkem [ha]",
                                                       "Celkem [ha]"};

// The body takes its column positions from the r.X set here, so the head has to run before it.
void HlavaDrevin(TCanvasReport& r, gfx::TCanvas& c) {
    ZacniHlavu(r, c);
    RadekCelku(r, c, 5.0);
    Pismo(c, 14, gfx::fsBold);
    Text(r, c, 2.5, 7.5, "Zalesnění po dřevinách");
    Pismo(c, 10);
    NastavX(r, {1, 2, 3, 4, 5, 6});
    Nadpisy(r, c, {"Dřevina", "Holina [ha]", "Vylepšení [ha]", "Z těžby [ha]", "Celkem [ha]"}, 1.6, true);
    c.TextOut(ZaTextem(r, c, 6, "Celkem [ha]", 0.7), r.Mira->Y(1.6), "%");
    Cara(r, c, r.X[1], 7.4, 13);
}

// The amount of column k (2..6) ending at its edge.
void CastkaDrevin(TCanvasReport& r, gfx::TCanvas& c, int k, double y, double hodnota) {
    // The percentage column gets one decimal, the areas two.
    RealVpravo(c, ZaTextem(r, c, k, kNadpisyDrevin[k - 2], 0.8), Radek(r, y), hodnota, k == 6 ? "7.1" : "7.2");
}

void TeloDrevin(TCanvasReport& r, gfx::TCanvas& c, TSouctyDrevin& s) {
    db::TQuery& q = r.Query1;
    double y = 15;
    if (!q.IsEmpty() && !q.Eof()) {
        do {
            Text(r, c, r.X[1], y, Pole(q, "DREV"));
            // Index 0 of the sums takes every record, and index 1 or 2 takes it once more by kind,
            // so the two kinds always add up to the total.
            const int druh = q.FieldByName("Jehl").AsBoolean() ? 1 : 2;
            for (int k = 2; k <= 6; ++k) {
                const double v = Cislo(q, kPoleDrevin[k - 2]);
                CastkaDrevin(r, c, k, y, v);
                // Sums grow only in the counting pass; drawing a page again would otherwise add
                // its records once more.
                if (r.Counting) {
                    s[0][k - 2] += v;
                    s[druh][k - 2] += v;
                }
            }
            y += 1.5;
            q.Next();
        } while (!q.Eof() && y <= kKonecStranky);
    }
    if (q.IsEmpty()) r.EndOfData = true;
    if (q.Eof() && !r.EndOfData && y + 4.5 < kKonecStranky) {
        Cara(r, c, r.X[1], 7.4, y);
        Text(r, c, r.X[1], y + 1.5, "Celkem");
        for (int k = 2; k <= 6; ++k) CastkaDrevin(r, c, k, y + 1.5, s[0][k - 2]);
        // Only the total area and the percentage are shown by kind, though all five columns are
        // summed.
        const std::pair<const char*, int> druhy[] = {{"Jehličnaté", 1}, {"Listnaté", 2}};
        for (int i = 0; i < 2; ++i) {
            const double yy = y + 3 + 1.5 * i;
            Text(r, c, r.X[4], yy, druhy[i].first);
            CastkaDrevin(r, c, 5, yy, s[druhy[i].second][3]);
            CastkaDrevin(r, c, 6, yy, s[druhy[i].second][4]);
        }
        r.EndOfData = true;
    }
}

// ---- afforestation stand by stand ------------------------------------------------------------

struct TVariantaZalesneni {
    // Becomes the ReportKey, so each variant counts as a report of its own.
    const char* Klic;
    // The caption, and also the source of the page title, which is cut out of it by position.
    const char* Popisek;
    const char* Podminka;  // empty: every row
};
// The index is the Druh of OtevriZalesneni. The first four captions open with "LHP - ", the other
// six with a digit and " - ", and TitulZalesneni depends on that split. Variants 1 to 3 divide the
// codes 1 to 6 among themselves without overlap; the last six take one code each.
constexpr std::array<TVariantaZalesneni, 10> kVariantyZalesneni = {{
    {"SCZales", "LHP - Plánované zalesnění", ""},
    {"SCZalesHol", "LHP - Zalesnění holin ", "where Zp_zal in (1,4,6)"},
    {"SCZalesVyl", "LHP - Plánované vylepšení", "where Zp_zal in (2)"},
    {"SCZalesTez", "LHP - Zalesnění z umístěné těžby", "where Zp_zal in (3,5)"},
    {"SCZales1", "1 - Stávající holiny", "where Zp_zal in (1)"},
    {"SCZales2", "2 - Opakované zalesnění", "where Zp_zal in (2)"},
    {"SCZales3", "3 - Z plánované těžby", "where Zp_zal in (3)"},
    {"SCZales4", "4 - Holiny z delimitace", "where Zp_zal in (4)"},
    {"SCZales5", "5 - Podsadby", "where Zp_zal in (5)"},
    {"SCZales6", "6 - Doplnění kultur a nárostů", "where Zp_zal in (6)"},
}};

// The page title of a caption: after "LHP - " or the kind's "1 - ", without closing blanks.
std::string TitulZalesneni(int druh, const std::string& popisek) {
    // Positions count from 1: "LHP - " has six characters, so the title starts at the 7th, while
    // "1 - " has four and it starts at the 5th. "LHP - Zalesnění holin " gives "Zalesnění holin".
    // The length passed is more than what remains and merely means up to the end.
    return rtl::TrimRight(druh <= 3 ? rtl::Copy(popisek, 7, rtl::Length(popisek))
                                    : rtl::Copy(popisek, 5, rtl::Length(popisek)));
}

void HlavaZalesneni(TCanvasReport& r, gfx::TCanvas& c, const std::string& titul) {
    ZacniHlavu(r, c);
    RadekCelku(r, c, 5.0);
    Pismo(c, 14, gfx::fsBold);
    Text(r, c, 2.5, 7.5, titul);
    Pismo(c, 10);
    NastavX(r, {1.0, 1.4, 1.8, 2.1, 2.8, 3.5, 4.6, 5.9, 6.6, 7.2});
    Nadpisy(r, c,
            {"Odd", "Díl", "Por", "Skup", "Staré ozn.", "Druh zalesnění", "Plocha zalesnění", "Dřevina", "v %", "ha"},
            1.6, true);
    Cara(r, c, r.X[1], 7.4, 13);
}

// Shared by the rows and the closing sum, so both end at the same edge.
int KonecPlochyZalesneni(TCanvasReport& r, gfx::TCanvas& c) { return ZaTextem(r, c, 7, "Plocha zalesnění", 0.7); }

// A record can carry a stand, a species or both. Only a species moves y on: a stand without one
// leaves y as it is, and the species record after it lands on the same line. The closing sum takes
// PlochZal from stand records alone, so the species areas under a stand are not added to it.
void RadekZalesneni(TCanvasReport& r, gfx::TCanvas& c, double& y, double& celkem) {
    db::TQuery& q = r.Query1;
    const int yy = Radek(r, y);
    if (!q.FieldByName("Odd").IsNull()) {
        IntVpravo(c, ZaTextem(r, c, 1, "Odd"), yy, CeleCislo(q, "Odd"), "4");
        for (auto [k, pole] : {std::pair{2, "Dil"}, {3, "Por"}, {4, "Skup"}})
            c.TextOut(Bod(r, r.X[k]), yy, Pole(q, pole));
        const double plocha = Cislo(q, "PlochZal");
        RealVpravo(c, KonecPlochyZalesneni(r, c), yy, plocha, "7.2");
        if (r.Counting) celkem += plocha;
        if (!q.FieldByName("StareOzn").IsNull()) c.TextOut(Bod(r, r.X[5]), yy, Pole(q, "StareOzn"));
        IntNaStred(c, ZaTextem(r, c, 6, "Druh zalesnění", 0.5), yy, CeleCislo(q, "Zp_zal"), "2");
    }
    if (!q.FieldByName("Drev").IsNull()) {
        // The species column is placed by the width of its heading without the háček.
        TextNaStred(c, ZaTextem(r, c, 8, "Drevina", 0.5), yy, Pole(q, "Drev"));
        IntVpravo(c, ZaTextem(r, c, 9, "v %"), yy, CeleCislo(q, "Procento"), "4");
        RealVpravo(c, ZaTextem(r, c, 10, "ha"), yy, Cislo(q, "PlochDrev"), "7.2");
        y += 1.5;
    }
}

// The records of the stand block starting at the current record (through the end of the data
// or the next stand row); the pointer comes back to the stand row.
int ZaznamuPorostu(db::TQuery& q) {
    const int porost = q.RecNo();
    // Steps before testing, since the current record is itself a stand row and would end the
    // search at once.
    do q.Next();
    while (!q.Eof() && q.FieldByName("Odd").IsNull());
    // At the end of the data the block's end is set one past the last record. A stand on record 10
    // of 12 with no stand after it gives 13 - 10 = 3 records.
    const int konec = q.Eof() ? q.RecordCount() + 1 : q.RecNo();
    NaZaznam(q, porost);
    return konec - porost;
}

// Before each new stand the block's height is checked: at y 69 three records end at 73.5 and stay,
// four would reach 75, so y is set to 80, past the limit, and the page closes with the pointer on
// that stand. The first record of a page is drawn unchecked, so a block longer than a page still
// moves forward and breaks at the usual limit.
void TeloZalesneni(TCanvasReport& r, gfx::TCanvas& c, double& celkem) {
    db::TQuery& q = r.Query1;
    double y = 15;
    if (!q.IsEmpty() && !q.Eof()) {
        do {
            RadekZalesneni(r, c, y, celkem);
            q.Next();
            // A stand and its species stay together when the page has room for them.
            if (!q.Eof() && !q.FieldByName("Odd").IsNull() && y + 1.5 * ZaznamuPorostu(q) > kKonecStranky) y = 80;
        } while (!q.Eof() && y <= kKonecStranky);
    }
    if (q.IsEmpty()) r.EndOfData = true;
    // Room for one more line is needed. Where it is lacking, EndOfData stays false and the sum
    // comes alone at the top of a further page.
    if (q.Eof() && !r.EndOfData && y + 1.5 < kKonecStranky) {
        Cara(r, c, r.X[1], 7.4, y);
        y += 1.5;
        Pismo(c, 10, gfx::fsBold);
        Text(r, c, r.X[5], y, "Celkem");
        RealVpravo(c, KonecPlochyZalesneni(r, c), Radek(r, y), celkem, "7.2");
        Pismo(c, 10);
        r.EndOfData = true;
    }
}

// ---- amelioration species and felling deviations ---------------------------------------------

// Line 6 of both heads: the unit, the validity and the forest office.
void RadekUradu(TCanvasReport& r, gfx::TCanvas& c) {
    // The office name comes from the current record, so a page must not mix offices; the bodies
    // using this head end the page when it changes.
    RadekCelku(r, c, 3.5);
    Text(r, c, 5.5, 6, "Lesní úřad:");
    Text(r, c, 6.3, 6, Pole(r.Query1, "Okr_nazev"));
}

// Moves to the next record; true when the page ends before it because one of the fields
// changes there.
bool DalsiMeni(db::TQuery& q, std::initializer_list<const char*> pole) {
    // Values are copied as text before the pointer moves, so a null and an empty text count as
    // equal. The end of the data is no change and gives false; the callers test Eof themselves. On
    // true the pointer already stands on the record that opens the next page.
    std::vector<std::string> byly;
    for (const char* p : pole) byly.push_back(Pole(q, p));
    q.Next();
    if (q.Eof()) return false;
    std::size_t i = 0;
    for (const char* p : pole)
        if (Pole(q, p) != byly[i++]) return true;
    return false;
}

void HlavaMelioracnich(TCanvasReport& r, gfx::TCanvas& c) {
    // One head and one body serve both lists and tell them apart by the key alone; a key other
    // than this one is treated as the list of shares not met.
    const bool prekroceno = r.ReportKey == "SCMelDrP";
    ZacniHlavu(r, c);
    RadekUradu(r, c);
    Pismo(c, 14, gfx::fsBold | gfx::fsUnderline);
    Text(r, c, 1.3, 7.5,
         prekroceno ? "Seznam jednotek rozdělení lesa ve kterých byl překročen podíl"
                    : "Seznam jednotek rozdělení lesa ve kterých nebyl dodržen podíl");
    Text(r, c, 1.6, 9.5, "mel. a zpev. dřevin dle přílohy č.3 vyhlášky č.83/1996 Sb.");
    Pismo(c, 10);
    NastavX(r, {1.0, 1.4, 1.8, 2.2, 3.3, 4.0, 5.0, 5.5, 5.9, 6.7});
    // The headings take two lines: these three stand at 13.3 above the row at 14.5, the last of
    // them spanning columns 9 and 10.
    Text(r, c, r.X[4], 13.3, "Označení");
    Text(r, c, r.X[6], 13.3, "Skutečná");
    Text(r, c, r.X[9], 13.3, "Meliorační a zpevňující dřev.");
    Nadpisy(r, c, {"Odd", "Díl", "Por", "Skup", "Etáž", "plocha etáže", "HS", "LT", "% dle vyhl", "% dle LHP"}, 14.5);
    CaraDoBodu(r, c, r.X[1], ZaTextem(r, c, 10, "% dle LHP"), 16);
}

void TeloMelioracnich(TCanvasReport& r, gfx::TCanvas& c, const std::function<bool()>& vypisovatDuvod) {
    db::TQuery& q = r.Query1;
    const std::string duvod = r.ReportKey == "SCMelDrP" ? "Důvod překročení:" : "Důvod nedodržení:";
    double y = 17.5;
    if (!q.IsEmpty()) {
        bool novyUrad = false;
        do {
            const int yy = Radek(r, y);
            Pismo(c, 10);
            IntVpravo(c, ZaTextem(r, c, 1, "Odd"), yy, CeleCislo(q, "Odd"), "4");
            for (auto [k, pole] : {std::pair{2, "Dil"}, {3, "Por"}, {4, "Skup"}, {5, "Etaz"}, {8, "LT"}})
                c.TextOut(Bod(r, r.X[k]), yy, Pole(q, pole));
            RealVpravo(c, ZaTextem(r, c, 6, "plocha etáže"), yy, Cislo(q, "ETAZ_PS"), "7.2");
            IntVpravo(c, ZaTextem(r, c, 7, "HS"), yy, CeleCislo(q, "HS"), "4");
            // The shares are stored as floats; shown whole, a half to the even neighbour.
            IntVpravo(c, ZaTextem(r, c, 9, "% dle vyhl"), yy, static_cast<int>(std::nearbyint(Cislo(q, "MZDDleHS"))),
                      "3");
            // A stored 12.5 prints as 12 and 13.5 as 14. The query compares the unrounded shares,
            // so a record of the exceeded list can show two equal figures, as 30.4 against 30
            // does.
            IntVpravo(c, ZaTextem(r, c, 10, "% dle LHP"), yy, static_cast<int>(std::nearbyint(Cislo(q, "MZD"))), "3");
            y += 1.5;
            if (vypisovatDuvod && vypisovatDuvod()) {
                Pismo(c, 8);
                Text(r, c, 1.0, y, duvod);
                Text(r, c, 2.0, y, Pole(q, "Poznamka"));
                y += 1.5;
                Pismo(c, 10);
            }
            novyUrad = DalsiMeni(q, {"Okr_nazev"});
        } while (!q.Eof() && y <= kKonecStranky && !novyUrad);
    }
    // There is no closing sum to place, so the end of the data alone ends the report; a break for
    // a new office leaves this false.
    r.EndOfData = q.Eof() || q.IsEmpty();
}

void HlavaOdchylek(TCanvasReport& r, gfx::TCanvas& c) {
    ZacniHlavu(r, c);
    RadekUradu(r, c);
    Pismo(c, 14, gfx::fsBold | gfx::fsUnderline);
    Text(r, c, 1.6, 7.5, "Mýtní těžby vyžadující povolení orgánu státní správy lesů");
    // The paragraph in the title is read from the current record, which is why the body also
    // starts a new page when Paragraf changes.
    Text(r, c, 2.0, 9.5, "podle " + rtl::Trim(Pole(r.Query1, "Paragraf")) + " lesního zákona");
    Pismo(c, 10);
    // The extra line fits between the title and the column headings, so the body starts at the
    // same line for both keys.
    if (r.ReportKey == "SCDuvTON") Text(r, c, 3.0, 11.5, "(včetně neumístěných těžeb)");
    NastavX(r, {1.0, 1.4, 1.8, 2.2, 3.2, 4.2, 5.0, 5.6, 6.4});
    Nadpisy(r, c, {"Odd", "Díl", "Por", "Skup", "Etáž", "HS", "Věk", "důvod", "pl.těž.mýt"}, 13.5);
    CaraDoBodu(r, c, r.X[1], ZaTextem(r, c, 9, "pl.těž.mýt"), 15);
}

void TeloOdchylek(TCanvasReport& r, gfx::TCanvas& c) {
    // The body gives up its time slice on entry and exit, so a long run keeps the desktop alive.
    std::this_thread::yield();
    db::TQuery& q = r.Query1;
    // Each record takes two lines, the row and its note in smaller type. The limit is tested only
    // between records: the 20th starts at 73.5 and still puts its note at 75.
    double y = 16.5;
    if (!q.IsEmpty()) {
        bool zmena = false;
        do {
            const int yy = Radek(r, y);
            IntVpravo(c, ZaTextem(r, c, 1, "Odd"), yy, CeleCislo(q, "Odd"), "4");
            for (auto [k, pole] : {std::pair{2, "Dil"}, {3, "Por"}, {4, "Skup"}, {5, "Etaz"}})
                c.TextOut(Bod(r, r.X[k]), yy, Pole(q, pole));
            IntVpravo(c, ZaTextem(r, c, 6, "HS"), yy, CeleCislo(q, "HS"), "4");
            // Columns 7 and 8 are measured on their headings spelled without accents, not on the
            // printed ones.
            IntVpravo(c, ZaTextem(r, c, 7, "Vek"), yy, CeleCislo(q, "VEK"), "4");
            IntVpravo(c, ZaTextem(r, c, 8, "duvod"), yy, CeleCislo(q, "DuvTO"), "4");
            RealVpravo(c, ZaTextem(r, c, 9, "pl.těž.mýt"), yy, Cislo(q, "PlochTO"), "7.2");
            y += 1.5;
            Pismo(c, 8);
            Text(r, c, 1.0, y, Pole(q, "Poznamka"));
            Pismo(c, 10);
            y += 1.5;
            zmena = DalsiMeni(q, {"Okr_nazev", "Paragraf"});
        } while (!q.Eof() && y <= kKonecStranky && !zmena);
    }
    r.EndOfData = q.Eof() || q.IsEmpty();
    std::this_thread::yield();
}

}  // namespace

TCanvasReport* OtevriZalesneniPoDrevinach() {
    TReportOpening o =
        Otevreni("SCZalDre", "LHP - Zalesnění po dřevinách ", "TBZalDre.DB", "select * from TBZalDre.DB order by kod");
    o.Attach = [](TCanvasReport& r) {
        // Made anew, with all sums at zero, each time Attach runs, and kept alive by the body
        // handler that shares it. The handlers hold r by reference and are stored in r itself.
        auto soucty = std::make_shared<TSouctyDrevin>();
        r.OnPageHead = [&r](gfx::TCanvas& c) { HlavaDrevin(r, c); };
        r.OnPageBody = [&r, soucty](gfx::TCanvas& c) { TeloDrevin(r, c, *soucty); };
    };
    return OpenReport(o);
}

TCanvasReport* OtevriZalesneni(int Druh, const std::string& Popisek) {
    // A kind outside 0 to 9 opens nothing and gives nullptr.
    if (Druh < 0 || Druh >= static_cast<int>(kVariantyZalesneni.size())) return nullptr;
    const TVariantaZalesneni& v = kVariantyZalesneni[static_cast<std::size_t>(Druh)];
    // A caller's caption is taken only for the kinds from 4 on and only when not empty.
    // TitulZalesneni then drops its first four characters, so it has to open with a prefix like "1
    // - ". The query has no order of its own: species rows belong to the stand row read before
    // them, so the body relies on the order in which the table gives them.
    TReportOpening o = Otevreni(v.Klic, Druh >= 4 && !Popisek.empty() ? Popisek : v.Popisek, "TBHolina.DB",
                                "select * from TBHolina.DB");
    if (*v.Podminka) o.SQL += std::string("\n") + v.Podminka;
    const std::string titul = TitulZalesneni(Druh, o.Caption);
    // The title is captured by value because the handlers run after this function has returned.
    o.Attach = [titul](TCanvasReport& r) {
        auto celkem = std::make_shared<double>(0);
        r.OnPageHead = [&r, titul](gfx::TCanvas& c) { HlavaZalesneni(r, c, titul); };
        r.OnPageBody = [&r, celkem](gfx::TCanvas& c) { TeloZalesneni(r, c, *celkem); };
    };
    return OpenReport(o);
}

TCanvasReport* OtevriMelioracniDreviny(bool Prekroceno, std::function<bool()> VypisovatDuvod) {
    // Records whose two shares are equal fall into neither list. The district leads the order so
    // that the records of one forest office come together and the page break on its name happens
    // once for each.
    TReportOpening o = Otevreni(
        Prekroceno ? "SCMelDrP" : "SCMelDrN",
        std::string("LHP - Meliorační dřeviny ") + (Prekroceno ? "s překročeným podílem" : "s nedodrženým podílem"),
        "TBMelDr1.DB",
        std::string("select * from TBMelDr1.DB\n") + (Prekroceno ? "where MZD>MZDDleHS" : "where MZD<MZDDleHS") +
            "\norder by okres, odd, dil, por, skup, etaz");
    o.Attach = [duvod = std::move(VypisovatDuvod)](TCanvasReport& r) {
        r.OnPageHead = [&r](gfx::TCanvas& c) { HlavaMelioracnich(r, c); };
        r.OnPageBody = [&r, duvod](gfx::TCanvas& c) { TeloMelioracnich(r, c, duvod); };
    };
    return OpenReport(o);
}

TCanvasReport* OtevriOdchylkyTezby(bool VcetneNeumistene) {
    const std::string tabulka = VcetneNeumistene ? "TBDuvTO_N.DB" : "TBDuvTO.DB";
    // The order opens with the two things the page head depends on, paragraph and district; sorted
    // otherwise, the body would start a new page at every switch between them.
    TReportOpening o =
        Otevreni(VcetneNeumistene ? "SCDuvTON" : "SCDuvTO",
                 std::string("LHP - Odchylky těžby obnovní") + (VcetneNeumistene ? " včetně neum. těžeb" : ""), tabulka,
                 "select * from " + tabulka + "\norder by paragraf, okres, odd, dil, por, skup, etaz");
    o.Attach = [](TCanvasReport& r) {
        r.OnPageHead = [&r](gfx::TCanvas& c) { HlavaOdchylek(r, c); };
        r.OnPageBody = [&r](gfx::TCanvas& c) { TeloOdchylek(r, c); };
    };
    return OpenReport(o);
}

}  // namespace dexa
