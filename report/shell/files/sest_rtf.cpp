// The RTF lists of the side tables: each a head line from its table's first record, centred
// titles, column headings over a rule, one line per record and its totals.
#include "report/shell/files/sest_rtf.h"

#include <algorithm>
#include <stdexcept>

#include "platform/os/paths.h"
#include "platform/rtl/format.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"

namespace dexa {

// Turns the records of six datasets into formatted text lists, one at a time, in a single shared
// document. The constructor binds the datasets to their tables once; each Rtf builder then clears
// RichEdit1, opens its dataset through a TOtevrena guard, writes the head, loops to Eof and sets
// FileName as its last step. RtfVychova40 takes its head from NazevLHC and Platnost, so these must
// be filled first. As the next builder wipes the document, UlozRtf has to run after each list that
// is to be kept, and only after a builder that returned normally.
std::unique_ptr<TFSestRTF> FSestRTF;

namespace {

using db::ftBoolean, db::ftFloat, db::ftInteger, db::ftString;

struct TPole {
    const char* Jmeno;
    db::TFieldType Typ;
    int Delka;
};

// RtfMelioracniDreviny prints only part of these columns, but the Word lists read the same
// dataset, so a column it does not print may still be needed.
const TPole kPoleMeldr[] = {
    {"OKRES", ftInteger, 0},   {"LHC_KOD", ftInteger, 0},   {"Odd", ftInteger, 0},      {"Dil", ftString, 1},
    {"Por", ftString, 1},      {"Skup", ftString, 15},      {"Etaz", ftString, 3},      {"ETAZ_PS", ftFloat, 0},
    {"LHC_NAZ", ftString, 80}, {"Okr_nazev", ftString, 80}, {"HS", ftInteger, 0},       {"LT", ftString, 3},
    {"PrcZkRzh", ftFloat, 0},  {"MZD", ftFloat, 0},         {"MZDDleHS", ftFloat, 0},   {"Proc_HS", ftFloat, 0},
    {"Proc_Skut", ftFloat, 0}, {"Ploch_HS", ftFloat, 0},    {"Ploch_Skut", ftFloat, 0}, {"Ploch_Zales", ftFloat, 0},
    {"Poznamka", ftString, 100}, {"PSK_P", ftFloat, 0},     {"Platnost", ftString, 12},
};
const TPole kPoleDuvTO[] = {
    {"Paragraf", ftString, 20},  {"Okres", ftInteger, 0},     {"LHC_KOD", ftInteger, 0}, {"Odd", ftInteger, 0},
    {"Dil", ftString, 1},        {"Por", ftString, 1},        {"Skup", ftString, 12},    {"Etaz", ftString, 4},
    {"HS", ftInteger, 0},        {"DuvTO", ftInteger, 0},     {"PlochTO", ftFloat, 0},   {"Poznamka", ftString, 100},
    {"LHC_NAZ", ftString, 80},   {"Okr_nazev", ftString, 80}, {"VEK", ftInteger, 0},     {"Platnost", ftString, 12},
};
const TPole kPoleZales[] = {
    {"LHC_KOD", ftInteger, 0}, {"LHC_NAZ", ftString, 80}, {"Odd", ftInteger, 0},     {"Dil", ftString, 1},
    {"Por", ftString, 1},      {"Skup", ftString, 12},    {"Zp_zal", ftInteger, 0},  {"PlochZal", ftFloat, 0},
    {"Drev", ftString, 4},     {"Procento", ftInteger, 0}, {"PlochDrev", ftFloat, 0}, {"Platnost", ftString, 12},
    {"StareOzn", ftString, 30},
};
const TPole kPoleVych[] = {
    {"LHC", ftString, 6},     {"POddel", ftString, 3}, {"Oddel", ftString, 3},  {"Dilec", ftString, 1},
    {"Porost", ftString, 1},  {"PorSk", ftString, 15}, {"Etaz", ftString, 3},   {"PloPor", ftFloat, 0},
    {"Prorez", ftFloat, 0},   {"Probir", ftFloat, 0},  {"Naleh", db::ftSmallint, 0}, {"PocZas", db::ftSmallint, 0},
};
const TPole kPoleZalDre[] = {
    {"DREV", ftString, 4},      {"LHC_KOD", ftInteger, 0}, {"LHC_NAZ", ftString, 80},  {"PlochHol", ftFloat, 0},
    {"PlochVyl", ftFloat, 0},   {"PlochTez", ftFloat, 0},  {"PlochCel", ftFloat, 0},   {"Platnost", ftString, 12},
    {"Jehl", ftBoolean, 0},     {"Kod", ftInteger, 0},     {"ProcPloHol", ftFloat, 0}, {"ProcPloVyl", ftFloat, 0},
    {"ProcPloTez", ftFloat, 0}, {"ProcPloCel", ftFloat, 0},
};

template <std::size_t N>
void Pole(db::TDataSet& d, const TPole (&pole)[N]) {
    for (const TPole& p : pole) d.AddField(p.Jmeno, p.Typ, p.Delka);
}

void Tabulka(db::TTable& t, const char* jmeno, const char* soubor) {
    t.Name = jmeno;
    t.DatabaseName = "DexaPracovni";
    t.TableName = soubor;
}

// Opened for one list, closed however the list ends.
class TOtevrena {
public:
    explicit TOtevrena(db::TDataSet& d) : d_(d) {
        // First puts the cursor on the first record, so the builders read the head and start their
        // loops without moving it themselves. If Open raises, the destructor does not run, because
        // the object was never completed.
        d_.Open();
        d_.First();
    }
    ~TOtevrena() { d_.Close(); }
    TOtevrena(const TOtevrena&) = delete;
    TOtevrena& operator=(const TOtevrena&) = delete;

private:
    db::TDataSet& d_;
};

// A field of the current record; an empty table's head reads empty values.
std::string Text(const db::TDataSet& d, const char* pole) {
    return d.IsEmpty() ? std::string() : d.FieldByName(pole).AsString();
}
std::string T(const db::TDataSet& d, const char* pole) { return rtl::Trim(Text(d, pole)); }
double F(const db::TDataSet& d, const char* pole) { return d.IsEmpty() ? 0 : d.FieldByName(pole).AsFloat(); }
int I(const db::TDataSet& d, const char* pole) { return d.IsEmpty() ? 0 : d.FieldByName(pole).AsInteger(); }

// Two overloads keep the argument's type in step with the format: a %f format gets a double and a
// %d format an int.
std::string Fmt(const char* format, double hodnota) { return rtl::Format(format, {hodnota}); }
std::string Fmt(const char* format, int hodnota) { return rtl::Format(format, {hodnota}); }

// The columns joined, each after a tab.
std::string Sloupce(std::initializer_list<std::string> sloupce) {
    std::string s;
    for (const std::string& c : sloupce) s += "\t" + c;
    return s;
}

std::string Cara(int delka) { return std::string(static_cast<std::size_t>(delka), '_'); }

// In points. The head lines with one tab before Platnost put it at 200 and the office at 320;
// those with two tabs skip the first stop and put it at 320, provided the name is shorter than 200
// points.
const std::vector<double> kHlavniTabulatory = {200, 320};

}  // namespace

TFSestRTF::TFSestRTF() {
    Tabulka(TbMeldr, "TbMeldr", "TBMelDr1.DB");
    Pole(TbMeldr, kPoleMeldr);
    Tabulka(TBDuvTO, "TBDuvTO", "TBDuvTO.DB");
    Pole(TBDuvTO, kPoleDuvTO);
    Tabulka(TBZales, "TBZales", "TBHolina.DB");
    Pole(TBZales, kPoleZales);
    Tabulka(TBGenet, "TBGenet", "TBGenKL.DB");
    Tabulka(TBVych, "TBVych", "TABVYCHO.DB");
    Pole(TBVych, kPoleVych);
    QZalDre.Name = "QZalDre";
    QZalDre.DatabaseName = "DexaPracovni";
    QZalDre.SQL.Add("select * from TBZalDre");
    // The order of species in the list comes from here alone; the builder prints the records as
    // they arrive.
    QZalDre.SQL.Add("order by kod");
    Pole(QZalDre, kPoleZalDre);
}

void TFSestRTF::ZacniSeznam(bool sTabulatory) {
    RichEdit1.Clear();
    RichEdit1.SetDefaultFont("Arial", 238, 10);
    if (sTabulatory) RichEdit1.SetTabStops(kHlavniTabulatory);
}

void TFSestRTF::Nadpisy(const std::string& Prvni, bool PrvniPodtrzeny, const std::string& Druhy) {
    doc::TRtfDocument& d = RichEdit1;
    d.SetAlignment(doc::TAlignment::Center);
    d.SetSize(14);
    d.SetBold(true);
    d.SetUnderline(PrvniPodtrzeny);
    d.AddLine(Prvni);
    d.SetUnderline(false);
    if (!Druhy.empty()) d.AddLine(Druhy);
    // Back to the body format; without this the column headings and rows would come out centred,
    // bold and large.
    d.SetAlignment(doc::TAlignment::Left);
    d.SetSize(10);
    d.SetBold(false);
}

void TFSestRTF::Radek(int Velikost, const std::string& Text) {
    // The size stays in force after the line, so plain AddLine calls that follow a Radek take it
    // over.
    RichEdit1.SetSize(Velikost);
    RichEdit1.AddLine(Text);
}

void TFSestRTF::RtfOdchylkyTezby(bool VcetneNeumistene) {
    doc::TRtfDocument& d = RichEdit1;
    ZacniSeznam(false);
    // The file is chosen while the table is closed, before TOtevrena opens it. Both files are read
    // with the same fields of kPoleDuvTO.
    TBDuvTO.TableName = VcetneNeumistene ? "TBDuvTO_N.DB" : "TBDuvTO.DB";
    TOtevrena otevrena(TBDuvTO);
    db::TTable& t = TBDuvTO;
    // Writes the head of one group from the current record, so it must be called while the cursor
    // stands on the group's first record. It starts by restoring the head stops, because the group
    // before has left the row stops set, and ends with the row stops and 10 point text in force.
    const auto hlava = [&](bool prvni) {
        if (!prvni) d.AddLine();
        d.SetTabStops(kHlavniTabulatory);
        d.AddLine(T(t, "LHC_NAZ") + "\tPlatnost: " + T(t, "Platnost") + "\tLesní úřad: " + T(t, "Okr_nazev"));
        d.SetAlignment(doc::TAlignment::Center);
        d.SetSize(14);
        d.SetBold(true);
        d.SetUnderline(true);
        d.AddLine("Mýtní těžby vyžadující povolení orgánu státní správy lesů ");
        d.AddLine("podle " + T(t, "Paragraf") + " lesního zákona");
        if (VcetneNeumistene) d.AppendToLine("  (včetně neumístěných těžeb)", {10, false, false});
        d.SetAlignment(doc::TAlignment::Left);
        d.SetSize(10);
        d.SetBold(false);
        d.SetUnderline(false);
        d.SetTabStops({10, 32, 54, 76, 160, 190, 260, 310, 360});
        d.AddLine(Sloupce({"Odd", "Dil", "Por", "Skup", "Etáž", "HS", "věk", "důvod", "pl.těž.mýt"}));
        Radek(8, Cara(100));
        Radek(10);
    };
    // The loop below never runs for an empty table, so its head is written here.
    if (t.IsEmpty()) hlava(true);
    std::string paragraf;
    for (bool prvni = true; !t.Eof(); t.Next(), prvni = false) {
        const std::string tento = Text(t, "Paragraf");
        // A head starts every run of equal Paragraf: values A, A, B, A give three heads, since
        // nothing is sorted here. prvni is needed as well, because a first record with an empty
        // Paragraf equals the starting value of paragraf and would get no head.
        if (prvni || tento != paragraf) hlava(prvni);
        paragraf = tento;
        Radek(10, Sloupce({T(t, "Odd"), T(t, "Dil"), T(t, "Por"), T(t, "Skup"), T(t, "Etaz"), T(t, "HS"), T(t, "VEK"),
                           T(t, "DuvTO"), Fmt("%10.2f", F(t, "PlochTO"))}));
        Radek(8, "Důvod:\t" + Text(t, "Poznamka"));
        d.AddLine();
    }
    FileName = VcetneNeumistene ? "SDuvTO_N.rtf" : "SDuvTO.rtf";
}

void TFSestRTF::RtfMelioracniDreviny() {
    doc::TRtfDocument& d = RichEdit1;
    ZacniSeznam(true);
    TOtevrena otevrena(TbMeldr);
    db::TTable& t = TbMeldr;
    d.AddLine(T(t, "LHC_NAZ") + "\tPlatnost: " + T(t, "Platnost") + "\tLesní úřad: " + T(t, "Okr_nazev"));
    Nadpisy("Seznam jednotek rozdělení lesa ve kterých nebyl dodržen podíl", true,
            "mel. a zpev. dřevin dle přílohy č.3 vyhlášky č.83/1996 Sb.");
    d.SetTabStops({30, 200, 320});
    d.AddLine("\tOznačení\tSkutečná\tMeliorační a zpevňující dřev.");
    d.SetTabStops({10, 32, 54, 76, 190, 255, 290, 330, 390});
    d.AddLine(Sloupce({"Odd", "Dil", "Por", "Skup", "Etáž", "plocha etáže", "HS", "LT", "% dle vyhl.", "% dle LHP"}));
    d.AddLine();
    for (; !t.Eof(); t.Next()) {
        // Both shares are rounded to whole percent before they are compared, so the test agrees
        // with the numbers printed. 29.6 against 30.4 gives 30 and 30 and is left out; 28.5
        // against 29 gives 28 and 29 and is listed.
        const int skutecny = rtl::RoundHalfEvenToInt(F(t, "MZD"));
        const int pozadovany = rtl::RoundHalfEvenToInt(F(t, "MZDDleHS"));
        if (skutecny >= pozadovany) continue;
        Radek(10, Sloupce({T(t, "Odd"), T(t, "Dil"), T(t, "Por"), T(t, "Skup"), T(t, "Etaz"),
                           Fmt("%10.2f", F(t, "ETAZ_PS")), T(t, "HS"), T(t, "LT"), Fmt("%8d", pozadovany),
                           Fmt("%8d", skutecny)}));
        Radek(8, "Důvod nedodržení:\t" + T(t, "Poznamka"));
        d.AddLine();
    }
    FileName = "SMelDr.rtf";
}

void TFSestRTF::RtfZalesneniPoDrevinach() {
    doc::TRtfDocument& d = RichEdit1;
    ZacniSeznam(true);
    TOtevrena otevrena(QZalDre);
    db::TQuery& q = QZalDre;
    d.AddLine(T(q, "LHC_NAZ") + "\t\tPlatnost: " + T(q, "Platnost"));
    Nadpisy("Zalesnění po dřevinách", false);
    d.AddLine();
    d.SetTabStops({10, 90, 180, 270, 360, 440});
    d.AddLine(Sloupce({"Dřevina", "Holina [ha]", "Vylepšení [ha]", "Z těžby [ha]", "Celkem [ha]", "%"}));
    Radek(8, Cara(104));
    d.AddLine();
    // The order matches the column headings, and index 3 is the total area, on which the shares
    // below rest.
    const char* const plochy[] = {"PlochHol", "PlochVyl", "PlochTez", "PlochCel"};
    double soucty[4] = {}, procenta = 0, jehlicnate = 0, listnate = 0;
    const auto radekPloch = [&](const std::string& prvni, const double (&hodnoty)[4], double procento) {
        std::string s = "\t" + prvni;
        for (double h : hodnoty) s += "\t" + Fmt("%10.2f", h);
        d.AddLine(s + "\t" + Fmt("%5.1f", procento));
    };
    for (; !q.Eof(); q.Next()) {
        double hodnoty[4];
        for (int i = 0; i < 4; ++i) soucty[i] += hodnoty[i] = F(q, plochy[i]);
        // The percentage in the sum row is added up from the stored ProcPloCel, not recomputed
        // from the areas.
        procenta += F(q, "ProcPloCel");
        (q.FieldByName("Jehl").AsBoolean() ? jehlicnate : listnate) += hodnoty[3];
        radekPloch(T(q, "DREV"), hodnoty, F(q, "ProcPloCel"));
    }
    d.AddLine(Cara(104));
    d.AddLine();
    radekPloch("Celkem", soucty, procenta);
    // The share of the whole planted area, after an empty line.
    const auto podil = [&](const char* nazev, double plocha) {
        d.AddLine();
        // Four tabs put the name in the third area column, so that the area falls under Celkem and
        // the share under %. With 12 ha of 48 ha in all the share is 25.0; with no area at all it
        // is 0.0 rather than a division by zero.
        d.AddLine(std::string("\t\t\t\t") + nazev + "\t" + Fmt("%10.2f", plocha) + "\t" +
                  Fmt("%5.1f", soucty[3] > 0 ? plocha / soucty[3] * 100 : 0.0));
    };
    podil("Jehličnaté", jehlicnate);
    podil("Listnaté", listnate);
    FileName = "SZalDr.rtf";
}


void TFSestRTF::RtfZalesneni(int Druh) {
    static const char* const kNadpisy[] = {"Plánované zalesnění", "Zalesnění holin", "Plánované vylepšení",
                                           "Zalesnění z umístěné těžby"};
    static const char* const kSoubory[] = {"SZales.rtf", "SHolina.rtf", "SVyleps.rtf", "SZTezby.rtf"};
    // The kinds of afforestation each list takes; Druh 0 takes all.
    static const std::vector<std::string> kDruhy[] = {{}, {"1", "4", "6"}, {"2"}, {"3", "5"}};
    // Checked first because Druh indexes kNadpisy, kSoubory and kDruhy; an unknown value raises
    // before the previous list is cleared.
    if (Druh < 0 || Druh > 3) throw std::out_of_range("RtfZalesneni: druh " + std::to_string(Druh));
    doc::TRtfDocument& d = RichEdit1;
    ZacniSeznam(true);
    TOtevrena otevrena(TBZales);
    db::TTable& t = TBZales;
    const bool stareOznaceni = Druh == 1 || Druh == 2;
    // The head comes from the table's first record, even when the filter below leaves that record
    // out.
    d.AddLine(T(t, "LHC_NAZ") + "\t\tPlatnost: " + T(t, "Platnost"));
    Nadpisy(kNadpisy[Druh], false);
    d.AddLine();
    d.SetTabStops({8, 30, 48, 70, 100, 170, 250, 350, 385, 420});
    d.AddLine("\tOdd\tDil\tPor\tSkup" + std::string(stareOznaceni ? "\tStaré ozn." : "\t") +
              Sloupce({"Druh zalesnění", "Plocha zalesnění", "Dřevina", "v %", "ha"}));
    Radek(8, Cara(100));
    d.AddLine();
    d.SetTabStops({8, 30, 48, 70, 100, 200, 250, 350, 385, 420});
    const std::vector<std::string>& druhy = kDruhy[Druh];
    double celkem = 0;
    for (; !t.Eof(); t.Next()) {
        const std::string zpusob = T(t, "Zp_zal");
        // Zp_zal is compared as trimmed text. With Druh 1 a record of kind 4 passes and one of
        // kind 2 is skipped; the empty set of Druh 0 lets everything through.
        if (!druhy.empty() && std::find(druhy.begin(), druhy.end(), zpusob) == druhy.end()) continue;
        std::string s = Sloupce({T(t, "Odd"), T(t, "Dil"), T(t, "Por"), T(t, "Skup")}) + "\t" +
                        (stareOznaceni ? T(t, "StareOzn") : std::string()) + "\t" + zpusob + "\t";
        // A stand's line has its area; the lines of its species after it have none.
        if (!T(t, "PlochZal").empty()) {
            const double plocha = F(t, "PlochZal");
            // Only stand lines add to the total. A stand of 1.20 followed by species lines of 0.80
            // and 0.40 adds 1.20, not 2.40.
            celkem += plocha;
            s += Fmt("%10.2f", plocha);
        } else {
            // The extra tab steps over the empty area column, so the species lands at the stop at
            // 350.
            s += "\t" + T(t, "Drev") + "\t" + Fmt("%3d", I(t, "Procento")) + "\t" + Fmt("%6.2f", F(t, "PlochDrev"));
        }
        d.AddLine(s);
    }
    Radek(8, Cara(100));
    d.AddLine("\t\t\t\t\tCelkem\t\t" + Fmt("%10.2f", celkem));
    FileName = kSoubory[Druh];
}

void TFSestRTF::RtfFenotypoveTridy() {
    doc::TRtfDocument& d = RichEdit1;
    ZacniSeznam(true);
    TOtevrena otevrena(TBGenet);
    db::TTable& t = TBGenet;
    d.AddLine(T(t, "LHC_NAZ") + "\t\tPlatnost: " + T(t, "Platnost"));
    Nadpisy("Fenotypově hodnotné porosty", false);
    d.AddLine();
    d.SetSize(8);
    // One stop per column: the headings, the stops and the row values below must stay in the same
    // number and order.
    d.SetTabStops({5, 29, 75, 103, 121, 139, 157, 205, 277, 305, 343, 369, 401, 435, 453, 483, 513, 549});
    d.AddLine(Sloupce({"L.úřad", "Majetek", "lesObl", "Odd", "Dil", "Por", "Skup", "St.označení", "Dřev", "Fenot.tř",
                       "Věk", "Pl.Skup", "Pl.dřev.", "LVS", "LT", "HS", "Zásoba", "OT"}));
    d.AddLine(Cara(127));
    d.AddLine();
    for (; !t.Eof(); t.Next()) {
        std::string skupina = Text(t, "Skup");
        std::erase(skupina, ' ');
        d.AddLine(Sloupce({T(t, "Okres"), T(t, "Majetek"), T(t, "LesObl"), T(t, "Odd"), T(t, "Dil"), T(t, "Por"),
                           skupina, T(t, "StareOzn"), T(t, "Drev"), T(t, "GenKl"), T(t, "Vek"),
                           Fmt("%6.2f", F(t, "Plocha")), Fmt("%6.2f", F(t, "PlDrev")), T(t, "LVS"), T(t, "LT"),
                           T(t, "HospSoub"), Fmt("%6d", I(t, "ZasobaDrev")), Fmt("%4d", I(t, "ObnTez"))}));
    }
    FileName = "SGenKl.rtf";
}

namespace {

// The tending areas of a row or a sum, in the list's order.
struct TPlochyVychovy {
    // The members stand in the order in which RtfVychova40 fills them by braces, so reordering
    // them here would silently swap areas.
    double PloPor = 0, Probir = 0, Prorez = 0;
    void Pridej(const TPlochyVychovy& p) {
        PloPor += p.PloPor;
        Probir += p.Probir;
        Prorez += p.Prorez;
    }
};

// A row's area: an empty column below half a hundredth, as it would print 0.00.
std::string PlochaVychovy(double plocha) { return plocha < 0.005 ? std::string() : Fmt("%6.2f", plocha); }

}  // namespace

void TFSestRTF::RtfVychova40() {
    doc::TRtfDocument& d = RichEdit1;
    ZacniSeznam(true);
    TOtevrena otevrena(TBVych);
    db::TTable& t = TBVych;
    // No field in kPoleVych holds the name or the validity, so both come from the members and
    // appear even when the table is empty.
    d.AddLine(NazevLHC + "\t\tPlatnost: " + Platnost);
    Nadpisy("Minimální plošný rozsah výchovy do 40 let", false);
    d.AddLine();
    d.SetTabStops({10, 50, 80, 110, 160, 210, 260, 310, 360, 410});
    d.SetSize(8);
    d.AddLine(Sloupce({"Oddělení", "Dílec", "Porost", "Porostní", "Etáž", "Plocha", "Plocha", "Plocha", "Naléhavost",
                       "Počet"}));
    d.AddLine(Sloupce({"", "", "", "skupina", "", "por.skup.", "probírky", "prořezávky", "", "zásahů"}));
    d.AddLine(Cara(100));
    d.AddLine();
    TPlochyVychovy skupina, celkem;
    // The end of a group shows only in the next record, so each pass copies the key and the areas,
    // moves on and then decides whether to close the group. Everything needed from the current
    // record has to be read before Next.
    while (!t.Eof()) {
        const std::string oddeleni = Text(t, "POddel");
        // The sums take the unrounded values, also those too small to print: two rows of 0.004
        // show empty columns but add up to 0.01 in the total.
        const TPlochyVychovy p{F(t, "PloPor"), F(t, "Probir"), F(t, "Prorez")};
        skupina.Pridej(p);
        celkem.Pridej(p);
        Radek(8, Sloupce({T(t, "Oddel"), T(t, "Dilec"), T(t, "Porost"), T(t, "PorSk"), T(t, "Etaz"),
                          PlochaVychovy(p.PloPor), PlochaVychovy(p.Probir), PlochaVychovy(p.Prorez), T(t, "Naleh"),
                          T(t, "PocZas")}));
        t.Next();
        // Eof is tested before the key, so the comparison is made only on a real record; the last
        // group is closed by Eof alone.
        const bool posledni = t.Eof();
        if (!posledni && Text(t, "POddel") == oddeleni) continue;
        Radek(8, std::string(196, '.'));
        // Totals go through Fmt directly, so a zero shows as 0.00 here where a row would leave the
        // column empty.
        Radek(10, "\tCelkem za oddělení:\t" + rtl::Trim(oddeleni) + "\t\t" + Fmt("%6.2f", skupina.PloPor) + "\t" +
                      Fmt("%6.2f", skupina.Probir) + "\t" + Fmt("%6.2f", skupina.Prorez));
        Radek(8, Cara(84));
        if (!posledni) d.AddLine();
        skupina = {};
    }
    Radek(8, Cara(98));
    d.AddLine("\tCelkem :\t\t\t" + Fmt("%6.2f", celkem.PloPor) + "\t\t" + Fmt("%6.2f", celkem.Probir) + "\t" +
              Fmt("%6.2f", celkem.Prorez));
    FileName = "SVychova.rtf";
}

void TFSestRTF::UlozRtf(const std::string& Slozka) const {
    std::string soubor = Slozka;
    // "C:\Out" becomes "C:\Out\" before the name is added; an empty Slozka gets no separator,
    // which leaves the bare file name for ResolvePath.
    if (!soubor.empty() && soubor.back() != '\\' && soubor.back() != '/') soubor += '\\';
    RichEdit1.SaveToFile(os::ResolvePath(soubor + FileName));
}

}  // namespace dexa
