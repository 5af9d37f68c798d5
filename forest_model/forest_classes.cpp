/*
 * Implements the tree of a forest unit from compartment down to sub-compartment, stand, stand
 * group, storey, species and damage. An element finds its child sets through stored reference
 * numbers, and its setters tidy a code, store it and rename the element, so that lookup by name in
 * the owning set keeps working. Labels are built upwards through the owners, and readable names of
 * codes come from code tables. The registration functions at the end tell the framework which
 * classes to make, with some base classes replaced by derived ones, and they run their work once.
 */
#include "forest_model/forest_classes.h"

#include <memory>

#include "code_tables/code_list_container.h"
#include "code_tables/ownerships.h"
#include "code_tables/code_tables.h"
#include "forest_model/element_data.h"
#include "forest_model/facade.h"
#include "shared_routines/shared_utils.h"
#include "forest_model/lhc.h"
#include "framework/registry/class_registry.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

// Made on the first call and shared by all callers. GetMAJ_NAZ looks here for an owner lookup that
// may have been installed.
TZdrojeNazvu& ZdrojeNazvu() {
    static TZdrojeNazvu zdroje;
    return zdroje;
}

namespace {

// The ownership set of the unit's code-list container; nil for another container.
TLesniMnozina* MnozinaMajetku(TOwnerEntity* kontejner) {
    auto* ciselQuira = As<TCiselQuira>(kontejner);
    return ciselQuira ? ciselQuira->GetmajetkyMN() : nullptr;
}

// The first child of the set's element class; nil for a set without one.
template <class T>
T* PrvniPrvek(TLesniMnozina* mnozina) {
    // A set can hold elements of other classes too, so the first element is not simply taken;
    // elements of another class are skipped.
    if (!mnozina) return nullptr;
    for (int i = 0; i < mnozina->GetCount(); ++i)
        if (auto* prvek = As<T>(mnozina->GetElement(i))) return prvek;
    return nullptr;
}


}  // namespace

// TLesniPrvek ----------------------------------------------------------------------------------

TLesniPrvek::TLesniPrvek() {
    // These are the values of an element made in memory. JeNactenCely is true because nothing of
    // it remains to be read. TOddeleni puts its own Puvodni_oznaceni over this one, as its
    // constructor runs later.
    RId = -1;
    Puvodni_oznaceni = ZnackaNoveho;
    JeNactenCely = true;
}

TKategorie1MN* TLesniPrvek::GetKategorie1MN() { return DetskaMnozina<TKategorie1MN>(*this, kategorie_); }
// The current and the deleted statuses are two sets of the same class under one element, so they
// are given different names.
TZvlStMN* TLesniPrvek::GetZvlStMN() { return DetskaMnozina<TZvlStMN>(*this, zvlSt_, "ZvlStMN"); }
TOrg_UrovenMN* TLesniPrvek::GetOrg_UrovenMN() { return DetskaMnozina<TOrg_UrovenMN>(*this, orgUroven_); }
// Looks up the stored reference and gives nil when it leads to no set. SetNextElement relies on
// this to see whether there is an older set.
TOrg_UrovenMN* TLesniPrvek::Org_UrovenMNKdyzJe() const { return As<TOrg_UrovenMN>(ObjectOfReferenceNumber(orgUroven_)); }

void TLesniPrvek::SetNextElement(TElement* element) {
    auto* urovne = As<TOrg_UrovenMN>(element);
    // Fetched before the insertion, so that the set known until now can be told from the one being
    // added.
    TOrg_UrovenMN* stara = urovne ? Org_UrovenMNKdyzJe() : nullptr;
    inherited::SetNextElement(element);
    // Nothing more to do for another kind of element, for the set already in use, or when the base
    // class did not take the element in.
    if (!urovne || stara == urovne || IndexOf(urovne) < 0) return;
    // The set read holds every level with its name; the one made from the stored levels holds
    // only the first three.
    orgUroven_ = ReferenceNumberOf(urovne);
    // The reference already points to the new set, so freeing the old one leaves no reference to a
    // dead object. An old set that is no longer a child here is not freed.
    if (stara && IndexOf(stara) >= 0) FreeElement(stara);
}
TKategorie1MN* TLesniPrvek::GetSmazaneKategorie1MN() {
    return DetskaMnozina<TKategorie1MN>(*this, smazaneKategorie_);
}
TZvlStMN* TLesniPrvek::GetSmazaneZvlStMN() {
    return DetskaMnozina<TZvlStMN>(*this, smazaneZvlSt_, "SmazaneZvlStMN");
}

