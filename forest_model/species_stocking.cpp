/*
 * Works out the growing stock of the species rows in a storey and keeps volumes, stem counts,
 * basal area and shares in step. PrepocitejZasobuDreviny starts from the one quantity that was
 * entered and derives the others; Rozpocitej splits a storey figure by share;
 * UpravZastoupeniDleZasoby goes the other way, from volumes to shares. Volumes pass through
 * getters and setters that convert for bark when ObjemyBezKury is on, so going straight to a field
 * skips that conversion. The writers ending in "ed" also mark the row as edited, but only on a
 * real change.
 */
#include "forest_model/species_stocking.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "code_tables/bark_factors.h"
#include "code_tables/growth_species.h"
#include "code_tables/table_lookups.h"
#include "forest_model/cell_properties.h"
#include "forest_model/element_data.h"
#include "forest_model/lhc.h"
#include "forest_model/question.h"
#include "forest_model/run_state.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

using rtl::RoundHalfEvenToInt;

namespace {

// Stores the value through the writer and marks the species edited when it differs from what
// the reader gives.
template <class V>
void UlozSeZnackou(TDrevina& d, V (TDrevina::*cti)(), void (TDrevina::*uloz)(V), V hodnota) {
    // Compared in the terms of the reader, without bark when ObjemyBezKury is on. Writing back a
    // value just shown thus leaves the stored one alone instead of sending it through another bark
    // conversion.
    if ((d.*cti)() == hodnota) return;
    (d.*uloz)(hodnota);
    d.SetBylEditovan(true);
}

template <class V>
void UlozSeZnackou(TDrevina& d, V TDrevina::* pole, V hodnota) {
    if (d.*pole == hodnota) return;
    d.*pole = hodnota;
    d.SetBylEditovan(true);
}

void DR_ZAS_TABed(TDrevina& d, std::int32_t v) { UlozSeZnackou(d, &TDrevina::GetZAS_TAB_HA, &TDrevina::SetZAS_TAB_HA, v); }
void DR_ZAS_HAed(TDrevina& d, std::int32_t v) { UlozSeZnackou(d, &TDrevina::GetDR_ZAS_HA, &TDrevina::SetDR_ZAS_HA, v); }
void DR_ZAS_CELed(TDrevina& d, std::int32_t v) { UlozSeZnackou(d, &TDrevina::GetDR_ZAS_CEL, &TDrevina::SetDR_ZAS_CEL, v); }
void POCET_KMENUed(TDrevina& d, std::int32_t v) { UlozSeZnackou(d, &TDrevina::POCET_KMENU, v); }
void VYCETNI_ZAKLADNAed(TDrevina& d, double v) { UlozSeZnackou(d, &TDrevina::VYCETNI_ZAKLADNA, v); }

template <class T, class F>
void ProKazdou(TLesniMnozina* mnozina, F&& f) {
    for (int i = 0; i < mnozina->GetCount(); ++i)
        if (auto* prvek = As<T>(mnozina->GetElement(i))) f(*prvek);
}

double RedukovanaPlocha(TDrevina& d) {
    TEtaz* etaz = d.OwnerEtaz();
    if (!etaz) return 0;
    // ZAKM counts tenths and ZAST percent: ZAKM 8, ETAZ_PP 2.5 and ZAST 50 give 0.8 * 2.5 * 0.5 =
    // 1.0.
    return etaz->ZAKM / 10.0 * etaz->ETAZ_PP * d.ZAST / 100.0;
}

bool MaModrouBarvuVZasobach(TDrevina& d) {
    for (const char* bunka : {"ZAST", "DR_ZAS_CEL", "DR_ZAS_HA", "POCET_KMENU", "VYCETNI_ZAKLADNA"})
        if (JeOznacenePolicko(&d, bunka)) return true;
    return false;
}

std::string ZkratkaOblastiPuvodu(const TDrevina& d) {
    // Up to three characters are kept whole; a longer code is cut to its first three.
    return d.GEN_PUVOD_OBLAST.size() < 4 ? d.GEN_PUVOD_OBLAST : d.GEN_PUVOD_OBLAST.substr(0, 3);
}

// Reading goes through this and writing through SKurou, both under the same switch. Both must use
// the same species kind, or a volume would lose one bark share and gain another.
std::int32_t BezKury(const TDrevina& d, std::int32_t objem) {
    return StavModelu().ObjemyBezKury ? OdectiKuruDruhu(objem, d.JehlicnanProKuru()) : objem;
}

std::int32_t SKurou(const TDrevina& d, std::int32_t objem) {
    return StavModelu().ObjemyBezKury ? PrictiKuruDruhu(objem, d.JehlicnanProKuru()) : objem;
}

TPrirustky Prirustky(TDrevina& d) {
    db::TTable* rustTab = TabulkaCiselniku(d, "Tb_RustTab");
    if (!rustTab) return {};
    TEtaz* etaz = d.OwnerEtaz();
    // A row without a storey is looked up with 0 for both VEK and OBMYTI.
    return PrirustkyZRustTab(rustTab, rtl::Trim(d.DR_ZKR), etaz ? etaz->VEK : 0, d.BON_A, etaz ? etaz->OBMYTI : 0,
                             StavModelu().ObjemyBezKury);
}

int NaRedukovanouPlochu(TDrevina& d, int naHa) { return RoundHalfEvenToInt(naHa * RedukovanaPlocha(d)); }

// Mean diameter of the thinned trees for a thinned share of the volume.
int PrumerTloustky(const TDrevina& d, double podilTezby) {
    // The diameter grows from 70 % of TLOUSTKA for a very small share to all of it when everything
    // is felled. With TLOUSTKA 20 and a share of 0.5 it is 0.85 * 20 = 17.
    return RoundHalfEvenToInt((podilTezby * 0.3 + 0.7) * d.TLOUSTKA);
}

// One way of spreading: the entered form, the derived form, and how one follows from the
// other with the storey's area.
struct TRozpocet {
    // Accessors and not plain fields, so that the bark conversion applies to both forms.
    std::int32_t (TDrevina::*ctiZadanou)();
    void (TDrevina::*ulozZadanou)(std::int32_t);
    void (TDrevina::*ulozOdvozenou)(std::int32_t);
    const char* bunkaZadana;
    const char* bunkaOdvozena;
    // True divides the entered total by the area; false multiplies the entered per-hectare volume
    // by it.
    bool odvozenaNaHa;
};

void Odvod(TDrevina& d, const TRozpocet& r, double plocha) {
    // Read back from the row, so that the derived form follows what the row now gives and not the
    // number handed to its writer.
    const std::int32_t zadana = (d.*r.ctiZadanou)();
    if (r.odvozenaNaHa) {
        // Without an area the per-hectare volume stays as it was.
        if (plocha > 0) (d.*r.ulozOdvozenou)(PodilZaokrouhleny(zadana, plocha));
    } else {
        (d.*r.ulozOdvozenou)(RoundHalfEvenToInt(zadana * plocha));
    }
}

// Gives each species its percentage of the figure, rounded, and lets the species with the largest
// share absorb the difference. Splitting 10 by shares 33, 33 and 34 gives 3, 3 and 3; the sum is
// 9, so the last row becomes 4. Volumes the rows held before are overwritten.
void Rozpocitej(TEtaz& etaz, int celkem, const TRozpocet& r) {
    TDrevinaMN* dreviny = etaz.GetDrevinaMN();
    if (dreviny->GetPocetPrvku() == 0) return;
    const double plocha = etaz.ETAZ_PS;
    int soucet = 0;
    ProKazdou<TDrevina>(dreviny, [&](TDrevina& d) {
        (d.*r.ulozZadanou)(RoundHalfEvenToInt(celkem * d.ZAST / 100.0));
        NastavBarvuPolicka(&d, r.bunkaZadana, clAqua);
        NastavBarvuPolicka(&d, r.bunkaOdvozena, clInfoBk);
        Odvod(d, r, plocha);
        soucet += (d.*r.ctiZadanou)();
    });
    auto* nejvetsi = As<TDrevina>(dreviny->PrvekSMaxHodnotouProperty("ZAST"));
    // The correction can be negative when the shares exceed 100. With a total of 10 and three rows
    // of 100 % each, the sum is 30 and the row would get -10; it stops at 0, and the rows then
    // still add up to more than the total.
    if (!nejvetsi) return;
    (nejvetsi->*r.ulozZadanou)(std::max((nejvetsi->*r.ctiZadanou)() + celkem - soucet, 0));
    // The entered form has just changed, so the derived one of this row has to follow again.
    Odvod(*nejvetsi, r, plocha);
}

// The share correction is doubtful: the first line of its question, empty when it is not.
std::string PochybnostZastoupeni(TDrevina& vybrana, int soucet) {
    std::string radek;
    if (JeOznacenePolicko(&vybrana, "ZAST"))
        radek = "U dřeviny " + vybrana.GetDR_ZKR() + " se bude měnit zastoupení, přestože byla zadána ručně.";
    // Each later test replaces the text of an earlier one, so a single reason is asked about. Sums
    // from 50 to 150 pass this test.
    if (std::abs(soucet - 100) > 50)
        radek = "Součet zastoupení jednotlivých dřevin je roven " + rtl::IntToStr(soucet) + ", a měl by být 100";
    // The share as it would be after the correction: 20 with a sum of 130 would become -10.
    if (vybrana.ZAST - soucet + 100 < 0) radek = "Po přepočtu bude zastoupení dřeviny " + vybrana.GetDR_ZKR() + " záporné.";
    return radek;
}

bool ZmenitZastoupeni(const std::string& pochybnost) {
    // Without a doubt the change goes ahead unasked.
    if (pochybnost.empty()) return true;
    ui::ProcessMessages();
    TDotaz dotaz{"Dotaz na změnu zastoupení.", pochybnost, "Má se zastoupení přesto změnit?", ""};
    dotaz.FokusAno = true;
    return PolozDotaz(dotaz).Ano;
}

}  // namespace

