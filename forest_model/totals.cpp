// Quantities derived from the stored data: totals over a subtree, storey sums over the species,
// areas of stands and composite elements, reduced areas and stocking, afforestation areas and
// shares, volumes and site indexes of the species, and the mandatory share of melioration and
// stabilising species (MZD).
#include <memory>
#include <vector>

#include "code_tables/bark_factors.h"
#include "platform/rtl/rounding.h"
#include "code_tables/growth_species.h"
#include "code_tables/mzd_table.h"
#include "code_tables/volume_equations.h"
#include "code_tables/volume_tables.h"
#include "shared_routines/shared_utils.h"
#include "forest_model/element_data.h"
#include "platform/db/table.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

using rtl::RoundHalfEven;
using rtl::RoundHalfEvenToInt;

namespace {

// Rounds to two decimals with ties going to the even digit, so 0.125 gives 0.12 and not 0.13.
double NaSetiny(double x) { return RoundHalfEven(x * 100.0) / 100.0; }

// Reads the value as published property text and converts it back, so computed properties can be
// used by name just like stored ones.
double CisloProperty(TElement& prvek, const std::string& properta) {
    return rtl::StrToFloat(prvek.GetPropertyText(properta));
}

}  // namespace

// Totals of any forest element ------------------------------------------------------------------

int TLesniPrvek::GetTezbyCelkem() { return SumaPropertyPodstromu("Etaz_TO") + SumaPropertyPodstromu("Etaz_TV"); }

// The subtree totals are generated from a table that pairs each total's name with the storey
// property it sums. Both are plain strings resolved by name, so renaming a storey property means
// changing its entry here. The totals are marked as not stored because they are computed on
// reading.
void TLesniPrvek::Publish(TPublisher<TLesniPrvek>& p) {
    using T = TLesniPrvek;
    p.Unit("LesniTridy");
    p.Prop("KontrolaP0110", &T::KontrolaP0110);
    p.Prop("JeNactenCely", &T::JeNactenCely).Stored(false);
    static const std::pair<const char*, const char*> kSoucty[] = {
        {"POCET_KMENUCelkem", "Etaz_POCET_KMENU"},
        {"VYCETNI_ZAKLADNACelkem", "Etaz_VYCETNI_ZAKLADNA"},
        {"TVybCelkem", "Etaz_TVyb"},
        {"TL8_16Celkem", "Etaz_TL8_16"},
        {"TL16_24Celkem", "Etaz_TL16_24"},
        {"TL24_36Celkem", "Etaz_TL24_36"},
        {"TL36_52Celkem", "Etaz_TL36_52"},
        {"TL52_72Celkem", "Etaz_TL52_72"},
        {"TL72_plusCelkem", "Etaz_TL72_plus"},
        {"ZasobaCelkem", "Etaz_ZAS_CELK"},
        {"HektarovaZasobaCelkem", "Etaz_ZAS_HA"},
        {"SouseCelkem", "Etaz_OBJ_SOUS"},
        {"TezbyVychovne", "Etaz_TV"},
    };
    for (const auto& [jmeno, scitana] : kSoucty) {
        // The getter outlives this loop, so it needs its own string. The copy also avoids
        // capturing a structured binding, which lambdas cannot do before C++20.
        const std::string properta = scitana;
        p.Prop(jmeno, [properta](T& prvek) { return prvek.SumaPropertyPodstromu(properta); }).Stored(false);
    }
    p.Prop("TezbyCelkem", &T::GetTezbyCelkem).Stored(false);
    p.Prop("Cisla_Tel", [](T& prvek) { return prvek.SpojPropertyPodstromu("CISLO_TEL", ", "); }).Stored(false);
    PublikujAtributy(p);
}

// Areas ------------------------------------------------------------------------------------------

double TLesniPlosnyPrvek::GetPlocha() { return ZaokrouhliNa(-2, PouzivatPlochuJakoVymeru ? Vymera : Plocha); }

