/*
 * Derives a storey's duties, texts and urgencies from its own fields, its species, its
 * afforestation rows and its management-set row. The kind of afforestation lies at the base: it is
 * read from the storey or its first row, written to both, and decides whether a bare storey is a
 * clearing, which in turn decides the MZD duty. The rules that depend on the management set go
 * through RadekHS, which also moves the current row of the shared table.
 */
#include "forest_model/storey_rules.h"

#include "code_tables/code_list_container.h"
#include "code_tables/management_sets.h"
#include "forest_model/code_names.h"
#include "forest_model/lhc.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "shared_routines/shared_utils.h"

namespace {

// The afforestation rows of the storey, in set order.
template <class F>
void ProKazdyRadekZalesneni(TEtaz& etaz, F&& f) {
    // Reading the kind while a storey is saved must not add a set to it.
    TZalesneniMN* radky = etaz.ZalesneniMNKdyzJe();
    if (!radky) return;
    for (int i = 0; i < radky->GetCount(); ++i)
        if (auto* radek = As<TZalesneni>(radky->GetElement(i))) f(*radek);
}

TZalesneni* PrvniRadekZalesneni(TEtaz& etaz) {
    TZalesneni* prvni = nullptr;
    // The walk cannot be stopped from the callback, so later rows are visited and ignored.
    ProKazdyRadekZalesneni(etaz, [&prvni](TZalesneni& r) {
        if (!prvni) prvni = &r;
    });
    return prvni;
}

// The stored urgency in the management-set form.
std::string NaleHosp(const std::string& nal) {
    // The comparison is exact: "5" gives "1" and "0" gives "3", while a text with a blank in it
    // matches nothing and gives an empty result.
    static const std::pair<const char*, const char*> kPrevod[] = {{"0", "3"}, {"1", "1"}, {"2", "2"},
                                                                  {"3", "3"}, {"4", "2"}, {"5", "1"}};
    for (const auto& [ulozena, hosp] : kPrevod)
        if (nal == ulozena) return hosp;
    return {};
}

// Blanks removed; 0 when nothing is left.
std::int32_t NaleCislo(const std::string& nal) {
    const std::string bez = BezMezer(nal);
    return bez.empty() ? 0 : rtl::StrToInt(bez);
}

bool JeHolinaNeboDruh6(TEtaz& etaz) { return etaz.GetJeHolina() || etaz.GetZAL_DRUH() == "6"; }

}  // namespace

TCisHs* RadekHS(TEtaz& etaz) {
    auto* kontejner = As<TCiselQuira>(etaz.GetciselQuiraOwnEnt());
    TCisHsMN* seznam = kontejner ? kontejner->GetCisHsMN() : nullptr;
    if (!seznam) return nullptr;
    auto* radek = As<TCisHs>(seznam->PrvekPodleHodnotyProperty("CISLO_HS", rtl::IntToStr(etaz.HS)));
    // This runs for a missing row as well, with null. Reading ODVOZ_TEZzHS or the MZD duty can
    // therefore change which row is current for other users of the table.
    seznam->SetAktualniPrvek(radek);
    return radek;
}


bool TEtaz::MaDreviny() { return GetDrevinaMN()->GetPocetPrvku() > 0; }

std::string TEtaz::GetZAL_DRUH() {
    // The storey's own kind wins only when it reads as a positive number. Otherwise the first row
    // decides, and without rows the stored text is returned as it is.
    if (RetezecNaCele(zalDruh_) <= 0)
        if (TZalesneni* prvni = PrvniRadekZalesneni(*this)) return prvni->ZAL_DRUH;
    return zalDruh_;
}

void TEtaz::SetZAL_DRUH(const std::string& value) {
    zalDruh_ = value;
    ProKazdyRadekZalesneni(*this, [&value](TZalesneni& r) {
        // Rows that already have the kind are passed over, so they are not marked as edited for
        // nothing.
        if (r.ZAL_DRUH == value) return;
        r.ZAL_DRUH = value;
        r.SetBylEditovan(true);
    });
}

bool TEtaz::GetJeHolina() {
    if (VEK != 0 || MaDreviny()) return false;
    const std::string druh = GetZAL_DRUH();
    return druh == "1" || druh == "4" || druh == "-";
}