std::string TDrevina::GetDR_ZKR() {
    // At 100 the row reads as a substitute code, whatever DR_ZKR holds. The table lookups in this
    // code take the trimmed DR_ZKR itself.
    if (PROC_SOUS == 100) return GetJehlicnaty() ? "SOJ" : "SOL";
    return rtl::Trim(DR_ZKR);
}

bool TDrevina::JehlicnanProKuru() const {
    // The answer is remembered for the code it was found for, since each volume read or written
    // without bark needs it. A changed DR_ZKR forces a new lookup, and koraZnama_ tells a
    // remembered empty code from no lookup yet.
    if (!koraZnama_ || koraZkratka_ != DR_ZKR) {
        koraJehlicnan_ = JeJehlicnanRustTab(rtl::Trim(DR_ZKR));
        koraZkratka_ = DR_ZKR;
        koraZnama_ = true;
    }
    return koraJehlicnan_;
}

// With ObjemyBezKury off, these pairs pass the fields through unchanged. With it on, a setter
// expects a volume without bark and stores it with bark, and the getter takes the bark off again.
// None of the setters marks the row as edited.
std::int32_t TDrevina::GetZAS_TAB_HA() { return BezKury(*this, ZAS_TAB_HA); }
void TDrevina::SetZAS_TAB_HA(std::int32_t value) { ZAS_TAB_HA = SKurou(*this, value); }
std::int32_t TDrevina::GetDR_ZAS_HA() { return BezKury(*this, DR_ZAS_HA); }
void TDrevina::SetDR_ZAS_HA(std::int32_t value) { DR_ZAS_HA = SKurou(*this, value); }
std::int32_t TDrevina::GetDR_ZAS_CEL() { return BezKury(*this, DR_ZAS_CEL); }
void TDrevina::SetDR_ZAS_CEL(std::int32_t value) { DR_ZAS_CEL = SKurou(*this, value); }
std::int32_t TDrevina::GetDR_TV() { return BezKury(*this, DR_TV); }
void TDrevina::SetDR_TV(std::int32_t value) { DR_TV = SKurou(*this, value); }
std::int32_t TDrevina::GetDR_TO() { return BezKury(*this, DR_TO); }
void TDrevina::SetDR_TO(std::int32_t value) { DR_TO = SKurou(*this, value); }
std::int32_t TDrevina::GetN_ObjemHaTV() { return BezKury(*this, N_ObjemHaTV); }
void TDrevina::SetN_ObjemHaTV(std::int32_t value) { N_ObjemHaTV = SKurou(*this, value); }
std::int32_t TDrevina::GetTVyb() { return BezKury(*this, TVyb); }
void TDrevina::SetTVyb(std::int32_t value) { TVyb = SKurou(*this, value); }

