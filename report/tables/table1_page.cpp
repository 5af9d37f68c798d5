#include "report/tables/table1_page.h"

#include <cmath>
#include <numbers>
#include <string>

#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "platform/gfx/printer.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"
#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"
#include "report/shell/unit_load.h"

namespace {

// The ten value columns: field and format.
struct TSloupec {
    const char* pole;
    const char* format;
};
constexpr TSloupec kSloupce[10] = {
    {"Plocha", "%9.2f"},   {"Zasoba", "%9.0f"},       {"Tez_Celk", "%9.0f"}, {"Tez_Mytni", "%9.0f"},
    {"Tez_Predmyt", "%9.0f"}, {"Plo_Prob", "%9.2f"}, {"Plo_Pro_40_N", "%9.2f"}, {"Plo_Pror", "%9.2f"},
    {"Zal_hol", "%9.2f"},  {"Zal_tez", "%9.2f"},
};

// A text of the head: Czech and German, position, size in points in either language.
struct THlavicka {
    const char* cesky;
    const char* nemecky;
    double x, y;
    int velikostCz, velikostDe;
};

// Drawing in character columns and lines through the turned canvas.
class TKreslic {
public:
    TKreslic(gfx::TCanvas& c, dexa::TOMira& m, double uhel, dexa::TBod stred, dexa::TBod cil)
        : platno_(c), mira_(m), rc_(&c, uhel, stred, cil) {}