TLHC* TLesniPrvek::OwnerLHC() { return OwnerOfClass<TLHC>(); }

// Inside a set the name is the set's prefix, a space and the value. Outside one, mimo is put in
// front as it stands and must bring its own space: "POR " and "a" give "POR a". With an empty mimo
// an element outside a set keeps its old name.
void TLesniPrvek::Prejmenuj(const std::string& hodnota, std::string_view mimo) {
    if (TLesniMnozina* mnozina = OwnerMnozina()) {
        std::string jmeno;
        jmeno.reserve(mnozina->PredponaName.size() + 1 + hodnota.size());
        jmeno += mnozina->PredponaName;
        jmeno += ' ';
        jmeno += hodnota;
        SetName(jmeno);
    } else if (!mimo.empty()) {
        std::string jmeno(mimo);
        jmeno += hodnota;
        SetName(jmeno);
    }
}

// Cadastre table ---------------------------------------------------------------------------------

void TRadekPole::SetKlasifikator(const std::string& text) {
    // A text that is too long is cut to its first MaxKlasifikator characters and the user is told;
    // it is not refused.
    if (rtl::Length(text) > MaxKlasifikator) {
        ui::ShowMessage("Pozor uřezávám Klasifikátor");
        klasifikator_ = rtl::Copy(text, 1, MaxKlasifikator);
    } else {
        klasifikator_ = text;
    }
}

TFPole::TFPole() {
    for (int i = 0; i < PocatecniPocetRadku; ++i) SetNextElement(new TRadekPole());
}

// Rows count from 1 while elements count from 0. Asking for a row past the end adds the missing
// ones: row 5 of a table with 3 rows adds two. A caller can therefore ask for the next row without
// making it first.
TRadekPole* TFPole::Radek(int i) {
    while (GetCount() < i) SetNextElement(new TRadekPole());
    return As<TRadekPole>(GetElement(i - 1));
}

TFPole* TLesniSlozenyPrvek::GetFPole() { return DetskaMnozina<TFPole>(*this, fPole_); }

// Compartment ------------------------------------------------------------------------------------

TOddeleni::TOddeleni() { Puvodni_oznaceni = "-1"; }

// Outside a set the number changes but the name stays.
void TOddeleni::SetODD(std::int32_t value) {
    ODD = value;
    if (TLesniMnozina* mnozina = OwnerMnozina()) SetName(mnozina->PredponaName + " " + rtl::IntToStr(value));
}

// Gives the set of sub-compartments, made on first use. krok holds the last step reached, so the
// message shows where a failure happened. A failure ends in nil and not in an exception, so
// callers have to test the result, as the methods below do.
TDilecMN* TOddeleni::DilecMN() {
    const char* krok = "0";
    try {
        if (auto* mnozina = As<TDilecMN>(ObjectOfReferenceNumber(dilce_))) return mnozina;
        krok = "1";
        auto mnozina = std::make_unique<TDilecMN>();
        krok = "2";
        dilce_ = ReferenceNumberOf(mnozina.get());
        krok = "3";
        SetNextElement(mnozina.get());
        krok = "4";
        // Given up last: until here the unique_ptr owns the set and frees it if an earlier step
        // throws.
        return mnozina.release();
    } catch (...) {
        ui::ShowMessage(std::string("Chyba v dílecMN \"") + krok + "\"");
        return nullptr;
    }
}

TDilecMN* TOddeleni::SmazanyDilecMN() { return DetskaMnozina<TDilecMN>(*this, smazaneDilce_); }

TDilec* TOddeleni::Dilec() {
    TDilecMN* mnozina = DilecMN();
    return mnozina ? mnozina->GetDilec() : nullptr;
}

namespace {

// A new "-" stand in the sub-compartment, current.
void PridejPomlckovyPorost(TDilec& dilec) {
    // The new stand becomes the current one, which is why GetPorost can fetch it. SetPOR then
    // fills the field that the labels read.
    TPorostMN* porosty = dilec.GetPorostMN();
    porosty->SetNovyPrvek("-");
    if (TPorost* porost = porosty->GetPorost()) porost->SetPOR("-");
}

}  // namespace