int TDrevina::GetBeznyPrirTab() { return Prirustky(*this).Bezny; }
int TDrevina::GetPMPTab() { return Prirustky(*this).PrumernyObmyti; }
int TDrevina::GetCPPTab() { return Prirustky(*this).CelkovyPrumerny; }
// A row without volume has no current increment, whereas the two readers below depend on the
// reduced area alone.
int TDrevina::GetBeznyPrirSkut() { return GetDR_ZAS_CEL() <= 0 ? 0 : NaRedukovanouPlochu(*this, GetBeznyPrirTab()); }
int TDrevina::GetPMPSkut() { return NaRedukovanouPlochu(*this, GetPMPTab()); }
int TDrevina::GetCPPSkut() { return NaRedukovanouPlochu(*this, GetCPPTab()); }

std::int32_t TDrevina::GetDR_CBP() {
    // A positive stored value takes precedence over the one computed from the tables.
    const std::int32_t cbp = DR_CBP > 0 ? DR_CBP : GetBeznyPrirSkut();
    if (cbp < 1000) return cbp;
    // Merely reading a value of 1000 or more brings up this message. The caller gets 999, while
    // the stored value stays as it is.
    ui::ShowMessage("Ve dřevině " + GetCeleOznaceni() + " příliš velký CBP.");
    return 999;
}

