// Multi-valued attributes: the one-value elements and their sets, the code lists and owner
// numbers of an areal element, the special statuses of a stand and the stand operations over its
// areal elements.
#include <array>

#include "forest_model/forest_classes.h"
#include "forest_model/lhc.h"
#include "framework/registry/class_registry.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "shared_routines/shared_utils.h"

namespace {

// "<set prefix> <value>" when the element is in a set.
void PojmenujVMnozine(TObecnyLesniPrvek& prvek, const std::string& hodnota) {
    // An element outside a set keeps its name, so code that makes elements must add them to the
    // set before it writes their number.
    if (auto* mnozina = prvek.OwnerOfClass<TLesniMnozina>()) prvek.SetName(mnozina->PredponaName + " " + hodnota);
}

// The items of a separated list as a set spreads them: one per item in order; an empty item
// after the last separator makes none.
std::vector<std::string> PolozkySeznamu(const std::string& seznam, const std::string& oddelovac) {
    // The rest is tested before each split, so "12/7/" with "/" gives "12" and "7", while the
    // empty middle item of "12//7" is kept.
    std::vector<std::string> polozky;
    std::string zbytek = seznam;
    while (!zbytek.empty()) {
        std::string polozka;
        RozdelRetezec(zbytek, oddelovac, polozka, zbytek);
        polozky.push_back(polozka);
    }
    return polozky;
}

// Frees the elements of the class, then adds one per item, named and valued by it; an item
// that is no number gives 0.
template <class Prvek>
void RozdelCisla(TLesniMnozina& mnozina, const std::string& seznam, const std::string& oddelovac,
                 void (Prvek::*zapis)(std::int32_t)) {
    // The old elements go first, so the list replaces the content instead of adding to it; an
    // empty list just leaves the set without elements of this class. Repeated items are not
    // filtered: "7/7" makes two elements.
    mnozina.UvolniPrvkyTridy(ClassOf<Prvek>());
    for (const std::string& polozka : PolozkySeznamu(seznam, oddelovac)) {
        auto* prvek = new Prvek();
        prvek->SetName(polozka);
        // The element joins the set before its number is written, because the setter builds the
        // final name from the owning set's prefix; the raw item text set above is only a first
        // name.
        mnozina.SetNextElement(prvek);
        (prvek->*zapis)(RetezecNaCele(polozka));
    }
}

// The pointer to member lets one scan serve both the code and the owner elements; elements of
// another class in the set are passed over.
template <class Prvek>
bool MaCislo(TLesniMnozina& mnozina, std::int32_t Prvek::*pole, std::int32_t cislo) {
    for (int i = 0; i < mnozina.GetCount(); ++i)
        if (auto* prvek = As<Prvek>(mnozina.GetElement(i)); prvek && prvek->*pole == cislo) return true;
    return false;
}

template <class Prvek>
void PridejCisloDoMnoziny(TLesniMnozina& mnozina, const std::string& text, std::int32_t Prvek::*pole,
                          void (Prvek::*zapis)(std::int32_t)) {
    // The word is matched exactly, including case; any other text is taken as a number to add.
    if (text == "VymazVse") {
        mnozina.ZrusVsechnyPrvky();
        return;
    }
    // Duplicates are judged by the number and not by the text, and a text that is no number counts
    // as 0, so it adds a 0 unless the set has one.
    const std::int32_t cislo = RetezecNaCele(text);
    if (MaCislo(mnozina, pole, cislo)) return;
    auto* prvek = new Prvek();
    mnozina.SetNextElement(prvek);
    (prvek->*zapis)(cislo);
}

// Indexed by TSadaKodu and paired by position with evl_, npp_ and npr_ in SetNextElement, so the
// order here must follow both.
constexpr const char* kJmenaSad[] = {"EVL_KODmn", "NPP_KODmn", "NPR_KODmn"};
constexpr const char* kJmenoVlastniku = "CISLO_TELmn";

}  // namespace

// Elements -----------------------------------------------------------------------------------

void TNasobny_LongInt::SetCISLO_LongInt(std::int32_t value) {
    PojmenujVMnozine(*this, rtl::IntToStr(value));
    CISLO_LongInt = value;
}

void TNasobny_Vlastnik::SetCISLO_TEL(std::int32_t value) {
    PojmenujVMnozine(*this, rtl::IntToStr(value));
    CISLO_TEL = value;
}

void TZvlSt::SetZVL_STATUT(const std::string& value) {
    Prejmenuj(value, "");
    ZVL_STATUT = value;
}