// Sees to it that a path of current elements leads down from the compartment. Missing
// sub-compartments and stands are made with the name "-"; stand groups are not made, so a stand
// without them is left without a current group.
void TOddeleni::PripravAktualniPrvky() {
    TDilecMN* dilce = DilecMN();
    if (!dilce) return;
    // An empty compartment gets one sub-compartment with one stand, and there is nothing below
    // them to choose.
    if (!PrvniPrvek<TDilec>(dilce)) {
        dilce->SetNovyPrvek("-");
        if (TDilec* dilec = dilce->GetDilec()) {
            dilec->SetDIL("-");
            PridejPomlckovyPorost(*dilec);
        }
        return;
    }
    dilce->SetAktualniPrvek(PrvniPrvek<TDilec>(dilce));
    // Goes through all sub-compartments and all their stands, not just the current ones, so that a
    // later move to another one also finds its current elements set.
    for (int i = 0; i < dilce->GetCount(); ++i) {
        auto* dilec = As<TDilec>(dilce->GetElement(i));
        if (!dilec) continue;
        TPorostMN* porosty = dilec->GetPorostMN();
        TPorost* prvni = PrvniPrvek<TPorost>(porosty);
        if (!prvni) {
            PridejPomlckovyPorost(*dilec);
            continue;
        }
        porosty->SetAktualniPrvek(prvni);
        for (int j = 0; j < porosty->GetCount(); ++j) {
            auto* porost = As<TPorost>(porosty->GetElement(j));
            if (!porost) continue;
            TPorostniSkupinaMN* skupiny = porost->GetPorostniSkupinaMN();
            if (TPorostniSkupina* skupina = PrvniPrvek<TPorostniSkupina>(skupiny)) skupiny->SetAktualniPrvek(skupina);
        }
    }
}

namespace {

// The element of the short name, leaving the set's current element where it was.
TElement* PrvekJmenemBezPosunu(TLesniMnozina& mnozina, const std::string& jmeno) {
    // When nothing is current there is no name to return to. "Ahoj" takes its place and is
    // expected to match no element, which leaves the set without a current one again.
    const std::string puvodni = mnozina.GetAktualniPrvek() ? mnozina.GetJmenoAktualnihoPrvku() : "Ahoj";
    mnozina.SetJmenoAktualnihoPrvku(jmeno);
    // Taken before the old name is put back, because the next call moves the current element away.
    TElement* nalezeny = mnozina.GetAktualniPrvek();
    mnozina.SetJmenoAktualnihoPrvku(puvodni);
    return nalezeny;
}

}  // namespace

// Nil when the name is unknown and also when the set could not be made.
TDilec* TOddeleni::DilecJmenem(const std::string& jmeno) {
    TDilecMN* dilce = DilecMN();
    return dilce ? As<TDilec>(PrvekJmenemBezPosunu(*dilce, jmeno)) : nullptr;
}

// Sub-compartment --------------------------------------------------------------------------------

void TDilec::SetDIL(const std::string& value) {
    DIL = value;
    Prejmenuj(value, "DIL ");
}

TPorostMN* TDilec::GetPorostMN() { return DetskaMnozina<TPorostMN>(*this, porosty_); }
TPorost* TDilec::GetPorost() { return GetPorostMN()->GetPorost(); }

std::string TDilec::GetCeleOznaceni() {
    TOddeleni* oddeleni = OwnerOddeleni();
    return (oddeleni ? oddeleni->GetName() : std::string()) + DIL;
}

// Uses the compartment's number, where the full label uses its name: number 12 and DIL "B" give
// "12B".
std::string TDilec::GetCeleOznaceniKratce() {
    TOddeleni* oddeleni = OwnerOddeleni();
    return (oddeleni ? rtl::IntToStr(oddeleni->ODD) : std::string()) + DIL;
}

TPorost* TDilec::PorostJmenem(const std::string& jmeno) {
    return As<TPorost>(PrvekJmenemBezPosunu(*GetPorostMN(), jmeno));
}

// Stand ------------------------------------------------------------------------------------------

void TPorost::SetPOR(const std::string& value) {
    // A blank value is ignored and the old POR stays, unlike DIL, which takes an empty text.
    if (rtl::Trim(value).empty()) return;
    POR = value;
    Prejmenuj(value, "POR ");
}

void TPorost::SetLES_OBL(const std::string& value) {
    lesObl_ = value;
    // Works on the field in place, so readers see the text as UpravKod leaves it.
    UpravKod(lesObl_);
}

