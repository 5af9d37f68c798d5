/*
 * Carries a changed stand-group area down to its storeys, their species and the afforestation
 * rows, and works out the group's national-park mark. An area setter first saves the old area in
 * StaraPlocha, then stores the new one; PrepocitejPlochyEtazi scales the storeys by the ratio of
 * the two, so that order must hold. Marked (coloured) fields count as entered by hand and mostly
 * keep their value, through the "Menit" flags or a direct test of the mark. PrepocitejETAZ_PP
 * comes last and splits the group area among the storeys again. The Publikuj functions at the end
 * offer these operations as properties.
 */
#include "forest_model/area_changes.h"

#include <memory>
#include <string>
#include <vector>

#include "code_tables/code_list_container.h"
#include "code_tables/national_park_rows.h"
#include "forest_model/cell_properties.h"
#include "forest_model/exchange_forms.h"
#include "forest_model/felling_areas.h"
#include "forest_model/lhc.h"
#include "forest_model/question.h"
#include "forest_model/run_state.h"
#include "forest_model/stocking_checks.h"
#include "framework/util/text_utils.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

using rtl::RoundHalfEvenToInt;

// Area source and area writers ---------------------------------------------------------------------

void TLesniPlosnyPrvek::ZmenZdrojPlochy(std::int32_t kval) {
    KVAL_P = kval;
    // The area is saved before it is overwritten, because the later rescaling divides by it.
    StaraPlocha = Plocha;
    // Sources 0 and 1 take the area from Vymera, any other value from Plocha0.
    Plocha = ZaokrouhliNa(-2, kval == 0 || kval == 1 ? Vymera : Plocha0);
}

void TPorostniSkupina::SetPSK_P(double plocha) {
    // An area of 0.001 or less is ignored, so the group keeps the one it has.
    if (plocha > 0.001) Plocha = plocha;
}

// Entry of a group area by hand. Unlike the two KVAL setters, it refreshes the "Menit" flags from
// the field marks before rescaling; those setters work with the flags as they stand.
void TPorostniSkupina::SetPSK_P_TAX(double plocha) {
    if (plocha <= 0.001) return;
    // Must precede SetPSK_P, which overwrites Plocha without saving it.
    StaraPlocha = GetPlocha();
    SetPSK_P(plocha);
    NastavMenitDleBarev();
    PrepocitejPoZmenePlochy();
}

namespace {

// Common body of the two KVAL setters; sZasobami decides whether the stocks of the storeys are
// recomputed as well.
void ZmenZdrojPlochySkupiny(TPorostniSkupina& skupina, std::int32_t kval, bool sZasobami) {
    const double stara = skupina.Plocha;
    skupina.ZmenZdrojPlochy(kval);
    // The chosen source holds no area, so the former one is put back and the storeys stay
    // untouched.
    if (skupina.Plocha < 0.001) {
        skupina.SetPSK_P(stara);
        return;
    }
    if (sZasobami)
        skupina.PrepocitejPoZmenePlochy();
    else
        skupina.PrepocitejPoZmenePlochyBezZasob();
}

}  // namespace

void TPorostniSkupina::SetPSK_KVAL_Vypocet(std::int32_t kval) { ZmenZdrojPlochySkupiny(*this, kval, true); }

void TPorostniSkupina::SetPSK_KVAL_BezVypoctu(std::int32_t kval) { ZmenZdrojPlochySkupiny(*this, kval, false); }

// Rescaling after an area change ---------------------------------------------------------------------

