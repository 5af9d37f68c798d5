#include "data_sources/standard_import.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "code_tables/ownerships.h"
#include "data_sources/forest_unit.h"
#include "data_sources/sql_column_map.h"
#include "data_sources/standard_files.h"
#include "forest_model/areal_elements.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "forest_model/unit_sets.h"
#include "framework/util/text_utils.h"
#include "framework/values/type_elements.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

namespace standard_import {

bool JenCislice(std::string_view v, std::int32_t& n) {
    if (v.empty() || v.size() > 9) return false;
    std::int32_t a = 0;
    for (const char c : v) {
        if (c < '0' || c > '9') return false;
        a = a * 10 + (c - '0');
    }
    n = a;
    return true;
}

bool JednoducheRealne(std::string_view v, double& x) {
    // Both separators read alike only while the run time's own is one of them.
    const char oddelovac = rtl::FormatSettings().DecimalSeparator;
    if ((oddelovac != '.' && oddelovac != ',') || v.empty() || v.size() > 40) return false;
    // One pass checks the form and gathers the digits: up to fifteen digits are an exact whole
    // number and a power of ten up to 1e15 is exact, so one division gives the correctly
    // rounded value, as from_chars does. (Beyond fifteen digits the sum is not used.)
    std::uint64_t cele = 0;
    std::size_t cislic = 0, zaTeckou = 0, tecka = 0;
    bool carka = false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const char c = v[i];
        if (c >= '0' && c <= '9') {
            cele = cele * 10 + static_cast<std::uint64_t>(c - '0');
            ++cislic;
            if (carka) ++zaTeckou;
        } else if ((c == '.' || c == ',') && !carka && i > 0 && i + 1 < v.size()) {
            carka = true;
            tecka = i;
        } else {
            return false;
        }
    }
    if (cislic <= 15) {
        static constexpr double kMocniny[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        x = static_cast<double>(cele) / kMocniny[zaTeckou];
        return true;
    }
    char text[48];
    v.copy(text, v.size());
    if (carka) text[tecka] = '.';
    double hodnota = 0;
    const auto [konec, chyba] = std::from_chars(text, text + v.size(), hodnota);
    if (chyba != std::errc() || konec != text + v.size()) return false;
    x = hodnota;
    return true;
}

namespace {

// Preved's body, in line where the conversion is known at compile time.
[[gnu::always_inline]] inline void PrevedVLinii(TPrevod prevod, const std::string& v, std::int64_t& n, double& x,
                                               std::string& text) {
    std::int32_t cele = 0;
    switch (prevod) {
        case TPrevod::Text: text = v; return;
        case TPrevod::Cp: text = Z852NaWin1250(v); return;
        case TPrevod::Cele:
            n = JenCislice(v, cele) ? cele : v.empty() ? 0 : rtl::StrToInt(BezMezerNeboNula(v));
            return;
        case TPrevod::Cislice:
            n = JenCislice(v, cele) ? cele : v.empty() ? 0 : rtl::StrToInt(JenCisliceNeboNula(v));
            return;
        case TPrevod::Mirne:
            n = JenCislice(v, cele) ? cele : v.empty() ? 0 : RetezecNaCele(BezMezerNeboNula(v));
            return;
        case TPrevod::Realne:
            if (!JednoducheRealne(v, x)) x = v.empty() ? 0.0 : StrToFloatLenient(BezMezerNeboNula(v));
            return;
        case TPrevod::Nb:
            text = v.empty() ? "0" : v.find(' ') == std::string::npos ? v : BezMezerNeboNula(v);
            return;
        case TPrevod::BezMezer: text = v.find(' ') == std::string::npos ? v : BezMezer(v); return;
    }
}

}  // namespace

void Preved(TPrevod prevod, const std::string& v, std::int64_t& n, double& x, std::string& text) {
    PrevedVLinii(prevod, v, n, x, text);
}

}  // namespace standard_import

