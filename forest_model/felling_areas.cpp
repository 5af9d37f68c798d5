/*
 * Gives a stand group one felling, thinning or cleaning area although the areas are kept on its
 * storeys, and clears or recomputes the same values on a storey. Group reads add up the storeys;
 * group writes look for storeys that already carry the intervention, store the area there and, for
 * felling and thinning, start the storey's recalculation. A write that cannot be placed on one
 * storey ends in a message, except final felling, which has a fallback. The "P0135" area takes
 * another path: the group's SRAFA picks the field, so SRAFA must be set before the area is read or
 * written.
 */
#include "forest_model/felling_areas.h"

#include <string>

#include "forest_model/cell_properties.h"
#include "forest_model/deleted_children.h"
#include "forest_model/lhc.h"
#include "forest_model/stocking_checks.h"
#include "platform/rtl/rounding.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

std::vector<TEtaz*> EtazeSkupiny(TPorostniSkupina& skupina) { return skupina.GetEtazMN()->Prvky<TEtaz>(); }

namespace {

// The pointer to member lets one loop serve TO_P, TV_P and PRO_P. A group without storeys gives 0.
double SoucetEtazi(TPorostniSkupina& skupina, double TEtaz::*plocha) {
    double suma = 0;
    for (TEtaz* e : EtazeSkupiny(skupina)) suma += e->*plocha;
    return suma;
}

// The storeys that carry the intervention.
std::vector<TEtaz*> EtazeSeZasahem(TPorostniSkupina& skupina, double TEtaz::*plocha) {
    // An area up to 0.001 counts as none: 0.0005 is skipped, 0.25 is kept. The result keeps the
    // set order, on which SetSkup_TO_P relies when it treats the first storey apart.
    std::vector<TEtaz*> etaze;
    for (TEtaz* e : EtazeSkupiny(skupina))
        if (e->*plocha > 0.001) etaze.push_back(e);
    return etaze;
}

void HlaskaSkupiny(TPorostniSkupina& skupina, const std::string& text) {
    ui::ShowMessage(" Ve skupině " + skupina.GetCeleOznaceni() + text);
}

// The one storey that carries the intervention; nil after a message when there is none (a
// sum above 0.001 made of small areas included) or more than one.
TEtaz* JedinaEtazSeZasahem(TPorostniSkupina& skupina, double TEtaz::*plocha, const char* zadna,
                           const char* vice) {
    const std::vector<TEtaz*> etaze = EtazeSeZasahem(skupina, plocha);
    // Both tests are needed. Three storeys of 0.0005 add up to 0.0015 and pass the sum test, yet
    // none of them is in the list.
    if (SoucetEtazi(skupina, plocha) <= 0.001 || etaze.empty()) {
        HlaskaSkupiny(skupina, zadna);
        return nullptr;
    }
    if (etaze.size() > 1) {
        HlaskaSkupiny(skupina, vice);
        return nullptr;
    }
    return etaze.front();
}

// Which of the five intervention areas a hatch code of the felling map stands for; 0 for none.
int PlochaZasahuSrafy(std::int32_t srafa) {
    struct TRozsah {
        std::int32_t od, po;
        int plocha;
    };
    static const TRozsah kSrafy[] = {
        {1, 1, 1},          {31002, 31003, 1}, {31005, 31005, 1}, {31020, 31020, 1}, {31030, 31030, 1},
        {31050, 31054, 1},  {31102, 31103, 1}, {31105, 31105, 1}, {31107, 31107, 1}, {31202, 31203, 1},
        {31205, 31205, 1},  {31006, 31006, 2}, {31106, 31106, 2}, {31109, 31109, 2}, {31004, 31004, 3},
        {31014, 31014, 3},  {31041, 31041, 3}, {31104, 31104, 3}, {31110, 31110, 3}, {31046, 31046, 4},
        {31108, 31108, 5},  {31320, 31320, 5}, {31330, 31330, 5}, {31350, 31350, 5},
    };
    // Both ends of a range belong to it: 31051 lies in 31050 to 31054 and gives 1, while 31007
    // lies in no range and gives 0.
    for (const TRozsah& r : kSrafy)
        if (srafa >= r.od && srafa <= r.po) return r.plocha;
    return 0;
}

// The pointer leads into the group itself, so the getter and the setter of Pl_Zasahu_P0135 share
// one choice of field. It is nil for a hatch code outside the table.
double* PlochaZasahu(TPorostniSkupina& skupina) {
    const int plocha = PlochaZasahuSrafy(skupina.SRAFA);
    if (plocha == 0) return nullptr;
    // Area 1 has a field of its own and areas 2 to 5 sit in the array from index 0. Code 31046
    // gives area 4 and so index 2.
    return plocha == 1 ? &skupina.TO_P_P0135 : &skupina.DalsiPlochyZasahu_P0135[plocha - 2];
}

// A code of the "P0135" source replaces the stored one when that is none (number 0) or when
// the new number is smaller (Mensi) or larger.
void PrevezmiKod(std::string& pole, const std::string& stavajici, const std::string& text, bool mensi) {
    const std::int32_t nove = RetezecNaCele(text);
    if (nove == 0) return;
    const std::int32_t stare = RetezecNaCele(stavajici);
    // With mensi, a stored 3 gives way to 2 but stays against 5; without it the reverse holds.
    // Equal numbers leave the field alone.
    if (stare == 0 || (mensi ? nove < stare : nove > stare)) pole = BezMezer(text);
}

// True as soon as one species is flagged, also when several are. The species after the first raise
// a message apiece, so three flagged ones give two messages.
bool JedinaDrevina(TEtaz& etaz, bool TDrevina::*priznak, const char* plocha) {
    bool nalezena = false;
    for (TDrevina* d : DrevinyEtaze(etaz)) {
        if (!(d->*priznak)) continue;
        if (nalezena) ui::ShowMessage("Pozor v etáži \"" + etaz.GetCeleOznaceni() + "\" je " + plocha + " zapsána u dvou dřevin");
        nalezena = true;
    }
    return nalezena;
}

void BarvyNaVypoctene(TObecnyLesniPrvek* prvek, std::initializer_list<const char*> bunky) {
    for (const char* bunka : bunky) NastavBarvuPolicka(prvek, bunka, clInfoBk);
}

}  // namespace