namespace {

// The stand groups of a composite element, its child composites by their own sums, reached
// among its children and the elements of its child sets.
template <class Pridej>
void ProjdiPlosnePrvky(TEntity& slozeny, Pridej pridej) {
    // A direct child is handed over first, then the elements of that child if it is a set. Nothing
    // deeper is entered: a composite found here is passed on as one element, and the callback
    // decides whether to recurse, which keeps its content from being counted twice.
    for (int i = 0; i < slozeny.GetCount(); ++i) {
        TElement* dite = slozeny.GetElement(i);
        if (!dite) continue;
        pridej(dite);
        if (auto* mnozina = As<TLesniMnozina>(dite))
            for (int j = 0; j < mnozina->GetCount(); ++j)
                if (TElement* prvek = mnozina->GetElement(j)) pridej(prvek);
    }
}

// The running sum is rounded to hundredths before each addition but not after the last one. With
// Vymera values 1.254 and 2.3 the sum goes from 1.254 to 1.25 + 2.3 = 3.55, while a single group
// of 1.254 comes back unrounded. A composite without stand groups gives 0.
double PlochaSkupin(TEntity& slozeny, bool vymera) {
    double suma = 0;
    ProjdiPlosnePrvky(slozeny, [&](TElement* prvek) {
        if (auto* dalsi = As<TLesniSlozenyPrvek>(prvek))
            suma = NaSetiny(suma) + PlochaSkupin(*dalsi, vymera);
        else if (auto* skupina = As<TPorostniSkupina>(prvek))
            suma = NaSetiny(suma) + (vymera ? skupina->Vymera : skupina->GetPlocha());
    });
    return suma;
}

// Walks like PlochaSkupin but also counts TBezlesi and TJinyPozemek, and adds without rounding in
// between. The two functions can therefore differ slightly even for a stand that has nothing but
// stand groups.
double PlochaPUPFL(TEntity& slozeny, bool vymera) {
    double suma = 0;
    ProjdiPlosnePrvky(slozeny, [&](TElement* prvek) {
        if (auto* dalsi = As<TLesniSlozenyPrvek>(prvek)) {
            suma += PlochaPUPFL(*dalsi, vymera);
            return;
        }
        // This filter is what makes the static_cast below valid: a type let through here must
        // derive from TLesniPlosnyPrvek.
        if (!As<TPorostniSkupina>(prvek) && !As<TBezlesi>(prvek) && !As<TJinyPozemek>(prvek)) return;
        auto* plosny = static_cast<TLesniPlosnyPrvek*>(prvek);
        suma += vymera ? plosny->Vymera : plosny->GetPlocha();
    });
    return suma;
}

}  // namespace

double TPorost::GetPOR_P() { return PlochaSkupin(*this, false); }
double TPorost::GetPOR_V() { return PlochaSkupin(*this, true); }

double TLesniSlozenyPrvek::GetPlochaPUPFL() { return PlochaPUPFL(*this, false); }
double TLesniSlozenyPrvek::GetVymeraPUPFL() { return PlochaPUPFL(*this, true); }

// Stand group ------------------------------------------------------------------------------------

namespace {

// Keeps the order of the set and leaves out neither blank nor repeated designations; the two
// callers treat those differently.
std::vector<std::string> OznaceniEtazi(TPorostniSkupina& skupina) {
    std::vector<std::string> oznaceni;
    TEtazMN* etaze = skupina.GetEtazMN();
    for (int i = 0; i < etaze->GetCount(); ++i)
        if (auto* etaz = As<TEtaz>(etaze->GetElement(i))) oznaceni.push_back(etaz->ETAZ);
    return oznaceni;
}

}  // namespace

// Each storey is put in front of the text so far, so the result runs in reverse set order. One
// trailing blank is dropped per storey: " 1 " and " 2 " give " 2/ 1".
std::string TPorostniSkupina::GetPSKzEtaziProKont1() {
    std::string vysledek;
    // A flag is used instead of testing the result for emptiness, so an empty first designation
    // still gets its separator.
    bool prvni = true;
    for (std::string oznaceni : OznaceniEtazi(*this)) {
        if (!oznaceni.empty() && oznaceni.back() == ' ') oznaceni.pop_back();
        vysledek = prvni ? oznaceni : oznaceni + "/" + vysledek;
        prvni = false;
    }
    return vysledek;
}

