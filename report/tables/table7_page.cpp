/*
 * Draws the page of felling indicators of table 7 from the rows of TABULKAE.DB. Each drawing reads
 * the table anew into the shared array UkazateleEtatu, where a row is known only by its position,
 * and the drawing functions take their figures from there. Reading must therefore come first, then
 * the stock per hectare, then the drawing. The two variant flags choose which rows stand for the
 * protective forest and the zones. The batch entry checks that the table was computed and turns
 * the page to suit the printer's orientation.
 */
#include "report/tables/table7_page.h"

#include <numbers>
#include <string>

#include "platform/gfx/printer.h"
#include "platform/os/ini_file.h"
#include "platform/rtl/format.h"
#include "report/shell/computed_record.h"
#include "report/shell/page_metrics.h"
#include "report/shell/print_job.h"
#include "report/shell/report_state.h"

// Indexed by the order of the rows in the table, so a change of that order by whoever writes it
// changes what the page shows. Rows not read stay 0.
std::array<TRadekUkazatelu, 11> UkazateleEtatu{};

namespace {

using dexa::TKreslic;

// The columns of TABULKAE.DB the page reads, each into its member of the row.
struct TPoleRadku {
    const char* jmeno;
    double TRadekUkazatelu::*hodnota;
};
// A value the page is to show needs its pair here; without one its member stays 0.
constexpr TPoleRadku kPoleRadku[] = {
    {"PLocha", &TRadekUkazatelu::PLocha},         {"PrumObm", &TRadekUkazatelu::PrumObm},
    {"PrumObnD", &TRadekUkazatelu::PrumObnD},     {"PloMytV", &TRadekUkazatelu::PloMytV},
    {"ZasMytV", &TRadekUkazatelu::ZasMytV},       {"TVzProcVEt", &TRadekUkazatelu::TVzProcVEt},
    {"TVUmis", &TRadekUkazatelu::TVUmis},         {"TOzProc", &TRadekUkazatelu::TOzProc},
    {"TOUmis", &TRadekUkazatelu::TOUmis},         {"NPasHaV", &TRadekUkazatelu::NPasHaV},
    {"VybPlocha", &TRadekUkazatelu::VybPlocha},   {"VybZasoba", &TRadekUkazatelu::VybZasoba},
    {"VybTVyb", &TRadekUkazatelu::VybTVyb},
};

// A column missing from the table is passed over, leaving the member at the 0 that NactiUkazatele
// has set.
void NactiRadek(db::TTable& t, TRadekUkazatelu& radek) {
    for (const TPoleRadku& p : kPoleRadku)
        if (const db::TField* f = t.FindField(p.jmeno)) radek.*p.hodnota = f->AsFloat();
}

// The rows anew; the number read, at most 10 (an eleventh and later rows all land in row 10).
int NactiUkazatele(db::TTable& t) {
    // Clears first, so that a shorter table or a missing column does not leave figures of the
    // previous reading.
    UkazateleEtatu = {};
    t.Open();
    int n = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        NactiRadek(t, UkazateleEtatu[n]);
        if (n < 10) ++n;
    }
    t.Close();
    return n;
}

enum class TZarovnani { Vlevo, Vpravo };

struct THlavicka {
    const char* cesky;
    const char* nemecky;
    // The right end of the text for R, its beginning for L. The right ends mostly match those of
    // the values in Sloupce.
    double sloupec, radek;
    TZarovnani zarovnani;
};
constexpr auto L = TZarovnani::Vlevo, R = TZarovnani::Vpravo;
constexpr THlavicka kHlavicky[] = {
    {"Plocha", "Fläche", 29, 8, R},
    {"Těžba předm.", "Vornutzung", 45, 8, R},
    {"umíst.", "angeführte", 39, 9, R},
    {"dle %", "nach %", 49, 9, R},
    {"Těžba mýtní", "Endnutzung", 57, 8, L},
    {"umíst.", "angeführte", 59, 9, R},
    {"dle %", "nach %", 69, 9, R},
    {"Těžba dle", "Nutzung", 82, 8, R},
    {"norm.pas.", "nach normal.", 82, 9, R},
    {"", "Schlagfläche", 82, 10, R},
    {"plocha", "Fläche", 92, 9, R},
    {"zásoba", "Vorrat", 102, 9, R},
    {"Mýtní porosty", "Bestände im Abtriebsalter", 103, 8, R},
};