int TDrevina::GetBON_AVypoctena() {
    TEtaz* etaz = OwnerEtaz();
    double odchylka = 0;
    try {
        return BonitaAbsolutniZVysky(rtl::Trim(DR_ZKR), etaz ? etaz->VEK : 0, VYSKA, odchylka);
    } catch (const std::exception&) {
        // A failed calculation reads as 0, so the property can be shown for a row with incomplete
        // data.
        return 0;
    }
}

bool TDrevina::GetVyskaAVekVPoradku() {
    TEtaz* etaz = OwnerEtaz();
    // Without a site-index curve (young stands, species outside the growth tables) the
    // deviation stays 0: nothing to complain about.
    double odchylka = 0;
    try {
        BonitaAbsolutniZVysky(rtl::Trim(DR_ZKR), etaz ? etaz->VEK : 0, VYSKA, odchylka);
    } catch (const std::exception&) {
        return true;
    }
    // A deviation of 1.9 still passes, 2 does not.
    return odchylka < 2;
}

int TDrevina::GetPrumerTloustTV() {
    const int celkem = GetDR_ZAS_CEL();
    const int tv = GetDR_TV();
    // Also guards the division below. The cast there matters too: as whole numbers, 25 out of 100
    // would be a share of 0.
    if (celkem == 0 || tv == 0) return 0;
    return PrumerTloustky(*this, static_cast<double>(tv) / celkem);
}

int TDrevina::GetPrumerTloustTVzeSpoctenehoProcentaTV() {
    // Takes the computed thinning percentage in place of the entered volume, so the two diameters
    // can differ. The stock is only checked for being present.
    const int procento = GetSpocteneN_ProcentoTV();
    if (GetDR_ZAS_CEL() == 0 || procento == 0) return 0;
    return PrumerTloustky(*this, procento / 100.0);
}