namespace {

// The new and old group area of one change. Creators must ensure that stara is not zero;
// PrepocitejPlochyEtazi returns before building this when it is below 0.001.
struct TZmenaPlochy {
    double nova = 0;  // A
    double stara = 0;  // S, at least 0.001
    // With a change from 10 to 12, a value of 2.5 becomes 12 * 2.5 / 10 = 3.00.
    double Preskaluj(double hodnota) const { return NaSetinySude(nova * hodnota / stara); }
};

void OznamNulovouPlochu(TPorostniSkupina& skupina) {
    TStavModelu& stav = StavModelu();
    if (!stav.OznamovatNulovouPlochu) return;
    TDotaz dotaz{"Oznámení nulové plochy.",
                 "U skupiny " + skupina.GetCeleOznaceni() + " je plocha skupiny rovna 0. Pravděpodobně chyba v P0110.",
                 "Má se tento fakt oznamovat i u dalších porostních skupin ?", ""};
    dotaz.FokusAno = true;
    // A "no" is kept in the shared run state and silences the notice for the following groups too.
    if (!PolozDotaz(dotaz).Ano) stav.OznamovatNulovouPlochu = false;
}

// Keeps the storey's area and its percentage PODIL_ET in step with the new group area. A single
// storey takes the whole area; among several, the unmarked area follows the percentage, while a
// marked area stays and the percentage follows it.
void PrepocitejPlochuEtaze(TEtaz& etaz, bool viceEtazi, double nova) {
    const bool plochaOznacena = JeOznacenePolicko(&etaz, "ETAZ_PS");
    if (!viceEtazi) {
        if (!plochaOznacena) etaz.ETAZ_PS = nova;
        return;
    }
    if (!plochaOznacena) {
        etaz.ETAZ_PS = NaSetinySude(nova * etaz.PODIL_ET / 100.0);
        return;
    }
    const bool podilOznacen = JeOznacenePolicko(&etaz, "PODIL_ET");
    // A marked area of 3 in a group of 8 gives 37.5, rounded to the even 38. A zero group area
    // would divide by zero, hence the separate case.
    etaz.PODIL_ET = nova == 0 ? 0 : RoundHalfEvenToInt(etaz.ETAZ_PS / nova * 100);
    // The mark is read before and the colour set after, to show that a marked percentage has been
    // replaced by a computed one.
    if (podilOznacen) NastavBarvuPolicka(&etaz, "PODIL_ET", clYellow);
}

// Asks, unless an answer for all was given, whether a marked final-felling area follows.
bool ZmenitOznacenouPlochuTO(TEtaz& etaz) {
    TStavModelu& stav = StavModelu();
    if (!stav.ZmenitPlochuTOProVsechny) {
        TDotaz dotaz{"Dotaz na změnu těž.plochy.",
                     "V etáži " + etaz.GetCeleOznaceni() + " je plocha TO modrá, ale zpZadTO je 3.",
                     "Má se plocha to změnit?", ""};
        dotaz.AnoVsem = dotaz.NeVsem = true;
        dotaz.FokusAno = true;
        const TOdpovedDotazu odpoved = PolozDotaz(dotaz);
        // Both parts of the answer go to the run state: an answer for all is reused by later
        // storeys without asking, otherwise the question comes again.
        stav.ZmenitPlochuTO = odpoved.Ano;
        stav.ZmenitPlochuTOProVsechny = odpoved.ProVsechny;
    }
    return stav.ZmenitPlochuTO;
}

// Species with a marked DR_TO keep it ("2"); a marked TO_P_TAX over species computed from it
// ("3") is settled with the user.
void UrciZpusobTezbyTO(TEtaz& etaz) {
    const std::vector<TDrevina*> dreviny = DrevinyEtaze(etaz);
    bool zeTezby = false;
    for (TDrevina* d : dreviny) {
        if (JeOznacenePolicko(d, "DR_TO")) d->ZpZadTO = "2";
        if (rtl::Trim(d->ZpZadTO) == "3") zeTezby = true;
    }
    // On this return TO_PMenit keeps its earlier value; only the user's decision below changes it.
    if (!zeTezby || !JeOznacenePolicko(&etaz, "TO_P_TAX")) return;
    const bool zmenit = ZmenitOznacenouPlochuTO(etaz);
    if (zmenit) NastavBarvuPolicka(&etaz, "TO_P_TAX", clYellow);
    for (TDrevina* d : dreviny) {
        d->ZpZadTO = zmenit ? "3" : "2";
        if (!zmenit) NastavBarvuPolicka(d, "DR_TO", clAqua);
    }
    // PrepocitejEtaz tests this flag right after the call, so the answer already governs the
    // current rescaling.
    etaz.TO_PMenit = zmenit;
}

// Decides what the afforested area followed before the change. If it equalled the old felling
// area, it follows the new one; if it equalled the old group area, it becomes the new group area;
// otherwise the total stays. With the group going from 10 to 12 and felling from 4 to 4.8, an
// afforestation of 4 becomes 4.80, one of 10 becomes 12, and one of 3 stays 3.
void PrepocitejZalesneni(TEtaz& etaz, const TZmenaPlochy& zmena, double staraTO) {
    const double z = etaz.GetZalesneniMN()->GetPlochaZalesneni();
    double celkem = z;
    // SetTO_P_TAX may already have moved the afforestation along with the felling. It then no
    // longer equals staraTO, and this test keeps it from being scaled twice.
    if (!RovnoNaDesetinna(4, z, staraTO) || z <= 0.004) {
        if (RovnoNaDesetinna(4, z, zmena.stara)) celkem = zmena.nova;
    } else if (staraTO > 0.004) {
        celkem = NaSetinySude(z / staraTO * etaz.TO_P);
    }
    etaz.SetZAL_P_TAX(celkem);
}

// Rescales one storey. UrciZpusobTezbyTO must run before TO_PMenit is tested, and the
// afforestation comes after the felling area because it is measured against it.
void PrepocitejEtaz(TEtaz& etaz, bool viceEtazi, const TZmenaPlochy& zmena) {
    PrepocitejPlochuEtaze(etaz, viceEtazi, zmena.nova);
    if (etaz.PRO_PMenit) etaz.PRO_P = zmena.Preskaluj(etaz.PRO_P);
    if (etaz.TV_PMenit) etaz.TV_P = zmena.Preskaluj(etaz.TV_P);
    UrciZpusobTezbyTO(etaz);
    // Taken before SetTO_P_TAX replaces TO_P; PrepocitejZalesneni needs the old value.
    const double staraTO = etaz.TO_P;
    if (etaz.TO_PMenit) {
        // The felling share is derived once and then kept, so repeated area changes do not pile up
        // rounding. Felling of 2.5 in a group of 10 gives 0.25, and a new area of 12 then gives
        // 3.00.
        if (etaz.Podil_TO_P < 0.0001) etaz.Podil_TO_P = etaz.TO_P / zmena.stara;
        etaz.SetTO_P_TAX(NaSetinySude(zmena.nova * etaz.Podil_TO_P));
    }
    if (etaz.PlochaZalesneniMenit) PrepocitejZalesneni(etaz, zmena, staraTO);
    if (!JeOznacenePolicko(&etaz, "TBH_P_TAX")) etaz.TBH_P = zmena.Preskaluj(etaz.TBH_P);
}

}  // namespace

