#include "forest_model/species_stocking.h"

#include <cmath>
#include <cstdint>

#include "forest_model/cell_properties.h"
#include "forest_model/lhc.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "shared_routines/shared_utils.h"

namespace {

// Stores the value and marks the species edited when it differs from the current one.
template <class V>
void UlozSeZnackou(TDrevina& d, V TDrevina::* pole, V hodnota) {
    if (d.*pole == hodnota) return;
    d.*pole = hodnota;
    d.SetBylEditovan(true);
}

// A quotient by a zero divisor is 0, so that nothing infinite is ever stored.
int PodilZaokrouhleny(double citatel, double jmenovatel) {
    if (jmenovatel == 0) return 0;
    return rtl::RoundHalfEvenToInt(citatel / jmenovatel);
}

template <class T, class F>
void ProKazdou(TLesniMnozina* mnozina, F&& f) {
    for (int i = 0; i < mnozina->GetCount(); ++i)
        if (auto* prvek = As<T>(mnozina->GetElement(i))) f(*prvek);
}

double RedukovanaPlocha(TDrevina& d) {
    TEtaz* etaz = d.OwnerEtaz();
    if (!etaz) return 0;
    return etaz->ZAKM / 10.0 * etaz->ETAZ_PP * d.ZAST / 100.0;
}

bool MaModrouBarvuVZasobach(TDrevina& d) {
    for (const char* bunka : {"ZAST", "DR_ZAS_CEL", "DR_ZAS_HA", "POCET_KMENU", "VYCETNI_ZAKLADNA"})
        if (JeModrePolicko(BarvaPolicka(&d, bunka))) return true;
    return false;
}

std::string ZkratkaOblastiPuvodu(const TDrevina& d) {
    return d.GEN_PUVOD_OBLAST.size() < 4 ? d.GEN_PUVOD_OBLAST : d.GEN_PUVOD_OBLAST.substr(0, 3);
}

// One way of spreading: the entered form, the derived form, and how one follows from the
// other with the storey's area.
struct TRozpocet {
    std::int32_t TDrevina::* zadana;
    std::int32_t TDrevina::* odvozena;
    const char* bunkaZadana;
    const char* bunkaOdvozena;
    bool odvozenaNaHa;
};

void Odvod(TDrevina& d, const TRozpocet& r, double plocha) {
    if (r.odvozenaNaHa) {
        // Without an area the per-hectare volume stays as it was.
        if (plocha > 0) d.*r.odvozena = PodilZaokrouhleny(d.*r.zadana, plocha);
    } else {
        d.*r.odvozena = rtl::RoundHalfEvenToInt(d.*r.zadana * plocha);
    }
}

void Rozpocitej(TEtaz& etaz, int celkem, const TRozpocet& r) {
    TDrevinaMN* dreviny = etaz.GetDrevinaMN();
    if (dreviny->GetPocetPrvku() == 0) return;
    const double plocha = etaz.ETAZ_PS;
    int soucet = 0;
    ProKazdou<TDrevina>(dreviny, [&](TDrevina& d) {
        d.*r.zadana = rtl::RoundHalfEvenToInt(celkem * d.ZAST / 100.0);
        NastavBarvuPolicka(&d, r.bunkaZadana, clAqua);
        NastavBarvuPolicka(&d, r.bunkaOdvozena, clInfoBk);
        Odvod(d, r, plocha);
        soucet += d.*r.zadana;
    });
    auto* nejvetsi = As<TDrevina>(dreviny->PrvekSMaxHodnotouProperty("ZAST"));
    if (!nejvetsi) return;
    nejvetsi->*r.zadana += celkem - soucet;
    if (nejvetsi->*r.zadana < 0) nejvetsi->*r.zadana = 0;
    Odvod(*nejvetsi, r, plocha);
}

}  // namespace

std::string TDrevina::GetDR_ZKR() {
    if (PROC_SOUS == 100) return GetJehlicnaty() ? "SOJ" : "SOL";
    return rtl::Trim(DR_ZKR);
}