void TPorost::SetLES_PODOBL(const std::string& value) {
    lesPodobl_ = value;
    UpravKod(lesPodobl_);
}

TPorostniSkupinaMN* TPorost::GetPorostniSkupinaMN() { return DetskaMnozina<TPorostniSkupinaMN>(*this, skupiny_); }
TBezlesiMN* TPorost::GetBezlesiMN() { return DetskaMnozina<TBezlesiMN>(*this, bezlesi_); }
TJinyPozemekMN* TPorost::GetJinyPozemekMN() { return DetskaMnozina<TJinyPozemekMN>(*this, jinePozemky_); }
TOstatniMN* TPorost::GetOstatniMN() { return DetskaMnozina<TOstatniMN>(*this, ostatni_); }
// This and the next two look up the stored reference and give nil when there is no set, so callers
// must test the result.
TBezlesiMN* TPorost::BezlesiMNKdyzJe() const { return As<TBezlesiMN>(ObjectOfReferenceNumber(bezlesi_)); }
TJinyPozemekMN* TPorost::JinyPozemekMNKdyzJe() const { return As<TJinyPozemekMN>(ObjectOfReferenceNumber(jinePozemky_)); }
TOstatniMN* TPorost::OstatniMNKdyzJe() const { return As<TOstatniMN>(ObjectOfReferenceNumber(ostatni_)); }
TPorostniSkupina* TPorost::GetPorostniSkupina() { return GetPorostniSkupinaMN()->GetPorostniSkupina(); }
TBezlesi* TPorost::GetBezlesi() { return GetBezlesiMN()->GetBezlesi(); }
TJinyPozemek* TPorost::GetJinyPozemek() { return GetJinyPozemekMN()->GetJinyPozemek(); }
TOstatni* TPorost::GetOstatni() { return GetOstatniMN()->GetOstatni(); }

std::string TPorost::GetCeleOznaceni() {
    TDilec* dilec = OwnerDilec();
    return "Porost: " + (dilec ? dilec->GetCeleOznaceni() : std::string()) + POR;
}

// Adds POR to the short label of the sub-compartment: "12B" and "a" give "12Ba". The labels of the
// elements inside the stand start with this text.
std::string TPorost::GetCeleOznaceniKratce() {
    TDilec* dilec = OwnerDilec();
    return (dilec ? dilec->GetCeleOznaceniKratce() : std::string()) + POR;
}

// Adds up the areas of the stand groups by KU_KOD in the rows of the table and returns the number
// of different codes. Groups of 1.5 with code 600, 0.5 with 700 and 1.0 with 600 give two rows,
// 2.5 and 0.5, and the result 2.
int TPorost::GetPocetKatastruZeSkupin() {
    TFPole* pole = GetFPole();
    int pouzito = 0;
    TPorostniSkupinaMN* skupiny = GetPorostniSkupinaMN();
    for (int i = 0; i < skupiny->GetCount(); ++i) {
        auto* skupina = As<TPorostniSkupina>(skupiny->GetElement(i));
        if (!skupina) continue;
        const std::string klic = rtl::IntToStr(skupina->KU_KOD);
        bool nalezen = false;
        // Searches just the rows filled in this run, since later ones may still hold values of an
        // earlier run.
        for (int r = 1; r <= pouzito && !nalezen; ++r) {
            TRadekPole* radek = pole->Radek(r);
            if (radek->GetKlasifikator() == klic) {
                radek->ProPlocha += skupina->Plocha;
                nalezen = true;
            }
        }
        if (nalezen) continue;
        TRadekPole* radek = pole->Radek(++pouzito);
        radek->SetKlasifikator(klic);
        // Assigned and not added, so a total left from an earlier run does not get into the new
        // one.
        radek->ProPlocha = skupina->Plocha;
    }
    // Rows past this number are not cleared, so a reader of the table has to stop here.
    PocetRadkuFPole = pouzito;
    return pouzito;
}

