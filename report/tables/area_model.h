#pragma once
// The area table in memory: one entry per stand, cadastral area and owner (TPTPorost, in the
// sorted TPTOddeleni), and one summation record per cadastral area and owner (TPTSoucty, in
// TPTSumar), which Sumarizace completes with the subtotals per cadastral area, per owner and for
// everything. Every sum is a pair: the area (Plocha) and the measured area (Vymera). The model
// reports nothing: look-ups give -1 or nil, and an index out of range changes nothing.
//
// Codes: cadastral areas 0 to 999999999 and owners 0 or more keep the keys' widths of 9 and 11
// digits; a negative code stands for "all" (a subtotal).
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The designation of a stand.
struct TPTOznaceni {
    int Odd = 0;
    std::string Dil;  // at most 5 characters
    std::string Por;  // at most 5 characters
};

// One owner within one cadastral area; -1 for all owners or all cadastral areas.
struct TPTKodKatVl {
    int Vlastnik = 0;
    std::string VlastnikNazev;
    int Katastr = 0;
    std::string KatastrNazev;
};

// The figures of one item.
struct TPTPlochy {
    double Plocha = 0;
    double Vymera = 0;
    int Druh = 0;  // land kind of an other-area or other-land item
    std::string Vyuziti;
    std::string Text2;
};

// An item of a stand's unstocked land, other areas or other land: its code and figures.
struct TPTPolozka {
    std::string Kod;
    TPTPlochy Plochy;
};

// One stand within one cadastral area and owner. Its item lists keep their order and their
// duplicates.
class TPTPorost {
public:
    TPTOznaceni Oznaceni;
    TPTKodKatVl KodKatVl;
    std::vector<std::string> Kategorie;  // each once, in the order first met
    TPTPlochy Plochy;                    // sums over the stand's stand groups
    std::vector<TPTPolozka> Bezlesi, Ostatni, Jine;

    void PridejPlochu(double Plocha, double Vymera);
    void PridejBezlesi(const std::string& Kod, const std::string& Vyuziti, double Plocha, double Vymera);
    void PridejOstatni(const std::string& Kod, int Druh, double Plocha, double Vymera, const std::string& Vyuziti);
    void PridejJiny(const std::string& Kod, int Druh, double Plocha, double Vymera, const std::string& Vyuziti,
                    const std::string& Text2);
};

// The stands of one compartment in the order of their stand keys (TPodleTextu).
class TPTOddeleni {
public:
    // The first entry in list order with this designation and these codes (texts compared
    // exactly); nil when none.
    TPTPorost* NajdiPorost(int Odd, const std::string& Dil, const std::string& Por, int Vlastnik, int Katastr) const;
    // Inserts the entry under its stand key and returns it. An entry with the same designation
    // and codes is kept instead and returned (the one passed is dropped). Two different stands
    // whose keys run together (designation "ab"+"1" and "a"+"b1", or differing only in case)
    // are both kept, in the order added, so no stand's areas are lost.
    TPTPorost& PridejPorost(std::unique_ptr<TPTPorost> Porost);
    // The same for an entry NajdiPorost just found none for, without looking again.
    TPTPorost& PridejNovyPorost(std::unique_ptr<TPTPorost> Porost);

    int Count() const { return static_cast<int>(polozky_.size()); }
    const std::string& Strings(int i) const { return polozky_[static_cast<std::size_t>(i)].first; }
    TPTPorost& Objects(int i) const { return *polozky_[static_cast<std::size_t>(i)].second; }

private:
    std::vector<std::pair<std::string, std::unique_ptr<TPTPorost>>> polozky_;
};

// The sums of one category; the name " " is the row over all categories.
struct TPTSouctyKateg {
    std::string Nazev;
    double Plocha = 0, Vymera = 0;
    double PlochaBezl = 0, VymeraBezl = 0;
    double PlochaOst = 0, VymeraOst = 0;
    double PlochaJine = 0, VymeraJine = 0;
};

