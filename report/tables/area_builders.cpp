// The area tables: TABPLOCH.DB compartment by compartment (a row group per stand, cadastral area
// and owner, and a total row), the summary TABPLOSU.DB per cadastral area and owner at the end,
// and TABPLOCHA.DB copied from TABPLOCH.DB with one category per row.
#include <algorithm>
#include <array>

#include "data_sources/forest_unit.h"
#include "forest_model/areal_elements.h"
#include "forest_model/attribute_elements.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/unit_sets.h"
#include "platform/db/table.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"
#include "report/shell/report_state.h"
#include "report/tables/area_category_rows.h"
#include "report/tables/area_table_data.h"
#include "report/tables/computation.h"
#include "report/tables/result_table.h"
#include "report/tables/walk.h"

namespace {
constexpr auto A = db::ftString, I = db::ftInteger, N = db::ftFloat;
constexpr auto Txt = dexa::TDruhSloupce::Text, Plo = dexa::TDruhSloupce::Plocha;
}  // namespace

// The caller's category columns go between the stand's fields and the rest, so tables that differ
// only in how they hold categories keep their other columns alike and in the same order.
std::vector<dexa::TSloupecTabulky> SloupcePlochoveTabulky(std::vector<dexa::TSloupecTabulky> Kategorie) {
    std::vector<dexa::TSloupecTabulky> s = {
        {"Podtrz", I, 0, Txt},  {"TOdd", I, 0, Txt},   {"Vlastnik", A, 11, Txt},
        {"Katastr", A, 9, Txt}, {"Odd", I, 0, Txt},    {"Dil", A, 1, Txt},
        {"Por", A, 1, Txt},     {"PorPlo", N, 0, Plo}, {"PorVymera", N, 0, Plo},
    };
    s.insert(s.end(), Kategorie.begin(), Kategorie.end());
    // The floats RP ... VymeraDJP and the two names are made and left empty.
    const std::vector<dexa::TSloupecTabulky> dalsi = {
        {"KodBe", I, 0, Txt},
        {"PloBe", N, 0, Plo},
        {"VymeraBe", N, 0, Plo},
        {"PozBe", A, 30, Txt},
        {"KodJOP", I, 0, Txt},
        {"PloJOP", N, 0, Plo},
        {"VymeraJOP", N, 0, Plo},
        {"KultJOP", I, 0, Txt},
        {"PozJOP", A, 30, Txt},
        {"KodOP", A, 5, Txt},
        {"CelPlo", N, 0, Plo},
        {"CelVymera", N, 0, Plo},
        {"RP", N, 0, Plo},
        {"NC", N, 0, Plo},
        {"SK", N, 0, Plo},
        {"LS", N, 0, Plo},
        {"SP", N, 0, Plo},
        {"PR", N, 0, Plo},
        {"OP", N, 0, Plo},
        {"DB", N, 0, Plo},
        {"ZC", N, 0, Plo},
        {"VP", N, 0, Plo},
        {"HP", N, 0, Plo},
        {"ZP", N, 0, Plo},
        {"NP", N, 0, Plo},
        {"DJP", N, 0, Plo},
        {"VymeraRP", N, 0, Plo},
        {"VymeraNC", N, 0, Plo},
        {"VymeraSK", N, 0, Plo},
        {"VymeraLS", N, 0, Plo},
        {"VymeraSP", N, 0, Plo},
        {"VymeraPR", N, 0, Plo},
        {"VymeraOP", N, 0, Plo},
        {"VymeraDB", N, 0, Plo},
        {"VymeraZC", N, 0, Plo},
        {"VymeraVP", N, 0, Plo},
        {"VymeraHP", N, 0, Plo},
        {"VymeraZP", N, 0, Plo},
        {"VymeraNP", N, 0, Plo},
        {"VymeraDJP", N, 0, Plo},
        {"Katastr_jmeno", A, 40, Txt},
        {"Vlastnik_jmeno", A, 40, Txt},
    };
    s.insert(s.end(), dalsi.begin(), dalsi.end());
    return s;
}