// GetZpZadZasT() tells which quantity was entered; that one is kept and the others follow from it.
// The order within a case matters, because later steps read what earlier ones wrote. Without a
// storey both area and ZAKM count as 0.
void TDrevina::PrepocitejZasobuDreviny() {
    TEtaz* etaz = OwnerEtaz();
    const double plocha = etaz ? etaz->ETAZ_PS : 0.0;
    const int zakmeneni = etaz ? etaz->ZAKM : 0;
    // Renewed first and in every mode, because the basal area and the volume derived from it below
    // both read the table volume.
    DR_ZAS_TABed(*this, GetVypoctenaTabulkovaZasoba());
    // The basal area from the volume.
    auto zakladnaZeZasoby = [&] {
        const int tabulkova = GetZAS_TAB_HA();
        // The table basal area is scaled by the ratio of real to table volume: 150 against 300
        // with a table value of 40 gives 20. Without a table volume the result is 0 and nothing is
        // divided.
        VYCETNI_ZAKLADNAed(*this, tabulkova <= 0.001
                                      ? 0.0
                                      : RoundHalfEvenToInt(static_cast<double>(GetDR_ZAS_HA()) / tabulkova *
                                                           GetVYCETNI_ZAKLADNATabul()));
    };
    // Divides by the area, so callers check first that it is not practically 0. A total of 500 on
    // 2.5 gives 200.
    auto naHaZCelkove = [&] { DR_ZAS_HAed(*this, RoundHalfEvenToInt(GetDR_ZAS_CEL() / plocha)); };
    switch (GetZpZadZasT()) {
        case dleZast:
        case dleZastVolne:
            DR_ZAS_HAed(*this, GetVypoctenaDR_ZAS_HAzTabulek());
            DR_ZAS_CELed(*this, GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS());
            POCET_KMENUed(*this, GetPOCET_KMENUVypocteny());
            // Here the basal area comes from ZAKM and share, not from the volume: ZAKM 8, a table
            // value of 40 and a share of 50 give 16.
            VYCETNI_ZAKLADNAed(*this, RoundHalfEvenToInt(zakmeneni / 10.0 * GetVYCETNI_ZAKLADNATabul() * ZAST / 100.0));
            break;
        case dleVsHA:
            // The entered per-hectare volume stays: 200 on an area of 2.5 makes a total of 500,
            // and an area of 0 makes it 0.
            DR_ZAS_CELed(*this, RoundHalfEvenToInt(GetDR_ZAS_HA() * plocha));
            POCET_KMENUed(*this, GetPOCET_KMENUVypocteny());
            zakladnaZeZasoby();
            break;
        case dleVsCel:
            // With practically no area, the per-hectare volume and the basal area keep their
            // earlier values; the stem count is still renewed.
            if (plocha > 0.00001) {
                naHaZCelkove();
                zakladnaZeZasoby();
            }
            POCET_KMENUed(*this, GetPOCET_KMENUVypocteny());
            break;
        case DleKmenu:
            // The stem count is the entry and is not rewritten. GetHMOT() of 0.5 and 400 stems
            // give a total of 200.
            DR_ZAS_CELed(*this, RoundHalfEvenToInt(GetHMOT() * POCET_KMENU));
            if (plocha > 0.00001) {
                naHaZCelkove();
                zakladnaZeZasoby();
            }
            break;
        case DleKrZak:
            // The entered basal area scales the table volume: 20 against a table value of 40, with
            // 300 from the table, gives 150 per hectare. Without a table value there is nothing to
            // scale by, and volumes and stem count stay.
            if (const double tabulkova = GetVYCETNI_ZAKLADNATabul(); tabulkova > 0.0001) {
                DR_ZAS_HAed(*this, RoundHalfEvenToInt(VYCETNI_ZAKLADNA / tabulkova * GetZAS_TAB_HA()));
                DR_ZAS_CELed(*this, RoundHalfEvenToInt(GetDR_ZAS_HA() * plocha));
                POCET_KMENUed(*this, GetPOCET_KMENUVypocteny());
            }
            break;
        case dleVyb_LesMorvec:
            // Without an area the total itself serves as the per-hectare volume. Stem count and
            // basal area are left alone in this mode.
            if (plocha <= 0.00001)
                DR_ZAS_HAed(*this, GetDR_ZAS_CEL());
            else
                naHaZCelkove();
            break;
        case dleNevim:
            break;
    }
}

void ZasobaZTloustkovychTrid(TDrevina& d) {
    // The sum goes through the setter, so the class volumes count as being without bark when
    // ObjemyBezKury is on.
    d.SetDR_ZAS_CEL(d.TL8_16 + d.TL16_24 + d.TL24_36 + d.TL36_52 + d.TL52_72 + d.TL72_plus);
}

