/*
 * Checks that table 3 was computed, counts the rows to show and draws its pages on a preview or
 * printer canvas. JeSpoctenaTabulka3 runs first, since it fills the globals that counting and
 * drawing read: the sheet's row limit, the forest flag, the unit's name and validity.
 * NastavVariantu then picks the result table, SpoctiRadky counts its rows, and the KresliStranu
 * methods walk the same table again, with TKresba3 keeping the pens and the row counter and
 * breaking full sheets. The first record is never drawn as a row; pages 3c and 3d take the
 * clearing area from it.
 */
#include "report/tables/table3_page.h"

#include <filesystem>
#include <optional>
#include <string>

#include "platform/gfx/printer.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/rtl/format.h"
#include "platform/rtl/rounding.h"
#include "report/shell/computed_record.h"
#include "report/shell/print_job.h"
#include "report/shell/report_state.h"

namespace {

using dexa::TKreslic;

constexpr int kVychoziRadkuNaStrance = 38;

// Pero turns these into pixel widths: Normalni is the screen's pixels per inch over 125, so 96
// gives 0.768 and rounds to one pixel; Silna is a fixed two pixels; Stredni is 0.4 of a character
// column and grows with the metrics.
enum class TCara3 { Normalni, Silna, Stredni };

// One rule of a page in columns and lines, with its pen.
struct TPravitko {
    TCara3 pero;
    double s1, r1, s2, r2;
};

// The pens, the row counter and the sheet number of one page being drawn.
class TKresba3 {
public:
    // The initialiser list starts the page before the body sets margins and line height. Detailed
    // pages use 0.8 of the line height, which draws rows and header closer together, since both
    // are placed in lines.
    TKresba3(TStrankaTabulky3& s, gfx::TCanvas& c, bool proTisk)
        : stranka_(s), platno_(c), proTisk_(proTisk), k_(dexa::ZacniStranku(c, s.Mira, 0)) {
        c.FillRect(c.ClipRect());
        s.Mira.NastavOkraje(1.0, 0.75);
        if (s.Podrobne) s.Mira.VyskaRadku *= 0.8;
        // The normal rule follows the screen on the preview and on the printer alike.
        normalni_ = rtl::RoundHalfEvenToInt(gfx::ScreenPixelsPerInch / 125.0);
        Pero(TCara3::Normalni);
    }
    TKreslic& K() { return k_; }
    int Radek() const { return radek_; }  // row of the sheet, from 1, of the row being drawn

    void Pero(TCara3 p) {
        platno_.Pen.Width = p == TCara3::Normalni ? normalni_
                            : p == TCara3::Silna  ? 2
                                                  : stranka_.Mira.XZnak(0.4) - stranka_.Mira.XZnak(0);
    }
    // Puts the normal pen back after the rule, so code that draws straight through K() afterwards
    // does not inherit a thick one.
    void Cara(TCara3 p, double s1, double r1, double s2, double r2) {
        Pero(p);
        k_.Cara(s1, r1, s2, r2);
        Pero(TCara3::Normalni);
    }
    void Cary(std::initializer_list<TPravitko> cary) {
        for (const TPravitko& c : cary) Cara(c.pero, c.s1, c.r1, c.s2, c.r2);
    }
    void Lomena(TCara3 p, const std::vector<std::pair<double, double>>& body) {
        Pero(p);
        k_.Lomena(body);
        Pero(TCara3::Normalni);
    }
    // A vertical over row r.
    void Svisla(TCara3 p, double sloupec) { Cara(p, sloupec, 2 * radek_ + 8.5, sloupec, 2 * radek_ + 10.5); }

