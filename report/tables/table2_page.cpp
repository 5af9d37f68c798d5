/*
 * Draws the sheets of TABULKA2.DB on whatever canvas it is handed: head, frame, three stacked
 * bands of six stage columns, the clearings' box, and last the numbers. Positions are in columns
 * (0 to 80) and lines (0 to 71.5), which TKreslic and Mira turn into pixels, so one set of
 * coordinates serves screen and printer. The head and the note beside the clearings print globals
 * that JeSpoctenaTabulka2 fills from the record, so that check has to run before a page is drawn.
 * The helpers share the canvas's pen and font, and some rely on what the previous one left.
 */
#include "report/tables/table2_page.h"

#include "platform/gfx/printer.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/format.h"
#include "platform/rtl/rounding.h"
#include "report/shell/computed_record.h"
#include "report/shell/print_job.h"
#include "report/shell/report_state.h"
#include "report/tables/table2_data.h"

namespace {

using dexa::TKreslic;

// Three bands of six give 18 cells: 17 stages and the total. A band takes 22 lines, 2 for its
// heading and 2 for each of the 10 value lines, so the bands start at 3.5, 25.5 and 47.5 and the
// last ends at 69.5. KresliRam and KresliHolinu hold that end as plain numbers, so a change here
// must be carried over there.
constexpr int kPasy = 3;            // bands of six stages
constexpr double kVyskaPasu = 22;   // lines
constexpr int kSloupcu = 6;         // stages in a band
constexpr int kRadkuPasu = 10;      // value lines of a stage

// A line of the page in its text and its German.
struct TText {
    const char* cesky;
    const char* nemecky;
    // Picks the language at the call, so the constant texts below follow a later change of
    // Nemecky.
    const char* operator()() const { return Nemecky ? nemecky : cesky; }
};

// In tab order with the total last, while the data count the total as category 0; KresliHlavu and
// KategorieZalozky2 convert between the two.
const TText kZalozky[4] = {{"Les hospodářský", "Wirtschaftswald"},
                           {"Les ochranný", "Schutzwald"},
                           {"Les zvláštního určení", "Wald mit der Wohlfahrtswirkungen"},
                           {"Celkem", "gesamt"}};

// The row labels of a band, on lines 6, 8, ... 20.
const TText kRadky[8] = {{"Zásoba", "Vorrat"},
                         {"Těžba obnovní", "Verjüng.nutzung"},
                         {"Těžba výchovná", "Erziehungnutzung"},
                         {"Plocha porostní", "Bestandesfläche"},
                         {"Zásoba", "Vorrat"},
                         {"Těžba obnovní", "Verjüng.nutzung"},
                         {"Těžba výchovná", "Erziehungsnutzung"},
                         {"Plocha porostní", "Bestandesfläche"}};

// Pen widths of the page: thin (pixels per inch / 125) or a share of a column.
struct TPera {
    int tenka, ram, silna;
};

void Pero(TKreslic& k, int sirka) { k.Platno().Pen.Width = sirka; }

void KresliHlavu(TKreslic& k, int kategorie) {
    k.Pismo("Arial", 12, gfx::fsBold);
    k.Text(0.5, 0, Nemecky ? "Tabelle: 2" : "Tabulka: 2");
    k.Text(0.5, 2,
           Nemecky ? "Grundangaben nach den Kategorien und Altesstufen"
                   : "Základní údaje podle kategorií a věkových stupňů");
    k.Text(20.5, 0, SpoctenyNazevLHC);
    k.Pismo("Arial", Nemecky ? 10 : 12, gfx::fsBold);
    k.Vpravo(80, 2, kZalozky[kategorie == 0 ? 3 : kategorie - 1]());
    k.Pismo("Arial", 10);
    k.Text(65.5, 0, SpoctenaPlatnostOd + "-" + SpoctenaPlatnostDo);
}

void KresliRam(TKreslic& k, const TPera& p) {
    Pero(k, p.ram);
    // One stroke draws the page frame (0 to 80, 3.5 to 69.5) and, hanging under its left part, the
    // clearings' box (0 to 35, down to 71.5).
    k.Lomena({{35, 69.5}, {35, 71.5}, {0, 71.5}, {0, 3.5}, {80, 3.5}, {80, 69.5}, {0, 69.5}});
    Pero(k, p.tenka);
    k.Cara(23, 3.5, 23, 71.5);
    k.Cara(26, 3.5, 26, 71.5);
    k.Cara(20, 69.5, 20, 71.5);
}

bool Je(int r, std::initializer_list<int> radky) {
    for (int x : radky)
        if (x == r) return true;
    return false;
}

// The rules of band b; its lines count from its top.
void KresliCaryPasu(TKreslic& k, int b, const TPera& p) {
    const double o = kVyskaPasu * b;
    Pero(k, p.tenka);
    k.Cara(20, o + 5.5, 20, o + 25.5);
    // Parts the turned species captions from the eight row labels. It stops at 21.5 because the
    // last two labels of the band start at the left edge.
    k.Cara(4, o + 5.5, 4, o + 21.5);
    // The first band's top is the frame itself, so only the later ones rule their own.
    if (b > 0) {
        k.Cara(0, o + 3.5, 80, o + 3.5);
        Pero(k, p.ram);
        k.Cara(b == 1 ? 0 : 36, o + 3.5, 80, o + 3.5);
    }
    for (int r = 0; r <= kRadkuPasu; ++r) {
        const double y = o + 2 * r + 5.5;
        Pero(k, p.tenka);
        // Full-width thin rules: under the heading, between conifers and broadleaved, and above
        // the last two value lines.
        if (Je(r, {0, 4, 8})) k.Cara(0, y, 80, y);
        if (Je(r, {4, 8, 10})) k.Cara(20, y - 2, 23, y - 2);
        Pero(k, p.silna);
        // The last row of the last band leaves room for the clearings' box below it.
        const bool holina = b == kPasy - 1 && r == kRadkuPasu;
        if (Je(r, {0, 1, 3, 5, 7, 8, 9, 10})) k.Cara(holina ? 35 : 26, y, 80, y);
        if (Je(r, {0, 3, 4, 7, 9})) {
            k.Cara(26, y, 26, y + 2);
            k.Cara(80, y, 80, y + 2);
        }
        if (holina) {
            k.Cara(26, y + 2, 35, y + 2);
            k.Cara(26, y, 26, y + 2);
            k.Cara(35, y, 35, y + 2);
        }
    }
}

void KresliPopisyPasu(TKreslic& k, int b) {
    const double o = kVyskaPasu * b;
    k.Pismo("Arial", 10, gfx::fsBold);
    k.Text(1.5, o + 4, Nemecky ? "   Altesstufe" : "   Věkový stupeň");
    k.TextOtoceny(1.0, o + 13, Nemecky ? "  Nadelb.arten" : "  jehličnaté");
    k.TextOtoceny(1.0, o + 21, Nemecky ? "  Laubb.arten" : "  listnaté");
    for (int i = 0; i < 8; ++i) k.Text(4.5, o + 6 + 2 * i, kRadky[i]());
    k.Text(0.5, o + 22, Nemecky ? "Nutzungsfläche" : "Plocha těžební");
    k.Text(0.5, o + 24, Nemecky ? "Bestockung" : "Zakmenění");
    k.Pismo("Arial", 8, gfx::fsBold);
    for (double r : {12, 20, 22}) k.Text(20.5, o + r, "ha");
    for (double r : {11, 19}) k.TextOtoceny(20.5, o + r, Nemecky ? "m3 rindenlos" : "m3 b.k.");
    k.Pismo("Arial", 8);
    // Value lines are numbered through the bands, 1 to 10, 11 to 20 and 21 to 30; the clearings
    // take the fixed 31.
    for (int r = 1; r <= kRadkuPasu; ++r) k.Text(23.5, o + 2 * r + 4, rtl::Format("%2d", {kRadkuPasu * b + r}));
    k.Pismo("Arial", 10, gfx::fsBold);
    for (int c = 1; c <= kSloupcu; ++c) {
        // The 18th cell holds the total, so it gets a word instead of a stage number.
        if (b == kPasy - 1 && c == kSloupcu)
            k.Text(Nemecky ? 71 : 73.5, o + 4, Nemecky ? "gesamt" : "Celkem");
        else
            k.Text(9 * c + 23.5, o + 4, rtl::Format("%2d", {kSloupcu * b + c}));
    }
}

// Sets no font for its first two texts: they use the bold 10 points left by KresliPopisyPasu, so
// it must follow the bands.
void KresliHolinu(TKreslic& k) {
    k.Text(0.5, 70, Nemecky ? "Blösse" : "Holina");
    k.Text(20.5, 70, "ha");
    k.Pismo("Arial", 8);
    k.Text(23.5, 70, "31");
    k.Pismo("Arial", 10, gfx::fsBold);
    if (!Nemecky && JeVybernyLes) k.Text(37, 70, "V tabulce nejsou zahrnuty údaje výběrného lesa");
}

// The stage of a row: "Hol" 0, "Cel" 18, else its number; -1 for anything else.
int Stupen(const std::string& vek) {
    if (vek == "Hol") return 0;
    if (vek == "Cel") return 18;
    const int s = rtl::StrToIntDef(vek, -1);
    return s >= 1 && s <= 17 ? s : -1;
}

// Text that is no number gives -1, which matches no page, so such a row is passed over.
int KategorieRadku(const std::string& kateg) { return kateg == "C" ? 0 : rtl::StrToIntDef(kateg, -1); }

void KresliHodnoty(TKreslic& k, db::TTable& t, int kategorie) {
    const auto sloupce = kTabulka2.Pohled(t2Stranka);
    k.Pismo("Arial", 10, gfx::fsBold);
    t.Open();
    // Rows may come in any order, since Kateg and Vek_st alone decide the place; a stage without a
    // row leaves its cells blank.
    for (t.First(); !t.Eof(); t.Next()) {
        if (KategorieRadku(t.FieldByName("Kateg").AsString()) != kategorie) continue;
        const int s = Stupen(t.FieldByName("Vek_st").AsString());
        if (s < 0) continue;
        if (s == 0) {
            k.Vpravo(34.5, 70, rtl::Format("%9.2f", {t.FieldByName("Plo_Por_Jehl").AsFloat()}));
            continue;
        }
        // Stages fill a band from left to right: stage 7 gives column 1 of band 1, stage 12 column
        // 6 of band 1, and the total, 18, column 6 of band 2. The values then go down in the order
        // of the t2Stranka view, which has to match the row labels.
        const int c = s % kSloupcu == 0 ? kSloupcu : s % kSloupcu;
        const int b = (s - 1) / kSloupcu;
        for (std::size_t n = 0; n < sloupce.size(); ++n)
            k.Vpravo(9 * c + 25.5, kVyskaPasu * b + 6 + 2 * n,
                     rtl::Format(dexa::FormatTisku(sloupce[n]->Druh), {t.FieldByName(sloupce[n]->Jmeno).AsFloat()}));
    }
    t.Close();
}

}  // namespace