namespace {

using standard_import::TPrevod;

std::int32_t Cele(const std::string& v) {
    std::int32_t n = 0;
    return standard_import::JenCislice(v, n) ? n : rtl::StrToInt(BezMezerNeboNula(v));
}

struct TRadek {
    TImportStandardPP_FST& import;
    TLHC* lhc;
    const std::string& v;
};

// The levels of the unit a row reaches, each below the one it follows from; the current species
// comes last of the storey's.
enum TUroven : unsigned { uOddeleni, uDilec, uPorost, uSkupina, uEtaz, uDrevina, uJinyPozemek, uBezlesi };
static_assert(uBezlesi < std::tuple_size_v<decltype(TImportStandardPP_FST::CileRadku)>);

template <class T>
T* Vzdy(TLesniMnozina* mnozina) {
    return mnozina ? As<T>(mnozina->GetAktualniPrvekVzdy()) : nullptr;
}

TPersistent* UrovenZnovu(const TRadek& r, TUroven u);

// The level as reached already this pass, in line: a row's many values ask for it.
inline TPersistent* Uroven(const TRadek& r, TUroven u) {
    const TImportStandardPP_FST& import = r.import;
    return import.ZnameCileRadku & (1u << u) ? import.CileRadku[u] : UrovenZnovu(r, u);
}

template <class T>
T* Aktualni(const TRadek& r, TUroven u) {
    return As<T>(Uroven(r, u));
}

// The current element of the level as the unit's creating walks reach it (nil for no current
// species), each level walked once per pass from the one above it.
TPersistent* UrovenZnovu(const TRadek& r, TUroven u) {
    TImportStandardPP_FST& import = r.import;
    TPersistent* prvek = nullptr;
    switch (u) {
        case uOddeleni: prvek = r.lhc->AktualniOddeleniVzdy(); break;
        case uDilec:
            if (auto* oddeleni = Aktualni<TOddeleni>(r, uOddeleni)) prvek = Vzdy<TDilec>(oddeleni->DilecMN());
            break;
        case uPorost:
            if (auto* dilec = Aktualni<TDilec>(r, uDilec)) prvek = Vzdy<TPorost>(dilec->GetPorostMN());
            break;
        case uSkupina:
            if (auto* porost = Aktualni<TPorost>(r, uPorost))
                prvek = Vzdy<TPorostniSkupina>(porost->GetPorostniSkupinaMN());
            break;
        case uEtaz:
            if (auto* skupina = Aktualni<TPorostniSkupina>(r, uSkupina)) prvek = Vzdy<TEtaz>(skupina->GetEtazMN());
            break;
        case uDrevina:
            if (auto* etaz = Aktualni<TEtaz>(r, uEtaz)) prvek = etaz->GetDrevinaMN()->GetAktualniPrvek();
            break;
        case uJinyPozemek:
            if (auto* porost = Aktualni<TPorost>(r, uPorost)) prvek = Vzdy<TJinyPozemek>(porost->GetJinyPozemekMN());
            break;
        case uBezlesi:
            if (auto* porost = Aktualni<TPorost>(r, uPorost)) prvek = Vzdy<TBezlesi>(porost->GetBezlesiMN());
            break;
    }
    import.CileRadku[u] = prvek;
    import.ZnameCileRadku |= 1u << u;
    return prvek;
}

// An item moved the current element of the level: it and every level after it are walked again.
void Zapomen(const TRadek& r, TUroven u) { r.import.ZnameCileRadku &= (1u << u) - 1; }

// The element the value is written into; nil when it has no place (no current species).
enum class TCil { Jednotka, Porost, Skupina, Etaz, Drevina, JinyPozemek, Bezlesi };

TPersistent* Cil(const TRadek& r, TCil cil) {
    switch (cil) {
        case TCil::Jednotka: return r.lhc;
        case TCil::Porost: return Uroven(r, uPorost);
        case TCil::Skupina: return Uroven(r, uSkupina);
        case TCil::Etaz: return Uroven(r, uEtaz);
        case TCil::Drevina: return Uroven(r, uDrevina);
        case TCil::JinyPozemek: return Uroven(r, uJinyPozemek);
        case TCil::Bezlesi: return Uroven(r, uBezlesi);
    }
    return nullptr;
}

// The property an item writes, as found last for the class of its target.
struct TVlastnost {
    TClass trida = nullptr;
    const TPropInfo* vlastnost = nullptr;
};

// F called with the conversion as a compile-time constant (std::integral_constant).
template <class F>
decltype(auto) PodlePrevodu(TPrevod prevod, F&& f) {
    using enum TPrevod;
    switch (prevod) {
        case Text: return f(std::integral_constant<TPrevod, Text>{});
        case Cp: return f(std::integral_constant<TPrevod, Cp>{});
        case Cele: return f(std::integral_constant<TPrevod, Cele>{});
        case Cislice: return f(std::integral_constant<TPrevod, Cislice>{});
        case Mirne: return f(std::integral_constant<TPrevod, Mirne>{});
        case Realne: return f(std::integral_constant<TPrevod, Realne>{});
        case Nb: return f(std::integral_constant<TPrevod, Nb>{});
        case BezMezer: break;
    }
    return f(std::integral_constant<TPrevod, BezMezer>{});
}

// Writes the converted value through the property (and so its writer); a property the model
// lacks is a fault of the tables below. Made for each conversion, which the many values of a
// row then need not test.
template <TPrevod prevod>
void ZapisJako(TPersistent* prvek, const char* vlastnost, const std::string& v, TVlastnost* znama) {
    if (!prvek) return;
    const TClass trida = prvek->ClassType();
    const TPropInfo* p = znama && znama->trida == trida ? znama->vlastnost : VlastnostTridy(trida, vlastnost);
    if (!p)
        throw rtl::Exception(std::string("The model has no property ") + vlastnost + " in " + prvek->ClassName());
    if (znama) *znama = {trida, p};
    // A value the model derives (the storey's ODVOZ_TEZ) is not stored.
    if (!p->HasWriter()) return;
    const bool cislo = prevod == TPrevod::Cele || prevod == TPrevod::Cislice || prevod == TPrevod::Mirne;
    std::int64_t n = 0;
    double x = 0;
    std::string prevedeny;
    // A text as it is is written without a copy.
    if (prevod != TPrevod::Text) standard_import::PrevedVLinii(prevod, v, n, x, prevedeny);
    const std::string& text = prevod == TPrevod::Text ? v : prevedeny;
    const bool realne = prevod == TPrevod::Realne;
    switch (p->Kind()) {
        case tkFloat:
            p->SetFloat(*prvek, realne ? x : cislo ? static_cast<double>(n) : StrToFloatLenient(text));
            return;
        case tkString:
        case tkLString:
        case tkWString:
            if (realne)
                p->SetStr(*prvek, rtl::FloatToStr(x));
            else if (cislo)
                p->SetStr(*prvek, rtl::IntToStr(n));
            else
                p->SetStr(*prvek, text);
            return;
        default:
            p->SetOrd(*prvek, realne ? static_cast<std::int64_t>(x) : cislo ? n : rtl::StrToInt(text));
            return;
    }
}

void Zapis(TPersistent* prvek, const char* vlastnost, TPrevod prevod, const std::string& v, TVlastnost* znama = nullptr) {
    PodlePrevodu(prevod, [&](auto p) { ZapisJako<decltype(p)::value>(prvek, vlastnost, v, znama); });
}

using TAkce = std::function<void(const TRadek&)>;

}  // namespace