// The numbered columns must match the names kSloupce builds for 1 to kSloupcu; the row writers
// find them by those names.
const dexa::TDefiniceTabulky kTabulkaPloch{
    "TABPLOCH.DB", SloupcePlochoveTabulky({
                       {"Kat1", A, 3, Txt},    {"Kat2", A, 3, Txt},    {"Kat3", A, 3, Txt},    {"Kat4", A, 3, Txt},
                       {"Kat5", A, 3, Txt},    {"Kat6", A, 3, Txt},    {"Kat7", A, 3, Txt},    {"Plo1", N, 0, Plo},
                       {"Plo2", N, 0, Plo},    {"Plo3", N, 0, Plo},    {"Plo4", N, 0, Plo},    {"Plo5", N, 0, Plo},
                       {"Plo6", N, 0, Plo},    {"Plo7", N, 0, Plo},    {"Vymera1", N, 0, Plo}, {"Vymera2", N, 0, Plo},
                       {"Vymera3", N, 0, Plo}, {"Vymera4", N, 0, Plo}, {"Vymera5", N, 0, Plo}, {"Vymera6", N, 0, Plo},
                       {"Vymera7", N, 0, Plo},
                   })};

const dexa::TDefiniceTabulky kTabulkaPlosu{"TABPLOSU.DB",
                                           {
                                               {"Katastr", A, 9, Txt},
                                               {"Vlastnik", A, 11, Txt},
                                               {"Kateg", A, 6, Txt},
                                               {"PorPlo", N, 0, Plo},
                                               {"Bezlesi", N, 0, Plo},
                                               {"Jine", N, 0, Plo},
                                               {"Ostatni", N, 0, Plo},
                                               {"Celkem", N, 0, Plo},
                                               {"PorVymera", N, 0, Plo},
                                               {"BezlesiVymera", N, 0, Plo},
                                               {"JineVymera", N, 0, Plo},
                                               {"OstatniVymera", N, 0, Plo},
                                               {"CelkemVymera", N, 0, Plo},
                                               {"Katastr_jmeno", A, 40, Txt},
                                               {"Vlastnik_jmeno", A, 40, Txt},
                                           }};