// Needs StaraPlocha set by the caller. Without an old area there is no ratio, so the storeys stay
// as they are and the user is told.
void TPorostniSkupina::PrepocitejPlochyEtazi() {
    if (StaraPlocha < 0.001) {
        OznamNulovouPlochu(*this);
        return;
    }
    const TZmenaPlochy zmena{Plocha, StaraPlocha};
    const std::vector<TEtaz*> etaze = EtazeSkupiny(*this);
    for (TEtaz* etaz : etaze) PrepocitejEtaz(*etaz, etaze.size() > 1, zmena);
}

// Splits the group area among the storeys. Those with GetJeHolina or EtVedle "A" keep ETAZ_PS; the
// rest share what remains by ZAKM * ETAZ_PS. In a group of 10 with 2 set aside, two storeys of 8
// with ZAKM 6 and 4 get 8 * 8 * 6 / 80 = 4.80 and 3.20.
void TPorostniSkupina::PrepocitejETAZ_PP() {
    const std::vector<TEtaz*> etaze = EtazeSkupiny(*this);
    std::vector<bool> stranou;
    double h = 0, z = 0;
    for (TEtaz* etaz : etaze) {
        stranou.push_back(etaz->GetJeHolina() || etaz->EtVedle == "A");
        if (stranou.back())
            h += etaz->ETAZ_PS;
        else
            z += etaz->ZAKM * etaz->ETAZ_PS;
    }
    double suma = 0;
    for (std::size_t i = 0; i < etaze.size(); ++i) {
        TEtaz& etaz = *etaze[i];
        // When the weights add up to nothing, the storeys keep ETAZ_PS, which avoids a division by
        // zero.
        etaz.ETAZ_PP = stranou[i] || z < 0.001 ? etaz.ETAZ_PS : NaSetinySude(etaz.ETAZ_PS * (Plocha - h) * etaz.ZAKM / z);
        suma += etaz.ETAZ_PP;
    }
    // The rounding remainder goes to the largest part, so the parts add up to the group area.
    if (auto* nejvetsi = As<TEtaz>(GetEtazMN()->PrvekSMaxHodnotouProperty("ETAZ_PP"))) nejvetsi->ETAZ_PP += Plocha - suma;
    OznacSkupinuEditovanou();
}