// Status "29" is given out as "53" unless the owning unit has ExportProQVT set; with no unit found
// it is "53" too. The stored value does not change.
std::string TZvlSt::GetZVL_STATUT_P() {
    TPorost* porost = OwnerPorost();
    TLHC* lhc = porost ? porost->OwnerLHC() : OwnerLHC();
    if (ZVL_STATUT == "29" && !(lhc && lhc->ExportProQVT)) return "53";
    return ZVL_STATUT;
}

// Statuses 2, 6, 10 and 11 are moved below zero, so 11 gives -39 and comes before 12, which stays
// 12. A status that is no number gives 0.
std::int32_t TZvlSt::GetCisloZvlStInduktDopredu() {
    const std::int32_t cislo = RetezecNaCele(ZVL_STATUT);
    return cislo == 2 || cislo == 6 || cislo == 10 || cislo == 11 ? cislo - 50 : cislo;
}

// Sets ---------------------------------------------------------------------------------------

void TNasobny_LongIntMN::Nahrad(const std::string& seznam, const std::string& oddelovac) {
    // Blanks are dropped before the comparison, so with "/" the list "12 / 7" written over codes
    // 12 and 7 changes nothing and the elements stay alive. The order counts: "7/12" frees them
    // and builds new ones.
    const std::string bezMezer = BezMezer(seznam);
    if (bezMezer == Spojene(oddelovac)) return;
    RozdelCisla(*this, bezMezer, oddelovac, &TNasobny_LongInt::SetCISLO_LongInt);
}

void TNasobny_LongIntMN::PridejCislo(const std::string& cislo) {
    PridejCisloDoMnoziny(*this, cislo, &TNasobny_LongInt::CISLO_LongInt, &TNasobny_LongInt::SetCISLO_LongInt);
}

// Removes every element with the number, as Nahrad can store duplicates. Freeing an element shifts
// the ones after it, so the scan starts again after each removal and ends with a pass that finds
// none.
void TNasobny_LongIntMN::OdstranCislo(std::int32_t cislo) {
    for (bool nalezen = true; nalezen;) {
        nalezen = false;
        for (int i = 0; i < GetCount() && !nalezen; ++i)
            if (auto* prvek = As<TNasobny_LongInt>(GetElement(i)); prvek && prvek->CISLO_LongInt == cislo) {
                FreeElementAt(i);
                nalezen = true;
            }
    }
}

// Unlike the code lists, this always rebuilds: even an identical list frees the old owner
// elements, so pointers to them must not be kept across the call.
void TNasobny_VlastnikMN::Nahrad(const std::string& seznam, const std::string& oddelovac) {
    RozdelCisla(*this, seznam, oddelovac, &TNasobny_Vlastnik::SetCISLO_TEL);
}

void TNasobny_VlastnikMN::PridejCislo(const std::string& cislo) {
    PridejCisloDoMnoziny(*this, cislo, &TNasobny_Vlastnik::CISLO_TEL, &TNasobny_Vlastnik::SetCISLO_TEL);
}

// Code lists and owner numbers of an areal element -------------------------------------------

std::int32_t& TLesniPlosnyPrvek::OdkazSady(TSadaKodu sada) {
    // Gives the field itself by reference, so that the helpers can work on the stored number; any
    // value other than sadaEVL and sadaNPP leads to npr_.
    return sada == sadaEVL ? evl_ : sada == sadaNPP ? npp_ : npr_;
}

TNasobny_LongIntMN* TLesniPlosnyPrvek::SadaKodu(TSadaKodu sada) {
    return DetskaMnozina<TNasobny_LongIntMN>(*this, OdkazSady(sada), kJmenaSad[sada]);
}

// Reading goes through this one, so asking for the codes does not make a set; SadaKodu is for
// writing.
TNasobny_LongIntMN* TLesniPlosnyPrvek::SadaKoduKdyzJe(TSadaKodu sada) {
    return PojmenovanaMnozina<TNasobny_LongIntMN>(*this, OdkazSady(sada), kJmenaSad[sada]);
}

TNasobny_VlastnikMN* TLesniPlosnyPrvek::GetNasobny_VlastnikMN() {
    return DetskaMnozina<TNasobny_VlastnikMN>(*this, vlastnici_, kJmenoVlastniku);
}

TNasobny_VlastnikMN* TLesniPlosnyPrvek::VlastniciKdyzJsou() {
    return PojmenovanaMnozina<TNasobny_VlastnikMN>(*this, vlastnici_, kJmenoVlastniku);
}

std::string TLesniPlosnyPrvek::KodySpojene(TSadaKodu sada, const std::string& oddelovac) {
    TNasobny_LongIntMN* mnozina = SadaKoduKdyzJe(sada);
    return mnozina ? mnozina->Spojene(oddelovac) : std::string();
}

