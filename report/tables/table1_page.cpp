/*
 * Checks whether table 1 has been computed and draws its page: rotated and fixed headings, 18
 * numbered rows with two subtotals, the rules, and a box with the unit head's maximum fellings.
 * TiskniTabulku1 runs the check, fills the category names and passes the printer's canvas to
 * KresliTabulku1, which calls the drawing helpers in turn. JeSpoctenaTabulka1 also loads the
 * report state read by the headings here and by the title page, so it must run before either is
 * drawn. Rows, column values and rules are placed by matching cell numbers, so a change in one
 * must be carried through the others.
 */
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
#include "report/shell/computed_record.h"
#include "report/shell/print_job.h"
#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"
#include "report/shell/unit_load.h"
#include "report/tables/table1_data.h"

namespace {

// A text of the head: Czech and German, position, size in points in either language.
struct THlavicka {
    const char* cesky;
    const char* nemecky;
    double x, y;
    int velikostCz, velikostDe;
};

using dexa::TKreslic;
using dexa::TPero;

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
    // Both languages share a position and differ only in text and size, so a longer German heading
    // has to fit by its smaller font.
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
    // Column i lies between the rules at 10 * i + 11 and 10 * i + 21, and its number starts about
    // the middle: 26.5 for column 1, between 21 and 31.
    for (int i = 1; i <= 10; ++i) k.Text(10 * (i - 1) + 26.5, 13.2, std::to_string(i));
}

// Takes the printed row number, counted from 1. A list not yet filled or a number outside it gives
// an empty name, so the page can still be drawn.
std::string NazevKategorie(int n) {
    return NazvyKategorii && n >= 1 && n <= static_cast<int>(NazvyKategorii->size()) ? (*NazvyKategorii)[n - 1] : "";
}

// Leaves the font at 10 points bold on return. KresliRadky relies on this: the values it writes
// next, and the name of the second subtotal, appear in that font.
void CisloRadku(TKreslic& k, int n) {
    k.Pismo("Arial", 8);
    k.Text(18.5, 2 * n + 13, rtl::Format("%2d", {n}));
    k.Pismo("Arial", 10, gfx::fsBold);
}

void KresliRadky(TKreslic& k, db::TTable& t) {
    // The ten value columns.
    const auto sloupce = kTabulka1.Pohled(t1Stranka);
    t.Open();
    t.First();
    int n = 0;
    double S[10] = {};
    for (int r = 1; r <= 16; ++r) {
        ++n;
        // The first and last rows are left out because KresliHlavu has already written their
        // headings.
        if (r >= 2 && r <= 15) {
            k.Pismo("Arial", 10);
            k.Text(3.5, 2 * n + 13, rtl::Copy(NazevKategorie(n), 1, 23));
        }
        CisloRadku(k, n);
        // Stepping before reading passes over the first record, which holds the codes not listed,
        // so r = 1 reads the second one.
        if (!t.Eof()) t.Next();
        for (int j = 1; j <= 10; ++j) {
            const dexa::TSloupecTabulky& sloupec = *sloupce[j - 1];
            const char* format = dexa::FormatTisku(sloupec.Druh);
            const double v = t.FieldByName(sloupec.Jmeno).AsFloat();
            // Every value goes into the running sum, but only those above 0 are printed. After
            // records 4 and 15 the sum is written one row lower, at n + 1, before n itself moves
            // on.
            S[j - 1] += v;
            if (v > 0) k.Vpravo(10 * j + 19.5, 2 * n + 13, rtl::Format(format, {v}));
            if ((r == 4 || r == 15) && S[j - 1] > 0)
                k.Vpravo(10 * j + 19.5, 2 * (n + 1) + 13, rtl::Format(format, {S[j - 1]}));
        }
        // Clearing after record 1 keeps it out of the first subtotal, which covers records 2..4;
        // clearing after record 4 starts the second, which covers 5..15.
        if (r == 1 || r == 4)
            for (double& s : S) s = 0;
        // Gives the subtotal row its name and number, and moves n on so that the next record lands
        // below it.
        if (r == 4 || r == 15) {
            ++n;
            k.Text(3.5, 2 * n + 13, NazevKategorie(n));
            CisloRadku(k, n);
        }
    }
}