// Stand group -------------------------------------------------------------------------------------

double TPorostniSkupina::GetSkup_TO_P() { return SoucetEtazi(*this, &TEtaz::TO_P); }
double TPorostniSkupina::GetSkup_TV_P() { return SoucetEtazi(*this, &TEtaz::TV_P); }
double TPorostniSkupina::GetSkup_PRO_P() { return SoucetEtazi(*this, &TEtaz::PRO_P); }

// With several felled storeys the area goes in full to all of them and is not divided.
void TPorostniSkupina::SetSkup_TO_P(double plocha) {
    const std::vector<TEtaz*> sTezbou = EtazeSeZasahem(*this, &TEtaz::TO_P);
    // Without a storey that has final felling the oldest takes it, so the area is not lost.
    if (GetSkup_TO_P() <= 0.001 || sTezbou.empty()) {
        // The oldest storey is the one with the highest VEK. In a group without storeys nothing is
        // written.
        auto* nejstarsi = As<TEtaz>(GetEtazMN()->PrvekSMaxHodnotouProperty("VEK"));
        if (!nejstarsi) return;
        nejstarsi->TO_P = plocha;
        nejstarsi->SetTO_P_ZAL(plocha);
        nejstarsi->PrepocitejTezbyTO();
        return;
    }
    // Starts at 1 because the first storey is handled below, together with its afforestation. The
    // storeys here get the felling area alone.
    for (std::size_t i = 1; i < sTezbou.size(); ++i) {
        HlaskaSkupiny(*this, " je mytní těžba ve více etážích. Bude načtena do všech etáží, kde je nenulová plocha TO.");
        sTezbou[i]->TO_P = plocha;
        sTezbou[i]->PrepocitejTezbyTO();
    }
    TEtaz* prvni = sTezbou.front();
    // Has to run while TO_P still holds the old area, because that is what the afforestation area
    // is compared with.
    prvni->SetTO_P_ZAL(plocha);
    prvni->TO_P = plocha;
    prvni->PrepocitejTezbyTO();
}