namespace {

// Raising this also needs further Kat, Plo and Vymera columns in kTabulkaPloch. Categories past
// the seventh get no column there, but ZapisSumarPloch still lists them.
constexpr int kSloupcu = 7;  // category columns of TABPLOCH.DB

struct TSloupecKategorie {
    std::string Kat, Plo, Vymera;
};
const std::array<TSloupecKategorie, kSloupcu> kSloupce = [] {
    std::array<TSloupecKategorie, kSloupcu> s;
    for (int k = 1; k <= kSloupcu; ++k) {
        const std::string n = std::to_string(k);
        s[static_cast<std::size_t>(k - 1)] = {"Kat" + n, "Plo" + n, "Vymera" + n};
    }
    return s;
}();

// The fields of TABPLOCH.DB its stand entries write, found by name once while the table's
// fields stay: a compartment writes hundreds of rows of them.
enum TPolePloch {
    // The values index kJmenaPloch, so a new field goes into both lists at the same place, before
    // pKategorie. There are 21 single fields and 7 times 3 category fields, which makes pPocet 42.
    pVlastnik, pKatastr, pPodtrz, pTOdd, pOdd, pDil, pPor, pPorPlo, pPorVymera, pCelPlo, pCelVymera,
    pKodBe, pPloBe, pVymeraBe, pPozBe, pKodJOP, pKodOP, pPloJOP, pVymeraJOP, pPozJOP, pKultJOP,
    pKategorie,  // Kat1, Plo1, Vymera1, Kat2, ... for the category columns
    pPocet = pKategorie + 3 * kSloupcu
};
// Reads kSloupce while it is being built, so it must be defined after it: objects of one source
// file are initialised in order of definition. For k = 1 the loop fills places 24 to 26 with Kat2,
// Plo2 and Vymera2.
const std::array<std::string, pPocet> kJmenaPloch = [] {
    std::array<std::string, pPocet> j = {"Vlastnik", "Katastr", "Podtrz",  "TOdd",     "Odd",    "Dil",
                                         "Por",      "PorPlo",  "PorVymera", "CelPlo", "CelVymera", "KodBe",
                                         "PloBe",    "VymeraBe", "PozBe",   "KodJOP",   "KodOP",  "PloJOP",
                                         "VymeraJOP", "PozJOP", "KultJOP"};
    for (int k = 0; k < kSloupcu; ++k) {
        const TSloupecKategorie& s = kSloupce[static_cast<std::size_t>(k)];
        j[static_cast<std::size_t>(pKategorie + 3 * k)] = s.Kat;
        j[static_cast<std::size_t>(pKategorie + 3 * k + 1)] = s.Plo;
        j[static_cast<std::size_t>(pKategorie + 3 * k + 2)] = s.Vymera;
    }
    return j;
}();

db::TField& Pole(db::TTable& t, int p) {
    static const db::TTable* tabulka = nullptr;
    static std::uint64_t generace = 0;
    static std::array<db::TField*, pPocet> pole{};
    // The generation is compared besides the address because the same table object can have its
    // fields made anew, which would leave the kept pointers stale. One table is remembered at a
    // time; a call for another refills the whole array.
    if (tabulka != &t || generace != t.FieldsGeneration()) {
        for (std::size_t i = 0; i < pole.size(); ++i) pole[i] = t.FindField(kJmenaPloch[i]);
        tabulka = &t;
        generace = t.FieldsGeneration();
    }
    db::TField* f = pole[static_cast<std::size_t>(p)];
    // A field the table lacks fails by name where it is written, as ever.
    return f ? *f : t.FieldByName(kJmenaPloch[static_cast<std::size_t>(p)]);
}

// A decimal integer, optionally signed and blank-padded; Def for anything else.
int DesitkoveCislo(const std::string& text, int Def) {
    const std::string t = rtl::Trim(text);
    std::size_t i = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
    // Covers both empty text and a sign standing alone.
    if (i == t.size()) return Def;
    // The digits are tested here because a Delphi-style StrToIntDef would also take hexadecimal
    // text such as $1F. Def in the final call is left for numbers too large for an int.
    for (std::size_t j = i; j < t.size(); ++j)
        if (t[j] < '0' || t[j] > '9') return Def;
    return rtl::StrToIntDef(t, Def);
}

// Right-aligns the code in eight places, so 101 gets five blanks in front. DesitkoveCislo trims
// them off again when ZapisPorost writes the code as a number.
std::string Kod8(std::int32_t kod) { return rtl::Format("%8d", {kod}); }

// Sets the field only for a value above 0; it stays empty otherwise.
void KladneCislo(db::TTable& t, const char* pole, double hodnota) {
    if (hodnota > 0) t.FieldByName(pole).SetAsFloat(hodnota);
}

// The element kinds of a stand and the summing method of each.
using TSouctovaMetoda = void (TPTSumar::*)(int, int, double, double);

// The fields every row of a stand entry starts with.
void ZacniRadekPorostu(db::TTable& t, const TPTPorost& p, int podtrz) {
    PridejPrazdnyRadek(t);
    Pole(t, pVlastnik).SetAsString(rtl::IntToStr(p.KodKatVl.Vlastnik));
    Pole(t, pKatastr).SetAsString(rtl::IntToStr(p.KodKatVl.Katastr));
    Pole(t, pPodtrz).SetAsInteger(podtrz);
    Pole(t, pTOdd).SetAsInteger(p.Oznaceni.Odd);
    Pole(t, pOdd).SetAsInteger(p.Oznaceni.Odd);
    Pole(t, pDil).SetAsString(p.Oznaceni.Dil);
    Pole(t, pPor).SetAsString(p.Oznaceni.Por);
}

void KategoriiDoSloupce(db::TTable& t, int k, const std::string& nazev, double plocha, double vymera) {
    // Categories count from 1, since entry 0 of a sum is the total over all of them. For k = 2 the
    // first place is 21 + 3 = 24, which is Kat2. The callers keep k within 1 to kSloupcu.
    const int prvni = pKategorie + 3 * (k - 1);
    Pole(t, prvni).SetAsString(nazev);
    Pole(t, prvni + 1).SetAsFloat(plocha);
    Pole(t, prvni + 2).SetAsFloat(vymera);
}

// The rows of one stand entry: row 0 with the stand's figures and categories, and item r of the
// unstocked land and of the other areas followed by the other land on row r.
void ZapisPorost(db::TTable& t, const TPTPorost& p, const TPTSoucty* celkem, int podtrz) {
    const std::size_t jinych = p.Ostatni.size() + p.Jine.size();
    // Three unstocked items beside one other area and one other land make max(1, 3, 2) = 3 rows.
    // The 1 keeps a row for a stand that has neither.
    const std::size_t radku = std::max<std::size_t>({1, p.Bezlesi.size(), jinych});
    for (std::size_t r = 0; r < radku; ++r) {
        ZacniRadekPorostu(t, p, podtrz);
        // The stand's figures stand on the first row alone, so adding up a column over the rows
        // counts the stand once.
        if (r == 0) {
            Pole(t, pPorPlo).SetAsFloat(p.Plochy.Plocha);
            Pole(t, pPorVymera).SetAsFloat(p.Plochy.Vymera);
            double celPlo = p.Plochy.Plocha, celVymera = p.Plochy.Vymera;
            // The whole area is the stand plus its unstocked land; other areas and other land stay
            // out of it.
            for (const TPTPolozka& b : p.Bezlesi) {
                celPlo += b.Plochy.Plocha;
                celVymera += b.Plochy.Vymera;
            }
            Pole(t, pCelPlo).SetAsFloat(celPlo);
            Pole(t, pCelVymera).SetAsFloat(celVymera);
            for (const std::string& nazev : p.Kategorie) {
                // The column comes from the compartment's total and not from the stand's own list,
                // so a category keeps one column through the compartment, total row included. The
                // stand's full area is repeated under each of its categories, and Plo1 to Plo7 may
                // therefore exceed PorPlo together. Without a total no category is written.
                const int k = celkem ? celkem->NajdiKateg(nazev) : -1;
                if (k >= 1 && k <= kSloupcu) KategoriiDoSloupce(t, k, nazev, p.Plochy.Plocha, p.Plochy.Vymera);
            }
        }
        if (r < p.Bezlesi.size()) {
            const TPTPolozka& b = p.Bezlesi[r];
            Pole(t, pKodBe).SetAsInteger(DesitkoveCislo(b.Kod, 0));
            Pole(t, pPloBe).SetAsFloat(b.Plochy.Plocha);
            Pole(t, pVymeraBe).SetAsFloat(b.Plochy.Vymera);
            Pole(t, pPozBe).SetAsString(b.Plochy.Vyuziti);
        }
        if (r < jinych) {
            const bool ostatni = r < p.Ostatni.size();
            // The two lists are read as one, Ostatni first: with two items in Ostatni, row 2 takes
            // Jine[0]. KodOP tells them apart afterwards.
            const TPTPolozka& j = ostatni ? p.Ostatni[r] : p.Jine[r - p.Ostatni.size()];
            Pole(t, pKodJOP).SetAsInteger(DesitkoveCislo(j.Kod, 0));
            Pole(t, pKodOP).SetAsString(ostatni ? "Ost" : "");
            Pole(t, pPloJOP).SetAsFloat(j.Plochy.Plocha);
            Pole(t, pVymeraJOP).SetAsFloat(j.Plochy.Vymera);
            Pole(t, pPozJOP).SetAsString(j.Plochy.Vyuziti);
            Pole(t, pKultJOP).SetAsInteger(j.Plochy.Druh);
        }
        t.Post();
    }
}

// The compartment's total row, with its sums when it has any.
void ZapisSoucetOddeleni(db::TTable& t, int odd, const TPTSoucty* celkem, int podtrz) {
    PridejPrazdnyRadek(t);
    Pole(t, pPodtrz).SetAsInteger(podtrz);
    // Words take the place of the owner and cadastral numbers, which sets this row apart from the
    // stand rows.
    Pole(t, pVlastnik).SetAsString("oddělení");
    Pole(t, pKatastr).SetAsString("Součet");
    Pole(t, pTOdd).SetAsInteger(odd);
    Pole(t, pOdd).SetAsInteger(odd);
    if (celkem) {
        // Entry 0 is the total, so a size of 3 means two categories, at 1 and 2.
        const int kategorii = static_cast<int>(celkem->Kateg.size()) - 1;
        for (int k = 1; k <= std::min(kSloupcu, kategorii); ++k) {
            const TPTSouctyKateg& r = celkem->Kateg[static_cast<std::size_t>(k)];
            KategoriiDoSloupce(t, k, r.Nazev, r.Plocha, r.Vymera);
        }
        // The totals come from entry 0, where an element is counted once however many categories
        // its stand has; adding up the category columns would count it repeatedly.
        const TPTSouctyKateg& v = celkem->Kateg[0];
        Pole(t, pCelPlo).SetAsFloat(v.Plocha + v.PlochaBezl);
        Pole(t, pPloBe).SetAsFloat(v.PlochaBezl);
        Pole(t, pPloJOP).SetAsFloat(v.PlochaOst + v.PlochaJine);
        Pole(t, pCelVymera).SetAsFloat(v.Vymera + v.VymeraBezl);
        Pole(t, pVymeraBe).SetAsFloat(v.VymeraBezl);
        Pole(t, pVymeraJOP).SetAsFloat(v.VymeraOst + v.VymeraJine);
    }
    t.Post();
}

}  // namespace