bool TEtaz::GetMusiBytDTO() {
    const int duvod = RetezecNaCele(TO_DUVOD);
    // Below age 80 a felling area of 0.5 is enough; at age 90 the same area needs a reason from 1
    // to 6, while an area of 1.2 demands the entry at any age.
    return (VEK < 80 && (GetEtaz_TO() > 0 || TO_P > 0.001)) || (duvod >= 1 && duvod <= 6) || TO_P > 1.001;
}

bool TEtaz::GetMusiBytMZD() {
    const TLHC* lhc = OwnerLHC();
    // A storey without an LHC is judged by dleTremsa2011.
    const TZpusobVyplneniPovinnehoMZD pravidlo = lhc ? lhc->ZpusobVyplneniPovinnehoMZD : dleTremsa2011;
    // A POC_OBNOVY of 0 means no regeneration age, otherwise every storey would have reached it.
    const bool obnova = POC_OBNOVY > 0 && VEK >= POC_OBNOVY;
    if (pravidlo != dleTremsa2011)
        return VEK > 80 || TO_P > 0.004 || obnova || (pravidlo == dleBorvan && GetPROC_HS() > 0) ||
               JeHolinaNeboDruh6(*this);
    // Here the regeneration age counts only if the management-set row does not forbid felling
    // below 80; under the other rules it is enough by itself.
    const bool musi = VEK > 80 || TO_P > 0.004 || (obnova && GetPovolenaTezbaPod80());
    if (!JeHolinaNeboDruh6(*this)) return musi;
    // A small clearing needs MZD only when it is filled in.
    return ETAZ_PS < 0.081 ? !GetMZDs().empty() : true;
}

// -1 stands for a value not filled in. A 0 becomes "0", which is not empty and so counts as filled
// in for a small clearing.
std::string TEtaz::GetMZDs() const { return MZD == -1 ? std::string() : rtl::IntToStr(MZD); }

int TEtaz::GetPrumernaVyskaProPlanPece() {
    double soucet = 0;
    TDrevinaMN* dreviny = GetDrevinaMN();
    for (int i = 0; i < dreviny->GetCount(); ++i)
        if (auto* d = As<TDrevina>(dreviny->GetElement(i))) soucet += static_cast<double>(d->VYSKA) * d->ZAST;
    // The shares are taken as percentages of a fixed 100. Heights 25 and 20 at 50 each give 2250 /
    // 100 = 22.5, which rounds to the even 22.
    return rtl::RoundHalfEvenToInt(soucet / 100);
}

std::string TEtaz::GetNalehavostProPlanPece() {
    // A storey of age 0 without species starts at urgency 1, so none of the planned interventions
    // is looked at.
    int c = VEK == 0 && !MaDreviny() ? 1 : -1;
    // Urgency 1 ends the search: cleaning first, then thinning, then final felling.
    if (c != 1 && PRO_P > 0.001) c = RetezecNaCele(PRO_NAL);
    // A later planned intervention replaces an earlier urgency other than 1: cleaning with 2 and
    // thinning with 3 end as "3".
    if (c != 1 && TV_P > 0.001) c = RetezecNaCele(TV_NAL);
    if (c != 1 && !GetTO_ZPUSOB().empty()) c = RetezecNaCele(BezMezer(TO_NAL));
    switch (c) {
        case 0:
        case 3: return "3";
        case 2:
        case 4: return "2";
        case 1:
        case 5: return "1";
        default: return {};
    }
}

std::string TEtaz::GetPlanovanyZasah() {
    std::string zasah;
    if (PRO_P > 0.001) zasah += "prořezávka,";
    if (TV_P > 0.001) zasah += "probírka " + rtl::IntToStr(GetEtaz_TV()) + " m3,";
    if (!GetTO_ZPUSOB().empty()) zasah += ZpusobTezbyJenomNazev(*this) + " " + rtl::IntToStr(GetEtaz_TO()) + " m3,";
    const std::string druh = GetZAL_DRUH();
    if (druh != "0" && !druh.empty() && druh != "-") zasah += "zalesnění " + DruhZalesneniJenomNazev(*this) + ",";
    // Every part ends with a comma, so the last character is always the one to drop.
    if (!zasah.empty()) zasah.pop_back();
    return zasah;
}