// Lists the designations in descending text order by repeatedly picking the largest one below the
// last pick. Equal designations appear once, and padding is kept: " 1 ", " 2 ", " 1 " give " 2 / 1
// ". Only texts strictly between three blanks and "ZZZ" take part.
std::string TPorostniSkupina::GetPSKzEtazi3() {
    const std::vector<std::string> oznaceni = OznaceniEtazi(*this);
    std::string vysledek;
    std::string mez = "ZZZ";
    for (;;) {
        const std::string* nejvetsi = nullptr;
        for (const std::string& o : oznaceni)
            if (o < mez && o > "   " && (!nejvetsi || o > *nejvetsi)) nejvetsi = &o;
        if (!nejvetsi) break;
        vysledek += (vysledek.empty() ? "" : "/") + *nejvetsi;
        // The limit drops strictly with each pick, which removes duplicates and guarantees that
        // the loop ends.
        mez = *nejvetsi;
    }
    return vysledek;
}

double TPorostniSkupina::GetPSK_PzEtaz_PP() { return GetEtazMN()->SumaProperty("ETAZ_PP"); }

// Storey -----------------------------------------------------------------------------------------

int TEtaz::SumaDrevin(const std::string& properta) { return RoundHalfEvenToInt(GetDrevinaMN()->SumaProperty(properta)); }

double TEtaz::GetRedukovanaPlochaEtDleZasoby() { return GetDrevinaMN()->SumaProperty("RedukovanaPlochaDrDleZasoby"); }

double TEtaz::GetRedukovanaPlochaT0() { return GetDrevinaMN()->SumaProperty("RedukovanaPlochaDrevT0"); }

int TEtaz::GetZastoupeniDrevinZal() { return RoundHalfEvenToInt(GetZalesneniMN()->SumaProperty("ZAL_DR_P")); }

// Stocking in tenths: a reduced area of 0.5 on an ETAZ_PS of 2.0 gives 2.5, which the integer
// variant below rounds to the even 2. An area under 0.005 gives 0, which avoids dividing by zero.
double TEtaz::GetPocitaneZakmeneniFlo() {
    if (ETAZ_PS < 0.005) return 0;
    return GetRedukovanaPlochaEtDleZasoby() / ETAZ_PS * 10;
}

int TEtaz::GetPocitaneZakmeneniInt() { return RoundHalfEvenToInt(GetPocitaneZakmeneniFlo()); }

int TEtaz::GetNejmensiTabulkovaZasoba() {
    // 9999 means that nothing was found yet and is turned into 0 at the end. A species whose table
    // stock is 0 also pulls the result down to 0.
    int nejmensi = 9999;
    TDrevinaMN* dreviny = GetDrevinaMN();
    for (int i = 0; i < dreviny->GetCount(); ++i)
        if (auto* drevina = As<TDrevina>(dreviny->GetElement(i)))
            nejmensi = std::min(nejmensi, RoundHalfEvenToInt(CisloProperty(*drevina, "ZAS_TAB_HA")));
    return nejmensi < 9999 ? nejmensi : 0;
}

int TEtaz::GetPROC_HS() { return ProcentoTODleObmytiObnovy(VEK, OBMYTI, OBN_DOBA); }

// The first matching test decides. Equal TO and TV, including both zero, fall through to the
// areas: TV_P 1.50 against PRO_P 1.00 gives 11, while 1.00 against 1.00 gives 12.
int TEtaz::GetDruhVykonu() {
    if (GetEtaz_TO() > GetEtaz_TV()) return 10;
    if (TV_P - PRO_P > 0.005) return 11;
    if (PRO_P > 0.005) return 12;
    return 0;
}

// A stored area above 0.001 takes precedence; otherwise the sum of the rows stands in. In that
// case target and actual area are the same, so UpravPlochyZalesneni finds no difference to
// distribute.
double TEtaz::PlochaZalesneniTaxace() {
    return ZAL_P_TAXulozena > 0.001 ? ZAL_P_TAXulozena : GetZalesneniMN()->GetPlochaZalesneni();
}

namespace {

std::vector<TZalesneni*> RadkyZalesneni(TZalesneniMN& mnozina) { return mnozina.Prvky<TZalesneni>(); }

// Writes through the published property instead of assigning the field, so the area passes through
// the property's text conversion and writer.
void NastavPlochuRadku(TZalesneni& radek, double plocha) { radek.SetPropertyText("ZAL_P", rtl::FloatToStr(plocha)); }

}  // namespace

double TEtaz::GetZAL_P() { return GetZalesneniMN()->GetPlochaZalesneni(); }

void TEtaz::SetZAL_P(double plocha) { GetZalesneniMN()->SetPlochaZalesneni(plocha); }

