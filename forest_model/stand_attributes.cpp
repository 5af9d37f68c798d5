/*
 * Derives values from the elements below a forest element instead of keeping copies of them. Text,
 * numbers and children come from the child sets at call time, through two helpers that pick an
 * element by position or find the first of a class. Writing goes the other way for the
 * organisational levels only: text is cut into parts and each part becomes a level element. The
 * category number builds on the main category, and the compartment identifier on the levels of one
 * stand. The publishing functions mark these attributes as not stored.
 */
#include "forest_model/stand_attributes.h"

#include "code_tables/code_list_container.h"
#include "forest_model/lhc.h"
#include "framework/values/type_elements.h"
#include "platform/rtl/code_page.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "shared_routines/shared_utils.h"

namespace {

// Element i of a set as its element class; the caller keeps i below the set's count.
template <class T>
T* PrvekIndexem(TLesniMnozina* mnozina, int i) {
    // An element that is not a T comes back as null, so callers test the result before using it.
    return As<T>(mnozina->GetElement(i));
}

// The first element that is a T, passing over elements of other classes; null when the set has
// none, so an empty set needs no check by the caller.
template <class T>
T* PrvniPrvek(TLesniMnozina* mnozina) {
    for (int i = 0; i < mnozina->GetCount(); ++i)
        if (auto* prvek = As<T>(mnozina->GetElement(i))) return prvek;
    return nullptr;
}

// A new level element named by the text, with the text's digits as its value.
void PridejUroven(TOrg_UrovenMN& urovne, const std::string& text) {
    // The element has to be appended first, because it is then reached through the last index of
    // the set.
    urovne.SetNovyPrvek(text);
    if (auto* uroven = As<TOrg_Uroven>(urovne.GetElement(urovne.GetLastIndex()))) uroven->ORG_UROVEN = RetezecNaCele(text);
}

}  // namespace

// Forest element -----------------------------------------------------------------------------------

TCiselQuira* TLesniPrvek::GetciselQuira() { return As<TCiselQuira>(GetciselQuiraOwnEnt()); }

TKategorie1* TLesniPrvek::Kategorie1Indexem(int i) { return PrvekIndexem<TKategorie1>(GetKategorie1MN(), i); }

TZvlSt* TLesniPrvek::ZvlStIndexem(int i) { return PrvekIndexem<TZvlSt>(GetZvlStMN(), i); }

void PublikujAtributy(TPublisher<TLesniPrvek>& p) {
    p.Prop("ciselQuira", &TLesniPrvek::GetciselQuira).Stored(false);
}

// Stand ------------------------------------------------------------------------------------------

TPorost::~TPorost() = default;

// The readers make no level set: a stand without levels is saved as it is.
std::string TPorost::GetORG_UROVEN() {
    TOrg_UrovenMN* urovne = Org_UrovenMNKdyzJe();
    // Levels 2, 15 and 7 read as "2$15$7".
    return urovne ? urovne->SpojHodnotyProperty("ORG_UROVEN", "$") : std::string();
}

void TPorost::SetORG_UROVEN(const std::string& value) {
    TOrg_UrovenMN* urovne = GetOrg_UrovenMN();
    // The old levels go before any part is read, so a blank value leaves the set empty.
    urovne->ZrusVsechnyPrvky();
    // One level per part; an empty part is a level 0, and a trailing "$" ends the list.
    std::string zbytek = rtl::Trim(value).empty() ? std::string() : value;
    while (!zbytek.empty()) {
        // Without a "$" the position is npos and substr takes the whole rest as the last part.
        // "12$$3$" gives the levels 12, 0 and 3.
        const auto dolar = zbytek.find('$');
        PridejUroven(*urovne, zbytek.substr(0, dolar));
        zbytek = dolar == std::string::npos ? std::string() : zbytek.substr(dolar + 1);
    }
}

std::string TPorost::GetORG_UROVENn(int uroven) {
    TOrg_UrovenMN* urovne = Org_UrovenMNKdyzJe();
    // The level number counts from 1 and the set from 0, hence the shift by one in the next step.
    // Callers pass 1 or more.
    if (!urovne || urovne->GetCount() < uroven) return {};
    auto* prvek = PrvekIndexem<TOrg_Uroven>(urovne, uroven - 1);
    return prvek ? rtl::IntToStr(prvek->ORG_UROVEN) : std::string();
}

void TPorost::SetORG_UROVENn(int uroven, const std::string& value) {
    // Returning before the set is asked for keeps a blank write from creating a level set.
    if (rtl::Trim(value).empty()) return;
    TOrg_UrovenMN* urovne = GetOrg_UrovenMN();
    while (urovne->GetCount() < uroven - 1) PridejUroven(*urovne, "0");
    // Writing "7" as level 3 of an empty set first appends two "0" levels, then this one. With the
    // level already there nothing is appended, and only its number is replaced below.
    if (urovne->GetCount() < uroven) urovne->SetNovyPrvek(value);
    if (auto* prvek = PrvekIndexem<TOrg_Uroven>(urovne, uroven - 1)) prvek->ORG_UROVEN = RetezecNaCele(value);
}