void TLesniPlosnyPrvek::NahradKody(TSadaKodu sada, const std::string& seznam, const std::string& oddelovac) {
    // An empty list leaves a set not made yet as it is.
    if (BezMezer(seznam).empty() && !SadaKoduKdyzJe(sada)) return;
    // An empty list gets here only when the set exists, and then it clears the set.
    SadaKodu(sada)->Nahrad(seznam, oddelovac);
}

// "0" stands for an element without codes in this form; NahradKodyXML turns it back into an empty
// list.
std::string TLesniPlosnyPrvek::KodyXML(TSadaKodu sada) {
    const std::string kody = KodySpojene(sada, "$");
    return kody.empty() ? "0" : kody;
}

void TLesniPlosnyPrvek::NahradKodyXML(TSadaKodu sada, const std::string& seznam) {
    // Only a list that is exactly "0" means none; "0$12" is stored as the two codes 0 and 12.
    NahradKody(sada, seznam == "0" ? std::string() : seznam, "$");
}

std::string TLesniPlosnyPrvek::GetCISLO_TEL_XML() {
    TNasobny_VlastnikMN* vlastnici = VlastniciKdyzJsou();
    const std::string cisla = vlastnici ? vlastnici->SpojHodnotyProperty("CISLO_TEL", "$") : std::string();
    return cisla.empty() ? "0" : cisla;
}

void TLesniPlosnyPrvek::SetCISLO_TEL_XML(const std::string& seznam) { GetNasobny_VlastnikMN()->Nahrad(seznam, "$"); }

std::string TLesniPlosnyPrvek::GetCISLO_TEL_Lom() {
    TNasobny_VlastnikMN* vlastnici = VlastniciKdyzJsou();
    return vlastnici ? vlastnici->SpojHodnotyProperty("CISLO_TEL", "/") : std::string();
}

void TLesniPlosnyPrvek::SetCISLO_TEL_Lom(const std::string& seznam) { GetNasobny_VlastnikMN()->Nahrad(seznam, "/"); }

void TLesniPlosnyPrvek::SetPridejCislo_TEL(const std::string& cislo) {
    // Blank text stops here, since further down it would be read as the number 0 and added as an
    // owner.
    if (cislo != "VymazVse" && BezMezer(cislo).empty()) return;
    GetNasobny_VlastnikMN()->PridejCislo(cislo);
}

// Covers the three code sets only, owner numbers stay as they are, and a set not made yet is not
// made for this.
void TLesniPlosnyPrvek::OdstranNuloveKody() {
    for (TSadaKodu sada : {sadaEVL, sadaNPP, sadaNPR})
        if (TNasobny_LongIntMN* mnozina = SadaKoduKdyzJe(sada)) mnozina->OdstranCislo(0);
}

void TLesniPlosnyPrvek::SetNextElement(TElement* element) {
    // While a model file is read, the stored lists fill sets of their own before the file's
    // sets are added; the file's set takes the place of such a set.
    auto* nova = As<TLesniMnozina>(element);
    // Holds the addresses of the reference fields, so the matching one can be pointed at the new
    // set below.
    const std::array<std::pair<std::int32_t*, const char*>, 4> sady{
        {{&evl_, kJmenaSad[0]}, {&npp_, kJmenaSad[1]}, {&npr_, kJmenaSad[2]}, {&vlastnici_, kJmenoVlastniku}}};
    const std::string jmenoNove = nova ? nova->GetName() : std::string();
    for (auto [odkaz, jmeno] : sady) {
        if (!nova || !rtl::SameText(jmenoNove, jmeno)) continue;
        auto* stara = As<TLesniMnozina>(ObjectOfReferenceNumber(*odkaz));
        // Without an old set to replace, or when it is the same object, no longer a child here or
        // of another class, the new set is added in the ordinary way after the loop.
        if (!stara || stara == nova || IndexOf(stara) < 0 || stara->ClassType() != nova->ClassType()) break;
        // The new set is added and the reference moved to it before the old set is freed, so the
        // field does not name a freed object. The contents are not merged: codes 12 and 7 from the
        // stored list give way to a file's set holding 30.
        inherited::SetNextElement(nova);
        *odkaz = ReferenceNumberOf(nova);
        FreeElement(stara);
        return;
    }
    inherited::SetNextElement(element);
}

// Special statuses of a stand ----------------------------------------------------------------

std::string TPorost::ZvlStNaPozici(int i) {
    // Positions count from 0, and one past the last status gives an empty text.
    TZvlStMN* statuty = GetZvlStMN();
    return i < statuty->GetCount() ? statuty->GetElement(i)->GetPropertyText("ZVL_STATUT") : std::string();
}