// Brings the shares to exactly 100 by putting the whole difference on the row with the largest
// share: 33, 33 and 33 add up to 99, so one row becomes 34.
void TEtaz::UpravProcentaZalesneni() {
    TZalesneniMN* mnozina = GetZalesneniMN();
    if (RadkyZalesneni(*mnozina).empty()) return;
    // Shares are corrected only when the rows cover the storey's afforestation area to three
    // decimals; with a differing area, the total is left as it is.
    if (!RovnoNaDesetinna(3, mnozina->GetPlochaZalesneni(), PlochaZalesneniTaxace())) return;
    auto* nejvetsi = As<TZalesneni>(mnozina->PrvekSMaxHodnotouProperty("ZAL_DR_P"));
    if (!nejvetsi) return;
    nejvetsi->ZAL_DR_P += 100 - RoundHalfEvenToInt(mnozina->SumaProperty("ZAL_DR_P"));
    nejvetsi->SetBylEditovan(true);
}

// Counterpart of UpravProcentaZalesneni: once the shares add up to exactly 100, the missing or
// surplus area goes to the row with the largest area. For a target of 1.00 and three rows of 0.33,
// one row gets 1.00 - 0.99 + 0.33 = 0.34.
void TEtaz::UpravPlochyZalesneni() {
    TZalesneniMN* mnozina = GetZalesneniMN();
    if (RadkyZalesneni(*mnozina).empty() || mnozina->SumaProperty("ZAL_DR_P") != 100) return;
    auto* nejvetsi = As<TZalesneni>(mnozina->PrvekSMaxHodnotouProperty("ZAL_P"));
    if (!nejvetsi) return;
    const double nova = PlochaZalesneniTaxace() - mnozina->GetPlochaZalesneni() + nejvetsi->ZAL_P;
    // Without a difference the row is neither written nor marked as edited.
    if (nova == nejvetsi->ZAL_P) return;
    NastavPlochuRadku(*nejvetsi, nova);
    nejvetsi->SetBylEditovan(true);
}

// Afforestation sets -----------------------------------------------------------------------------

void TZalesneniMN::SetPlochaZalesneni(double plocha) {
    // Splits the area by share, rounds each part to hundredths and lets the row with the largest
    // share take the remainder, so the rows add up to the rounded area. For 0.10 with shares 33,
    // 33 and 34 each part is 0.03, and the last becomes 0.10 + 0.03 - 0.09 = 0.04. If the shares
    // total less than 100, that row takes the uncovered area too.
    const std::vector<TZalesneni*> radky = RadkyZalesneni(*this);
    if (radky.empty()) return;
    const double x2 = NaSetiny(plocha);
    for (TZalesneni* radek : radky) {
        // The old area is read before the write so that rows whose area stays the same to three
        // decimals are not marked as edited.
        const double stara = radek->ZAL_P;
        const double nova = NaSetiny(x2 * radek->ZAL_DR_P / 100.0);
        NastavPlochuRadku(*radek, nova);
        if (!RovnoNaDesetinna(3, nova, stara)) radek->SetBylEditovan(true);
    }
    if (auto* nejvetsi = As<TZalesneni>(PrvekSMaxHodnotouProperty("ZAL_DR_P")))
        NastavPlochuRadku(*nejvetsi, x2 + nejvetsi->ZAL_P - SumaProperty("ZAL_P"));
}

int TZalesneniMN::GetProcentoZalesneni() { return RoundHalfEvenToInt(SumaProperty("ZAL_DR_P")); }

// The result for true and the result for false split the set's area between them, as each row
// falls on exactly one side.
double TZalesneniMN::PlochaDleJehlicnatosti(bool jehlicnate) {
    double suma = 0;
    for (TZalesneni* radek : RadkyZalesneni(*this))
        if (radek->GetJehlicnaty() == jehlicnate) suma += CisloProperty(*radek, "ZAL_P");
    return suma;
}