void KresliHlavu(TKreslic& k) {
    k.Pismo("Arial", 10);
    k.Text(90, 0, SpoctenaPlatnostOd + "-" + SpoctenaPlatnostDo);
    k.Pismo("Arial", 12, gfx::fsBold);
    k.Text(0, 0, Nemecky ? "Tabelle: 7" : "Tabulka: 7");
    k.Text(0, 2, Nemecky ? "Brauchbare Angaben für die Hiebsatzbestimmung der gesamten Nutzung"
                         : "Údaje potřebné pro stanovení etátu celkové těžby");
    k.Text(20, 0, SpoctenyNazevLHC);
    // The headings are drawn in this font; the caller sets its own before the values.
    k.Pismo("Arial", 10, gfx::fsBold | gfx::fsItalic);
    for (const THlavicka& h : kHlavicky) {
        const std::string text = Nemecky ? h.nemecky : h.cesky;
        // A heading without text in the current language is passed over.
        if (text.empty()) continue;
        if (h.zarovnani == R)
            k.Vpravo(h.sloupec, h.radek, text);
        else
            k.Text(h.sloupec, h.radek, text);
    }
}

// Stock per hectare of the stands at rotation age: of row 2, else of row 6, else 0.
double ZasobaNaHektar() {
    // The test above 0 also guards the division. A stock of 45000 on an area of 150 gives 300; row
    // 6 is tried only when row 2 has no such area.
    for (int r : {2, 6})
        if (UkazateleEtatu[r].PloMytV > 0) return UkazateleEtatu[r].ZasMytV / UkazateleEtatu[r].PloMytV;
    return 0;
}

constexpr const char* kPlocha = "%9.2F";
constexpr const char* kObjem = "%9.0F";

// The eight columns of a row: value, format, right end; rows 3 to 5 draw the first four.
struct THodnota {
    double hodnota;
    const char* format;
    double sloupec;
};
// The order is a contract: KresliHodnoty takes the first so many, and the limits in KresliRadky
// pick columns by index. The sixth turns the area in NPasHaV into a stock, so 12.5 with Z of 300
// shows 3750.
std::array<THodnota, 8> Sloupce(const TRadekUkazatelu& u, double Z) {
    return {{{u.PLocha, kPlocha, 29},
             {u.TVUmis, kObjem, 39},
             {u.TVzProcVEt, kObjem, 49},
             {u.TOUmis, kObjem, 59},
             {u.TOzProc, kObjem, 69},
             {u.NPasHaV * Z, kObjem, 82},
             {u.PloMytV, kPlocha, 92},
             {u.ZasMytV, kObjem, 102}}};
}

// Zeros are drawn as well, so sloupcu alone decides which cells stay blank. It must not exceed 8.
void KresliHodnoty(TKreslic& k, double radek, const TRadekUkazatelu& u, double Z, int sloupcu) {
    const auto sloupce = Sloupce(u, Z);
    for (int j = 0; j < sloupcu; ++j)
        k.Vpravo(sloupce[j].sloupec, radek, rtl::Format(sloupce[j].format, {sloupce[j].hodnota}));
}

// The protective forest's rows of the variant: the forest without the part set aside, and the
// zones with it.
TRadekUkazatelu Soucet(const TRadekUkazatelu& a, const TRadekUkazatelu& b) {
    // Only the four members that the first four columns show are added; the others keep the values
    // of a. The result is therefore fit for rows drawn with four columns, not with eight.
    TRadekUkazatelu s = a;
    s.PLocha += b.PLocha;
    s.TVUmis += b.TVUmis;
    s.TVzProcVEt += b.TVzProcVEt;
    s.TOUmis += b.TOUmis;
    return s;
}