std::string TPorost::GetHlavniKATEGORIE() {
    TKategorie1MN* kategorie = GetKategorie1MN();
    TKategorie1* prvni = PrvniPrvek<TKategorie1>(kategorie);
    if (!prvni) return {};
    // Lower case serves the comparison only; the category is returned in its stored case, except
    // for the literal "31c".
    const std::string hlavni = rtl::LowerCase(prvni->KATEGORIE);
    // The unit's version is looked for up the owners only for the categories it concerns.
    if (hlavni != "31a" && hlavni != "31b") return prvni->KATEGORIE;
    const TLHC* lhc = OwnerLHC();
    if (!lhc || !lhc->VerzeProBrodv) return prvni->KATEGORIE;
    // The whole set is searched, so the place of "31c" among the categories does not matter.
    for (int i = 0; i < kategorie->GetCount(); ++i)
        if (auto* k = As<TKategorie1>(kategorie->GetElement(i)); k && rtl::LowerCase(k->KATEGORIE) == "31c") return "31c";
    return prvni->KATEGORIE;
}

std::string TPorost::GetHlavniZVL_STATUT() {
    TZvlSt* prvni = PrvniPrvek<TZvlSt>(GetZvlStMN());
    return prvni ? prvni->ZVL_STATUT : std::string();
}

std::string TPorost::GetCisHlKATEG() {
    // Upper case is needed for the third letter: the subtraction of 64 below turns "A" into 1 only
    // for capitals.
    const std::string kategorie = rtl::UpperCase(rtl::Trim(GetHlavniKATEGORIE()));
    switch (rtl::Length(kategorie)) {
        case 2: return rtl::IntToStr(RetezecNaCele(kategorie) * 10);
        case 3: {
            // The third character by its code in the stored tables' code page.
            const std::string znak = rtl::EncodeText(1250, rtl::CharAt(kategorie, 3));
            const int kod = znak.empty() ? 0 : static_cast<unsigned char>(znak[0]);
            // "31a" becomes "31A": 31 * 10 + 65 - 64 = 311. The two-character "10" takes the case
            // above and gives 100.
            return rtl::IntToStr(RetezecNaCele(rtl::Copy(kategorie, 1, 2)) * 10 + kod - 64);
        }
        default: return {};
    }
}

TStringListElement* TPorost::GetPOR_TEXT() {
    if (!porText_) porText_ = std::make_unique<TStringListElement>();
    // The stand keeps ownership through porText_; callers get a borrowed pointer and must not free
    // it.
    return porText_.get();
}

std::string TPorost::GetPOR_TEXT_1Radek() {
    TStringListElement* radky = GetPOR_TEXT();
    return radky->GetCount() > 0 ? radky->GetValue(0) : std::string();
}

std::string TPorost::GetPOR_TEXT_Vse_BezZavin() {
    TStringListElement* radky = GetPOR_TEXT();
    std::string text;
    // The two blanks go before each line after the first, even an empty one: "a", "" and "b" give
    // "a", four blanks and "b".
    for (int i = 0; i < radky->GetCount(); ++i) text += (i > 0 ? "  " : "") + rtl::Trim(radky->GetValue(i));
    return text;
}

TPorostniSkupina* TPorost::PorostniSkupinaIndexem(int i) {
    return PrvekIndexem<TPorostniSkupina>(GetPorostniSkupinaMN(), i);
}
TBezlesi* TPorost::BezlesiIndexem(int i) { return PrvekIndexem<TBezlesi>(GetBezlesiMN(), i); }
TJinyPozemek* TPorost::JinyPozemekIndexem(int i) { return PrvekIndexem<TJinyPozemek>(GetJinyPozemekMN(), i); }
TOstatni* TPorost::OstatniIndexem(int i) { return PrvekIndexem<TOstatni>(GetOstatniMN(), i); }

void PublikujAtributy(TPublisher<TPorost>& p) {
    using T = TPorost;
    // The joined form is an alternative view of the levels and is not stored, while ORG_UROVEN1 to
    // ORG_UROVEN3 in TPorost::Publish carry no such mark.
    p.Prop("ORG_UROVEN", &T::GetORG_UROVEN, &T::SetORG_UROVEN).Stored(false);
    p.Prop("HlavniKATEGORIE", &T::GetHlavniKATEGORIE).Stored(false);
    p.Prop("HlavniZVL_STATUT", &T::GetHlavniZVL_STATUT).Stored(false);
    p.Prop("CisHlKATEG", &T::GetCisHlKATEG).Stored(false);
    p.Prop("POR_TEXT", &T::GetPOR_TEXT).Stored(false);
    p.Prop("POR_TEXT_1Radek", &T::GetPOR_TEXT_1Radek).Stored(false);
    p.Prop("POR_TEXT_Vse_BezZavin", &T::GetPOR_TEXT_Vse_BezZavin).Stored(false);
}