struct TImportStandardPP_FST::TPolozka {
    TAkce akce;
};

namespace {

using TPolozka = TImportStandardPP_FST::TPolozka;

// An item written into one property of one target.
TAkce Prosta(TCil cil, TPrevod prevod, const char* vlastnost) {
    return PodlePrevodu(prevod, [&](auto p) -> TAkce {
        return [=, znama = std::make_shared<TVlastnost>()](const TRadek& r) {
            ZapisJako<decltype(p)::value>(Cil(r, cil), vlastnost, r.v, znama.get());
        };
    });
}

bool JeSouborPP(const std::string& jmeno) { return jmeno == "PP.FST" || jmeno == "PSK.FST"; }

// Owner codes of other land count only in the older form of the standard.
bool BratMajitele(const TRadek& r) {
    const std::string& f = r.import.JmenoTextFile;
    return JeSouborPP(f) || f == "BZL.FST" ||
           (f == "JP.FST" && r.import.LesniCelek && r.import.LesniCelek->GetZdrojDat() == 3);
}

// Other land, group or unstocked land by the file; nothing for any other file.
TAkce DleSouboru(TPrevod prevod, const char* jp, const char* pp, const char* bzl) {
    return [=](const TRadek& r) {
        const std::string& f = r.import.JmenoTextFile;
        if (f == "JP.FST" && jp) Zapis(Uroven(r, uJinyPozemek), jp, prevod, r.v);
        else if (JeSouborPP(f) && pp) Zapis(Uroven(r, uSkupina), pp, prevod, r.v);
        else if (f == "BZL.FST" && bzl) Zapis(Uroven(r, uBezlesi), bzl, prevod, r.v);
    };
}

// A set whose elements are named after the values and hold each its value in the property.
void PojmenujARozdel(TLesniMnozina* mnozina, const char* vlastnost, const TRadek& r) {
    if (!mnozina) return;
    mnozina->PojmenujPrvkySeznamem(r.v, r.import.Oddelovac);
    mnozina->RozdelHodnotyDoPrvku(vlastnost, r.v, r.import.Oddelovac);
}

TDrevina* AktualniDrevina(const TRadek& r) { return Aktualni<TDrevina>(r, uDrevina); }

TZalesneniMN* Zalesneni(const TRadek& r) {
    TEtaz* etaz = Aktualni<TEtaz>(r, uEtaz);
    return etaz ? etaz->GetZalesneniMN() : nullptr;
}

// ---- set-up pass -------------------------------------------------------------------------------

// Most rows designate the same stand group and storey as the row before. When the text is the
// one of the last row, and the set, its current element and the element's name and designation
// are as the last step left them, the step would find the same element first, store the same
// JmenoStarehoPrvku and rename nothing: only JmenoStarehoPrvku is stored.
template <class T>
bool Zopakuj(const TRadek& r, TUroven u, TLesniMnozina* mnozina, std::string T::*oznaceni) {
    const TImportStandardPP_FST::TVyber& v = r.import.Vybrane[u];
    if (!mnozina || v.prvek == 0 || mnozina->CisloAktualnihoPrvku() != v.prvek ||
        ReferenceNumberOf(mnozina) != v.mnozina || v.hodnota != r.v)
        return false;
    // The current element is the one recorded while it lives (numbers are never reused), so a T.
    auto* prvek = static_cast<T*>(ObjectOfReferenceNumber(v.prvek));
    // The recorded name has a blank, which no class name has: the stored name alone compares.
    if (!prvek || prvek->*oznaceni != v.oznaceni || prvek->UlozeneJmeno() != v.jmeno ||
        ((v.verze == 0 || mnozina->ListVersion() != v.verze) && mnozina->IndexOf(prvek) < 0))
        return false;
    mnozina->JmenoStarehoPrvku = v.kratke;
    Zapomen(r, u);
    r.import.CileRadku[u] = prvek;
    r.import.ZnameCileRadku |= 1u << u;
    return true;
}

// Keeps the step's result for the next row when doing the step again could change nothing: the
// current element bears the designation the step writes and is named by it after the set's
// prefix, which is also the name the set's search looks for.
template <class T>
void Zaznamenej(const TRadek& r, TUroven u, TLesniMnozina* mnozina, std::string T::*oznaceni,
                const std::string& zapsane) {
    TImportStandardPP_FST::TVyber& v = r.import.Vybrane[u];
    v.prvek = 0;
    auto* prvek = As<T>(mnozina->GetAktualniPrvek());
    if (!prvek || prvek->*oznaceni != zapsane) return;
    std::string jmeno = prvek->GetName();
    const std::string& predpona = mnozina->PredponaName;
    // jmeno == predpona + " " + zapsane, without making that text.
    if (jmeno.size() != predpona.size() + 1 + zapsane.size() || !jmeno.starts_with(predpona) ||
        jmeno[predpona.size()] != ' ' || jmeno.compare(predpona.size() + 1, std::string::npos, zapsane) != 0)
        return;
    v.mnozina = ReferenceNumberOf(mnozina);
    v.prvek = ReferenceNumberOf(prvek);
    v.hodnota = r.v;
    v.oznaceni = zapsane;
    v.jmeno = std::move(jmeno);
    const bool vMnozine = mnozina->IndexOf(prvek) >= 0;
    v.verze = vMnozine ? mnozina->ListVersion() : 0;
    // The set's short name of an element in it is what follows its prefix (counted in
    // characters) and the blank: for an ASCII prefix, the designation.
    if (vMnozine && rtl::IsAscii(predpona))
        v.kratke = zapsane;
    else
        v.kratke = mnozina->GetJmenoAktualnihoPrvku();
}

// SetNovyNeboAktualniPrvek(jmeno) of a set of class S, whose select and create steps pass
// Upravene to the general ones: those search the set once. A set of a class derived from S may
// select and create otherwise.
template <class S>
void VyberNeboPridej(S* mnozina, const std::string& jmeno, const std::string& upravene) {
    if (mnozina->ClassType() == ClassOf<S>())
        mnozina->VyberNeboPridejPrvek(upravene);
    else
        mnozina->SetNovyNeboAktualniPrvek(jmeno);
}

void Oddeleni(const TRadek& r) {
    const std::int32_t cislo = Cele(r.v);
    TImportStandardPP_FST::TVyber& v = r.import.Vybrane[uOddeleni];
    if (r.import.NevytvaretNoveOddeleni) {
        // The driver made the compartment: it only gets the number, as on the row before.
        Zapomen(r, uOddeleni);
        TOddeleni* oddeleni = Aktualni<TOddeleni>(r, uOddeleni);
        if (!oddeleni) return;
        const std::int32_t ref = ReferenceNumberOf(oddeleni);
        if (v.prvek == ref && v.hodnota == r.v && oddeleni->ODD == cislo && oddeleni->GetName() == v.jmeno) return;
        oddeleni->SetODD(cislo);
        v.prvek = ref;
        v.hodnota = r.v;
        v.jmeno = oddeleni->GetName();
        return;
    }
    v.prvek = 0;
    TOddeleniMN* mnozina = r.lhc->GetOddeleniMN();
    {
        const std::string jmeno = rtl::IntToStr(cislo);
        if (mnozina->GetJmenoAktualnihoPrvku() != jmeno) {
            mnozina->SetNovyPrvek(jmeno);
            // A compartment of that number that is held but not current becomes current.
            if (!mnozina->GetAktualniPrvek()) mnozina->SetJmenoAktualnihoPrvku(jmeno);
        }
    }
    Zapomen(r, uOddeleni);
    if (TOddeleni* oddeleni = Aktualni<TOddeleni>(r, uOddeleni)) oddeleni->SetODD(cislo);
}

void Dilec(const TRadek& r) {
    TOddeleni* oddeleni = Aktualni<TOddeleni>(r, uOddeleni);
    TDilecMN* dilce = oddeleni ? oddeleni->DilecMN() : nullptr;
    if (!dilce || Zopakuj(r, uDilec, dilce, &TDilec::DIL)) return;
    VyberNeboPridej(dilce, r.v, r.v);
    Zapomen(r, uDilec);
    static TVlastnost dil;
    Zapis(Uroven(r, uDilec), "DIL", TPrevod::Text, r.v, &dil);
    Zaznamenej(r, uDilec, dilce, &TDilec::DIL, r.v);
}

void Porost(const TRadek& r) {
    TPorostMN* porosty = Aktualni<TDilec>(r, uDilec)->GetPorostMN();
    if (Zopakuj(r, uPorost, porosty, &TPorost::POR)) return;
    VyberNeboPridej(porosty, r.v, r.v);
    Zapomen(r, uPorost);
    static TVlastnost por;
    Zapis(Uroven(r, uPorost), "POR", TPrevod::Text, r.v, &por);
    Zaznamenej(r, uPorost, porosty, &TPorost::POR, r.v);
}

void Skupina(const TRadek& r) {
    TPorostniSkupinaMN* skupiny = Aktualni<TPorost>(r, uPorost)->GetPorostniSkupinaMN();
    if (Zopakuj(r, uSkupina, skupiny, &TPorostniSkupina::PSK)) return;
    const std::string jmeno = UpraveneJmenoPorostu(r.v);
    // The set's select and create steps and SetPSK all normalise the name once more.
    const std::string upravene = UpraveneJmenoPorostu(jmeno);
    VyberNeboPridej(skupiny, jmeno, upravene);
    Zapomen(r, uSkupina);
    static TVlastnost psk;
    Zapis(Uroven(r, uSkupina), "PSK", TPrevod::Text, jmeno, &psk);
    Zaznamenej(r, uSkupina, skupiny, &TPorostniSkupina::PSK, upravene);
}

void Etaz(const TRadek& r) {
    TEtazMN* etaze = Aktualni<TPorostniSkupina>(r, uSkupina)->GetEtazMN();
    if (Zopakuj(r, uEtaz, etaze, &TEtaz::ETAZ)) return;
    // The set's select and create steps and SetETAZ normalise the name alike.
    const std::string upravene = UpraveneJmenoPrvku(r.v);
    VyberNeboPridej(etaze, r.v, upravene);
    Zapomen(r, uEtaz);
    static TVlastnost etaz;
    Zapis(Uroven(r, uEtaz), "ETAZ", TPrevod::Text, r.v, &etaz);
    Zaznamenej(r, uEtaz, etaze, &TEtaz::ETAZ, upravene);
}

void Drevina(const TRadek& r) {
    TDrevinaMN* dreviny = Aktualni<TEtaz>(r, uEtaz)->GetDrevinaMN();
    Zapomen(r, uDrevina);
    if (r.v.empty()) {
        // No species on this row: the value pass skips the species items.
        dreviny->SetAktualniPrvek(nullptr);
        return;
    }
    dreviny->SetNovyPrvekVzdy(r.v);
    static TVlastnost drZkr;
    Zapis(dreviny->GetAktualniPrvek(), "DR_ZKR", TPrevod::Text, r.v, &drZkr);
}

void Bezlesi(const TRadek& r) {
    TBezlesiMN* mnozina = Aktualni<TPorost>(r, uPorost)->GetBezlesiMN();
    mnozina->SetNovyPrvekVzdy(r.v);
    Zapomen(r, uBezlesi);
    Zapis(mnozina->GetAktualniPrvek(), "BZL", TPrevod::Cele, r.v);
}

void JinyPozemek(const TRadek& r) {
    TPorost* porost = Aktualni<TPorost>(r, uPorost);
    if (porost->POR.empty()) porost->SetPOR("-");
    if (TDilec* dilec = porost->OwnerDilec(); dilec && dilec->DIL.empty()) Zapis(dilec, "DIL", TPrevod::Text, "-");
    TJinyPozemekMN* mnozina = porost->GetJinyPozemekMN();
    mnozina->SetNovyPrvekVzdy(r.v);
    Zapomen(r, uJinyPozemek);
    Zapis(mnozina->GetAktualniPrvek(), "JP", TPrevod::Cele, r.v);
}

const std::unordered_map<std::string_view, TPolozka>& PolozkyNastaveni() {
    static const std::unordered_map<std::string_view, TPolozka> polozky = [] {
        std::unordered_map<std::string_view, TPolozka> m;
        m["LHC_KOD"] = {[](const TRadek& r) {
            Zapis(r.lhc, "LHC_KOD", TPrevod::Mirne, r.v);
            r.lhc->PUVOD_DAT = r.import.PUVOD_DAT_PP;
        }};
        m["LHC_NAZ"] = {Prosta(TCil::Jednotka, TPrevod::Cp, "LHC_NAZ")};
        for (const char* t : {"LHP_OD", "LHP_DO", "LHP_Z_OD", "LHP_Z_DO", "LHP_Z_TAX", "LHP_TAX", "LHP_LIC", "LHP_Z_LIC"})
            m[t] = {Prosta(TCil::Jednotka, TPrevod::Text, t)};
        for (const char* t : {"ETAT_TV", "ETAT_TO", "ETAT_TVYB"}) m[t] = {Prosta(TCil::Jednotka, TPrevod::Mirne, t)};
        for (const char* t : {"TEZ_PROC", "NOR_PAS", "LHC_PN_PRO", "LHC_IND", "LHC_MAX"})
            m[t] = {Prosta(TCil::Jednotka, TPrevod::Cele, t)};
        m["MVYCH_DO40"] = {Prosta(TCil::Jednotka, TPrevod::Realne, "MVYCH_DO40")};
        m["ODD"] = {Oddeleni};
        m["DIL"] = {Dilec};
        m["POR"] = {Porost};
        m["PSK"] = {Skupina};
        m["ETAZ"] = {Etaz};
        m["DR_ZKR"] = {Drevina};
        m["BZL"] = {Bezlesi};
        m["JP"] = {JinyPozemek};
        return m;
    }();
    return polozky;
}

// ---- value pass --------------------------------------------------------------------------------

void ZalesneniDreviny(const TRadek& r) {
    if (r.v.empty()) return;
    TZalesneniMN* mnozina = Zalesneni(r);
    if (!mnozina) return;
    PojmenujARozdel(mnozina, "ZAL_DR", r);
    if (mnozina->GetCount() == 0) return;
    const std::string prvni = mnozina->GetElement(0)->GetPropertyText("ZAL_DRUH");
    const std::string druh = !rtl::Trim(prvni).empty() ? prvni : Aktualni<TEtaz>(r, uEtaz)->GetZAL_DRUH();
    NastavPropertyVsem(mnozina, "ZAL_DRUH", druh);
}

void ZalesneniDruh(const TRadek& r) {
    if (r.v.empty()) return;
    TZalesneniMN* mnozina = Zalesneni(r);
    if (!mnozina) return;
    if (mnozina->GetCount() == 0)
        Aktualni<TEtaz>(r, uEtaz)->SetZAL_DRUH(r.v);
    else
        mnozina->RozdelHodnotyDoPrvku("ZAL_DRUH", r.v, r.import.Oddelovac);
}

void ZalesneniPlocha(const TRadek& r) {
    TZalesneniMN* mnozina = Zalesneni(r);
    if (!mnozina) return;
    // Several numbers in one value read as no number: nothing is written.
    const double x = StrToFloatLenient(BezMezerNeboNula(r.v));
    if (x > 0.001) mnozina->RozdelHodnotyDoPrvku("ZAL_P", r.v, r.import.Oddelovac);
    // One total over several rows is spread by their shares.
    if (!r.v.empty() && (r.import.Oddelovac.empty() || r.v.find(r.import.Oddelovac) == std::string::npos) &&
        mnozina->GetCount() > 1)
        mnozina->SetPlochaZalesneni(x);
}

void ZalesneniPodily(const TRadek& r) {
    const std::string t = BezMezerNeboNula(r.v);
    if (t == "0") return;
    TZalesneniMN* mnozina = Zalesneni(r);
    if (!mnozina) return;
    mnozina->RozdelHodnotyDoPrvku("ZAL_DR_P", t, r.import.Oddelovac);
    mnozina->SetPlochaZalesneni(mnozina->GetPlochaZalesneni());
}

void PoskozeniDruhy(const TRadek& r) {
    if (r.v.empty()) return;
    if (TDrevina* drevina = AktualniDrevina(r)) PojmenujARozdel(drevina->PoskozeniMN(), "POSKOZ_D", r);
}

// The values go in one by one; at the first that is no integer the rest is left and the value
// is shown.
void PoskozeniRozsahy(const TRadek& r) {
    if (r.v.empty()) return;
    TDrevina* drevina = AktualniDrevina(r);
    if (!drevina || !drevina->PoskozeniMN()) return;
    const std::string& d = r.import.Oddelovac;
    std::string platne;
    std::string zbytek = r.v;
    bool chyba = false;
    while (!zbytek.empty()) {
        const auto p = d.empty() ? std::string::npos : zbytek.find(d);
        const std::string hodnota = zbytek.substr(0, p);
        zbytek = p == std::string::npos ? std::string() : zbytek.substr(p + d.size());
        std::int32_t n = 0;
        if (!rtl::TryStrToInt(hodnota, n)) {
            chyba = true;
            break;
        }
        platne += (platne.empty() ? "" : d) + hodnota;
    }
    if (!platne.empty()) drevina->PoskozeniMN()->RozdelHodnotyDoPrvku("POSKOZ_R10", platne, d);
    if (chyba) ui::ShowMessage("Chyba při načítání POSKOZ_R10.=\"" + r.v + "\"");
}

const std::unordered_map<std::string_view, TPolozka>& PolozkyHodnot() {
    static const std::unordered_map<std::string_view, TPolozka> polozky = [] {
        std::unordered_map<std::string_view, TPolozka> m;
        auto prosta = [&m](TCil cil, TPrevod prevod, std::initializer_list<const char*> jmena) {
            for (const char* t : jmena) m[t] = {Prosta(cil, prevod, t)};
        };
        using enum TPrevod;
        // Stand.
        prosta(TCil::Porost, Text, {"SDR_POR", "PAS_OHR", "LES_OBL", "ZVL_STATUT"});
        prosta(TCil::Porost, Cele, {"KAT_SPEC"});
        m["OLH"] = {Prosta(TCil::Porost, Text, "OLH_98n")};
        m["MAJ_KOD"] = {[](const TRadek& r) {
            if (BratMajitele(r)) Zapis(Uroven(r, uPorost), "MAJ_KOD", Nb, r.v);
        }};
        m["MAJ_DRUH"] = {[](const TRadek& r) {
            if (BratMajitele(r)) Zapis(Uroven(r, uPorost), "MAJ_DRUH", Cele, r.v);
        }};
        m["KATEGORIE"] = {[](const TRadek& r) { PojmenujARozdel(Aktualni<TPorost>(r, uPorost)->GetKategorie1MN(), "KATEGORIE", r); }};
        m["ORG_UROVEN"] = {[](const TRadek& r) { PojmenujARozdel(Aktualni<TPorost>(r, uPorost)->GetOrg_UrovenMN(), "ORG_UROVEN", r); }};
        m["POR_TEXT"] = {[](const TRadek& r) {
            // Only the stand's first row gives its text.
            TStringListElement* text = Aktualni<TPorost>(r, uPorost)->GetPOR_TEXT();
            if (text && text->GetCount() == 0) text->SetNextValue(Z852NaWin1250(r.v));
        }};
        // Stand group.
        prosta(TCil::Skupina, Realne, {"PSK_P0", "PSK_P", "PSK_V"});
        prosta(TCil::Skupina, Text, {"SLT", "LT", "TER_TYP", "DAN"});
        prosta(TCil::Skupina, Cele, {"PRIB_VZD", "HOSP_ZP"});
        prosta(TCil::Skupina, Cp, {"PSK_TEXT"});
        m["ETAZ_TEXT"] = {[](const TRadek& r) {
            TPorostniSkupina* skupina = Aktualni<TPorostniSkupina>(r, uSkupina);
            skupina->PSK_TEXT = skupina->PSK_TEXT + " ETÁŽ: " + Z852NaWin1250(r.v);
        }};
        // By the file.
        m["KVAL_P"] = {DleSouboru(Cislice, "KVAL_P_JP", "KVAL_P", "KVAL_P_BZL")};
        m["KAT_PAR_KOD"] = {DleSouboru(Cele, "KAT_PAR_KOD_JP", "KAT_PAR_KOD", "KAT_PAR_KOD_BZL")};
        m["KU_KOD"] = {DleSouboru(Cele, "KU_KOD_JP", "KU_KOD", "KU_KOD_BZL")};
        m["LES_URAD"] = {DleSouboru(Cele, "LES_URAD_JP", "LES_URAD", "LES_URAD_BZL")};
        m["DRUH_POZ"] = {DleSouboru(Text, "DRUH_POZ", nullptr, nullptr)};
        // Other land and unstocked land.
        prosta(TCil::JinyPozemek, Text, {"JP_PUPFL"});
        prosta(TCil::JinyPozemek, Realne, {"JP_P0", "JP_P", "JP_V"});
        prosta(TCil::JinyPozemek, Cp, {"JP_VYUZ", "JP_DRUH"});
        prosta(TCil::Bezlesi, Realne, {"BZL_P0", "BZL_P", "BZL_V"});
        prosta(TCil::Bezlesi, Cp, {"BZL_VYUZ", "BZL_DRUH"});
        // Storey.
        prosta(TCil::Etaz, Realne, {"ETAZ_PS", "ETAZ_PP", "PRO_P", "TV_P", "TO_P", "TVYB_P"});
        prosta(TCil::Etaz, Cele, {"HS", "OBMYTI", "OBN_DOBA", "POC_OBNOVY", "VEK", "ZAKM", "M_Z_ZASOBY", "M_TEZ_PROC"});
        m["MZD"] = {Prosta(TCil::Etaz, BezMezer, "MZDs")};
        prosta(TCil::Etaz, Text,
               {"ODVOZ_TEZ", "HOSP_TV", "PRO_NAL", "TV_NAL", "TO_NAL", "TO_DUVOD", "TO_ZPUSOB", "TVYB_NAL"});
        prosta(TCil::Etaz, Cislice, {"PRO_POC", "TV_POC"});
        // Species.
        prosta(TCil::Drevina, Text, {"DR_PUVOD", "GEN_KLAS", "VYB_STR", "DR_KVAL", "IMISE"});
        prosta(TCil::Drevina, Cislice, {"ZAST", "VYSKA", "TLOUSTKA", "PROC_SOUS", "DR_TV", "DR_TO"});
        prosta(TCil::Drevina, Cele, {"BON_A", "BON_R", "DR_TVYB", "DR_ZAS_HA", "DR_ZAS_CEL"});
        m["DR_ZAS_TAB"] = {Prosta(TCil::Drevina, Cele, "ZAS_TAB_HA")};
        // Several values in one column.
        m["ZAL_DR"] = {ZalesneniDreviny};
        m["ZAL_DRUH"] = {ZalesneniDruh};
        m["ZAL_P"] = {ZalesneniPlocha};
        m["ZAL_DR_P"] = {ZalesneniPodily};
        m["POSKOZ_D"] = {PoskozeniDruhy};
        m["POSKOZ_R"] = {PoskozeniRozsahy};
        return m;
    }();
    return polozky;
}

}  // namespace