// The stocks are recomputed only after the storey areas have their new values.
void TPorostniSkupina::PrepocitejPoZmenePlochy() {
    PrepocitejPlochyEtazi();
    for (TEtaz* etaz : EtazeSkupiny(*this)) etaz->PrepocitejZasoby();
    PrepocitejETAZ_PP();
}

void TPorostniSkupina::PrepocitejPoZmenePlochyBezZasob() {
    PrepocitejPlochyEtazi();
    PrepocitejETAZ_PP();
}

// A marked field was entered by hand, so its flag is cleared and the rescaling leaves it alone.
void TPorostniSkupina::NastavMenitDleBarev() {
    for (TEtaz* etaz : EtazeSkupiny(*this)) {
        etaz->ETAZ_PSMenit = !JeOznacenePolicko(etaz, "ETAZ_PS");
        etaz->PRO_PMenit = !JeOznacenePolicko(etaz, "PRO_P");
        etaz->TV_PMenit = !JeOznacenePolicko(etaz, "TV_P_TAX");
        etaz->TO_PMenit = !JeOznacenePolicko(etaz, "TO_P_TAX");
        etaz->PlochaZalesneniMenit = !JeOznacenePolicko(etaz, "ZAL_P_TAX");
    }
}

int TPorostniSkupina::GetCelZakmZEtazi() {
    int suma = 0;
    for (TEtaz* etaz : EtazeSkupiny(*this)) suma += etaz->ZAKM;
    return suma;
}

// Storey areas of data entry ---------------------------------------------------------------------

void TEtaz::SetTV_P_TAX(double plocha) {
    if (plocha == TV_P) return;
    // Stored before the loop, so that the species compute their felling from the new area.
    TV_P = plocha;
    for (TDrevina* d : DrevinyEtaze(*this)) {
        d->PrepocitejTezbuTV();
        d->SetBylEditovan(true);
    }
}

namespace {

// The afforestation of a storey felled by final felling follows its new felling area, unless
// it was entered by hand.
void ZalesneniDleTezby(TEtaz& etaz, double plocha) {
    if (BezMezer(etaz.GetZAL_DRUH()) != "3" || !JeSpoctenePolicko(&etaz, "ZAL_P_TAX")) return;
    const double celkem = etaz.GetZalesneniMN()->GetPlochaZalesneni();
    if (celkem <= 0.004) return;
    // Keeps the ratio of afforestation to felling: with felling going from 2 to 3, a total of 1.5
    // becomes 2.25. Without earlier felling there is no ratio, and the whole new area is taken.
    etaz.SetZAL_P_TAX(etaz.TO_P <= 0.004 ? plocha : NaSetinySude(plocha * celkem / etaz.TO_P));
}

// Final-felling volume of one species for a new felling area; etaz.TO_P must still hold the old
// area. At 300 per hectare, a TBH_P of 1 at 20 percent gives 60, and a felling area of 2 brings it
// to 660. Felling the whole group area takes the whole stock.
int NovyObjemTO(TDrevina& d, TEtaz& etaz, double plocha, double plochaSkupiny) {
    const double naHa = d.GetDR_ZAS_HA();
    const double zTBH = naHa * etaz.TBH_P * etaz.ProcentoTBH / 100.0;
    int objem = 0;
    if (etaz.TO_P <= 0.001)
        objem = RoundHalfEvenToInt(zTBH);
    else if (RovnoNaDesetinna(3, plocha, plochaSkupiny))
        objem = d.GetDR_ZAS_CEL();
    else
        objem = RoundHalfEvenToInt(zTBH + plocha * naHa);
    // The volume is limited to the species' stock, except where the felling area exceeds the group
    // area by 0.01 or more.
    if (objem > d.GetDR_ZAS_CEL() && plocha < plochaSkupiny + 0.01) objem = d.GetDR_ZAS_CEL();
    return objem;
}

}  // namespace