// Derives shares from areas, the reverse of SetPlochaZalesneni. Areas 1, 1 and 4 give 17, 17 and
// 67, together 101, so the largest share is lowered to 66. The correction has to follow the loop
// because it looks for the largest of the new shares.
void TZalesneniMN::ProcentaZPloch() {
    const std::vector<TZalesneni*> radky = RadkyZalesneni(*this);
    const double suma = SumaProperty("ZAL_P");
    // With practically no area the existing shares stay untouched, and the division below never
    // sees a zero sum.
    if (suma <= 0.001 || RovnoNaDesetinna(3, suma, 0)) return;
    for (TZalesneni* radek : radky) radek->ZAL_DR_P = RoundHalfEvenToInt(radek->ZAL_P / suma * 100);
    if (auto* nejvetsi = As<TZalesneni>(PrvekSMaxHodnotouProperty("ZAL_DR_P")))
        nejvetsi->ZAL_DR_P += 100 - RoundHalfEvenToInt(SumaProperty("ZAL_DR_P"));
}

// Species sets -----------------------------------------------------------------------------------

int TDrevinaMN::SumaDleJehlicnatosti(const std::string& properta, bool jehlicnate) {
    // Summed as floating point and rounded once at the end: two species with 0.4 each give 1,
    // where rounding each one would give 0.
    double suma = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (auto* drevina = As<TDrevina>(GetElement(i)); drevina && drevina->GetJehlicnaty() == jehlicnate)
            suma += CisloProperty(*drevina, properta);
    return RoundHalfEvenToInt(suma);
}

// Species ----------------------------------------------------------------------------------------

bool TDrevina::GetJehlicnaty() { return JeJehlicnanRustTab(rtl::Trim(DR_ZKR)); }

bool TZalesneni::GetJehlicnaty() { return JeJehlicnanRustTab(rtl::Trim(ZAL_DR)); }

double TDrevina::GetRedukovanaPlochaDrDleZasoby() {
    if (ZAS_TAB_HA <= 0.1) {
        TEtaz* etaz = OwnerEtaz();
        return (etaz ? etaz->ETAZ_PP : 0.0) * ZAST / 100.0;
    }
    return static_cast<double>(DR_ZAS_CEL) / ZAS_TAB_HA;
}

// Unlike the reduced area by stock, this has no fallback to the storey area; a missing table stock
// gives 0.
double TDrevina::GetRedukovanaPlochaDrevT0() {
    return ZAS_TAB_HA > 0.1 ? static_cast<double>(DR_TO) / ZAS_TAB_HA : 0.0;
}

// Relates the reduced area to the storey's stocked area: ZAKM 8 on ETAZ_PS 2.0 is 1.6, so a
// reduced area of 0.8 gives 50 percent. A missing storey or a stocked area of nearly zero gives 0.
int TDrevina::GetZastoupenizRedukPl() {
    TEtaz* etaz = OwnerEtaz();
    const double d = etaz ? etaz->ZAKM * etaz->ETAZ_PS / 10.0 : 0.0;
    if (d <= 0.0001) return 0;
    return RoundHalfEvenToInt(GetRedukovanaPlochaDrDleZasoby() * 100.0 / d);
}

double TDrevina::GetStihlKoef() { return TLOUSTKA >= 1 ? static_cast<double>(VYSKA) / TLOUSTKA : 1.0; }

int TDrevina::GetDR_ZAS_CELzeZASTaZAKM() {
    TEtaz* etaz = OwnerEtaz();
    if (!etaz) return 0;
    return RoundHalfEvenToInt(ZAS_TAB_HA * ZAST / 100.0 * etaz->ZAKM / 10.0 * etaz->ETAZ_PS);
}

int TDrevina::GetSpocteneDR_TO() {
    TEtaz* etaz = OwnerEtaz();
    // Without an owning storey the percentage is 0, and so is the result. Dividing by 100.0 keeps
    // the fraction for the rounding: 15 percent of 150 is 22.5 and gives 22.
    return RoundHalfEvenToInt((etaz ? etaz->GetPROC_HS() : 0) * DR_ZAS_CEL / 100.0);
}

double TDrevina::GetHMOT() {
    TEtaz* etaz = OwnerEtaz();
    // The call needs a variable for this argument; its value is not looked at afterwards.
    int stav = 0;
    return NaSetiny(ObjemULT(DR_ZKR, etaz ? etaz->VEK : 0, stav, TLOUSTKA, VYSKA));
}

namespace {

struct TObjemy {
    double a = 0, b = 0, v = 0, w = 0;
};

// One call fills all four results; the two getters below each pick one of them and discard the
// rest.
TObjemy Objemy(const TDrevina& drevina) {
    TObjemy o;
    ObjemoveRovnice(drevina.DR_ZKR, o.a, o.b, drevina.TLOUSTKA, drevina.VYSKA, o.v, o.w);
    return o;
}

}  // namespace