namespace {

// Gives status I (from 0) the value; when the set has exactly I statuses, a value that is not
// blank first adds one.
void ZapisZvlSt(TZvlStMN& statuty, int i, const std::string& value) {
    // Adding only at exactly the next position keeps the statuses without gaps: for position 2
    // with one status present neither step applies. A blank value written to an existing status
    // overwrites it but does not remove it.
    if (statuty.GetCount() == i && !rtl::Trim(value).empty()) statuty.SetNovyPrvekVzdy(value);
    if (i < statuty.GetCount())
        if (auto* status = As<TZvlSt>(statuty.GetElement(i))) status->SetZVL_STATUT(value);
}

}  // namespace

void TPorost::SetZVL_STATUT(const std::string& value) { ZapisZvlSt(*GetZvlStMN(), 0, value); }

void TPorost::SetZVL_STATUT2(const std::string& value) {
    // The first status is filled with "0" so that the second can take position 1; this happens
    // even when the value itself is blank.
    if (GetZvlStMN()->GetCount() == 0) SetZVL_STATUT("0");
    ZapisZvlSt(*GetZvlStMN(), 1, value);
}

void TPorost::SetZVL_STATUT3(const std::string& value) {
    // Fills the missing places through the setter above: "29" on a stand without statuses gives
    // "0", "0", "29".
    if (GetZvlStMN()->GetCount() < 2) SetZVL_STATUT2("0");
    ZapisZvlSt(*GetZvlStMN(), 2, value);
}

void TPorost::SetZVL_ST_Pridej(const std::string& value) {
    const std::string status = BezMezer(value);
    if (status.empty()) return;
    TZvlStMN* statuty = GetZvlStMN();
    // The value goes to the status GetZvlSt answers after this call, so the two steps must stay in
    // this order.
    statuty->SetNovyPrvek(status);
    if (TZvlSt* novy = statuty->GetZvlSt()) novy->SetZVL_STATUT(status);
}

std::string TPorost::GetZVL_STATUTLom() { return GetZvlStMN()->SpojHodnotyProperty("ZVL_STATUT", "/"); }

std::string TPorost::GetZVL_STATUTMezery() { return GetZvlStMN()->SpojHodnotyProperty("ZVL_STATUT", " "); }

bool TPorost::ExistujeZvlSt(const std::string& status) {
    return GetZvlStMN()->ExistujePrvekSHodnotou("ZVL_STATUT", status);
}

// The stand's areal elements -----------------------------------------------------------------

std::vector<TLesniPlosnyPrvek*> TPorost::PlosnePrvky() {
    // The pointers are only borrowed from the four sets and collected before any work starts; the
    // list must not be used after one of these elements is freed.
    std::vector<TLesniPlosnyPrvek*> prvky;
    for (TLesniMnozina* mnozina : std::initializer_list<TLesniMnozina*>{GetPorostniSkupinaMN(), GetBezlesiMN(),
                                                                       GetJinyPozemekMN(), GetOstatniMN()})
        for (int i = 0; i < mnozina->GetCount(); ++i)
            if (auto* prvek = As<TLesniPlosnyPrvek>(mnozina->GetElement(i))) prvky.push_back(prvek);
    return prvky;
}

void TPorost::SetCHKO_Z_POR(std::int32_t zona) {
    for (TLesniPlosnyPrvek* prvek : PlosnePrvky()) prvek->CHKO_Z_KOD = zona;
}

// Each element gets the whole "/" list in its own owner set, and an empty list clears the owners
// of them all.
void TPorost::SetCIS_TELpor(const std::string& seznam) {
    for (TLesniPlosnyPrvek* prvek : PlosnePrvky()) prvek->SetCISLO_TEL_Lom(seznam);
}

void TPorost::DoplnOchrPrirVPorostu() {
    for (TLesniPlosnyPrvek* prvek : PlosnePrvky()) prvek->DoplnOchrPrir(true);
}

void TPorost::OdstranNuloveKody() {
    for (TLesniPlosnyPrvek* prvek : PlosnePrvky()) prvek->OdstranNuloveKody();
}

// Registration -------------------------------------------------------------------------------

void RegisterMultiValuedClasses() {
    // The static initialiser runs the registration on the first call only, so calling this again
    // does no harm; the returned true just gives it a value to hold.
    static const bool done = [] {
        RegisterElementClass<TZvlStMN>();
        RegisterElementClass<TNasobny_LongIntMN>();
        RegisterElementClass<TNasobny_LongInt>();
        RegisterElementClass<TNasobny_VlastnikMN>();
        RegisterElementClass<TNasobny_Vlastnik>();
        return true;
    }();
    (void)done;
}