void KresliRadky(TKreslic& k, bool VyclenitRezervace, bool VyclenitNPR, double Z) {
    const auto& u = UkazateleEtatu;
    KresliHodnoty(k, 12, u[0], Z, 8);
    KresliHodnoty(k, 14, u[1], Z, 8);
    KresliHodnoty(k, 16, u[2], Z, 8);
    // The limits of the commercial and special-purpose forest together.
    const struct {
        // An index into Sloupce, counted from 0: 1 TVUmis, 2 TVzProcVEt, 4 TOzProc and 5 the stock
        // from NPasHaV. The two factors give the lower and the upper limit.
        int sloupec;
        double dolni, horni;
    } meze[] = {{1, 1.0, 1.2}, {2, 1.0, 1.2}, {4, 0.9, 1.1}, {5, 0.8, 1.2}};
    // The limits are taken from the total in row 2, not from the single forests.
    const auto sloupce = Sloupce(u[2], Z);
    for (const auto& m : meze) {
        const THodnota& h = sloupce[m.sloupec];
        k.Vpravo(h.sloupec, 18, rtl::Format(h.format, {h.hodnota * m.dolni}));
        k.Vpravo(h.sloupec, 20, rtl::Format(h.format, {h.hodnota * m.horni}));
    }
    // With both flags set, VyclenitNPR decides, here and in the next line, so the two rows belong
    // to the same variant. With neither, rows 3 and 4 are drawn as stored.
    const int ochranny = VyclenitNPR ? 9 : VyclenitRezervace ? 7 : 3;
    const TRadekUkazatelu zony = VyclenitNPR ? Soucet(u[4], u[10]) : VyclenitRezervace ? Soucet(u[4], u[8]) : u[4];
    KresliHodnoty(k, 26, u[ochranny], Z, 4);
    KresliHodnoty(k, 28, zony, Z, 4);
    // The total is the same row in each variant.
    KresliHodnoty(k, 30, u[5], Z, 4);
}

void KresliSouhrn(TKreslic& k, double Z) {
    // The averages come from the total in row 2, though Z may have come from row 6.
    const TRadekUkazatelu& u = UkazateleEtatu[2];
    k.Vpravo(83, 32, rtl::Format(kPlocha, {u.PrumObm}));
    k.Vpravo(83, 33, rtl::Format(kPlocha, {u.PrumObnD}));
    k.Vpravo(83, 35, rtl::Format(kObjem, {Z}));
    k.Vpravo(83, 36, rtl::Format(kPlocha, {u.NPasHaV}));
    // The numbers above still use the caller's bold font. This one stays in force afterwards, as
    // neither KresliVybernyLes nor KresliPopisky sets a font, so moving the calls changes how
    // their text looks.
    k.Pismo("Arial", 10, gfx::fsBold | gfx::fsItalic);
    k.Text(35, 32, Nemecky ? "Durchschnittl. Umtriebsalter" : "Průměrné obmýtí");
    k.Text(35, 33, Nemecky ? "Durchschnittl. Verjüngzeit" : "Průměrná obnovní doba");
    k.Text(35, 35, Nemecky ? "Durchschnittl. Vorrat der umtriebsreifen Beständen" : "Průměrná zásoba mýtních porostů");
    k.Text(35, 36, Nemecky ? "Entstandene Fläche von der normal. Schlagfläche" : "Plocha z normální paseky");
}

void KresliVybernyLes(TKreslic& k) {
    // The selection forest's figures are taken from row 6 alone, whichever variant is drawn.
    const TRadekUkazatelu& u = UkazateleEtatu[6];
    k.Vpravo(29, 38, "Plocha");
    k.Vpravo(39, 38, "Zásoba");
    k.Vpravo(56, 38, "Těžba umístěná");
    k.Text(0, 40, "Výběrný les");
    k.Vpravo(29, 40, rtl::Format(kPlocha, {u.VybPlocha}));
    k.Vpravo(39, 40, rtl::Format(kObjem, {u.VybZasoba}));
    k.Vpravo(49, 40, rtl::Format(kObjem, {u.VybTVyb}));
}