double TDrevina::GetHMOT_vratTab1() { return Objemy(*this).a; }

int TDrevina::GetVypoctenaTabulkovaZasoba() { return RoundHalfEvenToInt(Objemy(*this).v); }

// Site index ---------------------------------------------------------------------------------------

void TDrevina::SetBON_A(std::int32_t value) {
    // One writer accepts both scales: 1 to 9 is taken as a relative index and converted, anything
    // else is stored directly as the absolute one. So 3 is converted, while 28 and 0 are kept.
    if (value >= 1 && value <= 9)
        SetBON_RVyhl(value);
    else
        BON_A = value;
}

void TDrevina::SetBON_RVyhl(std::int32_t value) {
    // A value outside 0 to 9 or a species code of five or more characters has no conversion and
    // clears the index.
    if (value < 0 || value > 9 || rtl::Length(DR_ZKR) >= 5) {
        BON_A = 0;
        return;
    }
    // A failed conversion also ends in 0, so a writer call does not pass the exception on and no
    // old index remains.
    try {
        BON_A = RoundHalfEvenToInt(BonitaAbsZRel(IndexDrevinyRustTab(DR_ZKR), value));
    } catch (const std::exception&) {
        BON_A = 0;
    }
}

std::int32_t TDrevina::GetBON_RVyhl() {
    const int index = IndexDrevinyRustTab(DR_ZKR);
    // 0 stands for no relative index: the growth tables have indexes 0 to 12, and absolute values
    // outside 10 to 50 are not converted.
    if (index >= 13 || BON_A > 50 || BON_A < 10 || rtl::Length(DR_ZKR) >= 5) return 0;
    try {
        return RoundHalfEvenToInt(BonitaRelZAbs(index, BON_A));
    } catch (const std::exception&) {
        return 0;
    }
}

// Takes the storey's age into account, or 0 without a storey, whereas GetBON_RVyhl works from
// species and absolute index alone.
std::int32_t TDrevina::GetBON_R() {
    TEtaz* etaz = OwnerEtaz();
    return RelativniBonita(DR_ZKR, etaz ? etaz->VEK : 0, BON_A);
}

bool TDrevina::GetBonitaAvPoradku() {
    // Allowed absolute site indexes by growth-table index (SM, BO, MD, JD, DB, BK, JS, BR, OL,
    // TP, HB, AK, DG).
    static const int kRozsah[13][2] = {{14, 38}, {12, 34}, {14, 40}, {18, 40}, {12, 34}, {16, 38}, {18, 34},
                                       {12, 30}, {16, 30}, {16, 30}, {10, 22}, {10, 24}, {26, 40}};
    // Odd values fail before the species matters. For SM with its range of 14 to 38, 26 passes, 27
    // fails here and 40 fails the range.
    if (BON_A % 2 != 0) return false;
    const int index = IndexDrevinyRustTab(DR_ZKR);
    // A species without a growth table has no row in the array, and the only index accepted for it
    // is 0. This test must come before the array access.
    if (index >= 13) return BON_A == 0;
    return BON_A >= kRozsah[index][0] && BON_A <= kRozsah[index][1];
}

// Damage -----------------------------------------------------------------------------------------

std::int32_t TPoskozeni::GetPOSKOZ_R10() {
    // Tens of percent with a floor of 1: 4 rounds to 0 and becomes 1, 25 gives 2 because ties go
    // to even, and 37 gives 4.
    const int r10 = RoundHalfEvenToInt(POSKOZ_R / 10.0);
    return r10 == 0 ? 1 : r10;
}

// Melioration and stabilising species -------------------------------------------------------------