    // Before a row: when printing and the sheet is full, the body closed, a new sheet with its
    // header; the row counted. True when the sheet broke.
    template <class Uzavri, class Hlavicka>
    bool DalsiRadek(Uzavri&& uzavri, Hlavicka&& hlavicka) {
        bool zlom = false;
        // The test runs before a row is counted, so a table that exactly fills a sheet opens no
        // empty one after it. With a limit of 38 the 39th row closes the body at row 38 while the
        // old sheet is still current, asks for a sheet, draws the header and becomes row 1. A
        // limit of zero or less never breaks.
        if (proTisk_ && RadkuNaStranceA3 > 0 && radek_ == RadkuNaStranceA3) {
            uzavri(radek_);
            if (stranka_.NovyList) stranka_.NovyList();
            hlavicka();
            radek_ = 0;
            zlom = true;
        }
        ++radek_;
        return zlom;
    }

private:
    TStrankaTabulky3& stranka_;
    gfx::TCanvas& platno_;
    bool proTisk_;
    TKreslic k_;
    int normalni_ = 1;
    int radek_ = 0;
};

std::string Platnost() { return SpoctenaPlatnostOd + "-" + SpoctenaPlatnostDo; }

void CisloListu(TKreslic& k, int list) {
    k.Pismo("Arial", 10);
    k.Text(65.5, 2, "List " + std::to_string(list));
}

double Hodnota(db::TTable& t, const std::string& pole) { return t.FieldByName(pole).AsFloat(); }

// The species caption of a row: bold in the species groups, small in the detailed list.
void Nazev(TKreslic& k, bool podrobne, double radek, const std::string& text) {
    if (podrobne)
        k.Pismo("Arial", 8);
    else
        k.Pismo("Arial", 10, gfx::fsBold);
    k.Text(0.5, radek, text);
    k.Pismo("Arial", 10, gfx::fsBold);
}

// ---- pages 3a and 3b --------------------------------------------------------------------------

// The right edge's shift of column k (stage 18 on page 3b only).
int Posun(int strana, int k) { return strana == 1 && k == 9 ? 1 : 0; }

void Hlavicka3ab(TKresba3& d, int strana) {
    TKreslic& k = d.K();
    const char pismeno = strana == 0 ? 'a' : 'b';
    const double okraj = 77 + strana;
    k.Pismo("Arial", 12, gfx::fsBold);
    k.Text(0.5, 0, std::string(Nemecky ? "Tabelle: 3" : "Tabulka: 3") + pismeno);
    k.Text(0.5, 2, Nemecky ? "Bestandesfläche nach den Holzarten und Altesstufen"
                           : "Porostní plocha podle dřevin a věkových stupňů");
    if (!Nemecky && JeVybernyLes) k.Text(60, 2, "pasečný les");
    k.Text(20.5, 0, SpoctenyNazevLHC);
    k.Pismo("Arial", 10);
    k.Text(65.5, 0, Platnost());
    k.Pismo("Arial", 10, gfx::fsBold);
    k.Text(0.5, 9, Nemecky ? "Holzart" : "Dřevina");
    k.Text(5.5, 4.8, Nemecky ? "Altes-" : "Věkový");
    k.Text(6.5, 6, Nemecky ? "stufe" : "stupeň");
    // Page 3a shows stages 1 to 9 and page 3b stages 10 to 18, where 18 is the total and gets a
    // word instead of a number.
    for (int j = 1; j <= 9; ++j) {
        const int s = 9 * strana + j;
        if (s != 18) {
            k.Text(7 * j + 8.5, 6, rtl::Format("%4d", {s}));
        } else if (!Nemecky) {
            k.Text(7 * j + 7.5, 6, "Celkem");
        } else {
            k.Pismo("Arial", 8, gfx::fsBold);
            k.Text(7 * j + 7, 6, "Zusammen");
            k.Pismo("Arial", 10, gfx::fsBold);
        }
    }
    k.Text(45.5, 9, "ha");

    d.Pero(TCara3::Normalni);
    k.Cara(0, 4.5, 14.5, 10.5);
    // Column j ends at 7 * j + 14; on page 3b the last edge moves by one to 78, which is that
    // page's okraj.
    for (int j = 0; j <= 9; ++j) k.Cara(7 * j + 14 + Posun(strana, j), 4.5, 7 * j + 14 + Posun(strana, j), 8.5);
    k.Cara(14, 8.5, 14, 10.5);
    k.Cara(14, 8.5, okraj, 8.5);
    d.Lomena(TCara3::Silna, {{0, 10.5}, {0, 4.5}, {okraj, 4.5}, {okraj, 10.5}});
}

void Radek3ab(TKresba3& d, db::TTable& t, int strana, bool podrobne) {
    TKreslic& k = d.K();
    const int r = d.Radek();
    const double okraj = 77 + strana;
    k.Pismo("Arial", 8);
    d.Cara(TCara3::Normalni, 0, 2 * r + 8.5, okraj, 2 * r + 8.5);
    if (!podrobne) k.Text(11.5, 2 * r + 9, rtl::Format("%2d", {t.FieldByName("CDr").AsInteger()}));
    Nazev(k, podrobne, 2 * r + 9, t.FieldByName("Drevina").AsString());
    d.Svisla(TCara3::Normalni, 14);
    for (int j = 1; j <= 9; ++j) {
        const int s = 9 * strana + j;
        const double e = Posun(strana, j);
        const double v = Hodnota(t, s == 18 ? "Celk" : rtl::Format("VS%.2d", {s}));
        if (v > 0) k.Vpravo(7 * j + 13.5 + e, 2 * r + 9, rtl::Format("%9.2f", {v}));
        d.Svisla(TCara3::Normalni, 7 * j + 14 + e);
    }
    if (!podrobne) d.Svisla(TCara3::Normalni, 11);
    d.Svisla(TCara3::Silna, 0);
    d.Svisla(TCara3::Silna, okraj);
}

// ---- pages 3c and 3d --------------------------------------------------------------------------

void Hlavicka3cd(TKresba3& d, bool vyber) {
    TKreslic& k = d.K();
    k.Pismo("Arial", 12, gfx::fsBold);
    k.Text(0.5, 0, std::string(Nemecky ? "Tabelle: 3" : "Tabulka: 3") + (vyber ? "d" : "c"));
    k.Text(0.5, 2, Nemecky ? "Bestandesfläche nach den Holzarten" : "Základní údaje podle dřevin");
    if (!Nemecky && JeVybernyLes) k.Text(60, 2, vyber ? "výběrný les" : "pasečný les");
    k.Text(20.5, 0, SpoctenyNazevLHC);
    k.Pismo("Arial", 10);
    k.Text(65.5, 0, Platnost());
    k.Pismo("Arial", 8);
    const double cisla[] = {18.5, 29.5, 39.5, 49.5, 59.5};
    for (int i = 0; i < 5; ++i) k.Text(cisla[i], 9, std::to_string(i + 1));
    k.Pismo("Arial", 10, gfx::fsBold);
    k.Text(2.5, 7, Nemecky ? "Holzart" : "Dřevina");
    k.Text(15.5, 5, Nemecky ? "Bonität" : "bonita");
    k.Text(32.5, 5, Nemecky ? "Vorrat" : "zásoba");
    k.Text(52.5, 5, Nemecky ? "Fläche" : "plocha");
    if (Nemecky)
        k.Text(24.5, 7, "m3 rindenlos");
    else
        k.Text(26.5, 7, "m3 b.k.");
    k.Text(39.5, 7, "%");
    k.Text(48.5, 7, "ha");
    k.Text(59.5, 7, "%");

    d.Lomena(TCara3::Silna, {{0, 10.5}, {0, 4.5}, {64, 4.5}, {64, 10.5}});
    d.Cara(TCara3::Stredni, 36, 6.5, 36, 10.5);
    d.Lomena(TCara3::Stredni, {{14, 10.5}, {14, 4.5}, {36, 4.5}});
    d.Cary({{TCara3::Normalni, 14, 6.5, 64, 6.5},
            {TCara3::Normalni, 14, 8.5, 64, 8.5},
            {TCara3::Normalni, 14, 4.5, 14, 10.5},
            {TCara3::Normalni, 24, 4.5, 24, 10.5},
            {TCara3::Normalni, 44, 4.5, 44, 10.5},
            {TCara3::Normalni, 56, 6.5, 56, 10.5}});
}

// What Radek3cd cannot read from the record itself; n against l tells it how near the end of the
// counted rows it is.
struct TRadek3cd {
    bool vyber;          // page 3d
    bool posledni;       // the normal-area row: the table's last record
    int n;               // rows drawn so far, this one included
    int l;               // rows of the page
    double holina;       // the clearing area of the forest shown
};

void Radek3cd(TKresba3& d, db::TTable& t, bool podrobne, const TRadek3cd& z) {
    TKreslic& k = d.K();
    const double r = 2 * d.Radek();
    const std::string p = z.vyber ? "_vyb" : "";
    k.Pismo("Arial", 8);
    d.Cara(TCara3::Normalni, 0, r + 8.5, 64, r + 8.5);
    d.Svisla(TCara3::Silna, 0);
    d.Svisla(TCara3::Silna, 64);
    d.Svisla(TCara3::Stredni, 14);
    d.Svisla(TCara3::Stredni, 36);
    d.Svisla(TCara3::Normalni, 14);
    // The clearing row leaves these dividers out, as its figure is printed from column 20.5 across
    // the place of the rule at 24.
    if (!z.posledni)
        for (double s : {24.0, 44.0, 56.0}) d.Svisla(TCara3::Normalni, s);
    if (!podrobne) {
        d.Svisla(TCara3::Normalni, 11);
        k.Text(11.5, r + 9, rtl::Format("%2d", {t.FieldByName("CDr").AsInteger()}));
    }
    k.Pismo("Arial", 10, gfx::fsBold);
    const double v = Hodnota(t, z.vyber ? "Plocha_vyb" : "Celk");
    // Page 3c is handed only rows with an area, while 3d prints a species even at zero. With l =
    // 10, rows 1 to 9 print their values, rows 1 to 8 also a site class, and row 10 neither. Since
    // l comes from SpoctiRadky, drawing without that count leaves the rows without values.
    if ((v > 0 || z.vyber) && z.n < z.l) {
        Nazev(k, podrobne, r + 9, t.FieldByName("Drevina").AsString());
        const double bonita = Hodnota(t, "Bonita" + p), zasoba = Hodnota(t, "Zasoba" + p);
        if (z.n < z.l - 1 && bonita > 0) k.Vpravo(21.5, r + 9, rtl::Format("%6.2f", {bonita}));
        if (zasoba > 0) k.Vpravo(33.5, r + 9, rtl::Format("%10.0f", {zasoba}));
        k.Vpravo(42.5, r + 9, rtl::Format("%7.2f", {Hodnota(t, "ZasProc" + p)}));
        k.Vpravo(53.5, r + 9, rtl::Format("%10.2f", {v}));
        k.Vpravo(62.5, r + 9, rtl::Format("%7.2f", {Hodnota(t, "PloProc" + p)}));
    }
    if (z.posledni) {
        Nazev(k, podrobne, r + 9, Nemecky ? "Blösse[ha]" : "Holina[ha]");
        k.Text(20.5, r + 9, rtl::Format("%9.2f", {z.holina}));
    }
}

}  // namespace