std::string TPorostMN::PrvniVolneOznaceni() {
    // The comparison is exact, so a stand "A" does not occupy "a".
    const auto obsazeno = [this](const std::string& oznaceni) {
        for (int i = 0; i < GetCount(); ++i)
            if (auto* porost = As<TPorost>(GetElement(i)); porost && porost->POR == oznaceni) return true;
        return false;
    };
    // Starting from "a" each time fills gaps: with stands a, b and d the result is "c".
    std::string oznaceni = "a";
    while (obsazeno(oznaceni)) ++oznaceni[0];
    return oznaceni;
}

// Stand group, storey, species --------------------------------------------------------------------

TEtaz* TPorostniSkupina::EtazIndexem(int i) { return PrvekIndexem<TEtaz>(GetEtazMN(), i); }

std::string TPorostniSkupina::GetMAJ_KOD() {
    TPorost* porost = OwnerPorost();
    // The owner is kept on the stand, so a change there shows in all its groups at once; a group
    // outside a stand reads as empty.
    return porost ? porost->MAJ_KOD : std::string();
}

std::int32_t TPorostniSkupina::GetMAJ_DRUH() {
    TPorost* porost = OwnerPorost();
    return porost ? porost->MAJ_DRUH : 0;
}

void PublikujAtributy(TPublisher<TPorostniSkupina>& p) {
    p.Prop("MAJ_KOD", &TPorostniSkupina::GetMAJ_KOD).Stored(false);
    p.Prop("MAJ_DRUH", &TPorostniSkupina::GetMAJ_DRUH).Stored(false);
}

TDrevina* TEtaz::DrevinaIndexem(int i) { return PrvekIndexem<TDrevina>(GetDrevinaMN(), i); }
TZalesneni* TEtaz::ZalesneniIndexem(int i) { return PrvekIndexem<TZalesneni>(GetZalesneniMN(), i); }
TPoskozeni* TDrevina::PoskozeniIndexem(int i) { return PrvekIndexem<TPoskozeni>(PoskozeniMN(), i); }

// Compartment and sub-compartment -----------------------------------------------------------------

std::int32_t TOddeleni::GetOwnerLHC_KOD() {
    TLHC* lhc = OwnerLHC();
    return lhc ? lhc->LHC_KOD : 0;
}

std::string TOddeleni::GetOwnerLHC_NAZ() {
    TLHC* lhc = OwnerLHC();
    return lhc ? lhc->LHC_NAZ : std::string();
}

std::int32_t TOddeleni::Id_z_Orgur() {
    TDilecMN* dilce = DilecMN();
    TDilec* dilec = dilce ? PrvniPrvek<TDilec>(dilce) : nullptr;
    TPorost* porost = dilec ? PrvniPrvek<TPorost>(dilec->GetPorostMN()) : nullptr;
    if (!porost) return 0;
    TOrg_UrovenMN* urovne = porost->GetOrg_UrovenMN();
    // Levels the set does not have count as 0. The 64-bit result keeps the multiplication below
    // from being done in 32 bits.
    const auto uroven = [urovne](int i) -> std::int64_t {
        if (i >= urovne->GetCount()) return 0;
        auto* prvek = As<TOrg_Uroven>(urovne->GetElement(i));
        return prvek ? prvek->ORG_UROVEN : 0;
    };
    const TLHC* lhc = OwnerLHC();
    if (lhc && lhc->PUVOD_DAT == "LHP 160") return static_cast<std::int32_t>(uroven(0));
    // Levels 2, 15 and 7 give 2015007. Levels 2 and 3 must stay below 1000, or they run into the
    // digits of the level before, and level 1 must stay small enough for the 32-bit result.
    return static_cast<std::int32_t>(uroven(0) * 1000000 + uroven(1) * 1000 + uroven(2));
}

void TOddeleni::OdstranNuloveKody() {
    TDilecMN* dilce = DilecMN();
    // A null set follows a failure that has already been reported, so the walk just ends.
    if (!dilce) return;
    for (int i = 0; i < dilce->GetCount(); ++i) {
        auto* dilec = As<TDilec>(dilce->GetElement(i));
        if (!dilec) continue;
        TPorostMN* porosty = dilec->GetPorostMN();
        for (int j = 0; j < porosty->GetCount(); ++j)
            if (auto* porost = As<TPorost>(porosty->GetElement(j))) porost->OdstranNuloveKody();
    }
}

TDilec* TOddeleni::DilecIndexem(int i) { return PrvekIndexem<TDilec>(DilecMN(), i); }

TPorost* TDilec::PorostIndexem(int i) { return PrvekIndexem<TPorost>(GetPorostMN(), i); }