void TImportStandardPP_FST::DoIt() {
    Level = 1;
    if (TElement* vstup = GetInput()) {
        Priprav(vstup);
        cesta_.clear();
        Navstiv(vstup);
    }
    // Reached only when no column raised.
    CileZNastaveni = Nastavuj;
}

void TImportStandardPP_FST::BeforeWalk() { Priprav(GetInput()); }

void TImportStandardPP_FST::Priprav(TElement* vstup) {
    PoradiVeVstupu = 0;
    // Another file has other columns.
    bool jinyVstup = false;
    if (const std::int32_t cislo = ReferenceNumberOf(vstup); cislo != VstupPolozek) {
        VstupPolozek = cislo;
        for (auto& polozky : PolozkyVstupu) polozky.clear();
        for (auto& plan : PlanySloupcu) plan = {};
        jinyVstup = true;
    }
    if (Nastavuj || !CileZNastaveni || jinyVstup) {
        JednotkaRadku = nullptr;
        ZnameCileRadku = 0;
    }
    CileZNastaveni = false;
}

namespace {

// The item of a column of the pass; nil for any other element and a column of no item.
const TPolozka* PolozkaSloupce(TElement* element, bool nastavuj) {
    auto* sloupec = As<TStringElement>(element);
    if (!sloupec) return nullptr;
    const auto& polozky = nastavuj ? PolozkyNastaveni() : PolozkyHodnot();
    const auto it = polozky.find(sloupec->GetName());
    return it == polozky.end() ? nullptr : &it->second;
}

}  // namespace