bool JeSpoctenaTabulka3() {
    TSpoctenyCelek zaznam;
    bool spoctena = JeSpoctena("A3", "TABULKA3.DB", &zaznam);
    PrevezmiSpoctenyCelek(zaznam);
    const os::TIniFile ini(AdresarTabulek + "Dexa.ini");
    // DalsiRadek takes zero or a negative number here as no limit on the sheet's rows.
    RadkuNaStranceA3 = ini.ReadInteger("Sestavy", "PocetRadkuNaStranceA3", kVychoziRadkuNaStrance);
    JeVybernyLes = ini.ReadString(kSekceSpoctenehoCelku, "Vyberny_Les", "") == "Ano";
    if (spoctena) spoctena = os::FileExists(AdresarTabulek + "TABDETA3.DB");
    return spoctena;
}

TStrankaTabulky3::TStrankaTabulky3() : NovyList([] { gfx::Printer().NewPage(); }) {
    Pracovni.DatabaseName = "DexaPracovni";
    Pracovni.TableName = "TABULKA3.DB";
}

// Podrobne and the table name change together, because Podrobne also decides the line height, the
// caption's font and whether the species code is printed. The table is closed before it is renamed
// and left closed; counting and drawing open it themselves.
void TStrankaTabulky3::NastavVariantu(bool podrobne) {
    Podrobne = podrobne;
    Pracovni.Close();
    Pracovni.TableName = podrobne ? "TABDETA3.DB" : "TABULKA3.DB";
}