    void Pismo(const char* jmeno, int body, unsigned styl = 0) {
        platno_.Font.Name = jmeno;
        platno_.Font.SetSize(body);
        platno_.Font.Style = styl;
    }
    void Text(double sloupec, double radek, const std::string& text) {
        rc_.TextOut(mira_.XZnak(sloupec), mira_.YRadek(radek), text);
    }
    // Reading upward.
    void TextOtoceny(double sloupec, double radek, const std::string& text) {
        rc_.TextOutOtoceny(mira_.XZnak(sloupec), mira_.YRadek(radek), 900, text);
    }
    void Vpravo(double sloupec, double radek, const std::string& text) {
        rc_.TextOut(mira_.XZnak(sloupec) - platno_.TextWidth(text), mira_.YRadek(radek), text);
    }
    void Cara(double s1, double r1, double s2, double r2) {
        rc_.MoveTo(mira_.XZnak(s1), mira_.YRadek(r1));
        rc_.LineTo(mira_.XZnak(s2), mira_.YRadek(r2));
    }
    void Tenka() {
        dexa::CaraTenka(platno_.Pen);
        platno_.Pen.Style = gfx::TPenStyle::Solid;
    }
    void Silna() {
        dexa::CaraSilna(platno_.Pen);
        platno_.Pen.Style = gfx::TPenStyle::Solid;
    }
    void ExtraSilna() {
        dexa::CaraExtraSilna(platno_.Pen);
        platno_.Pen.Style = gfx::TPenStyle::Solid;
    }
    void Lomena(const std::vector<std::pair<double, double>>& body) {
        std::vector<gfx::TPoint> p;
        for (auto [s, r] : body) p.push_back({mira_.XZnak(s), mira_.YRadek(r)});
        rc_.Polyline(p);
    }
    gfx::TCanvas& Platno() { return platno_; }

private:
    gfx::TCanvas& platno_;
    dexa::TOMira& mira_;
    dexa::TRCanvas rc_;
};

bool JeJednoZ(int i, std::initializer_list<int> cisla) {
    for (int c : cisla)
        if (c == i) return true;
    return false;
}

void KresliHlavu(TKreslic& k) {
    k.Pismo("Arial", 12, gfx::fsBold);
    k.Text(0.5, 0, Nemecky ? "Tabelle: 1" : "Tabulka: 1");
    k.Text(0.5, 2, Nemecky ? "Grundangaben nach den Waldkategorien" : "Základní údaje podle kategorií lesa");
    k.Text(20.5, 0, SpoctenyNazevLHC);
    k.Pismo("Arial", 10);
    k.Text(110.5, 2, SpoctenaPlatnostOd + "-" + SpoctenaPlatnostDo);
    k.TextOtoceny(0.5, 12, "Kategorie");
    k.Text(6.5, 9, "Subkategorie");

    static const THlavicka hlavicky[] = {
        {"Porostní", "Bestandes-", 22.5, 7, 10, 10},
        {" plocha", " fläche", 22.5, 9, 10, 10},
        {"Zásoba", "Vorrat", 32.5, 8, 10, 10},
        {"  Celková výše těžeb ", "  Gesamtnutzungshöhe", 41.5, 6, 10, 10},
        {"z toho", "davon", 58.5, 8, 10, 10},
        {"Výchova", "Erziehunsnutzung", 76.5, 6, 10, 10},
        {"probírky", "Durchforstungen", 73.5, 8, 10, 10},
        {"      ha", "      ha", 21.5, 11.8, 10, 8},
        {"m3 b.k.", "m3 rindenlos", 48.5, 11.8, 10, 8},
        {"celkem", "Gesamt", 72.5, 10, 8, 8},
        {"mýtní", "endnutzung", 52.5, 10, 8, 8},
        {"předmýtní", "Vornutzung", 62.5, 10, 8, 8},
        {"ha", "ha", 91.5, 11.8, 10, 8},
        {"Zalesnění", "Aufforstung", 103.5, 6, 10, 10},
        {"holiny", "Blössen", 102.5, 9, 10, 10},
    };
    for (const auto& h : hlavicky) {
        k.Pismo("Arial", Nemecky ? h.velikostDe : h.velikostCz);
        k.Text(h.x, h.y, Nemecky ? h.nemecky : h.cesky);
    }
    k.Pismo("Arial", 8);
    if (Nemecky) {
        k.Text(82.5, 10, "Bis 40 Jahre");
    } else {
        k.Text(82.5, 9.51, "naléhavé");
        k.Text(82.5, 10.4, "do 40 let");
    }
    k.Pismo("Arial", 10);
    if (Nemecky) {
        k.Text(91.5, 8, "Durchreise-");
        k.Text(91.5, 10, "   rungen");
        k.Text(111.5, 9, "von Nutzung");
    } else {
        k.Text(91.5, 9, "prořezávky");
        k.Text(112.5, 9, "z těžby");
    }

    k.Pismo("Arial", 10, gfx::fsBold);
    k.Text(1.5, 15, Nemecky ? "Wirtschaftswald" : "Les hospodářský");
    k.TextOtoceny(0.5, 24, Nemecky ? "Schutzwald" : "Les ochranný");
    if (Nemecky)
        k.TextOtoceny(0.5, 45, "Wald mit der Wohlfahrtswirkungen");
    else
        k.TextOtoceny(0.5, 39, "Les zvláštního určení");
    if (Nemecky) k.Pismo("Arial", 8, gfx::fsBold);
    k.Text(0.5, 49, Nemecky ? "Gesamt (angef. Nutz.)" : "Celkem (těžba umíst.)");

    k.Pismo("Arial", 8);
    for (int i = 1; i <= 10; ++i) k.Text(10 * (i - 1) + 26.5, 13.2, std::to_string(i));
}

std::string NazevKategorie(int n) {
    return NazvyKategorii && n >= 1 && n <= static_cast<int>(NazvyKategorii->size()) ? (*NazvyKategorii)[n - 1] : "";
}

void CisloRadku(TKreslic& k, int n) {
    k.Pismo("Arial", 8);
    k.Text(18.5, 2 * n + 13, rtl::Format("%2d", {n}));
    k.Pismo("Arial", 10, gfx::fsBold);
}

void KresliRadky(TKreslic& k, db::TTable& t) {
    t.Open();
    t.First();
    int n = 0;
    double S[10] = {};
    for (int r = 1; r <= 16; ++r) {
        ++n;
        if (r >= 2 && r <= 15) {
            k.Pismo("Arial", 10);
            k.Text(3.5, 2 * n + 13, rtl::Copy(NazevKategorie(n), 1, 23));
        }
        CisloRadku(k, n);
        if (!t.Eof()) t.Next();
        for (int j = 1; j <= 10; ++j) {
            const double v = t.FieldByName(kSloupce[j - 1].pole).AsFloat();
            S[j - 1] += v;
            if (v > 0) k.Vpravo(10 * j + 19.5, 2 * n + 13, rtl::Format(kSloupce[j - 1].format, {v}));
            if ((r == 4 || r == 15) && S[j - 1] > 0)
                k.Vpravo(10 * j + 19.5, 2 * (n + 1) + 13, rtl::Format(kSloupce[j - 1].format, {S[j - 1]}));
        }
        if (r == 1 || r == 4)
            for (double& s : S) s = 0;
        if (r == 4 || r == 15) {
            ++n;
            k.Text(3.5, 2 * n + 13, NazevKategorie(n));
            CisloRadku(k, n);
        }
    }
}

void KresliMrizku(TKreslic& k) {
    for (int i = 1; i <= 18; ++i) {
        const bool hlavni = JeJednoZ(i, {1, 5, 17, 18});
        hlavni ? k.Silna() : k.Tenka();
        if (JeJednoZ(i, {2, 3, 6, 7, 9, 10, 11, 12, 13, 14, 15})) k.Platno().Pen.Style = gfx::TPenStyle::Dot;
        const double do_ = JeJednoZ(i, {2, 3, 6, 7, 9, 10, 12, 13, 15}) ? 21 : 121;
        k.Cara(hlavni ? 0 : 3, 2 * i + 14.5, do_, 2 * i + 14.5);
    }
}

void KresliEtat(TKreslic& k) {
    TLesniCelek& celek = ZalozLesniCelek();
    celek.NactiLHC();
    const TLHC* lhc = celek.GetLHC();
    k.Pismo("Arial", 10, gfx::fsBold);
    const int etaty[3] = {lhc->ETAT, lhc->ETAT_TO, lhc->ETAT_TV};
    for (int j = 3; j <= 5; ++j)
        if (etaty[j - 3] > 0) k.Vpravo(10 * j + 19.5, 51.5, rtl::Format("%9.0f", {static_cast<double>(etaty[j - 3])}));
    k.Text(13.5, 51.5, Nemecky ? "Maxim. Nutzungshöhe" : "Maximální výše těžeb");
}

void KresliPevneCary(TKreslic& k) {
    k.Silna();
    k.Cara(0, 5.5, 121, 5.5);
    k.Tenka();
    k.Cara(51, 7.5, 121, 7.5);
    k.Cara(51, 9.5, 91, 9.5);
    k.Cara(21, 11.5, 121, 11.5);
    k.Cara(21, 13, 121, 13);
    k.Silna();
    k.Cara(0, 14.5, 121, 14.5);
    k.Cara(0, 5.5, 0, 50.5);
    k.Tenka();
    k.Cara(3, 5.5, 3, 14.5);
    k.Cara(3, 16.5, 3, 48.5);
    k.Cara(18, 14.5, 18, 50.5);

    for (int i = 2; i <= 9; ++i) {
        if (i == 5) continue;
        i == 8 ? k.Silna() : k.Tenka();
        const double od = JeJednoZ(i, {2, 8}) ? 5.5 : JeJednoZ(i, {3, 7, 9}) ? 7.5 : 9.5;
        k.Cara(10 * i + 21, od, 10 * i + 21, 11.5);
    }
    for (int i = 0; i <= 10; ++i) {
        JeJednoZ(i, {0, 5, 8, 10}) ? k.Silna() : k.Tenka();
        const double od = JeJednoZ(i, {0, 1, 5, 10}) ? 5.5 : 13;
        k.Cara(10 * i + 21, od, 10 * i + 21, 50.5);
    }

    k.Silna();
    k.Cara(11.5, 51, 71, 51);
    k.Cara(11.5, 53, 71, 53);
    k.Cara(11.5, 51, 11.5, 53);
    k.Cara(41, 51, 41, 53);
    k.Tenka();
    k.Cara(51, 51, 51, 53);
    k.Cara(61, 51, 61, 53);
    k.Silna();
    k.Cara(71, 51, 71, 53);
}

}  // namespace