namespace {

struct TRadekMZD {
    int hs = 0;
    std::string lt;
    std::vector<std::string> dreviny;  // blanks removed, upper-cased, empty ones left out
    int mzd = 0;
};

// The rows of TB_Mel_Drev in the table's order, read with the table's cursor (left past the
// last record).
std::vector<TRadekMZD> NactiRadkyMZD(db::TTable* tabulka) {
    // The field references are fetched once and then read after each Next, as they follow the
    // table's cursor.
    std::vector<TRadekMZD> radky;
    db::TField& hs = tabulka->FieldByName("Cislo_HS");
    db::TField& lt = tabulka->FieldByName("LT");
    db::TField& mzd = tabulka->FieldByName("MZD");
    std::vector<db::TField*> dreviny;
    for (int i = 1; i <= 10; ++i) dreviny.push_back(&tabulka->FieldByName("Mel_dr" + rtl::IntToStr(i)));
    for (tabulka->First(); !tabulka->Eof(); tabulka->Next()) {
        TRadekMZD radek;
        radek.hs = hs.AsInteger();
        radek.lt = lt.AsString();
        radek.mzd = mzd.AsInteger();
        for (db::TField* pole : dreviny) {
            std::string d = rtl::UpperCase(BezMezer(pole->AsString()));
            // Each of the ten columns adds one entry, blank ones as empty text, so the first entry
            // is the value of Mel_dr1 and the readers test for empty text.
            radek.dreviny.push_back(d);
        }
        radky.push_back(std::move(radek));
    }
    return radky;
}

// The rows of TB_Mel_Drev; none without the table. Every storey and afforestation row of a
// computation asks for them: they are read again only when the table's content changed or its
// cursor moved since the last read (which leaves it where a read leaves it).
std::shared_ptr<const std::vector<TRadekMZD>> RadkyMZD(TObecnyLesniPrvek& prvek) {
    struct TPamet {
        const db::TTable* tabulka = nullptr;
        std::uint64_t razitko = 0;
        std::shared_ptr<const std::vector<TRadekMZD>> radky;
    };
    // One memory shared by all elements, holding the rows of the last table read. Callers get a
    // shared pointer, so rows they are still using survive a replacement of this memory.
    static TPamet pamet;
    db::TTable* tabulka = TabulkaCiselniku(prvek, "TB_Mel_Drev");
    // An empty list sends the callers that have a built-in rule to that rule through
    // ExistujeRadekHS.
    if (!tabulka) return std::make_shared<const std::vector<TRadekMZD>>();
    if (!tabulka->Active()) tabulka->Open();
    // Eof is part of the test because a read leaves the cursor past the last record. Requiring the
    // same position means that a caller finds the cursor in the same place whether or not the rows
    // were read again.
    if (pamet.radky && pamet.tabulka == tabulka && pamet.razitko == tabulka->ContentStamp() && tabulka->Eof())
        return pamet.radky;
    // Cleared before reading, so an exception on the way leaves no old rows behind under a valid
    // stamp.
    pamet = {};
    auto radky = std::make_shared<const std::vector<TRadekMZD>>(NactiRadkyMZD(tabulka));
    pamet = {tabulka, tabulka->ContentStamp(), radky};
    return radky;
}

bool ExistujeRadekHS(const std::vector<TRadekMZD>& radky, int od, int po) {
    for (const TRadekMZD& r : radky)
        if (r.hs >= od && r.hs <= po) return true;
    return false;
}

// Whether a row of the management set applies to the forest type in the pass (1 to 3); the
// rows are those of the set's range on the key (management set, first species AAA to ZZZ).
bool RadekPlatiVPruchodu(const TRadekMZD& r, int hs, const std::string& lt, int pruchod) {
    if (r.hs != hs) return false;
    const std::string& prvni = r.dreviny.front();
    // A row whose first species is blank or outside the range is ignored in all three passes, even
    // if later columns are filled.
    if (prvni < "AAA" || prvni > "ZZZ") return false;
    // The passes go from specific to general. Type "3K1" is first searched for as it stands, then
    // as "3K " for rows naming the whole group, and last come rows with a blank type or "X". The
    // empty type is excluded from the first pass because an empty text is found in any string.
    switch (pruchod) {
        case 1:
            return !lt.empty() && r.lt.find(lt) != std::string::npos;
        case 2: {
            const std::string klic = rtl::Copy(lt, 1, 2) + " ";
            return r.lt.find(klic) != std::string::npos;
        }
        default: {
            const std::string bez = BezMezer(r.lt);
            return bez.empty() || bez == "X";
        }
    }
}

std::string LesniTyp(TEtaz& etaz) {
    TPorostniSkupina* skupina = etaz.OwnerPorostniSkupina();
    return skupina ? skupina->LT : std::string();
}

// The species with the largest share, else the afforestation species with the largest share,
// else "xxx".
std::string HlavniDrevina(TEtaz& etaz) {
    // Species present in the storey take precedence over planned ones. The "xxx" result is
    // compared in GetMZDDleHS, so both places must agree.
    if (auto* drevina = As<TDrevina>(etaz.GetDrevinaMN()->PrvekSMaxHodnotouProperty("ZAST"))) return drevina->DR_ZKR;
    if (auto* radek = As<TZalesneni>(etaz.GetZalesneniMN()->PrvekSMaxHodnotouProperty("ZAL_DR_P"))) return radek->ZAL_DR;
    return "xxx";
}

}  // namespace

