/*
 * Builds the area table in memory: stands go into a list kept sorted by text key, while sums are
 * gathered in records found by owner and cadastral area. Callers get a record index from
 * PridejSoucty and a row index from AddKateg, then pass both to the Sum methods. Sumarizace comes
 * after the adding, because it derives the subtotals from the detail records and reorders the
 * list, which makes earlier indexes stale. The key functions tie this together: their fixed widths
 * give the final order and let a subtotal's codes be read back from its key.
 */
#include "report/tables/area_model.h"

#include <algorithm>
#include <map>

#include "platform/rtl/convert.h"
#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"
#include "report/tables/accumulators.h"
#include "report/tables/table4_data.h"
#include "shared_routines/shared_utils.h"

namespace {

// Its first 9 and first 11 characters stand for a negative code in the two key parts, so joined
// they equal the whole text.
const std::string kZ = "zzzzzzzzzzzzzzzzzzzz";  // the grand total's key

// A sum field added to TPTSouctyKateg must be added here too, or the subtotals would leave it out.
void PrictiRadek(TPTSouctyKateg& cil, const TPTSouctyKateg& r) {
    cil.Plocha += r.Plocha;
    cil.Vymera += r.Vymera;
    cil.PlochaBezl += r.PlochaBezl;
    cil.VymeraBezl += r.VymeraBezl;
    cil.PlochaOst += r.PlochaOst;
    cil.VymeraOst += r.VymeraOst;
    cil.PlochaJine += r.PlochaJine;
    cil.VymeraJine += r.VymeraJine;
}

// Every row of the detail entry into the row of the same name of the target.
void PrictiSoucty(TPTSoucty& cil, const TPTSoucty& detail) {
    for (const TPTSouctyKateg& r : detail.Kateg) {
        // Rows are matched by name, not position, since each record lists its categories in the
        // order they were met.
        int k = cil.NajdiKateg(r.Nazev);
        if (k < 0) {
            cil.Kateg.push_back(TPTSouctyKateg{r.Nazev});
            k = static_cast<int>(cil.Kateg.size()) - 1;
        }
        PrictiRadek(cil.Kateg[static_cast<std::size_t>(k)], r);
    }
}

// A text of digits and nothing else: the key's part is a code.
int CisloKlice(const std::string& cast) {
    // The "z" part of a subtotal's key fails this test and so turns back into -1.
    if (cast.empty() || !std::all_of(cast.begin(), cast.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
    return rtl::StrToIntDef(cast, -1);
}

// "%W.Wd" of Format for a number from 0 up, without parsing the format: every stand's element
// makes keys.
std::string NulyZleva(int cislo, int sirka) { return DoplnZleva(std::to_string(cislo), sirka, '0'); }

}  // namespace

// ---- keys ------------------------------------------------------------------------------------

std::string KlicKatastru(int Katastr) { return Katastr < 0 ? kZ.substr(0, 9) : NulyZleva(Katastr, 9); }

std::string KlicVlastnika(int Vlastnik) { return Vlastnik < 0 ? kZ.substr(0, 11) : NulyZleva(Vlastnik, 11); }

// Cadastral area first, the reverse of najdiIndex; both are plain int, so a swap would compile.
// Katastr 5 with Vlastnik -1 gives "000000005zzzzzzzzzzz".
std::string KlicKatVl(int Katastr, int Vlastnik) { return KlicKatastru(Katastr) + KlicVlastnika(Vlastnik); }

std::string KlicKatVl(const TPTKodKatVl& KodKatVl) { return KlicKatVl(KodKatVl.Katastr, KodKatVl.Vlastnik); }

std::string KlicOznaceni(const TPTOznaceni& Oznaceni) {
    // A negative number needs Format, because padding its text on the left would put the zeros
    // before the minus sign.
    const std::string odd = Oznaceni.Odd < 0 ? rtl::Format("%3.3d", {Oznaceni.Odd}) : NulyZleva(Oznaceni.Odd, 3);
    return odd + Oznaceni.Dil + Oznaceni.Por;
}

std::string KlicPorostu(const TPTOznaceni& Oznaceni, const TPTKodKatVl& KodKatVl) {
    return KlicOznaceni(Oznaceni) + KlicKatVl(KodKatVl);
}

TPTKodKatVl KodKatVlZKlice(const std::string& Klic) {
    TPTKodKatVl k;
    k.Katastr = CisloKlice(Klic.substr(0, std::min<std::size_t>(9, Klic.size())));
    // substr throws when its start lies past the end, so a key of 9 characters or fewer yields
    // owner -1 instead.
    k.Vlastnik = CisloKlice(Klic.size() > 9 ? Klic.substr(9, 11) : std::string());
    return k;
}

// ---- stands ----------------------------------------------------------------------------------

void TPTPorost::PridejPlochu(double Plocha, double Vymera) {
    Plochy.Plocha += Plocha;
    Plochy.Vymera += Vymera;
}

void TPTPorost::PridejBezlesi(const std::string& Kod, const std::string& Vyuziti, double Plocha, double Vymera) {
    // Unstocked land has no land kind or second text, so these stay 0 and empty.
    Bezlesi.push_back({Kod, {Plocha, Vymera, 0, Vyuziti, {}}});
}

void TPTPorost::PridejOstatni(const std::string& Kod, int Druh, double Plocha, double Vymera,
                              const std::string& Vyuziti) {
    Ostatni.push_back({Kod, {Plocha, Vymera, Druh, Vyuziti, {}}});
}

void TPTPorost::PridejJiny(const std::string& Kod, int Druh, double Plocha, double Vymera, const std::string& Vyuziti,
                           const std::string& Text2) {
    Jine.push_back({Kod, {Plocha, Vymera, Druh, Vyuziti, Text2}});
}

TPTPorost* TPTOddeleni::NajdiPorost(int Odd, const std::string& Dil, const std::string& Por, int Vlastnik,
                                    int Katastr) const {
    // Compares the fields rather than the key, since different stands can share one key.
    for (const auto& [klic, p] : polozky_)
        if (p->Oznaceni.Odd == Odd && p->Oznaceni.Dil == Dil && p->Oznaceni.Por == Por &&
            p->KodKatVl.Vlastnik == Vlastnik && p->KodKatVl.Katastr == Katastr)
            return p.get();
    return nullptr;
}

TPTPorost& TPTOddeleni::PridejPorost(std::unique_ptr<TPTPorost> Porost) {
    const TPTOznaceni& o = Porost->Oznaceni;
    // The figures of the entry passed in are not added to the one found; the caller has to add
    // them to the returned entry.
    if (TPTPorost* p = NajdiPorost(o.Odd, o.Dil, o.Por, Porost->KodKatVl.Vlastnik, Porost->KodKatVl.Katastr)) return *p;
    return PridejNovyPorost(std::move(Porost));
}

TPTPorost& TPTOddeleni::PridejNovyPorost(std::unique_ptr<TPTPorost> Porost) {
    // The key is taken before the entry is moved away. It is not rebuilt later, so the designation
    // and codes must stay unchanged once the entry is in the list.
    std::string klic = KlicPorostu(Porost->Oznaceni, Porost->KodKatVl);
    // upper_bound lands behind equal keys, which keeps such stands in the order added. It needs
    // the list already sorted.
    const auto za = std::upper_bound(polozky_.begin(), polozky_.end(), klic,
                                     [](const std::string& k, const auto& p) { return TPodleTextu()(k, p.first); });
    return *polozky_.emplace(za, std::move(klic), std::move(Porost))->second;
}

// ---- sums ------------------------------------------------------------------------------------

int TPTSoucty::NajdiKateg(const std::string& Nazev) const {
    for (std::size_t i = 0; i < Kateg.size(); ++i)
        if (Kateg[i].Nazev == Nazev) return static_cast<int>(i);
    return -1;
}

void TPTSoucty::SetridKateg() {
    // With row 0 fixed, two rows leave just one category, so there is nothing to sort.
    if (Kateg.size() < 3) return;
    std::stable_sort(Kateg.begin() + 1, Kateg.end(),
                     [](const TPTSouctyKateg& a, const TPTSouctyKateg& b) { return a.Nazev < b.Nazev; });
}

int TPTSumar::najdiIndex(int Vlastnik, int Katastr) const {
    for (std::size_t i = 0; i < polozky_.size(); ++i) {
        const TPTKodKatVl& k = polozky_[i].second->KodKatVl;
        if (k.Vlastnik == Vlastnik && k.Katastr == Katastr) return static_cast<int>(i);
    }
    return -1;
}

int TPTSumar::PridejSoucty(const TPTKodKatVl& KodKatVl) {
    // A record already there keeps its own names, even if the ones passed differ.
    if (const int i = najdiIndex(KodKatVl.Vlastnik, KodKatVl.Katastr); i >= 0) return i;
    auto s = std::make_unique<TPTSoucty>();
    s->KodKatVl = KodKatVl;
    polozky_.emplace_back(KlicKatVl(KodKatVl), std::move(s));
    return Count() - 1;
}

// The -1 can go straight on to the Sum methods, which then add nothing.
int TPTSumar::AddKateg(int Index, const std::string& Nazev) {
    if (Index < 0 || Index >= Count()) return -1;
    TPTSoucty& s = Objects(Index);
    if (const int k = s.NajdiKateg(Nazev); k >= 0) return k;
    s.Kateg.push_back(TPTSouctyKateg{Nazev});
    return static_cast<int>(s.Kateg.size()) - 1;
}

// The pointer holds only until a row is added to this record, as the vector may then move its
// rows.
TPTSouctyKateg* TPTSumar::Radek(int Index, int KatIndex) {
    if (Index < 0 || Index >= Count()) return nullptr;
    auto& kateg = Objects(Index).Kateg;
    if (KatIndex < 0 || KatIndex >= static_cast<int>(kateg.size())) return nullptr;
    return &kateg[static_cast<std::size_t>(KatIndex)];
}

// Adds to the one row given; the " " row does not follow by itself, so the caller adds to row 0
// separately.
void TPTSumar::SumPlocha(int Index, int KatIndex, double A, double B) {
    if (TPTSouctyKateg* r = Radek(Index, KatIndex)) {
        r->Plocha += A;
        r->Vymera += B;
    }
}

void TPTSumar::SumBezl(int Index, int KatIndex, double A, double B) {
    if (TPTSouctyKateg* r = Radek(Index, KatIndex)) {
        r->PlochaBezl += A;
        r->VymeraBezl += B;
    }
}

void TPTSumar::SumOstatni(int Index, int KatIndex, double A, double B) {
    if (TPTSouctyKateg* r = Radek(Index, KatIndex)) {
        r->PlochaOst += A;
        r->VymeraOst += B;
    }
}

void TPTSumar::SumJine(int Index, int KatIndex, double A, double B) {
    if (TPTSouctyKateg* r = Radek(Index, KatIndex)) {
        r->PlochaJine += A;
        r->VymeraJine += B;
    }
}

void TPTSumar::Sumarizace() {
    if (polozky_.empty()) return;
    // Old subtotals out; of the details the distinct cadastral areas and owners, each with the
    // name of the entry nearest the end.
    std::map<std::string, std::string> katastry, vlastnici;
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (std::size_t i = polozky_.size(); i-- > 0;) {
        const TPTKodKatVl& k = polozky_[i].second->KodKatVl;
        if (k.Vlastnik < 0 || k.Katastr < 0) {
            polozky_.erase(polozky_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // emplace leaves an existing key alone, so the first name met on this backward pass stays.
        katastry.emplace(KlicKatastru(k.Katastr), k.KatastrNazev);
        vlastnici.emplace(KlicVlastnika(k.Vlastnik), k.VlastnikNazev);
    }
    // Details now fill positions 0 to detailu - 1 and the subtotals go behind them. If only old
    // subtotals were present, this is 0 and a grand total with zero sums is all that results.
    const std::size_t detailu = polozky_.size();
    auto pridej = [&](const std::string& klic, std::string katastrNazev, std::string vlastnikNazev) {
        auto s = std::make_unique<TPTSoucty>();
        s->KodKatVl = KodKatVlZKlice(klic);
        s->KodKatVl.KatastrNazev = std::move(katastrNazev);
        s->KodKatVl.VlastnikNazev = std::move(vlastnikNazev);
        polozky_.emplace_back(klic, std::move(s));
    };
    // Details (area 5, owner 7), (5, 8) and (6, 7) give two area subtotals, two owner subtotals
    // and the grand total: eight entries with the details.
    for (const auto& [klic, nazev] : katastry) pridej(klic + kZ.substr(0, 11), nazev, {});
    for (const auto& [klic, nazev] : vlastnici) pridej(kZ.substr(0, 9) + klic, {}, nazev);
    pridej(kZ, {}, {});

    TPTSoucty& celkem = *polozky_.back().second;
    for (std::size_t i = 0; i < detailu; ++i) {
        const TPTSoucty& d = *polozky_[i].second;
        // Both subtotals were appended above for each detail's codes, so the look-ups succeed as
        // long as the codes keep to the key widths.
        const int k = najdiIndex(-1, d.KodKatVl.Katastr), v = najdiIndex(d.KodKatVl.Vlastnik, -1);
        PrictiSoucty(Objects(k), d);
        PrictiSoucty(Objects(v), d);
        PrictiSoucty(celkem, d);
    }
    for (auto& [klic, s] : polozky_) s->SetridKateg();
    // Sorting has to wait until here, because the summing loop relies on the details standing
    // first.
    std::stable_sort(polozky_.begin(), polozky_.end(),
                     [](const auto& a, const auto& b) { return TPodleTextu()(a.first, b.first); });
}

// ---- names of cadastral areas -------------------------------------------------------------------

const TPolozkaKatastru* NajdiKatastr(const TSeznamKatastru& Seznam, int Kod) {
    for (const TPolozkaKatastru& p : Seznam)
        if (p.Kod == Kod) return &p;
    return nullptr;
}

const std::string& PridejKatastr(TSeznamKatastru& Seznam, int Kod, const std::string& Nazev) {
    // Does not check whether the code is already listed; NazevKatastru looks it up before calling.
    Seznam.push_back({Kod, rtl::Copy(Nazev, 1, 100)});
    // The reference lasts only until the next name is added, since the vector may then move its
    // entries.
    return Seznam.back().Nazev;
}