void TPorostniSkupina::SetSkup_TV_P(double plocha) {
    TEtaz* etaz = JedinaEtazSeZasahem(*this, &TEtaz::TV_P, " neni v Ziri předmýtní těžba. Ale v těžební mapě je.",
                                      " je předmýtní těžba ve více etážích. To neumím načíst.");
    if (!etaz) return;
    etaz->TV_P = plocha;
    etaz->PrepocitejTezbyTV();
}

// Stores the area alone; unlike thinning, no recalculation follows.
void TPorostniSkupina::SetSkup_PRO_P(double plocha) {
    TEtaz* etaz = JedinaEtazSeZasahem(*this, &TEtaz::PRO_P, " neni v Ziri prořezávka. Ale v těžební mapě je.",
                                      " je prořezávka ve více etážích. To neumím načíst.");
    if (etaz) etaz->PRO_P = plocha;
}

// The value is dropped, as one number does not tell how much is cleaning and how much thinning.
// Reading the property gives the sum of both.
void TPorostniSkupina::SetSkup_TV_PRO_P(double) {
    HlaskaSkupiny(*this, " je kombinovaný zásah prořezávka - probírka. To neumím načíst.");
}

void TPorostniSkupina::SetSkup_PomRek_DomVyst(double) {
    HlaskaSkupiny(*this, " je pomístná rekonstrukce nebo domýcení výstavků. To neumím načíst.");
}

// A result of 0 can mean a stored 0 as well as a hatch code outside the table.
double TPorostniSkupina::GetPl_Zasahu_P0135() {
    const double* plocha = PlochaZasahu(*this);
    return plocha ? *plocha : 0.0;
}

// With a hatch code outside the table the area is dropped without a message.
void TPorostniSkupina::SetPl_Zasahu_P0135(double plocha) {
    if (double* pole = PlochaZasahu(*this)) *pole = plocha;
}

void TPorostniSkupina::OznacSkupinuEditovanou() {
    SetBylEditovan(true);
    for (TEtaz* etaz : EtazeSkupiny(*this)) {
        etaz->SetBylEditovan(true);
        for (TDrevina* d : DrevinyEtaze(*etaz)) {
            d->SetBylEditovan(true);
            for (TPoskozeni* p : d->PoskozeniMN()->Prvky<TPoskozeni>()) p->SetBylEditovan(true);
        }
        for (TZalesneni* z : etaz->GetZalesneniMN()->Prvky<TZalesneni>()) z->SetBylEditovan(true);
    }
}

// Storey ------------------------------------------------------------------------------------------

void TEtaz::SetTO_NAL_P0135(const std::string& text) { PrevezmiKod(TO_NAL, BezMezer(TO_NAL), text, true); }

// Here the larger number wins, whereas TO_NAL keeps the smaller one.
void TEtaz::SetTO_ZPUSOB_P0135(const std::string& text) { PrevezmiKod(TO_ZPUSOB, GetTO_ZPUSOB(), text, false); }

void TEtaz::SetTO_P_ZAL(double plocha) {
    TZalesneniMN* zalesneni = GetZalesneniMN();
    // The afforestation area follows the felling area while the two agree to three decimals. With
    // both at 1.25, writing 2 changes both; an afforestation area of 0.8 stays as it is. The test
    // must come before TO_P is overwritten.
    if (RovnoNaDesetinna(3, zalesneni->GetPlochaZalesneni(), TO_P)) zalesneni->SetPlochaZalesneni(plocha);
    TO_P = plocha;
}

// Reading this property can open a message, because the check reports a second flagged species.
bool TEtaz::GetExistujeJedinaProTO_P() { return JedinaDrevina(*this, &TDrevina::JedinaProTO_P, "TO_P"); }

bool TEtaz::GetExistujeJedinaProTV_P() { return JedinaDrevina(*this, &TDrevina::JedinaProTV_P, "TV_P"); }

void TEtaz::PrepocitejTezbuDrevin() {
    for (TDrevina* d : DrevinyEtaze(*this)) {
        // A DR_TO whose cell does not count as computed keeps its value, but the species is still
        // marked as edited.
        if (JeSpoctenePolicko(d, "DR_TO")) {
            const double naHa = d->GetDR_ZAS_HA();
            // With 200 per hectare, TO_P 1.5, TBH_P 2 and ProcentoTBH 10 this is 300 + 40 = 340.
            // An exact half goes to the even number, so 340.5 also gives 340.
            d->SetDR_TO(rtl::RoundHalfEvenToInt(naHa * TO_P + naHa * TBH_P * ProcentoTBH / 100.0));
        }
        d->SetBylEditovan(true);
    }
}