TImportStandardPP_FST::TNavsteva TImportStandardPP_FST::Navsteva(TElement* element) {
    // The walk visits the same elements in the same order on every row of the input.
    auto& polozky = PolozkyVstupu[Nastavuj ? 0 : 1];
    const std::size_t poradi = PoradiVeVstupu++;
    if (poradi >= polozky.size()) polozky.resize(poradi + 1);
    TNavsteva& n = polozky[poradi];
    if (n.element != element) {
        n = {element, PolozkaSloupce(element, Nastavuj), As<TEntity>(element) != nullptr};
        // The plan was made from the places as they were.
        PlanySloupcu[Nastavuj ? 0 : 1].entita = nullptr;
    }
    return n;
}

// The plan's items, each while the entity's list is still as the plan found it: the index of
// the first child left to the full walk (the count when none is left).
int TImportStandardPP_FST::ProjdiPlan(TEntity* entity, const TPlanSloupcu& plan) {
    int dalsi = 0;
    for (const TSloupecPlanu& s : plan.sloupce) {
        if (entity->ListVersion() != plan.verze) break;
        dalsi = s.index + 1;
        PoradiVeVstupu = plan.zacatek + static_cast<std::size_t>(dalsi);
        if (LesniCelek) ZpracujPolozku(s.element, s.polozka);
    }
    if (entity->ListVersion() == plan.verze) dalsi = plan.pocet;
    PoradiVeVstupu = plan.zacatek + static_cast<std::size_t>(dalsi);
    return dalsi;
}