// The row rules: main ones across the page, the others from the category names, dotted
// between the subcategories.
constexpr dexa::TCara kMrizka[] = {
    {TPero::Silna, 0, 16.5, 121, 16.5},     {TPero::Teckovana, 3, 18.5, 21, 18.5},
    {TPero::Teckovana, 3, 20.5, 21, 20.5},  {TPero::Tenka, 3, 22.5, 121, 22.5},
    {TPero::Silna, 0, 24.5, 121, 24.5},     {TPero::Teckovana, 3, 26.5, 21, 26.5},
    {TPero::Teckovana, 3, 28.5, 21, 28.5},  {TPero::Tenka, 3, 30.5, 121, 30.5},
    {TPero::Teckovana, 3, 32.5, 21, 32.5},  {TPero::Teckovana, 3, 34.5, 21, 34.5},
    {TPero::Teckovana, 3, 36.5, 121, 36.5}, {TPero::Teckovana, 3, 38.5, 21, 38.5},
    {TPero::Teckovana, 3, 40.5, 21, 40.5},  {TPero::Teckovana, 3, 42.5, 121, 42.5},
    {TPero::Teckovana, 3, 44.5, 21, 44.5},  {TPero::Tenka, 3, 46.5, 121, 46.5},
    {TPero::Silna, 0, 48.5, 121, 48.5},     {TPero::Silna, 0, 50.5, 121, 50.5},
};

// The head's rules, the columns and the box of the maximum felling.
constexpr dexa::TCara kPevneCary[] = {
    {TPero::Silna, 0, 5.5, 121, 5.5},      {TPero::Tenka, 51, 7.5, 121, 7.5},    {TPero::Tenka, 51, 9.5, 91, 9.5},
    {TPero::Tenka, 21, 11.5, 121, 11.5},   {TPero::Tenka, 21, 13, 121, 13},      {TPero::Silna, 0, 14.5, 121, 14.5},
    {TPero::Silna, 0, 5.5, 0, 50.5},       {TPero::Tenka, 3, 5.5, 3, 14.5},      {TPero::Tenka, 3, 16.5, 3, 48.5},
    {TPero::Tenka, 18, 14.5, 18, 50.5},
    // the head's column rules
    {TPero::Tenka, 41, 5.5, 41, 11.5},     {TPero::Tenka, 51, 7.5, 51, 11.5},    {TPero::Tenka, 61, 9.5, 61, 11.5},
    {TPero::Tenka, 81, 9.5, 81, 11.5},     {TPero::Tenka, 91, 7.5, 91, 11.5},    {TPero::Silna, 101, 5.5, 101, 11.5},
    {TPero::Tenka, 111, 7.5, 111, 11.5},
    // the value columns
    {TPero::Silna, 21, 5.5, 21, 50.5},     {TPero::Tenka, 31, 5.5, 31, 50.5},    {TPero::Tenka, 41, 13, 41, 50.5},
    {TPero::Tenka, 51, 13, 51, 50.5},      {TPero::Tenka, 61, 13, 61, 50.5},     {TPero::Silna, 71, 5.5, 71, 50.5},
    {TPero::Tenka, 81, 13, 81, 50.5},      {TPero::Tenka, 91, 13, 91, 50.5},     {TPero::Silna, 101, 13, 101, 50.5},
    {TPero::Tenka, 111, 13, 111, 50.5},    {TPero::Silna, 121, 5.5, 121, 50.5},
    // the maximum felling's box
    {TPero::Silna, 11.5, 51, 71, 51},      {TPero::Silna, 11.5, 53, 71, 53},     {TPero::Silna, 11.5, 51, 11.5, 53},
    {TPero::Silna, 41, 51, 41, 53},        {TPero::Tenka, 51, 51, 51, 53},       {TPero::Tenka, 61, 51, 61, 53},
    {TPero::Silna, 71, 51, 71, 53},
};