// Tries three sources in turn: the installed lookup, the ownership set of the code-list container
// and the table tb_Majetky. The first one that applies decides.
std::string TPorost::GetMAJ_NAZ() {
    TOwnerEntity* kontejner = GetciselQuiraOwnEnt();
    const TZdrojeNazvu& zdroje = ZdrojeNazvu();
    std::string nazev;
    // The lookup is optional, so it is tested before the call. When it returns false the search
    // goes on.
    if (kontejner && zdroje.VlastnikZSql &&
        zdroje.VlastnikZSql(kontejner, MAJ_KOD, rtl::IntToStr(MAJ_DRUH), nazev))
        return nazev;
    // A set with at least one element ends the search even if it does not hold the code; the table
    // is asked when the set is missing or empty.
    if (TLesniMnozina* majetky = MnozinaMajetku(kontejner); majetky && majetky->GetCount() > 0) {
        majetky->PropertyPodleHodnotyProperty("MAJ_KOD_C", MAJ_KOD, nazev, "MAJ_NAZ_C");
        return nazev;
    }
    if (!GetCiselnik()) {
        ui::ShowMessage("Jak muze byt tady nil???");
        return {};
    }
    return TextZCiselnikuPrvku(*this, "tb_Majetky", "MAJ_KOD", MAJ_KOD, "MAJ_NAZ");
}

// Adds the owner of this stand to the ownership set. MAJ_KOD and MAJ_DRUH must be filled before
// the name, because the new record is made from them.
void TPorost::SetMAJ_NAZ_xml(const std::string& nazev) {
    TOwnerEntity* kontejner = GetciselQuiraOwnEnt();
    TLesniMnozina* majetky = MnozinaMajetku(kontejner);
    if (!majetky) return;
    // A new record becomes the current element. For a code the set already has there is no current
    // element afterwards, and the existing record is not changed.
    majetky->SetNovyPrvek(MAJ_KOD);
    TElement* novy = majetky->GetAktualniPrvek();
    if (!novy) return;  // the owner is known already
    novy->SetPropertyText("MAJ_KOD_C", MAJ_KOD);
    novy->SetPropertyText("MAJ_DRUH_C", rtl::IntToStr(MAJ_DRUH));
    novy->SetPropertyText("MAJ_NAZ_C", nazev);
}

std::string TPorost::GetMAJ_DR_NAZ() {
    return TextZCiselnikuPrvku(*this, "tb_Druh_vla", "KOD", rtl::IntToStr(MAJ_DRUH), "POPIS");
}

std::string TPorost::GetOlH_DleTb_Majetky() { return TextZCiselnikuPrvku(*this, "tb_Majetky", "MAJ_KOD", MAJ_KOD, "OLH"); }

// Puts the short status names of the set's elements into one text, with " /" between them.
std::string TPorost::GetZVL_STATUT_nazev() { return GetZvlStMN()->SpojHodnotyProperty("ZVL_STATUT_nazevZkr", " /"); }

std::string TPorost::GetSDR_POR_nazev() { return TextZCiselnikuPrvku(*this, "tb_sdr_por", "Kod", SDR_POR, "POPIS"); }

std::string TPorost::GetPAS_OHR_nazev() { return TextZCiselnikuPrvku(*this, "Tb_PaOh", "Kod", PAS_OHR, "POPIS"); }

// Areal elements ---------------------------------------------------------------------------------


std::string TLesniPlosnyPrvek::KratkeOznaceniPorostu() {
    TPorost* porost = OwnerPorost();
    return porost ? porost->GetCeleOznaceniKratce() : std::string();
}

TPorostniSkupina::TPorostniSkupina() { Plocha = 1.0; }

void TPorostniSkupina::SetPSK(const std::string& value) {
    // Tidied before the comparison, so that two spellings with the same tidied form count as the
    // same name.
    const std::string psk = UpraveneJmenoPorostu(value);
    // The comparison with PSK comes before the search, because a group given its own name again
    // would otherwise find itself and be refused. A group outside a set is not checked for
    // duplicates.
    if (TLesniMnozina* mnozina = OwnerMnozina(); mnozina && psk != PSK && mnozina->ExistujePrvekSHodnotou("PSK", psk)) {
        HlaskaSPipanim("Porostní skupina \"" + psk + "\" už existuje. Stávající skupina nebude přejmenována.");
        return;
    }
    PSK = psk;
    Prejmenuj(psk, "SKUP ");
}

TEtazMN* TPorostniSkupina::GetEtazMN() { return DetskaMnozina<TEtazMN>(*this, etaze_); }
TEtaz* TPorostniSkupina::GetEtaz() { return GetEtazMN()->GetEtaz(); }