void TImportStandardPP_FST::Navstiv(TElement* element) {
    const TNavsteva n = Navsteva(element);
    Zpracuj(element, n.polozka);
    if (NotInside || !n.entita) return;
    auto* entity = static_cast<TEntity*>(element);
    ++Level;
    cesta_.push_back(element);
    struct TNavrat {
        TImportStandardPP_FST& import;
        ~TNavrat() {
            import.cesta_.pop_back();
            --import.Level;
        }
    } navrat{*this};
    const int pruchod = Nastavuj ? 0 : 1;
    const auto& polozky = PolozkyVstupu[pruchod];
    TPlanSloupcu& plan = PlanySloupcu[pruchod];
    const int pocet = entity->GetCount();
    int od = 0;
    if (plan.entita == entity && plan.zacatek == PoradiVeVstupu && plan.pocet == pocet &&
        plan.verze == entity->ListVersion() && plan.cislo == ReferenceNumberOf(entity)) {
        od = ProjdiPlan(entity, plan);
        if (od == pocet) return;
    }
    // An entity that never had a list of its own (one that serves its children otherwise) gets
    // no plan: its version says nothing of them.
    const std::uint32_t verze = entity->ListVersion();
    const std::size_t zacatek = PoradiVeVstupu;
    bool planuj = od == 0 && verze != 0;
    if (planuj) novyPlan_.clear();
    for (int i = od; i < pocet && i < entity->GetCount(); ++i) {
        TElement* dite = entity->GetElement(i);
        if (!dite) {
            planuj = false;
            continue;
        }
        // A column seen at this place before: no entity, so on no descent path either.
        const std::size_t poradi = PoradiVeVstupu;
        if (poradi < polozky.size()) {
            const TNavsteva& znama = polozky[poradi];
            if (znama.element == dite && !znama.entita) {
                PoradiVeVstupu = poradi + 1;
                if (planuj && znama.polozka) novyPlan_.push_back({i, dite, znama.polozka});
                if (znama.polozka && LesniCelek) ZpracujPolozku(dite, znama.polozka);
                continue;
            }
        }
        // The walks below gather plans of their own.
        planuj = false;
        // A child that is one of its own ancestors on this descent would never end the walk.
        if (std::find(cesta_.begin(), cesta_.end(), dite) != cesta_.end()) continue;
        Navstiv(dite);
    }
    if (planuj && entity->ListVersion() == verze && entity->GetCount() == pocet) {
        plan.entita = entity;
        plan.cislo = ReferenceNumberOf(entity);
        plan.verze = verze;
        plan.pocet = pocet;
        plan.zacatek = zacatek;
        plan.sloupce.swap(novyPlan_);
    }
}

