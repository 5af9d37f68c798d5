// The printed notebook form: the head identifying the stand and three row blocks, one notebook
// record each, in the usual variant or the one for a richly structured forest (BSL). Positions
// in inches from the margins; every layout is a table below.
#include <initializer_list>
#include <vector>

#include "notebook/preview.h"
#include "notebook/read_data.h"
#include "platform/rtl/strings.h"

namespace trisvan {

namespace {

constexpr double kOkraj = 0.4;
constexpr double kHlava = 1.5;     // the first block's top
// Smaller than kVyskaBloku by 0.01, so the vertical lines of one block reach just past the top
// line of the next and no gap shows between them.
constexpr double kKrokBloku = 1.62;
constexpr double kVyskaBloku = 1.63;
constexpr double kLevaCast = 2.2;  // the right part's columns start here
constexpr int kBloku = 3;

// Where a column's right edge runs: the header strip only, the whole block, or the whole block
// with a split below the strip in the column's middle.
enum class THrana { Hlava, Plna, Delena };

// Columns are placed by adding up sirka from the left, so a changed width moves all later columns
// and the form's right edge.
struct TSloupec {
    double sirka;
    THrana hrana;
    // At most three lines: KresliPravouCastBloku has three positions for them.
    std::vector<const char*> nadpis;
    double druhyRadek = 0.18;  // the heading's second line
};

// The columns of both variants: the same three first and six last, a middle of their own.
std::vector<TSloupec> SloupceVariant(std::initializer_list<TSloupec> stred) {
    // These three and the first two of stred belong together: in both variants the fifth column is
    // the first one that is not THrana::Hlava. ZaznamDoBloku counts on this when it takes hrany[5]
    // as the end of the text area.
    std::vector<TSloupec> s = {
        {0.5, THrana::Hlava, {"Skupina"}},
        {0.4, THrana::Hlava, {"LT"}},
        {0.4, THrana::Hlava, {"TT"}},
    };
    s.insert(s.end(), stred);
    s.insert(s.end(), {
        {0.3, THrana::Plna, {"Imise"}},
        {0.7, THrana::Plna, {"Proř. 1x  2x", "nal.  0   1"}},
        {0.7, THrana::Plna, {"TV  1x  2x", "nal.  0   1", "Pl.   %   m3"}},
        {1.1, THrana::Plna, {"TOzp. 1 2 3 4 5 6 7", "nal.  0     1", "Pl.    %    m3"}},
        {0.8, THrana::Plna, {"Zal. 1   2   3", "Dř.     %"}},
        {0.4, THrana::Plna, {"MZD", "%"}},
    });
    return s;
}

// Built at the first call and shared afterwards. The 17 widths add up to 8.35, which puts the
// right edge at 2.2 + 8.35 = 10.55.
const std::vector<TSloupec>& SloupceObvykle() {
    static const std::vector<TSloupec> s = SloupceVariant({
        {0.4, THrana::Hlava, {"Věk"}},
        {0.4, THrana::Plna, {"Zakm."}},
        {0.25, THrana::Plna, {"Dř."}},
        {0.25, THrana::Plna, {"%"}},
        {0.5, THrana::Delena, {"Tl./výška"}},
        {0.25, THrana::Plna, {"Gen."}},
        {0.3, THrana::Plna, {"%", "souší"}},
        {0.7, THrana::Delena, {"Poškození", "Druh  %"}},
    });
    return s;
}

// Fewer columns, 14 with a sum of 7.75, so this form is narrower and ends at 9.95. The two storey
// columns set their second heading line higher, at 0.14.
const std::vector<TSloupec>& SloupceBSL() {
    static const std::vector<TSloupec> s = SloupceVariant({
        {0.8, THrana::Hlava, {"Plocha strom.", "vrstvy"}, 0.14},
        {0.8, THrana::Plna, {"Zásoba strom.", "vrstvy"}, 0.14},
        {0.25, THrana::Plna, {"Dř."}},
        {0.25, THrana::Plna, {"%"}},
        {0.35, THrana::Plna, {"Gen."}},
    });
    return s;
}

const std::vector<TSloupec>& Sloupce(bool bsl) { return bsl ? SloupceBSL() : SloupceObvykle(); }

// The columns' edges: 2.2, then each column's width added; the last is the form's right edge R.
std::vector<double> HranySloupcu(bool bsl) {
    // One edge more than there are columns: column i lies between hrany[i] and hrany[i + 1]. The
    // usual variant begins 2.2, 2.7, 3.1, 3.5, 3.9, 4.3.
    std::vector<double> hrany{kLevaCast};
    for (const TSloupec& s : Sloupce(bsl)) hrany.push_back(hrany.back() + s.sirka);
    return hrany;
}

// Replaces the whole style, so a call without tucne also ends bold type. Centring and wrapping
// measure with the font set here, so it has to be set before them.
void Pismo(gfx::TCanvas& c, int body, bool tucne = false) {
    c.Font.Name = "Arial";
    c.Font.SetSize(body);
    c.Font.Style = tucne ? unsigned(gfx::fsBold) : 0u;
}

// A text at a position, its left edge there or centred on it.
struct TNapis {
    double x, y;
    const char* text;
};

// Lines and texts of one drawing, in inches through the page metrics.
class TKreslic {
public:
    TKreslic(gfx::TCanvas& c, const TOMira& m) : c_(c), m_(m) {}
    void Cara(double x1, double y1, double x2, double y2) {
        c_.MoveTo(m_.X(x1), m_.Y(y1));
        c_.LineTo(m_.X(x2), m_.Y(y2));
    }
    void Vodorovne(double y, double x1, double x2) { Cara(x1, y, x2, y); }
    void Svisle(double x, double y1, double y2) { Cara(x, y1, x, y2); }
    void Obdelnik(double x1, double y1, double x2, double y2) { c_.Rectangle(m_.X(x1), m_.Y(y1), m_.X(x2), m_.Y(y2)); }
    void Text(double x, double y, const std::string& t) { c_.TextOut(m_.X(x), m_.Y(y), t); }
    void Texty(std::initializer_list<TNapis> napisy) {
        for (const TNapis& n : napisy) Text(n.x, n.y, n.text);
    }
    void NaStred(std::initializer_list<TNapis> napisy) {
        for (const TNapis& n : napisy) TextNaStred(c_, m_.X(n.x), m_.Y(n.y), n.text);
    }
    // The lines of a wrapped text at x from y down, each one text height below the one before,
    // as long as a line ends above yKonec.
    void Radky(const std::string& text, double sirka, double x, double y, double yKonec) {
        std::vector<std::string> radky;
        // Palce turns the width into a plain length, without margin or origin. The wrapping
        // measures with the font that is current now.
        ZalomText(c_, text, radky, m_.Palce(sirka));
        int horni = m_.Y(y);
        for (const std::string& r : radky) {
            const int vyska = c_.TextHeight(r);
            // The first line that would reach yKonec ends the output, so a long text is cut there
            // and does not run into the part below.
            if (horni + vyska >= m_.Y(yKonec)) break;
            c_.TextOut(m_.X(x), horni, r);
            horni += vyska;
        }
    }

private:
    gfx::TCanvas& c_;
    // Held by reference: once the origin in Mira moves, the same TKreslic draws at the new place.
    // The block loop in KresliFormular depends on it.
    const TOMira& m_;
};

// Draws the head between 0 and kHlava, in positions that hold for the origin (0, 0). The record's
// values come later from HlavickaStranky.
void KresliHlavu(gfx::TCanvas& c, TKreslic& k, bool bsl, double R) {
    Pismo(c, 10, true);
    k.Text(0.2, 0, "LHC");
    TenkaCara(c);
    k.Obdelnik(0, 0.2, 1.75, 0.55);
    Pismo(c, 9);
    k.Texty({{0.05, 0.22, "Odd"}, {0.7, 0.22, "Díl"}, {1.2, 0.22, "Por"}, {0.05, 0.4, "Plocha dílce:"}});
    k.Svisle(0, 0.2, kHlava);
    k.Vodorovne(kHlava, 0, 1.75);

    SilnaCara(c);
    k.Vodorovne(0.2, 1.75, R);
    k.Vodorovne(0.55, 1.75, R);
    k.Svisle(1.75, 0.2, 0.55);
    k.Svisle(R, 0.2, 0.55);
    TenkaCara(c);
    for (double x : {3.0, 4.3, 5.4, 6.3, 7.3, 8.2}) k.Svisle(x, 0.2, 0.55);
    Pismo(c, 9, true);
    k.Texty({{1.8, 0.22, "Oddělení"}, {3.05, 0.22, "Dílec"}, {4.35, 0.22, "Porost"}, {5.45, 0.22, "Kategorie"},
             {6.35, 0.22, bsl ? "TVL" : "Les.oblast"}, {7.35, 0.22, "Pásmo"}, {8.25, 0.22, "Zvl.status"}});

    k.Svisle(R, 0.55, kHlava);
    // The usual variant keeps the stand's text left of 1.75 and gives the rest its own heading.
    // With BSL the text has the whole width, as the wrapping width in HlavickaStranky also
    // assumes.
    if (!bsl) {
        k.Svisle(1.75, 0.55, kHlava);
        k.Text(1.8, 0.57, "Text k porostu");
    }
}

// Positions count from the block's top, so the same calls serve each block once the origin has
// moved.
void KresliLevouCastBloku(gfx::TCanvas& c, TKreslic& k) {
    TenkaCara(c);
    k.Vodorovne(0, 0, kLevaCast);
    k.Vodorovne(0.35, 0, kLevaCast);
    // Lines from 0.51 to 0.51 + 0.96 = 1.47. The lower edge of the last row is not drawn here: the
    // next block's top line closes it, or the final line in KresliFormular.
    for (int i = 0; i <= 6; ++i) k.Vodorovne(0.51 + 0.16 * i, 0, kLevaCast);
    for (double x : {0.0, 0.85, kLevaCast}) k.Svisle(x, 0, kVyskaBloku);
    // These dividers stop at 0.35 and go on at 0.51, which leaves the strip between them free for
    // the area and the volume per hectare.
    for (double x : {0.4, 0.65, 1.15, 1.67}) k.Svisle(x, 0, 0.35);
    for (double x : {0.2, 0.4, 0.65, 1.15, 1.67, 1.85}) k.Svisle(x, 0.51, kVyskaBloku);
    // Starts one row lower than the others, so the heading "Pošk." spans both of its value
    // columns.
    k.Svisle(2.02, 0.67, kVyskaBloku);
    Pismo(c, 8);
    k.NaStred({{0.2, 0.02, "Sk."}, {0.52, 0.02, "Věk"}, {0.75, 0.02, "LT"}, {1.0, 0.02, "Zakm"},
               {1.42, 0.02, "Celk.zás."}, {1.9, 0.02, "TT"}});
    k.Texty({{0.05, 0.36, "Plocha"}, {1.0, 0.36, "Zás/ha"}});
    k.NaStred({{0.1, 0.52, "Dř."}, {0.3, 0.52, "%"}, {0.52, 0.52, "Tl."}, {0.75, 0.52, "V"}, {1.0, 0.52, "Bon."},
               {1.42, 0.52, "Skut.zás."}, {1.77, 0.52, "Ex."}, {2.05, 0.52, "Pošk."}});
}

void KresliPravouCastBloku(gfx::TCanvas& c, TKreslic& k, bool bsl, const std::vector<double>& hrany) {
    const double R = hrany.back();
    SilnaCara(c);
    k.Obdelnik(kLevaCast, 0, R, 0.51);
    TenkaCara(c);
    Pismo(c, 8);
    const auto& sloupce = Sloupce(bsl);
    // Zero stands for "not found yet"; a real edge is always greater than 2.2.
    double prvniPlna = 0;
    for (std::size_t i = 0; i < sloupce.size(); ++i) {
        const TSloupec& s = sloupce[i];
        const double pravy = hrany[i + 1], stred = (hrany[i] + pravy) / 2;
        // A Hlava edge ends with the strip, which leaves an open area below for the group's text.
        k.Svisle(pravy, 0, s.hrana == THrana::Hlava ? 0.51 : kVyskaBloku);
        if (s.hrana == THrana::Delena) k.Svisle(stred, 0.51, kVyskaBloku);
        if (s.hrana != THrana::Hlava && prvniPlna == 0) prvniPlna = pravy;
        const double radky[] = {0.02, s.druhyRadek, 0.34};
        int r = 0;
        for (const char* t : s.nadpis) k.NaStred({{stred, radky[r++], t}});
    }
    // Starts at 0.67, as the strip's frame already draws 0.51, and ends at 1.63. Left of prvniPlna
    // there are no row lines, because the text stands there.
    for (int i = 1; i <= 7; ++i) k.Vodorovne(0.51 + 0.16 * i, prvniPlna, R);
    if (!bsl) {
        Pismo(c, 8, true);
        k.Texty({{2.3, 1.25, "DTO:"}, {2.3, 1.4, "NMD:"}});
    }
}

}  // namespace

// Draws the empty form without reading a record. The head needs the origin (0, 0); the blocks then
// start at kHlava and move down by kKrokBloku each.
void TNahledZapisniku::KresliFormular(gfx::TCanvas& Canvas) {
    const bool bsl = Stav().FormularBSL;
    const std::vector<double> hrany = HranySloupcu(bsl);
    const double R = hrany.back();
    // Frames and texts leave the lines under them.
    Canvas.Brush.Style = gfx::TBrushStyle::Clear;
    TenkaCara(Canvas);
    // Has to precede PripojCanvas, which takes the character width and row height from the current
    // font.
    Pismo(Canvas, 10);
    Mira->PripojCanvas(Canvas);
    Mira->NastavOkraje(kOkraj, kOkraj);
    Mira->NastavPocatek(0, 0);
    TKreslic k(Canvas, *Mira);
    KresliHlavu(Canvas, k, bsl, R);
    Mira->NastavPocatek(0, kHlava);
    for (int i = 0; i < kBloku; ++i) {
        KresliLevouCastBloku(Canvas, k);
        KresliPravouCastBloku(Canvas, k, bsl, hrany);
        Mira->PosunPocatek(0, kKrokBloku);
    }
    TenkaCara(Canvas);
    // The origin now lies at 1.5 + 3 * 1.62 = 6.36 inches, the lower edge of the third block.
    k.Vodorovne(0, 0, R);
    // HlavickaStranky goes on in head positions straight after this call.
    Mira->NastavPocatek(0, 0);
}

// Draws the form and enters the stand's data from the record Query1 stands on. TeloStranky moves
// the query, so the head must be written before it to match the page's first block.
void TNahledZapisniku::HlavickaStranky(gfx::TCanvas& Canvas) {
    KresliFormular(Canvas);
    // Without records the blank form remains.
    if (Query1.IsEmpty()) return;
    const bool bsl = Stav().FormularBSL;
    TKreslic k(Canvas, *Mira);
    auto pole = [this](const char* jmeno) -> db::TField& { return Query1.FieldByName(jmeno); };
    Pismo(Canvas, 10, true);
    k.Text(0.8, 0, pole("LHCNaz").AsString());
    Pismo(Canvas, 9);
    IntVpravo(Canvas, Mira->X(0.6), Mira->Y(0.22), 3, pole("ODD").AsInteger());
    k.Text(1.0, 0.22, pole("DIL").AsString());
    k.Text(1.5, 0.22, pole("POR").AsString());
    RealVpravo(Canvas, Mira->X(1.4), Mira->Y(0.4), "8.2", pole("DIL_P").AsFloat());
    Pismo(Canvas, 8);
    k.Radky(pole("POR_TEXT").AsString(), bsl ? HranySloupcu(bsl).back() : 1.6, 0.05, 0.6, kHlava);
    Pismo(Canvas, 9);
}

// Fills the blocks with up to three records, starting at the current one. It sets the origin only,
// so Mira must already be attached and have its margins, as KresliFormular leaves it.
void TNahledZapisniku::TeloStranky(gfx::TCanvas& Canvas) {
    const std::vector<double> hrany = HranySloupcu(Stav().FormularBSL);
    Pismo(Canvas, 9);
    Mira->NastavPocatek(0, kHlava);
    if (!Query1.IsEmpty()) {
        int blok = 1;
        do {
            // A record without PSK is one of those DoplnRadkyPorostu adds to fill the sheet: it
            // uses up a block, which stays empty.
            if (!rtl::Trim(Query1.FieldByName("PSK").AsString()).empty()) ZaznamDoBloku(Canvas, hrany);
            Query1.Next();
            // The same step as in KresliFormular, rounded the same way, so values and lines stay
            // on matching pixels.
            Mira->PosunPocatek(0, kKrokBloku);
        } while (++blok <= kBloku && !Query1.Eof());
    }
    KonecZaznamu = Query1.Eof() || Query1.IsEmpty();
}

void TNahledZapisniku::ZaznamDoBloku(gfx::TCanvas& Canvas, const std::vector<double>& hrany) {
    TKreslic k(Canvas, *Mira);
    const TOMira& m = *Mira;
    auto pole = [this](const std::string& jmeno) -> db::TField& { return Query1.FieldByName(jmeno); };
    Pismo(Canvas, 8);
    // The width runs to the first full-height edge less 0.1: 4.3 - 2.2 - 0.1 = 2.0 in the usual
    // variant, 5.1 - 2.2 - 0.1 = 2.8 with BSL. The text ends above 1.25, where "DTO:" stands.
    k.Radky(pole("PSK_TEXT").AsString(), hrany[5] - hrany[0] - 0.1, 2.25, 0.52, 1.25);

    Pismo(Canvas, 9);
    const int y = m.Y(0.18);
    TextNaStred(Canvas, m.X(0.2), y, pole("PSK").AsString());
    IntNaStred(Canvas, m.X(0.53), y, 3, pole("VEK").AsInteger());
    Pismo(Canvas, 8);
    TextNaStred(Canvas, m.X(0.76), y, pole("LT").AsString());
    Pismo(Canvas, 9);
    IntNaStred(Canvas, m.X(1.0), y, 2, pole("ZAKM").AsInteger());
    RealVpravo(Canvas, m.X(1.6), y, "7.0", pole("ZASOBA").AsFloat());
    IntNaStred(Canvas, m.X(1.9), y, 2, pole("TT").AsInteger());

    Pismo(Canvas, 8);
    const double plocha = pole("PSK_P").AsFloat();
    RealVpravo(Canvas, m.X(0.75), m.Y(0.36), "7.2", plocha);
    // Volume per hectare from the storey's volume and the group's area: 350 on 1.40 gives 250.00.
    // An area of zero prints 0 instead of dividing.
    RealNaStred(Canvas, m.X(1.9), m.Y(0.36), "7.2", plocha > 0 ? pole("ZASOBA").AsFloat() / plocha : 0.0);

    for (int n = 1; n <= 6; ++n) {
        const std::string cislo = std::to_string(n);
        const std::string drevina = pole("DR_ZKR_" + cislo).AsString();
        // A column that holds a further damage kind only has no species and stays empty.
        if (rtl::Trim(drevina).empty()) continue;
        // Rows 1 to 6 start at 0.68 to 1.48, each 0.01 below its line.
        const int r = m.Y(0.52 + 0.16 * n);
        auto cele = [&](const char* jmeno) { return pole(jmeno + cislo).AsInteger(); };
        TextNaStred(Canvas, m.X(0.1), r, drevina);
        IntVpravo(Canvas, m.X(0.36), r, 3, cele("ZAST_"));
        IntNaStred(Canvas, m.X(0.51), r, 3, cele("TLOUSTKA_"));
        IntNaStred(Canvas, m.X(0.75), r, 3, cele("VYSKA_"));
        IntNaStred(Canvas, m.X(1.0), r, 3, cele("BON_A_"));
        IntVpravo(Canvas, m.X(1.6), r, 7, cele("DR_ZAS_CEL_"));
        TextNaStred(Canvas, m.X(1.75), r, pole("EXHALACE_" + cislo).AsString());
        IntNaStred(Canvas, m.X(1.93), r, 3, cele("POSKOZ_D_"));
        IntNaStred(Canvas, m.X(2.1), r, 3, cele("POSKOZ_R_"));
    }
}

}  // namespace trisvan