std::string TPorostniSkupina::GetCeleOznaceni() {
    TPorost* porost = OwnerPorost();
    return (porost ? porost->GetCeleOznaceni() : std::string()) + " Skup: " + PSK;
}

std::string TPorostniSkupina::GetCeleOznaceniKratce() { return KratkeOznaceniPorostu() + BezMezer(PSK); }

std::string TLesniPlosnyNeporostniPrvek::CeleOznaceniS(const std::string& popis, std::int32_t cislo) {
    return KratkeOznaceniPorostu() + popis + rtl::IntToStr(cislo);
}

void TBezlesi::SetBZL(std::int32_t value) {
    BZL = value;
    // The empty second argument means that outside a set the element keeps its name. The same
    // holds for SetJP and SetOST.
    Prejmenuj(rtl::IntToStr(value), "");
}
std::string TBezlesi::GetCeleOznaceniKratce() { return KratkeOznaceniPorostu() + rtl::IntToStr(BZL); }

void TJinyPozemek::SetJP(std::int32_t value) {
    JP = value;
    Prejmenuj(rtl::IntToStr(value), "");
}
std::string TJinyPozemek::GetCeleOznaceniKratce() { return KratkeOznaceniPorostu() + rtl::IntToStr(JP); }

void TOstatni::SetOST(std::int32_t value) {
    OST = value;
    Prejmenuj(rtl::IntToStr(value), "");
}
std::string TOstatni::GetCeleOznaceniKratce() { return KratkeOznaceniPorostu() + rtl::IntToStr(OST); }

// Storey, species, damage, afforestation ---------------------------------------------------------

TEtaz::TEtaz() {
    PODIL_ET = 100;
    M_TEZ_PROC = -1;
    // ZrusZalesneni puts the same dash back when it clears the afforestation.
    zalDruh_ = "-";
}

void TEtaz::SetETAZ(const std::string& value) {
    ETAZ = value;
    // Tidied before the renaming, so that ETAZ and the element's name agree. TEtazMN tidies the
    // names it is asked for as well.
    UpravJmenoPrvku(ETAZ);
    Prejmenuj(ETAZ, "");
}

TDrevinaMN* TEtaz::GetDrevinaMN() {
    if (auto* mnozina = As<TDrevinaMN>(ObjectOfReferenceNumber(dreviny_))) return mnozina;
    // A set can be among the children without the reference knowing it. It is taken over here;
    // otherwise the storey would get a second, empty set and its species would not be seen.
    if (auto* nactena = As<TDrevinaMN>(FindElementByName("TDrevinaMN"))) {
        dreviny_ = ReferenceNumberOf(nactena);
        return nactena;
    }
    return DetskaMnozina<TDrevinaMN>(*this, dreviny_);
}

TZalesneniMN* TEtaz::GetZalesneniMN() { return DetskaMnozina<TZalesneniMN>(*this, zalesneni_); }
TZalesneniMN* TEtaz::ZalesneniMNKdyzJe() const { return As<TZalesneniMN>(ObjectOfReferenceNumber(zalesneni_)); }
TZalesneniMN* TEtaz::GetSmazanyZalesneniMN() { return DetskaMnozina<TZalesneniMN>(*this, smazaneZalesneni_); }
TDrevina* TEtaz::GetDrevina() { return GetDrevinaMN()->GetDrevina(); }
TZalesneni* TEtaz::GetZalesneni() { return GetZalesneniMN()->GetZalesneni(); }

std::string TEtaz::GetCeleOznaceni() {
    TPorostniSkupina* skupina = OwnerPorostniSkupina();
    return (skupina ? skupina->GetCeleOznaceni() : std::string()) + " Etáž: " + ETAZ;
}

void TDrevina::SetDR_ZKR(const std::string& value) {
    DR_ZKR = value;
    // The abbreviation is tidied in place first, so the name is made from the same text that
    // DR_ZKR keeps. SetZAL_DR does likewise for afforestation.
    UpravZkratkuDreviny(DR_ZKR);
    Prejmenuj(DR_ZKR, "");
}

TPoskozeniMN* TDrevina::PoskozeniMN() { return DetskaMnozina<TPoskozeniMN>(*this, poskozeni_); }
TPoskozeniMN* TDrevina::PoskozeniMNKdyzJe() const { return As<TPoskozeniMN>(ObjectOfReferenceNumber(poskozeni_)); }
TPoskozeniMN* TDrevina::SmazanyPoskozeniMN() { return DetskaMnozina<TPoskozeniMN>(*this, smazanePoskozeni_); }
TPoskozeni* TDrevina::Poskozeni() { return PoskozeniMN()->GetPoskozeni(); }