void TFVypoc::ZalozPlochoveTabulky() {
    FPloRep2().ZalozTabulku(AdresarTabulek + "TABPLOCHA.DB");
    ZalozVysledkovouTabulku(TabPloch, kTabulkaPloch);
    PlochovaData = std::make_unique<TPlochovaData>();
}

// Only gathers; the rows are written later by ZapisPlochyOddeleni. Compartment and section must
// already be set in Oznaceni, as just the stand's part is filled in here. A stand lying in two
// cadastral areas becomes two entries, because each element goes to the entry of its own area.
void TFVypoc::SectiPlochyPorostu(TPorost& porost, TPTOddeleni& Porosty, TPTSumar& Sumar) {
    // Tested before anything is added, so a cancelled run leaves a stand out as a whole and not in
    // part.
    if (Zrusit) return;
    TPlochovaData& d = *PlochovaData;
    d.Oznaceni.Por = rtl::Copy(porost.POR, 1, 5);
    // Owner codes that are not decimal numbers gather under owner 0.
    const int vlastnik = DesitkoveCislo(porost.MAJ_KOD, 0);
    const std::string vlastnikNazev = porost.GetMAJ_NAZ();
    std::vector<std::string> kategorie;
    TKategorie1MN* kat = porost.GetKategorie1MN();
    for (int i = 0; i < kat->GetCount(); ++i)
        if (auto* k = As<TKategorie1>(kat->GetElement(i))) kategorie.push_back(k->KATEGORIE);

    // The entry of the element's cadastral area, and the element's areas into both summaries
    // in every category of the stand and over all of them.
    auto prvek = [&](TLesniPlosnyPrvek& e, TSouctovaMetoda secti) -> TPTPorost& {
        const int katastr = e.KU_KOD;
        TPTPorost* p = Porosty.NajdiPorost(d.Oznaceni.Odd, d.Oznaceni.Dil, d.Oznaceni.Por, vlastnik, katastr);
        if (!p) {
            auto novy = std::make_unique<TPTPorost>();
            novy->Oznaceni = d.Oznaceni;
            novy->KodKatVl = {vlastnik, vlastnikNazev, katastr,
                              NazevKatastru(d.Katastry, katastr, [&] { return e.GetNazevKatastru(); })};
            p = &Porosty.PridejNovyPorost(std::move(novy));
        }
        const double plocha = e.GetPlocha(), vymera = e.Vymera;
        // The same element goes into the compartment's sums and the unit's. An index belongs to
        // one summary only, hence it is asked for anew in each. A group of 4 ha in a stand with
        // two categories adds 4 ha to both of them and 4 ha once to entry 0.
        for (TPTSumar* s : {&Sumar, d.SumarLHC.get()}) {
            const int i = s->PridejSoucty(p->KodKatVl);
            for (const std::string& k : kategorie) (s->*secti)(i, s->AddKateg(i, k), plocha, vymera);
            (s->*secti)(i, 0, plocha, vymera);
        }
        return *p;
    };

    TPorostniSkupinaMN* skupiny = porost.GetPorostniSkupinaMN();
    for (int i = 0; i < skupiny->GetCount(); ++i) {
        TPorostniSkupina& s = *porost.PorostniSkupinaIndexem(i);
        // "Neu" groups give neither an entry nor any area to these tables.
        if (JeSkupinaNeu(s)) continue;
        TPTPorost& p = prvek(s, &TPTSumar::SumPlocha);
        // Categories are noted once per entry, however many groups it has, and only groups bring
        // them. An entry made up of unstocked or other land alone thus has empty category columns,
        // though its areas were summed by category above.
        for (const std::string& k : kategorie)
            if (std::find(p.Kategorie.begin(), p.Kategorie.end(), k) == p.Kategorie.end()) p.Kategorie.push_back(k);
        p.PridejPlochu(s.GetPlocha(), s.Vymera);
    }
    for (int i = 0; i < porost.GetBezlesiMN()->GetCount(); ++i) {
        TBezlesi& b = *porost.BezlesiIndexem(i);
        prvek(b, &TPTSumar::SumBezl).PridejBezlesi(Kod8(b.BZL), b.BZL_VYUZ, b.GetPlocha(), b.Vymera);
    }
    for (int i = 0; i < porost.GetJinyPozemekMN()->GetCount(); ++i) {
        TJinyPozemek& j = *porost.JinyPozemekIndexem(i);
        prvek(j, &TPTSumar::SumJine)
            .PridejJiny(Kod8(j.JP), DesitkoveCislo(j.DRUH_POZ, 0), j.GetPlocha(), j.Vymera, j.JP_VYUZ, "");
    }
    for (int i = 0; i < porost.GetOstatniMN()->GetCount(); ++i) {
        TOstatni& o = *porost.OstatniIndexem(i);
        prvek(o, &TPTSumar::SumOstatni)
            .PridejOstatni(Kod8(o.OST), DesitkoveCislo(o.DRUH_POZ, 0), o.GetPlocha(), o.Vymera, o.OP_VYUZ);
    }
}