bool JeSpoctenaTabulka1() {
    {
        const os::TIniFile ini(AdresarTabulek + "Dexa.ini");
        const std::string s = "Vypoctene LHC";
        SpoctenyKodLHC = ini.ReadString(s, "A1_LHC_KOD", "");
        SpoctenyNazevLHC = ini.ReadString(s, "A1_LHC_NAZ", "");
        SpoctenaPlatnostOd = ini.ReadString(s, "A1_LHC_OD", "");
        SpoctenaPlatnostDo = ini.ReadString(s, "A1_LHC_DO", "");
        SpoctenyTypDat = ini.ReadString(s, "A1_TypDat", "");
        SpoctenyLesniUrad = ini.ReadString(s, "A1_LES_URAD", "");
        SpoctenaLesniOblast = ini.ReadString(s, "A1_LES_OBL", "");
        SpoctenyLesniUrad1 = ini.ReadString(s, "A1_LES_URAD1", "");
        SpoctenaLesniOblast1 = ini.ReadString(s, "A1_LES_OBL1", "");
        SpoctenyLesniUrad2 = ini.ReadString(s, "A1_LES_URAD2", "");
        JeVybernyLes = ini.ReadString(s, "Vyberny_Les", "") == "Ano";
    }
    // Both sides trimmed: a unit whose name carries a blank still matches its own run.
    return !AdresarTabulek.empty() && os::FileExists(AdresarTabulek + "TABULKA1.DB") &&
           rtl::Trim(KodLHC) == rtl::Trim(SpoctenyKodLHC) && rtl::Trim(NazevLHC) == rtl::Trim(SpoctenyNazevLHC) &&
           rtl::Trim(PlatnostOd) == rtl::Trim(SpoctenaPlatnostOd) &&
           rtl::Trim(PlatnostDo) == rtl::Trim(SpoctenaPlatnostDo);
}