std::string TDrevina::GetCeleOznaceni() {
    TEtaz* etaz = OwnerEtaz();
    return (etaz ? etaz->GetCeleOznaceni() : std::string()) + " Drev: " + DR_ZKR;
}

void TPoskozeni::SetPOSKOZ_D(std::int32_t value) {
    POSKOZ_D = value;
    Prejmenuj(rtl::IntToStr(value), "");
}

std::string TPoskozeni::GetCeleOznaceni() {
    TDrevina* drevina = OwnerDrevina();
    return (drevina ? drevina->GetCeleOznaceni() : std::string()) + " Posk: " + rtl::IntToStr(POSKOZ_D);
}

void TZalesneni::SetZAL_DR(const std::string& value) {
    ZAL_DR = value;
    UpravZkratkuDreviny(ZAL_DR);
    Prejmenuj(ZAL_DR, "");
}

std::string TZalesneni::GetCeleOznaceni() {
    TEtaz* etaz = OwnerEtaz();
    return (etaz ? etaz->GetCeleOznaceni() : std::string()) + " Zales: " + ZAL_DR;
}

// Categories, special statuses, organisational levels ---------------------------------------------

namespace {

// An element without a stand above it gets an empty text, so its label starts with its own part.
std::string KratkeOznaceni(TPorost* porost) { return porost ? porost->GetCeleOznaceniKratce() : std::string(); }

}  // namespace

std::string TKategorie1::GetCeleOznaceni() { return KratkeOznaceni(OwnerPorost()) + " Ktg: " + KATEGORIE; }

std::string TZvlSt::GetCeleOznaceni() { return KratkeOznaceni(OwnerPorost()) + " zvl.st.: " + ZVL_STATUT; }

std::string TZvlSt::GetZVL_STATUT_nazev() { return TextZCiselnikuPrvku(*this, "tb_ZVL_Stat", "Kod", ZVL_STATUT, "POPIS"); }

// Reads the same code as the method above from another table, which holds the short names.
std::string TZvlSt::GetZVL_STATUT_nazevZkr() {
    return TextZCiselnikuPrvku(*this, "tb_ZVL_StatZkr", "Kod", ZVL_STATUT, "POPIS");
}

std::string TOrg_Uroven::GetCeleOznaceni() {
    return KratkeOznaceni(OwnerPorost()) + " Org_U: " + rtl::IntToStr(ORG_UROVEN);
}

// Sets ------------------------------------------------------------------------------------------

void TPorostniSkupinaMN::SetNovyPrvek(const std::string& jmeno) {
    // Tidies the name in the same way as SetPSK, and so does the choice of the current element
    // below. Without this a group could be stored under one spelling and looked for under another.
    inherited::SetNovyPrvek(UpraveneJmenoPorostu(jmeno));
}

void TPorostniSkupinaMN::SetJmenoAktualnihoPrvku(const std::string& jmeno) {
    inherited::SetJmenoAktualnihoPrvku(UpraveneJmenoPorostu(jmeno));
}

void TEtazMN::SetNovyPrvek(const std::string& jmeno) { inherited::SetNovyPrvek(UpraveneJmenoPrvku(jmeno)); }

void TEtazMN::SetJmenoAktualnihoPrvku(const std::string& jmeno) {
    inherited::SetJmenoAktualnihoPrvku(UpraveneJmenoPrvku(jmeno));
}

// Does not go through the base class and does not look for an element of the same name, so a
// repeated name gives another element. The current element is not set here.
void TOrg_UrovenMN::SetNovyPrvek(const std::string& jmeno) {
    TElement* prvek = CreateElement(TridaPrvku());
    if (!prvek) return;
    // The name is given before the insertion, so the set receives an element that already has it.
    prvek->SetName(PredponaName + " " + jmeno);
    SetNextElement(prvek);
}

// Replaces the categories by those in the list, one element for each item. The old ones are freed
// first so that they do not mix with the new, and the elements must exist before the last call can
// give them their values.
void TKategorie1MN::Nahrad(const std::string& seznam, const std::string& oddelovac) {
    UvolniPrvkyTridy(ClassOf<TKategorie1>());
    PojmenujPrvkySeznamem(seznam, oddelovac);
    RozdelHodnotyDoPrvku("kategorie", seznam, oddelovac);
}