void ZasobaZTloustkovychTrid(TDrevina& d) {
    d.DR_ZAS_CEL = d.TL8_16 + d.TL16_24 + d.TL24_36 + d.TL36_52 + d.TL52_72 + d.TL72_plus;
}

void PridejPrazdnouDrevinu(TEtaz& etaz) {
    TDrevinaMN* dreviny = etaz.GetDrevinaMN();
    const int predtim = dreviny->GetPocetPrvku();
    dreviny->SetNovyNeboAktualniPrvek("   ");
    if (dreviny->GetPocetPrvku() == predtim) {
        HlaskaSPipanim("Prázdný dřevinný řádek existuje. Zobrazuji existujicí dřevinný řádek.");
        return;
    }
    TDrevina* nova = etaz.GetDrevina();
    if (!nova) return;
    nova->DR_ZKR = "   ";
    nova->Vazba = etaz.RId;
}

void RozpocitejZasobuCelkem(TEtaz& etaz, int celkem) {
    Rozpocitej(etaz, celkem, {&TDrevina::DR_ZAS_CEL, &TDrevina::DR_ZAS_HA, "DR_ZAS_CEL", "DR_ZAS_HA", true});
}

void RozpocitejZasobuNaHa(TEtaz& etaz, int naHa) {
    Rozpocitej(etaz, naHa, {&TDrevina::DR_ZAS_HA, &TDrevina::DR_ZAS_CEL, "DR_ZAS_HA", "DR_ZAS_CEL", false});
}

void PublikujZasobyDreviny(TPublisher<TDrevina>& p) {
    using T = TDrevina;
    p.Prop("DR_ZAS_TABed", [](T& d) { return d.ZAS_TAB_HA; },
           [](T& d, std::int32_t v) { UlozSeZnackou(d, &T::ZAS_TAB_HA, v); })
        .Stored(false);
    p.Prop("DR_ZAS_HAed", [](T& d) { return d.DR_ZAS_HA; },
           [](T& d, std::int32_t v) { UlozSeZnackou(d, &T::DR_ZAS_HA, v); })
        .Stored(false);
    p.Prop("DR_ZAS_CELed", [](T& d) { return d.DR_ZAS_CEL; },
           [](T& d, std::int32_t v) { UlozSeZnackou(d, &T::DR_ZAS_CEL, v); })
        .Stored(false);
    p.Prop("POCET_KMENUed", [](T& d) { return d.POCET_KMENU; },
           [](T& d, std::int32_t v) { UlozSeZnackou(d, &T::POCET_KMENU, v); })
        .Stored(false);
    p.Prop("VYCETNI_ZAKLADNAed", [](T& d) { return d.VYCETNI_ZAKLADNA; },
           [](T& d, double v) { UlozSeZnackou(d, &T::VYCETNI_ZAKLADNA, v); })
        .Stored(false);
    // The cells this writer recolours are named as the grid never names them, so it colours
    // nothing; recolouring the real cells would erase a hand-entry mark.
    p.Write("DR_ZAS_HA_TAX", [](T& d, std::int32_t v) {
         d.DR_ZAS_HA = v;
         for (const char* bunka : {"ZAST_TAX", "DR_ZAS_CEL_TAX", "POCET_KMENU_TAX", "VYCETNI_ZAKLADNA_TAX"})
             NastavBarvuPolicka(&d, bunka, clInfoBk);
     }).Stored(false);
    p.Prop("DR_ZAS_CEL_TAX", &T::DR_ZAS_CEL).Stored(false);
    p.Prop("POCET_KMENU_TAX", &T::POCET_KMENU).Stored(false);
    p.Prop("VYCETNI_ZAKLADNA_TAX", &T::VYCETNI_ZAKLADNA).Stored(false);
    p.Prop("GEN_PUVOD_OBLAST_ZKR", [](T& d) { return ZkratkaOblastiPuvodu(d); }).Stored(false);
    p.Prop("RedukovanaPlocha", [](T& d) { return RedukovanaPlocha(d); }).Stored(false);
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