// Counts with the same tests the drawing uses, so the numbers fit as l in Radek3cd: page 3c skips
// rows without Celk, page 3d takes each record after the first. JeVybernyLes must already be
// loaded, as PocetRadkuVyb stays 0 while it is false.
void TStrankaTabulky3::SpoctiRadky(bool ProNahled) {
    PocetRadku = 0;
    PocetRadkuVyb = 0;
    Pracovni.Open();
    Pracovni.First();
    if (!Pracovni.Eof()) Pracovni.Next();
    for (; !Pracovni.Eof(); Pracovni.Next()) {
        if (Hodnota(Pracovni, "Celk") > 0) ++PocetRadku;
        if (JeVybernyLes) ++PocetRadkuVyb;
    }
    Pracovni.Close();
    if (ProNahled && PocetRadku == 0) PocetRadku = 1;
}

void TStrankaTabulky3::ObnovMiru() {
    Mira.SirkaZnaku = 1.0;
    Mira.PocatekX = 0;
    Mira.VyskaRadku = 1.0;
    Mira.PocatekY = 0;
}

void TStrankaTabulky3::KresliStranu3ab(gfx::TCanvas& Canvas, int Strana, bool ProTisk) {
    TKresba3 d(*this, Canvas, ProTisk);
    const double okraj = 77 + Strana;
    // The header and the break share this counter: the break raises it before calling hlavicka, so
    // the second sheet is headed with 2.
    int list = 1;
    const auto hlavicka = [&] {
        Hlavicka3ab(d, Strana);
        if (!JeVybernyLes) CisloListu(d.K(), list);
    };
    const auto uzavri = [&](int radku) { d.Cara(TCara3::Silna, 0, 2 * radku + 10.5, okraj, 2 * radku + 10.5); };
    hlavicka();
    Pracovni.Open();
    Pracovni.First();
    if (!Pracovni.Eof()) Pracovni.Next();
    for (; !Pracovni.Eof(); Pracovni.Next()) {
        if (!(Hodnota(Pracovni, "Celk") > 0)) continue;
        d.DalsiRadek(uzavri, [&] {
            ++list;
            hlavicka();
        });
        Radek3ab(d, Pracovni, Strana, Podrobne);
    }
    Pracovni.Close();
    uzavri(d.Radek());
    d.Pero(TCara3::Normalni);
}