void TImportStandardPP_FST::Process(TElement* element) { Zpracuj(element, Navsteva(element).polozka); }

void TImportStandardPP_FST::ZpracujPolozku(TElement* element, const TPolozka* polozka) {
    // Only a column has an item. The reader's text stays as it is while the row is processed:
    // the items write into the unit only.
    auto* sloupec = static_cast<TStringElement*>(element);
    const std::string& hodnota = sloupec->Text();
    try {
        if (!JednotkaRadku) JednotkaRadku = LesniCelek->GetLHC();
        polozka->akce(TRadek{*this, JednotkaRadku, hodnota});
    } catch (const rtl::EConvertError& e) {
        // The pass ends here; say where the value stood.
        auto* ctecka = As<TPrenasecZeStandarduData>(GetInput());
        throw rtl::EConvertError(JmenoTextFile + ", řádek " + rtl::IntToStr(ctecka ? ctecka->CisloNactenehoRadku : 0) +
                                 ", sloupec " + sloupec->GetName() + ": " + e.Message);
    }
}

void TImportStandardPP_FST::Publish(TPublisher<TImportStandardPP_FST>& p) {
    p.Prop("Oddelovac", &TImportStandardPP_FST::Oddelovac);
    p.Prop("JmenoTextFile", &TImportStandardPP_FST::JmenoTextFile);
    p.Prop("PUVOD_DAT_PP", &TImportStandardPP_FST::PUVOD_DAT_PP);
    p.Prop("Nastavuj", &TImportStandardPP_FST::Nastavuj);
    p.Prop("NevytvaretNoveOddeleni", &TImportStandardPP_FST::NevytvaretNoveOddeleni);
}