bool TZalesneni::GetZAL_DRjeMelioracni() {
    TEtaz* etaz = OwnerEtaz();
    if (!etaz) return false;
    // The shared pointer has to stay in a local variable, since the reference on the next line
    // points into its rows.
    const auto radkyMZD = RadkyMZD(*this);
    const std::vector<TRadekMZD>& radky = *radkyMZD;
    const std::string lt = LesniTyp(*etaz);
    if (!ExistujeRadekHS(radky, -1, 1000)) return JeDrevinaMZD(ZAL_DR, lt, HlavniDrevina(*etaz));
    // Table entries are held without blanks, so a padded code such as "BK " has to be stripped
    // before it can match "BK".
    const std::string hledana = BezMezer(ZAL_DR);
    // Here the passes merely widen the search: a hit in any of them is enough, unlike GetMZDDleHS,
    // where an earlier pass shuts out the later ones.
    for (int pruchod = 1; pruchod <= 3; ++pruchod)
        for (const TRadekMZD& r : radky)
            if (RadekPlatiVPruchodu(r, etaz->HS, lt, pruchod))
                for (const std::string& d : r.dreviny)
                    if (!d.empty() && d == hledana) return true;
    return false;
}

// Collects the species pass by pass, most specific rows first. Repeats are kept: rows giving BK
// and JD in the first pass and BK in the third produce "BK,JD,BK". Without table rows the text is
// empty, as there is no built-in rule here.
std::string TEtaz::GetVsechnyMZDr() {
    const auto radkyMZD = RadkyMZD(*this);
    const std::vector<TRadekMZD>& radky = *radkyMZD;
    const std::string lt = LesniTyp(*this);
    std::string vysledek;
    for (int pruchod = 1; pruchod <= 3; ++pruchod)
        for (const TRadekMZD& r : radky)
            if (RadekPlatiVPruchodu(r, HS, lt, pruchod))
                for (const std::string& d : r.dreviny)
                    if (!d.empty()) vysledek += (vysledek.empty() ? "" : ",") + d;
    return vysledek;
}

int TEtaz::GetMZDDleHS() {
    const auto radkyMZD = RadkyMZD(*this);
    const std::vector<TRadekMZD>& radky = *radkyMZD;
    const std::string lt = LesniTyp(*this);
    if (!ExistujeRadekHS(radky, -10000, 10000)) {
        const std::string hlavni = HlavniDrevina(*this);
        // Without any species, planned or present, and without a management set there is nothing
        // to look up.
        if (hlavni == "xxx" && HS == 0) return 0;
        std::string dreviny;
        int podil = -1;
        MZDDleLTaHS(lt, hlavni, dreviny, podil);
        return podil;
    }
    // 999 marks that no row was found. The outer loop stops after the first pass with a match, but
    // within that pass the last matching row wins: rows with 20 and 25 give 25.
    int mzd = 999;
    for (int pruchod = 1; pruchod <= 3 && mzd == 999; ++pruchod)
        for (const TRadekMZD& r : radky)
            if (RadekPlatiVPruchodu(r, HS, lt, pruchod)) mzd = r.mzd;
    return mzd == 999 ? 0 : mzd;
}

int TEtaz::GetMZDzeZales() {
    const std::vector<TZalesneni*> radky = RadkyZalesneni(*GetZalesneniMN());
    // A storey without afforestation rows counts as fully meeting the share. With rows, the shares
    // of the melioration species are added: BK 30 that qualifies beside SM 70 that does not gives
    // 30.
    if (radky.empty()) return 100;
    int suma = 0;
    for (TZalesneni* radek : radky)
        if (radek->GetZAL_DRjeMelioracni()) suma += radek->ZAL_DR_P;
    return suma;
}