bool JeSpoctenaTabulka2() { return JeSpoctenaSVybernymLesem("A2", "TABULKA2.DB"); }

std::string ZalozkaTabulky2(int Zalozka) { return kZalozky[Zalozka](); }

int KategorieZalozky2(int Zalozka) { return Zalozka == 3 ? 0 : Zalozka + 1; }

TStrankaTabulky2::TStrankaTabulky2() {
    Pracovni.DatabaseName = "DexaPracovni";
    Pracovni.TableName = "TABULKA2.DB";
}

void TStrankaTabulky2::ObnovMiru() {
    Mira.SirkaZnaku = 1.0;
    Mira.PocatekX = 0;
    Mira.VyskaRadku = 1.0;
    Mira.PocatekY = 0;
}

void TStrankaTabulky2::KresliTabulku2(gfx::TCanvas& Canvas, int Kategorie) {
    TKreslic k = dexa::ZacniStranku(Canvas, Mira, 0);
    Mira.NastavOkraje(1.0, 0.75);
    // Subtracting the position of column 0 leaves a pure width, without the margin. The pens are
    // measured only after NastavOkraje has set up the page.
    auto sirka = [this](double sloupce) { return Mira.XZnak(sloupce) - Mira.XZnak(0); };
    const TPera pera{rtl::RoundHalfEvenToInt(Mira.PixelyNaPalec / 125.0), sirka(0.2), sirka(0.4)};
    Pero(k, pera.tenka);
    KresliHlavu(k, Kategorie);
    KresliRam(k, pera);
    for (int b = 0; b < kPasy; ++b) {
        KresliCaryPasu(k, b, pera);
        KresliPopisyPasu(k, b);
    }
    KresliHolinu(k);
    KresliHodnoty(k, Pracovni, Kategorie);
}

void TiskniTabulku2() {
    // Comes before any drawing, also because it loads the name and validity that the page head
    // prints.
    if (!JeSpoctenaTabulka2()) {
        HromadnyTiskOK = false;
        return;
    }
    TStrankaTabulky2 stranka;
    gfx::TPrinter& tiskarna = gfx::Printer();
    // The total comes last on paper although its category is 0. The canvas is prepared again for
    // each sheet, after NewPage.
    for (int kategorie : {1, 2, 3, 0}) {
        if (kategorie != 1) tiskarna.NewPage();
        gfx::TCanvas& platno = tiskarna.Canvas();
        dexa::PripravPlatnoTisku(platno);
        stranka.KresliTabulku2(platno, kategorie);
    }
}