// Only species whose DR_TO is a computed field get a new volume.
void TEtaz::SetTO_P_TAX(double plocha) {
    if (plocha == TO_P) return;
    ZalesneniDleTezby(*this, plocha);
    TPorostniSkupina* skupina = OwnerPorostniSkupina();
    const double plochaSkupiny = skupina ? skupina->GetPlocha() : 0.0;
    for (TDrevina* d : DrevinyEtaze(*this)) {
        if (!JeSpoctenePolicko(d, "DR_TO")) continue;
        d->SetDR_TO(NovyObjemTO(*d, *this, plocha, plochaSkupiny));
        d->SetBylEditovan(true);
    }
    // Stored last, unlike in SetTV_P_TAX: the afforestation and the volumes above are derived from
    // the old TO_P.
    TO_P = plocha;
}

// Keeps the entered total and spreads it over the rows by their percentages. When these add up to
// 0 or to more than 100, the rows stay unchanged; at exactly 100 SetZAL_P does the work.
void TEtaz::SetZAL_P_TAX(double plocha) {
    ZAL_P_TAXulozena = plocha;
    const int podily = GetZastoupeniDrevinZal();
    if (podily == 0 || podily > 100) return;
    if (podily == 100) {
        SetZAL_P(plocha);
        return;
    }
    for (TZalesneni* radek : GetZalesneniMN()->Prvky<TZalesneni>()) {
        // Area times percent is already in hundredths, so rounding it to a whole number rounds the
        // area to 0.01: 2.37 at 30 percent is 71.1, then 71, then 0.71.
        const double nova = rtl::RoundHalfEven(plocha * radek->ZAL_DR_P) / 100.0;
        // Only rows whose area really changes are marked as edited.
        if (!RovnoNaDesetinna(3, nova, radek->ZAL_P)) radek->SetBylEditovan(true);
        radek->ZAL_P = nova;
    }
}

// National-park guideline mark ---------------------------------------------------------------------

namespace {

// The mark of the group's species on its guideline row; "0" without a row, "4" as soon as a
// species of genetic class "D" is met.
std::string ZnakDleDunva(TPorostniSkupina& skupina) {
    TCiselQuira* ciselQuira = skupina.GetciselQuira();
    TDunvaRSHMN* radky = ciselQuira ? ciselQuira->GetDunvaRSHMN() : nullptr;
    TDunvaRSH* radek = radky ? radky->NajdiRadekRSH(skupina.CIL_HS, skupina.LT, RetezecNaCele(skupina.TypManag)) : nullptr;
    if (!radek) {
        ui::ShowMessage("nenasel Radek RSH");
        return "0";
    }
    auto plochy = std::make_unique<TKodPlochaZASTMN>();
    for (TEtaz* etaz : EtazeSkupiny(skupina))
        for (TDrevina* d : DrevinyEtaze(*etaz)) {
            const std::string kod = d->GetDR_ZKR();
            // Areas are summed per species code over all storeys: 50 percent of 4 and 50 percent
            // of 6 make 5 for one code.
            auto* plocha = As<TKodPlochaZAST>(plochy->PrvekPodleHodnotyProperty("Kod", kod));
            if (!plocha) {
                if (d->GetGEN_KLAS() == "D") return "4";
                plocha = new TKodPlochaZAST();
                plocha->Kod = kod;
                plochy->SetNextElement(plocha);
            }
            plocha->Plocha += etaz->ETAZ_PS * d->ZAST / 100.0;
        }
    // Species without area anywhere have no share rather than 0 / 0.
    const double celkem = plochy->SumaProperty("Plocha");
    // The row belongs to the code table and may carry flags from another group, so they are
    // cleared before this group's shares are entered.
    radek->VynulujPriznaky();
    bool vSeznamu = false;
    for (TKodPlochaZAST* plocha : plochy->Prvky<TKodPlochaZAST>()) {
        plocha->ZastPl = celkem == 0 ? 0.0 : plocha->Plocha / celkem * 100;
        radek->OznacPodilDreviny(plocha->Kod, plocha->ZastPl);
        if (radek->JeVSeznamu(plocha->Kod)) vSeznamu = true;
    }
    // Mark "1" also requires that a species of the group is on the row's list; otherwise the
    // weaker test below decides between "2" and "3".
    if (radek->VsechnyNad75() && vSeznamu) return "1";
    return radek->VsechnyNad50() ? "2" : "3";
}

// The text with "ZnakPSKDleDunva=<mark>;" in front, or in place of the mark it holds.
std::string SeZnakemDunva(const std::string& text, const std::string& znak) {
    static const std::string kKlic = "ZnakPSKDleDunva=";
    const auto pozice = text.find(kKlic);
    if (pozice == std::string::npos) return kKlic + znak + ";" + text;
    const std::string zbytek = text.substr(pozice + kKlic.size());
    const auto strednik = zbytek.find(';');
    return text.substr(0, pozice) + kKlic + znak + ";" + (strednik == std::string::npos ? zbytek : zbytek.substr(strednik + 1));
}

}  // namespace