void TFVypoc::ZapisPlochyOddeleni() {
    if (!PlochovaData || !PlochovaData->SumarLHC || !LesniCelek) return;
    TOddeleni* oddeleni = LesniCelek->GetLHC()->GetOddeleni();
    if (!oddeleni) return;
    TPlochovaData& d = *PlochovaData;
    // These two start empty for each compartment, while SumarLHC keeps growing until
    // ZapisSumarPloch.
    TPTSumar sumar;
    TPTOddeleni porosty;
    d.Oznaceni.Odd = oddeleni->ODD;
    TDilecMN* dilce = oddeleni->DilecMN();
    for (int i = 0; i < dilce->GetCount(); ++i) {
        TDilec* dilec = oddeleni->DilecIndexem(i);
        d.Oznaceni.Dil = rtl::Copy(dilec->DIL, 1, 5);
        for (int p = 0; p < dilec->GetPorostMN()->GetCount(); ++p)
            SectiPlochyPorostu(*dilec->PorostIndexem(p), porosty, sumar);
    }
    // Has to run before the look-up of the entry with -1 for both owner and cadastral area, the
    // total over all of them. If there is none, the rows are still written, without categories and
    // sums.
    sumar.Sumarizace();

    const int g = sumar.najdiIndex(-1, -1);
    const TPTSoucty* celkem = g >= 0 ? &sumar.Objects(g) : nullptr;
    // Writing waits until the whole compartment is summed, since only then is the column of each
    // category settled.
    for (int i = 0; i < porosty.Count(); ++i) ZapisPorost(TabPloch, porosty.Objects(i), celkem, d.Podtrz);
    ZapisSoucetOddeleni(TabPloch, oddeleni->ODD, celkem, d.Podtrz);
    // All rows of a compartment share one value, and the next compartment gets the other: 0, 1, 0
    // and so on.
    d.Podtrz = d.Podtrz == 0 ? 1 : 0;
}