TStrankaTabulky1::TStrankaTabulky1() {
    Pracovni.DatabaseName = "DexaPracovni";
    Pracovni.TableName = "TABULKA1.DB";
    Pracovni.Exclusive = true;
}

void TStrankaTabulky1::ObnovMiru() {
    Mira.SirkaZnaku = 1.0;
    Mira.PocatekX = 0;
    Mira.VyskaRadku = 1.0;
    Mira.PocatekY = 0;
}

void TStrankaTabulky1::PripojCanvas(gfx::TCanvas& Canvas) {
    Mira.PripojCanvas(Canvas);
    Mira.NastavOkraje(OkrajLevy, OkrajHorni);
}

void TStrankaTabulky1::KresliTabulku1(gfx::TCanvas& Canvas) {
    Canvas.Font.Name = "Courier New";
    Canvas.Font.Style = 0;
    Canvas.Font.SetSize(10);
    Canvas.Font.Charset = gfx::EASTEUROPE_CHARSET;
    const gfx::TRect r = Canvas.ClipRect();
    const dexa::TBod stred{(r.Left + r.Right) / 2.0, (r.Top + r.Bottom) / 2.0};
    dexa::TBod pocatek = stred;
    // A quarter turn: the page lies on its side about its centre.
    if (std::abs(std::abs(Uhel / std::numbers::pi) - 0.5) < 0.1) pocatek = {stred.Y, stred.X};
    PripojCanvas(Canvas);
    TKreslic k(Canvas, Mira, Uhel, pocatek, stred);

    ZakladniTloustkaCary = Mira.XZnak(0.1) - Mira.XZnak(0);
    dexa::CaraZakladni(Canvas.Pen);
    Mira.NastavOkraje(0.9, 1.0);
    Mira.VyskaRadku *= 0.9;

    KresliHlavu(k);
    KresliRadky(k, Pracovni);
    KresliMrizku(k);
    KresliEtat(k);
    KresliPevneCary(k);
    Pracovni.Close();
    k.ExtraSilna();
    k.Lomena({{41, 11.5}, {41, 5.5}, {0, 5.5}, {0, 48.5}, {41, 48.5}, {41, 13}});
}

void TiskniTabulku1() {
    if (!JeSpoctenaTabulka1()) {
        HromadnyTiskOK = false;
        return;
    }
    TStrankaTabulky1 stranka;
    NaplnNazvyKategorii();
    stranka.Uhel = std::numbers::pi / 2;
    gfx::TCanvas& platno = gfx::Printer().Canvas();
    platno.Font.Name = "Courier New";
    platno.Font.SetSize(10);
    platno.Font.Charset = gfx::EASTEUROPE_CHARSET;
    stranka.KresliTabulku1(platno);
}