// Can be repeated: a later call replaces the mark in TxtNepis instead of adding another.
std::string TPorostniSkupina::OznacZnakPSKDleDunva() {
    const std::string znak = ZnakDleDunva(*this);
    TxtNepis = SeZnakemDunva(TxtNepis, znak);
    return znak;
}

// Published ---------------------------------------------------------------------------------------

namespace {

std::string TextPlochy(double plocha) { return FormatFloatWidth(6, 2, plocha); }

// The area source and the area texts of unstocked land, other land and other areas.
template <class T>
void PublikujPlochyNeporostnich(TPublisher<T>& p, const std::string& predpona) {
    // Writing this property is the action itself. These areas have no storeys, so changing the
    // source needs no rescaling.
    p.Write(predpona + "_KVAL_Vypocet", [](T& e, std::int32_t kval) { e.ZmenZdrojPlochy(kval); }).Stored(false);
    p.Prop(predpona + "_P_st", [](T& e) { return TextPlochy(e.GetPlocha()); }).Stored(false);
    p.Prop(predpona + "_V_st", [](T& e) { return TextPlochy(e.Vymera); }).Stored(false);
}

}  // namespace

void PublikujZmenyPloch(TPublisher<TPorostniSkupina>& p) {
    using T = TPorostniSkupina;
    // The two writes differ only in whether the storeys' stocks are recomputed.
    p.Write("PSK_KVAL_Vypocet", &T::SetPSK_KVAL_Vypocet).Stored(false);
    p.Write("PSK_KVAL_BezVypoctu", &T::SetPSK_KVAL_BezVypoctu).Stored(false);
    p.Prop("CelZakmZEtazi", &T::GetCelZakmZEtazi).Stored(false);
}

void PublikujZmenyPloch(TPublisher<TBezlesi>& p) { PublikujPlochyNeporostnich(p, "BZL"); }
void PublikujZmenyPloch(TPublisher<TJinyPozemek>& p) { PublikujPlochyNeporostnich(p, "JP"); }
void PublikujZmenyPloch(TPublisher<TOstatni>& p) { PublikujPlochyNeporostnich(p, "OST"); }

void PublikujZmenyPloch(TPublisher<TEtaz>& p) {
    using T = TEtaz;
    p.Prop("ZAL_P_TAX", &T::GetZAL_P_TAX, &T::SetZAL_P_TAX).Stored(false);
}

void PublikujZmenyPloch(TPublisher<TZalesneni>& p) {
    using T = TZalesneni;
    // Spaces are removed before the text is converted to a number. The value goes straight into
    // the row, without changing the stored total or the other rows.
    p.Prop("ZAL_P_st", [](T& e) { return TextPlochy(e.ZAL_P); },
           [](T& e, const std::string& text) { e.ZAL_P = StrToFloatLenient(BezMezer(text)); })
        .Stored(false);
}