void KresliEtat(TKreslic& k) {
    TLesniCelek& celek = ZalozLesniCelek();
    // The unit head is read again at each drawing, so the box shows the fellings stored now, not
    // those of the computed table.
    celek.NactiLHC();
    const TLHC* lhc = celek.GetLHC();
    k.Pismo("Arial", 10, gfx::fsBold);
    const int etaty[3] = {lhc->ETAT, lhc->ETAT_TO, lhc->ETAT_TV};
    // Columns 3 to 5 are those of total, main and intermediate felling, so each maximum stands
    // under its own column, right aligned at 49.5, 59.5 and 69.5. A value of 0 leaves its cell
    // blank.
    for (int j = 3; j <= 5; ++j)
        if (etaty[j - 3] > 0) k.Vpravo(10 * j + 19.5, 51.5, rtl::Format("%9.0f", {static_cast<double>(etaty[j - 3])}));
    k.Text(13.5, 51.5, Nemecky ? "Maxim. Nutzungshöhe" : "Maximální výše těžeb");
}

}  // namespace

// Besides giving the answer it overwrites the shared report state, and does so even when the
// answer is false. Missing entries become empty texts, so nothing from an earlier unit stays in
// the values read here.
bool JeSpoctenaTabulka1() {
    TSpoctenyCelek zaznam;
    const bool spoctena = JeSpoctena("A1", "TABULKA1.DB", &zaznam);
    PrevezmiSpoctenyCelek(zaznam);
    const os::TIniFile ini(AdresarTabulek + "Dexa.ini");
    const std::string s = kSekceSpoctenehoCelku;
    SpoctenyTypDat = ini.ReadString(s, "A1_TypDat", "");
    SpoctenyLesniUrad = ini.ReadString(s, "A1_LES_URAD", "");
    SpoctenaLesniOblast = ini.ReadString(s, "A1_LES_OBL", "");
    SpoctenyLesniUrad1 = ini.ReadString(s, "A1_LES_URAD1", "");
    SpoctenaLesniOblast1 = ini.ReadString(s, "A1_LES_OBL1", "");
    SpoctenyLesniUrad2 = ini.ReadString(s, "A1_LES_URAD2", "");
    // Any other text, or a missing entry, counts as false.
    JeVybernyLes = ini.ReadString(s, "Vyberny_Les", "") == "Ano";
    return spoctena;
}

TStrankaTabulky1::TStrankaTabulky1() {
    Pracovni.DatabaseName = "DexaPracovni";
    Pracovni.TableName = "TABULKA1.DB";
    // Set while the table is still closed; KresliRadky opens it, and KresliTabulku1 closes it
    // after drawing.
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
    TKreslic k = dexa::ZacniStranku(Canvas, Mira, Uhel);
    Mira.NastavOkraje(0.9, 1.0);
    // Multiplies the current line height instead of setting it, so it has to follow the start of
    // the page; applied twice with no reset between, it would give 0.81.
    Mira.VyskaRadku *= 0.9;

    KresliHlavu(k);
    KresliRadky(k, Pracovni);
    k.Cary(kMrizka);
    KresliEtat(k);
    k.Cary(kPevneCary);
    Pracovni.Close();
    k.ExtraSilna();
    k.Lomena({{41, 11.5}, {41, 5.5}, {0, 5.5}, {0, 48.5}, {41, 48.5}, {41, 13}});
}

void TiskniTabulku1() {
    if (!JeSpoctenaTabulka1()) {
        // Reports through the shared flag that this page was not printed; the title page's print
        // leaves the flag alone.
        HromadnyTiskOK = false;
        return;
    }
    TStrankaTabulky1 stranka;
    // Must precede the drawing, as NazevKategorie returns empty names while the list is missing.
    NaplnNazvyKategorii();
    // A quarter turn, handed on to ZacniStranku for the whole page.
    stranka.Uhel = std::numbers::pi / 2;
    gfx::TCanvas& platno = gfx::Printer().Canvas();
    dexa::PripravPlatnoTisku(platno);
    stranka.KresliTabulku1(platno);
}