void KresliPopisky(TKreslic& k, bool VyclenitRezervace, bool VyclenitNPR) {
    const std::string s = PriponaSubkategorii();
    // The positions are those of the captions, not of the rows in UkazateleEtatu. Both layouts
    // below pick from this list by number.
    const std::string popisky[11] = {
        Nemecky ? "Wirtschaftswald" : "Les hospodářský",
        Nemecky ? "Wald mit der Wohlfahrtwir-" : "Les zvl. určení",
        Nemecky ? "Gesamt" : "Celkem",
        Nemecky ? " ausser §8 abs.12" : " mimo §8 odst.12" + s,
        Nemecky ? " kungen ausser §8 abs.12" : " mimo §8 odst.12" + s,
        Nemecky ? "Niedergrenze" : "Dolní mez",
        Nemecky ? "Ordergrenze" : "Horní mez",
        Nemecky ? "Schutzwald" : "Les Ochranný",
        Nemecky ? " kungen - nur §8 odst.12" : " NP a CHKO (§8 odst.12)" + s,
        Nemecky ? "Wald mit der Wohlfahrktwir-" : "NPR, PR a 1.zóny",
        Nemecky ? "Gesamt" : "Celkem",
    };
    if (!OdvozTezbyZHS) {
        const std::pair<int, double> mista[] = {{0, 12}, {3, 13}, {1, 14}, {4, 15}, {2, 16}, {5, 18},
                                                {6, 20}, {7, 26}, {9, 28}, {8, 29}, {10, 30}};
        for (auto [i, radek] : mista) k.Text(0, radek, popisky[i]);
        if (VyclenitRezervace) k.Text(0, 27, " mimo §8 odst.12");
        if (VyclenitNPR) k.Text(0, 27, " mimo NPR");
        return;
    }
    // The other layout groups the same value lines under two titles and indents the captions, so
    // its line numbers must also follow KresliRadky.
    k.Text(0, 10, "Deduktivní etát");
    k.Text(2, 12, popisky[0]);
    k.Text(2, 14, "Les ochranný");
    k.Text(2, 15, "   a zvl. určení");
    k.Text(2, 16, popisky[2]);
    k.Text(2, 18, popisky[5]);
    k.Text(2, 20, popisky[6]);
    k.Text(0, 24, "Induktivní etát");
    k.Text(2, 26, popisky[7]);
    k.Text(2, 28, "Les zvl. určení");
    k.Text(2, 29, "   a hospodářský");
    k.Text(2, 30, popisky[10]);
}

}  // namespace

// Builds the ending for the captions from two settings: the first alone gives ", subkateg. 32e",
// both give ", subkateg. 32e, 32g", and neither gives no ending.
std::string PriponaSubkategorii() {
    const os::TIniFile ini(AdresarTabulek + "Dexa.ini");
    // The value must read exactly "induktivni"; a missing key or another text counts as not set.
    const bool e = ini.ReadString(kSekceSpoctenehoCelku, "Etat_32e", "") == "induktivni";
    const bool g = ini.ReadString(kSekceSpoctenehoCelku, "Etat_32g", "") == "induktivni";
    if (!e && !g) return "";
    return std::string(", subkateg.") + (e ? " 32e" : "") + (e && g ? "," : "") + (g ? " 32g" : "");
}

TStrankaUkazatelu::TStrankaUkazatelu() {
    // Only names the table; NactiUkazatele opens and closes it at each drawing.
    TabEtat.DatabaseName = "DexaPracovni";
    TabEtat.TableName = "TabulkaE.DB";
}

void TStrankaUkazatelu::KresliTezebniUkazatele(gfx::TCanvas& Canvas, bool VyclenitRezervace, bool VyclenitNPR) {
    // Comes before all else: the count decides whether to draw, and the later steps use the rows
    // it loads.
    const int n = NactiUkazatele(TabEtat);
    // Returns before the page is begun, so with too few rows for the chosen variant the canvas is
    // left as it was.
    if ((VyclenitNPR && n < 10) || (VyclenitRezervace && n < 8)) return;

    // Metrics and angle are those of the Tabulka1 member, so a caller wanting the page turned sets
    // its Uhel beforehand.
    TKreslic k = dexa::ZacniStranku(Canvas, Tabulka1.Mira, Tabulka1.Uhel);
    k.Tenka();
    KresliHlavu(k);
    // KresliRadky and the numbers of KresliSouhrn rely on this font.
    k.Pismo("Arial", 10, gfx::fsBold);
    const double Z = ZasobaNaHektar();
    KresliRadky(k, VyclenitRezervace, VyclenitNPR, Z);
    KresliSouhrn(k, Z);
    if (JeVybernyLes) KresliVybernyLes(k);
    KresliPopisky(k, VyclenitRezervace, VyclenitNPR);
}

void TiskniTezebniUkazatele(bool VyclenitRezervace, bool VyclenitNPR) {
    if (!JeSpoctenaTabulka1()) {
        // Besides printing nothing, a failed check marks the whole batch as not in order.
        HromadnyTiskOK = false;
        return;
    }
    gfx::TPrinter& tiskarna = gfx::Printer();
    TStrankaUkazatelu stranka;
    // The page is laid out for landscape. On a portrait sheet it is turned by a quarter, and the
    // angle must be set before the drawing call.
    stranka.Tabulka1.Uhel = tiskarna.Orientation == gfx::TPrinterOrientation::Landscape ? 0 : std::numbers::pi / 2;
    gfx::TCanvas& platno = tiskarna.Canvas();
    dexa::PripravPlatnoTisku(platno);
    stranka.KresliTezebniUkazatele(platno, VyclenitRezervace, VyclenitNPR);
}