void TStrankaTabulky3::KresliStranu3cd(gfx::TCanvas& Canvas, bool ProTisk, bool VyberLes) {
    TKresba3 d(*this, Canvas, ProTisk);
    int list = 1;
    const auto uzavri = [&](int radku) {
        const double r = 2 * radku + 10.5;
        d.Cara(TCara3::Silna, 0, r, 64, r);
        d.Cara(TCara3::Stredni, 14, r, 36, r);
    };
    Hlavicka3cd(d, VyberLes);
    Pracovni.Open();
    Pracovni.First();
    TRadek3cd z{VyberLes, false, 0, VyberLes ? PocetRadkuVyb : PocetRadku, 0};
    if (!Pracovni.Eof()) {
        z.holina = Hodnota(Pracovni, VyberLes ? "Holina_vyb" : "Holina");
        Pracovni.Next();
    }
    const int zaznamu = Pracovni.RecordCount();
    // i is the record's number, starting at 2 because the first was passed. It also advances over
    // skipped rows, while z.n counts only drawn ones, so in a table of 12 records the last has i =
    // 12 however many were left out.
    for (int i = 2; !Pracovni.Eof(); Pracovni.Next(), ++i) {
        if (!VyberLes && !(Hodnota(Pracovni, "Celk") > 0)) continue;
        d.DalsiRadek(
            [&](int radku) {
                // Sheet 1 gets its number only when a second sheet is needed, just before the
                // first one is closed and left. A page that fits on one sheet stays unnumbered.
                if (list == 1 && !JeVybernyLes) CisloListu(d.K(), 1);
                uzavri(radku);
            },
            [&] {
                Hlavicka3cd(d, VyberLes);
                CisloListu(d.K(), ++list);
            });
        ++z.n;
        // A detailed species 99 shares its code with the normal-area row: only the last record is
        // that row.
        z.posledni = i == zaznamu;
        Radek3cd(d, Pracovni, Podrobne, z);
    }
    Pracovni.Close();
    uzavri(d.Radek());
    d.Pero(TCara3::Normalni);
}

void TiskniTabulku3(bool Podrobne) {
    if (!JeSpoctenaTabulka3()) {
        HromadnyTiskOK = false;
        return;
    }
    TStrankaTabulky3 stranka;
    stranka.NastavVariantu(Podrobne);
    // Counted after the variant is chosen, since the count reads whichever table Pracovni names,
    // and before page 3c, which compares its rows with it.
    stranka.SpoctiRadky(false);
    gfx::TPrinter& tiskarna = gfx::Printer();
    for (int strana = 0; strana < 3; ++strana) {
        gfx::TCanvas& platno = tiskarna.Canvas();
        dexa::PripravPlatnoTisku(platno);
        if (strana < 2)
            stranka.KresliStranu3ab(platno, strana, true);
        else
            stranka.KresliStranu3cd(platno, true, false);
        if (strana < 2) stranka.NovyList();
    }
}