// ---- code lists --------------------------------------------------------------------------------

namespace {

// Writes every column of the row whose property (column name + suffix) the element has.
void ZapisRadek(TElement* prvek, TStringListElement* nosic, const std::string& pripona) {
    if (!prvek || !nosic) return;
    for (int i = 0; i < nosic->GetCount(); ++i) {
        const std::string vlastnost = nosic->GetItemName(i) + pripona;
        if (prvek->HasProperty(vlastnost)) prvek->SetPropertyText(vlastnost, Z852NaWin1250(nosic->GetValue(i)));
    }
}

template <class TCtecka>
void NactiRadky(TCtecka& ctecka, TLesniMnozina* mnozina, const std::string& pripona) {
    if (!mnozina) return;
    while (!ctecka.GetKonec()) {
        ctecka.NactiDalsiRadek();
        if (ctecka.GetKonec()) break;
        mnozina->SetNovyPrvekVzdy(rtl::IntToStr(ctecka.CisloNactenehoRadku));
        ZapisRadek(mnozina->GetAktualniPrvek(), ctecka.GetNosicHlavicka(), pripona);
    }
}

}  // namespace

void NactiCiselnikFST(const std::string& soubor, TLesniMnozina* mnozina) {
    TPrenasecZeStandarduCiselnik ctecka(soubor);
    NactiRadky(ctecka, mnozina, "");
}

void NactiMajetkyFST(const std::string& soubor, TmajetkyMN* mnozina) {
    TPrenasecZeStandarduData ctecka(soubor);
    NactiRadky(ctecka, mnozina, "_C");
}