std::string TEtaz::GetZalesneniDoPece() {
    std::string text;
    ProKazdyRadekZalesneni(*this, [&text](TZalesneni& r) { text += r.ZAL_DR + " " + rtl::IntToStr(r.ZAL_DR_P) + "%, "; });
    // Two characters go, the comma and the blank: "SM 60%, BK 40%, " becomes "SM 60%, BK 40%".
    if (!text.empty()) text.resize(text.size() - 2);
    return text;
}

std::int32_t TEtaz::GetPRO_NALi() { return NaleCislo(PRO_NAL); }

std::int32_t TEtaz::GetTV_NALi() { return NaleCislo(TV_NAL); }

std::string TEtaz::GetTO_ZPUSOB() {
    // "0" is treated like a blank, so callers can test for a planned felling with empty() alone.
    const std::string zpusob = BezMezer(TO_ZPUSOB);
    return zpusob == "0" ? std::string() : zpusob;
}

bool TEtaz::GetJeIndex_vxyz() const { return ETAZ.find_first_of("vxyz") != std::string::npos; }

std::string TEtaz::GetODVOZ_TEZzHS() {
    TCisHs* radek = RadekHS(*this);
    return radek ? radek->ODVOZ_TEZ : "D";
}

bool TEtaz::GetPovolenaTezbaPod80() {
    TCisHs* radek = RadekHS(*this);
    // Only an explicit "N" forbids the felling; a missing row allows it.
    return !(radek && radek->PovolenaTezbaPod80DleObmyti == "N");
}

void TEtaz::SetEtVedle(const std::string& value) {
    const std::string bez = BezMezer(value);
    // " a " is stored as "A" and a blank text clears the field; any other text leaves the old
    // value in place.
    if (rtl::UpperCase(bez) == "A")
        EtVedle = "A";
    else if (bez.empty())
        EtVedle.clear();
}

void PublikujPravidlaEtaze(TPublisher<TEtaz>& p) {
    using T = TEtaz;
    // Stored, so that a model file keeps the kind (also of a storey without rows).
    p.Prop("ZAL_DRUH", &T::GetZAL_DRUH, &T::SetZAL_DRUH);
    // The same reader under a second name, without a writer and not stored, so the kind is saved
    // once.
    p.Prop("ZAL_DRUH_ETAZ", &T::GetZAL_DRUH).Stored(false);
    p.Prop("JeHolina", &T::GetJeHolina).Stored(false);
    p.Prop("MusiBytDTO", &T::GetMusiBytDTO).Stored(false);
    p.Prop("MusiBytMZD", &T::GetMusiBytMZD).Stored(false);
    p.Prop("PrumernaVyskaProPlanPece", &T::GetPrumernaVyskaProPlanPece).Stored(false);
    p.Prop("NalehavostProPlanPece", &T::GetNalehavostProPlanPece).Stored(false);
    p.Prop("PlanovanyZasah", &T::GetPlanovanyZasah).Stored(false);
    p.Prop("ZalesneniDoPece", &T::GetZalesneniDoPece).Stored(false);
    // The four urgencies share one conversion, and lambdas bind it to the fields without a member
    // for each.
    p.Prop("PRO_NAL_HOSP", [](T& e) { return NaleHosp(e.PRO_NAL); }).Stored(false);
    p.Prop("TV_NAL_HOSP", [](T& e) { return NaleHosp(e.TV_NAL); }).Stored(false);
    p.Prop("TO_NAL_HOSP", [](T& e) { return NaleHosp(e.TO_NAL); }).Stored(false);
    p.Prop("TVYB_NAL_HOSP", [](T& e) { return NaleHosp(e.TVYB_NAL); }).Stored(false);
    p.Prop("PRO_NALi", &T::GetPRO_NALi).Stored(false);
    p.Prop("TV_NALi", &T::GetTV_NALi).Stored(false);
    p.Prop("JeIndex_vxyz", &T::GetJeIndex_vxyz).Stored(false);
    p.Prop("ODVOZ_TEZzHS", &T::GetODVOZ_TEZzHS).Stored(false);
}