void TFVypoc::ZapisRadekSumaruPloch(const TPTSoucty& Soucty, db::TTable& Tabulka, int k) {
    const TPTKodKatVl& kod = Soucty.KodKatVl;
    const TPlochovaData& d = *PlochovaData;
    // Leaves out an owner's total across cadastral areas. The next two tests drop totals that
    // would merely repeat a single row: an area with one owner, a unit with one area. They read
    // counts that ZapisSumarPloch keeps while it goes through the entries, so the order of its
    // calls matters.
    if (kod.Katastr == -1 && kod.Vlastnik != -1) return;
    if (kod.Vlastnik == -1 && kod.Katastr != -1 && d.PocetVlastniku <= 1) return;
    if (kod.Vlastnik == -1 && kod.Katastr == -1 && d.PocetKatastru <= 1) return;
    PridejPrazdnyRadek(Tabulka);
    Tabulka.FieldByName("Katastr").SetAsString(kod.Katastr == -1 ? "Celkem" : rtl::IntToStr(kod.Katastr));
    Tabulka.FieldByName("Vlastnik").SetAsString(kod.Vlastnik == -1 ? "Celkem" : rtl::IntToStr(kod.Vlastnik));
    Tabulka.FieldByName("Vlastnik_jmeno").SetAsString(kod.VlastnikNazev);
    Tabulka.FieldByName("Katastr_jmeno").SetAsString(kod.KatastrNazev);
    const TPTSouctyKateg& r = Soucty.Kateg[static_cast<std::size_t>(k)];
    Tabulka.FieldByName("Kateg").SetAsString(k == 0 ? "Celkem" : r.Nazev);
    KladneCislo(Tabulka, "PorPlo", r.Plocha);
    KladneCislo(Tabulka, "PorVymera", r.Vymera);
    KladneCislo(Tabulka, "Bezlesi", r.PlochaBezl);
    KladneCislo(Tabulka, "BezlesiVymera", r.VymeraBezl);
    KladneCislo(Tabulka, "Jine", r.PlochaJine);
    KladneCislo(Tabulka, "JineVymera", r.VymeraJine);
    KladneCislo(Tabulka, "Ostatni", r.PlochaOst);
    KladneCislo(Tabulka, "OstatniVymera", r.VymeraOst);
    // Here too the total is stand plus unstocked land: 10 ha and 0.5 ha give 10.5, whatever Jine
    // and Ostatni hold.
    KladneCislo(Tabulka, "Celkem", r.Plocha + r.PlochaBezl);
    KladneCislo(Tabulka, "CelkemVymera", r.Vymera + r.VymeraBezl);
    Tabulka.Post();
}