void TZvlStMN::Nahrad(const std::string& seznam, const std::string& oddelovac) {
    UvolniPrvkyTridy(ClassOf<TZvlSt>());
    PojmenujPrvkySeznamem(seznam, oddelovac);
    RozdelHodnotyDoPrvku("ZVL_STATUT", seznam, oddelovac);
}

// Puts the statuses of the list in front of the present ones and keeps those, even when the same
// status then appears twice. The present ones wait in a temporary set, because Nahrad frees the
// statuses it finds here.
void TZvlStMN::SetZvlStVcetnePrekryvuBezMazani(const std::string& seznam) {
    TZvlStMN odlozene;
    // Runs backwards because elements leave the set during the loop.
    for (int i = GetLastIndex(); i >= 0; --i) {
        TElement* prvek = GetElement(i);
        if (!As<TZvlSt>(prvek)) continue;
        odlozene.SetNextElement(prvek);
        SetElementToRemove(prvek);
    }
    Nahrad(seznam, "/");
    // The first loop turned the order round and this one turns it back: A, B are put aside as B, A
    // and return as A, B behind the new statuses.
    for (int i = odlozene.GetLastIndex(); i >= 0; --i) {
        TElement* prvek = odlozene.GetElement(i);
        SetNextElement(prvek);
        // Taken out so that the temporary set no longer holds the element when it is destroyed at
        // the end of the method.
        odlozene.SetElementToRemove(prvek);
    }
}

// Registration ----------------------------------------------------------------------------------

namespace {

// Registered, and made in place of its base wherever an element of the base is made.
template <class Moje, class Zaklad>
void RegistrujNaMisto() {
    // Registered first, so the class is known when it is named as the replacement.
    RegisterElementClass<Moje>();
    NahradTriduPrvku(ClassOf<Zaklad>(), ClassOf<Moje>());
}

}  // namespace

void RegisterForestClasses() {
    // The static makes the body run on the first call alone; later calls return at once, so any
    // code that needs the classes may call this.
    static const bool done = [] {
        // The core and base classes come first, as the classes below build on them.
        RegisterCoreClasses();
        RegisterForestBaseClasses();
        RegisterElementClass<TEtaz>();
        RegisterElementClass<TDrevina>();
        RegisterElementClass<TDrevinaMN>();
        RegisterElementClass<TPoskozeni>();
        RegisterElementClass<TZalesneniMN>();
        RegisterElementClass<TZalesneni>();
        RegistrujNaMisto<TPorostniSkupinaMoje, TPorostniSkupina>();
        RegisterElementClass<TZvlSt>();
        RegisterElementClass<TKategorie1>();
        RegistrujNaMisto<TDilecMoje, TDilec>();
        RegistrujNaMisto<TPorostMoje, TPorost>();
        RegistrujNaMisto<TOddeleniMoje, TOddeleni>();
        RegistrujNaMisto<TLHCMoje, TLHC>();
        RegisterElementClass<TBezlesi>();
        RegisterElementClass<TJinyPozemek>();
        RegisterElementClass<TOstatni>();
        RegisterMultiValuedClasses();
        // Comes last, when the element classes above are registered.
        PripravPrezentaci();
        return true;
    }();
    (void)done;
}

// Adds the set classes and TOrg_Uroven to the classes above, for work with a whole unit.
void RegisterWholeUnitClasses() {
    static const bool done = [] {
        RegisterForestClasses();
        // A class whose name is already known is passed over, so an earlier registration of a set
        // stays in force.
        for (TClass trida : {ClassOf<TOddeleniMN>(), ClassOf<TDilecMN>(), ClassOf<TPorostMN>(),
                             ClassOf<TPorostniSkupinaMN>(), ClassOf<TBezlesiMN>(), ClassOf<TJinyPozemekMN>(),
                             ClassOf<TOstatniMN>(), ClassOf<TEtazMN>(), ClassOf<TPoskozeniMN>(),
                             ClassOf<TKategorie1MN>(), ClassOf<TOrg_UrovenMN>(), ClassOf<TOrg_Uroven>()})
            if (!FindElementClass(trida->Name())) RegisterElementClass(trida);
        return true;
    }();
    (void)done;
}