// Marks the storey and its species as edited even where there was no thinning to clear.
void TEtaz::ZrusProbirku() {
    SetBylEditovan(true);
    TV_P = 0;
    TV_NAL.clear();
    TV_POC = 0;
    BarvyNaVypoctene(this, {"TV_P", "TV_POC", "TV_NAL"});
    for (TDrevina* d : DrevinyEtaze(*this)) {
        d->SetBylEditovan(true);
        d->SetDR_TV(0);
        d->N_ProcentoTV = 0;
        d->SetN_ObjemHaTV(0);
        BarvyNaVypoctene(d, {"DR_TV", "N_ProcentoTV", "N_ObjemHaTV"});
    }
}

void TEtaz::ZrusMytniTezbu() {
    TO_P = 0;
    TO_NAL.clear();
    TO_DUVOD.clear();
    TO_ZPUSOB.clear();
    BarvyNaVypoctene(this, {"TO_P_TAX", "TO_ZPUSOB", "TO_NAL"});
    SetBylEditovan(true);
    for (TDrevina* d : DrevinyEtaze(*this)) {
        // Tested before the next line sets the value to 0, otherwise no species would pass.
        if (d->DR_TO != 0) d->SetBylEditovan(true);
        d->SetDR_TO(0);
        BarvyNaVypoctene(d, {"DR_TO"});
    }
}

void TEtaz::ZrusZalesneni() {
    TZalesneniMN* radky = GetZalesneniMN();
    // Goes from the last row to the first, so that a deleted row does not shift the ones still to
    // be visited.
    for (int i = radky->GetCount() - 1; i >= 0; --i) SmazZalesneni(*this, As<TZalesneni>(radky->GetElement(i)));
    SetZAL_P_TAX(0);
    SetZAL_DRUH("-");
    BarvyNaVypoctene(this, {"ZAL_P_TAX", "ZAL_DRUH"});
    SetBylEditovan(true);
}

// Published ---------------------------------------------------------------------------------------

void PublikujPlochyZasahu(TPublisher<TPorostniSkupina>& p) {
    using T = TPorostniSkupina;
    // These properties are not stored, since their values come from the storeys or from fields
    // picked by the hatch code.
    p.Prop("Skup_TO_P", &T::GetSkup_TO_P, &T::SetSkup_TO_P).Stored(false);
    p.Prop("Skup_TV_P", &T::GetSkup_TV_P, &T::SetSkup_TV_P).Stored(false);
    p.Prop("Skup_PRO_P", &T::GetSkup_PRO_P, &T::SetSkup_PRO_P).Stored(false);
    p.Prop("Skup_TV_PRO_P", [](T& s) { return s.GetSkup_TV_P() + s.GetSkup_PRO_P(); }, &T::SetSkup_TV_PRO_P)
        .Stored(false);
    p.Prop("Skup_PomRek_DomVyst", [](T&) { return 0.0; }, &T::SetSkup_PomRek_DomVyst).Stored(false);
    p.Prop("Pl_Zasahu_P0135", &T::GetPl_Zasahu_P0135, &T::SetPl_Zasahu_P0135).Stored(false);
}

void PublikujPlochyZasahu(TPublisher<TEtaz>& p) {
    using T = TEtaz;
    // Write-only: the text is merged into TO_NAL or TO_ZPUSOB and has no value of its own to read
    // back.
    p.Write("TO_NAL_P0135", &T::SetTO_NAL_P0135).Stored(false);
    p.Write("TO_ZPUSOB_P0135", &T::SetTO_ZPUSOB_P0135).Stored(false);
    p.Write("TO_P_ZAL", &T::SetTO_P_ZAL).Stored(false);
    p.Prop("ExistujeJedinaProTO_P", &T::GetExistujeJedinaProTO_P).Stored(false);
    p.Prop("ExistujeJedinaProTV_P", &T::GetExistujeJedinaProTV_P).Stored(false);
}