// Sets each share to the species' part of the storey's reduced area, then corrects one species so
// that the sum is 100. Shares in marked cells are not recomputed. A storey without species, or
// with a single row that has no code, is left as it is.
void TEtaz::UpravZastoupeniDleZasoby() {
    const std::vector<TDrevina*> dreviny = DrevinyEtaze(*this);
    if (dreviny.empty() || (dreviny.size() == 1 && BezMezer(dreviny.front()->DR_ZKR).empty())) return;
    const double plocha = GetRedukovanaPlochaEtDleZasoby();
    for (TDrevina* d : dreviny) {
        // Volny holds the old share until the end, both for undoing a refused change and for
        // finding the rows that changed. Whatever it held before is lost.
        d->Volny = d->ZAST;
        if (!JeOznacenePolicko(d, "ZAST") && plocha > 0.00001)
            d->ZAST = RoundHalfEvenToInt(d->GetRedukovanaPlochaDrDleZasoby() / plocha * 100);
    }
    const int soucet = SumaDrevin("ZAST");
    if (soucet != 100) {
        TDrevina* vybrana = DrevinaProDorovnani();
        if (!ZmenitZastoupeni(PochybnostZastoupeni(*vybrana, soucet))) {
            // Refusing brings back all the old shares. No row has been marked as edited by this
            // point, so nothing else needs undoing.
            for (TDrevina* d : dreviny) d->ZAST = d->Volny;
            return;
        }
        // Three shares of 33 add up to 99, so the chosen one becomes 34.
        vybrana->ZAST += 100 - soucet;
        // Marked here because the correction may return the row to its old share, and the loop
        // below would then pass over it.
        vybrana->SetBylEditovan(true);
        if (JeOznacenePolicko(vybrana, "ZAST")) NastavBarvuPolicka(vybrana, "ZAST", clYellow);
    }
    for (TDrevina* d : dreviny) {
        if (d->ZAST == d->Volny) continue;
        if (JeOznacenePolicko(d, "ZAST")) NastavBarvuPolicka(d, "ZAST", clYellow);
        d->SetBylEditovan(true);
    }
}

void PridejPrazdnouDrevinu(TEtaz& etaz) {
    TDrevinaMN* dreviny = etaz.GetDrevinaMN();
    const int predtim = dreviny->GetPocetPrvku();
    dreviny->SetNovyNeboAktualniPrvek("   ");
    // An unchanged count means that a blank row was already there and no new one was made, so the
    // user is told and the row is not filled in again.
    if (dreviny->GetPocetPrvku() == predtim) {
        HlaskaSPipanim("Prázdný dřevinný řádek existuje. Zobrazuji existujicí dřevinný řádek.");
        return;
    }
    TDrevina* nova = etaz.GetDrevina();
    if (!nova) return;
    nova->DR_ZKR = "   ";
    nova->Vazba = etaz.RId;
    // Any value other than 1 leaves the new row without an offered share.
    if (StavModelu().NabizetZast100 != 1) return;
    // With 60 and 25 already given to other species, a new row still at 0 is offered 15.
    nova->ZAST = 100 - etaz.SumaDrevin("ZAST");
    nova->VytvorVlastnosti();
    NastavBarvuPolicka(nova, "ZAST", clAqua);
}

void RozpocitejZasobuCelkem(TEtaz& etaz, int celkem) {
    // The initialiser follows the field order of TRozpocet. Both writers have the same type, so
    // swapping them would compile and put each volume into the wrong form.
    Rozpocitej(etaz, celkem, {&TDrevina::GetDR_ZAS_CEL, &TDrevina::SetDR_ZAS_CEL, &TDrevina::SetDR_ZAS_HA, "DR_ZAS_CEL",
                              "DR_ZAS_HA", true});
}

void RozpocitejZasobuNaHa(TEtaz& etaz, int naHa) {
    // The mirror image of the split above: the per-hectare volume is spread, and each total is
    // that volume times the area.
    Rozpocitej(etaz, naHa, {&TDrevina::GetDR_ZAS_HA, &TDrevina::SetDR_ZAS_HA, &TDrevina::SetDR_ZAS_CEL, "DR_ZAS_HA",
                            "DR_ZAS_CEL", false});
}