// The sums of one owner within one cadastral area, or of a subtotal. Row 0 of Kateg is always
// the " " row; rows 1 and up are single categories.
class TPTSoucty {
public:
    TPTKodKatVl KodKatVl;
    std::vector<TPTSouctyKateg> Kateg{TPTSouctyKateg{" "}};

    // The first row of this exact name; -1 when none.
    int NajdiKateg(const std::string& Nazev) const;
    // Rows 1 to the last by name in byte order; row 0 stays first.
    void SetridKateg();
};

// The summation records of a compartment or of the whole unit, each under the KlicKatVl of its
// codes; unsorted until Sumarizace.
class TPTSumar {
public:
    // The first entry with both codes; -1 when none.
    int najdiIndex(int Vlastnik, int Katastr) const;
    // The entry of these two codes, appended (codes and names copied) when missing.
    int PridejSoucty(const TPTKodKatVl& KodKatVl);
    // -1 when Index is out of range; else the row of the category in that entry, appended with
    // zero sums when missing.
    int AddKateg(int Index, const std::string& Nazev);
    // Add A to the area and B to the measured area of one pair in row KatIndex of entry Index;
    // nothing when either index is out of range.
    void SumPlocha(int Index, int KatIndex, double A, double B);
    void SumBezl(int Index, int KatIndex, double A, double B);
    void SumOstatni(int Index, int KatIndex, double A, double B);
    void SumJine(int Index, int KatIndex, double A, double B);
    // Drops every subtotal (a negative code), then appends per cadastral area, per owner and one
    // grand total, each the sum of its detail entries; sorts every entry's categories and the
    // list by key. The result: each cadastral area's owners then its subtotal, in ascending
    // codes; the owners' subtotals; the grand total. An empty list stays empty. Running it again
    // gives the same result.
    void Sumarizace();

    int Count() const { return static_cast<int>(polozky_.size()); }
    const std::string& Strings(int i) const { return polozky_[static_cast<std::size_t>(i)].first; }
    TPTSoucty& Objects(int i) const { return *polozky_[static_cast<std::size_t>(i)].second; }

private:
    TPTSouctyKateg* Radek(int Index, int KatIndex);
    std::vector<std::pair<std::string, std::unique_ptr<TPTSoucty>>> polozky_;
};

// Keys, compared as texts. A negative code becomes a run of "z", which sorts after the digits.
std::string KlicKatastru(int Katastr);               // "%9.9d", or nine "z"
std::string KlicVlastnika(int Vlastnik);             // "%11.11d", or eleven "z"
std::string KlicKatVl(const TPTKodKatVl& KodKatVl);  // the cadastral area first: 20 characters
std::string KlicKatVl(int Katastr, int Vlastnik);
std::string KlicOznaceni(const TPTOznaceni& Oznaceni);  // "%3.3d" of Odd, then Dil and Por
std::string KlicPorostu(const TPTOznaceni& Oznaceni, const TPTKodKatVl& KodKatVl);
// The codes of a KlicKatVl (characters 1-9 and 10-20), -1 for a part that is not a number;
// names empty.
TPTKodKatVl KodKatVlZKlice(const std::string& Klic);

// The cadastral area names of a run, the first name met for a code kept.
struct TPolozkaKatastru {
    int Kod = 0;
    std::string Nazev;  // at most 100 characters
};
using TSeznamKatastru = std::vector<TPolozkaKatastru>;

// The cached name of the code; when missing, Nazev (cut to 100 characters) is entered for it.
template <class Nazev>
const std::string& NazevKatastru(TSeznamKatastru& Seznam, int Kod, Nazev&& nazev);
const TPolozkaKatastru* NajdiKatastr(const TSeznamKatastru& Seznam, int Kod);
const std::string& PridejKatastr(TSeznamKatastru& Seznam, int Kod, const std::string& Nazev);

template <class Nazev>
const std::string& NazevKatastru(TSeznamKatastru& Seznam, int Kod, Nazev&& nazev) {
    if (const TPolozkaKatastru* p = NajdiKatastr(Seznam, Kod)) return p->Nazev;
    return PridejKatastr(Seznam, Kod, nazev());
}