void TFVypoc::ZapisSumarPloch() {
    if (!PlochovaData || !PlochovaData->SumarLHC) return;
    TPlochovaData& d = *PlochovaData;
    UzavriVysledkovouTabulku(TabPloch);
    ZalozVysledkovouTabulku(TabSumLHC, kTabulkaPlosu);
    TPTSumar& sumar = *d.SumarLHC;
    sumar.Sumarizace();
    d.PocetVlastniku = d.PocetKatastru = 0;
    for (int i = 0; i < sumar.Count(); ++i) {
        const TPTSoucty& s = sumar.Objects(i);
        const int kategorii = static_cast<int>(s.Kateg.size()) - 1;
        // With a single category a total row would say the same again, so it is left out; with
        // two, both categories are written and the total after them. An entry without categories
        // writes no row.
        if (kategorii == 1) ZapisRadekSumaruPloch(s, TabSumLHC, 1);
        if (kategorii > 1) {
            for (int k = 1; k <= kategorii; ++k) ZapisRadekSumaruPloch(s, TabSumLHC, k);
            ZapisRadekSumaruPloch(s, TabSumLHC, 0);
        }
        // Counted after the entry's rows are written, so a total sees what came before it. This
        // relies on an area's owners standing before its total: two owners raise the count to 2,
        // the area's total is written because of it, then the owners start again from 0 and the
        // area count rises by one.
        if (s.KodKatVl.Vlastnik != -1) {
            ++d.PocetVlastniku;
        } else {
            d.PocetVlastniku = 0;
            if (s.KodKatVl.Katastr != -1) ++d.PocetKatastru;
        }
    }
    UzavriVysledkovouTabulku(TabSumLHC);
    // Frees the unit's sums and also closes the run: ZapisPlochyOddeleni and this method return at
    // once when SumarLHC is gone.
    d.SumarLHC.reset();
    // Held for the copy, so that its rows are written once at the end and not row by row.
    TabPlocha.TableName = "TabPlocha.db";
    TabPlocha.Exclusive = true;
    FPloRep2().RozepisKategorie(TabPloch, TabPlocha);
    UzavriVysledkovouTabulku(TabPlocha);
}