// These names are further ways to reach a row's values or figures computed from them, so none is
// stored with the model.
void PublikujZasobyDreviny(TPublisher<TDrevina>& p) {
    using T = TDrevina;
    p.Prop("DR_ZAS_TABed", &T::GetZAS_TAB_HA, [](T& d, std::int32_t v) { DR_ZAS_TABed(d, v); }).Stored(false);
    p.Prop("DR_ZAS_HAed", &T::GetDR_ZAS_HA, [](T& d, std::int32_t v) { DR_ZAS_HAed(d, v); }).Stored(false);
    p.Prop("DR_ZAS_CELed", &T::GetDR_ZAS_CEL, [](T& d, std::int32_t v) { DR_ZAS_CELed(d, v); }).Stored(false);
    p.Prop("POCET_KMENUed", &T::POCET_KMENU, [](T& d, std::int32_t v) { POCET_KMENUed(d, v); }).Stored(false);
    p.Prop("VYCETNI_ZAKLADNAed", &T::VYCETNI_ZAKLADNA, [](T& d, double v) { VYCETNI_ZAKLADNAed(d, v); })
        .Stored(false);
    // The cells this writer recolours are named as the grid never names them, so it colours
    // nothing; recolouring the real cells would erase a hand-entry mark.
    p.Write("DR_ZAS_HA_TAX", [](T& d, std::int32_t v) {
         d.SetDR_ZAS_HA(v);
         for (const char* bunka : {"ZAST_TAX", "DR_ZAS_CEL_TAX", "POCET_KMENU_TAX", "VYCETNI_ZAKLADNA_TAX"})
             NastavBarvuPolicka(&d, bunka, clInfoBk);
     }).Stored(false);
    // Unlike the names ending in "ed", these write without marking the row as edited.
    p.Prop("DR_ZAS_CEL_TAX", &T::GetDR_ZAS_CEL, &T::SetDR_ZAS_CEL).Stored(false);
    p.Prop("POCET_KMENU_TAX", &T::POCET_KMENU).Stored(false);
    p.Prop("VYCETNI_ZAKLADNA_TAX", &T::VYCETNI_ZAKLADNA).Stored(false);
    p.Prop("GEN_PUVOD_OBLAST_ZKR", [](T& d) { return ZkratkaOblastiPuvodu(d); }).Stored(false);
    p.Prop("RedukovanaPlocha", [](T& d) { return RedukovanaPlocha(d); }).Stored(false);
    p.Prop("BeznyPrirTab", &T::GetBeznyPrirTab).Stored(false);
    p.Prop("PMPTab", &T::GetPMPTab).Stored(false);
    p.Prop("CPPTab", &T::GetCPPTab).Stored(false);
    p.Prop("BeznyPrirSkut", &T::GetBeznyPrirSkut).Stored(false);
    p.Prop("PMPSkut", &T::GetPMPSkut).Stored(false);
    // A second name for the same reader, as is DR_CPP below.
    p.Prop("DR_PMP", &T::GetPMPSkut).Stored(false);
    p.Prop("CPPSkut", &T::GetCPPSkut).Stored(false);
    p.Prop("DR_CPP", &T::GetCPPSkut).Stored(false);
    p.Prop("BON_AVypoctena", &T::GetBON_AVypoctena).Stored(false);
    p.Prop("VyskaAVekVPoradku", &T::GetVyskaAVekVPoradku).Stored(false);
    p.Prop("PrumerTloustTV", &T::GetPrumerTloustTV).Stored(false);
    p.Prop("PrumerTloustTVzeSpoctenehoProcentaTV", &T::GetPrumerTloustTVzeSpoctenehoProcentaTV).Stored(false);
    p.Prop("MamodrouBarvuVZasobach", [](T& d) { return MaModrouBarvuVZasobach(d); }).Stored(false);
    p.Prop("MamodrouBarvuVProbirkach", [](T&) { return false; }).Stored(false);
}

void PublikujZasobyDreviny(TPublisher<TEtaz>& p) {
    // Read as the storey totals.
    p.Prop("Etaz_ZAS_CELKRozpocit", [](TEtaz& e) { return e.SumaDrevin("DR_ZAS_CEL"); },
           [](TEtaz& e, int v) { RozpocitejZasobuCelkem(e, v); })
        .Stored(false);
    p.Prop("Etaz_ZAS_HARozpocit", [](TEtaz& e) { return e.SumaDrevin("DR_ZAS_HA"); },
           [](TEtaz& e, int v) { RozpocitejZasobuNaHa(e, v); })
        .Stored(false);
}
