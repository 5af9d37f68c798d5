#include "forest_model/facade_checks.h"

#include "forest_model/cell_properties.h"
#include "forest_model/facade_families.h"
#include "forest_model/lhc.h"
#include "forest_model/stocking_checks.h"
#include "framework/core/properties.h"
#include "platform/rtl/strings.h"
#include "shared_routines/shared_utils.h"

namespace {

constexpr int kAqua = 5;

bool JeModra(TObecnyLesniPrvek* prvek, const char* bunka) { return KodBarvy(BarvaPolicka(prvek, bunka)) == kAqua; }

bool Prazdny(const std::string& text) { return BezMezer(text).empty(); }

}  // namespace

TObecnyLesniPrvek* PrvekUrovne(TLHC& lhc, TUrovenFasady uroven) {
    switch (uroven) {
        case TUrovenFasady::Porost: return lhc.AktualniPorostVzdy();
        case TUrovenFasady::PorostniSkupina: return lhc.AktualniPorostniSkupinaVzdy();
        case TUrovenFasady::Bezlesi: return lhc.AktualniBezlesiVzdy();
        case TUrovenFasady::JinyPozemek: return lhc.AktualniJinyPozemekVzdy();
        case TUrovenFasady::Ostatni: return lhc.AktualniOstatniVzdy();
        case TUrovenFasady::Etaz: return lhc.AktualniEtazVzdy();
        case TUrovenFasady::Drevina: return lhc.AktualniDrevinaVzdy();
    }
    return nullptr;
}

TObecnyLesniPrvek* AktualniNeboPrvni(TLesniMnozina* mnozina) {
    if (!mnozina || mnozina->GetCount() == 0) return nullptr;
    TElement* aktualni = mnozina->GetAktualniPrvek();
    if (!aktualni || mnozina->IndexOf(aktualni) < 0) aktualni = mnozina->GetElement(0);
    return As<TObecnyLesniPrvek>(aktualni);
}

TDrevina* AktualniNeboPrvniDrevina(TEtaz& etaz) { return As<TDrevina>(AktualniNeboPrvni(etaz.GetDrevinaMN())); }

std::int32_t NazevKoduVPoradku(const std::string& nazev) { return !nazev.empty() && nazev[0] != '*' ? 1 : 0; }

// Code checks ------------------------------------------------------------------------------------

const std::vector<TKontrolaKodu>& KontrolyKodu() {
    using U = TUrovenFasady;
    static const std::vector<TKontrolaKodu> kKontroly{
        {"CisMAJ_KODvPoradku", U::Porost, "MAJ_NAZ"},
        {"CisMAJ_DRUHvPoradku", U::Porost, "MAJ_DR_NAZ"},
        {"CisPAS_OHRvPoradku", U::Porost, "PAS_OHR_nazev"},
        {"CisOLHvPoradku", U::Porost, "OLH_nazev"},
        {"CisLES_OBLvPoradku", U::Porost, "LES_OBL_nazev"},
        {"CisSDR_PORvPoradku", U::Porost, "SDR_POR_nazev"},
        {"CisDRUH_POZvPoradku", U::Porost, "DRUH_POZ_nazev"},
        {"CisORG_UROVEN1vPoradku", U::Porost, "ORG_UROVEN1_nazev"},
        {"CisORG_UROVEN2vPoradku", U::Porost, "ORG_UROVEN2_nazev"},
        {"CisLES_URADvPoradku", U::PorostniSkupina, "LES_URAD_Nazev"},
        {"CisKU_KODvPoradku", U::PorostniSkupina, "NazevKatastru"},
        {"CisKVAL_PvPoradku", U::PorostniSkupina, "KVAL_P_nazev"},
        {"CisTER_TYPvPoradku", U::PorostniSkupina, "TER_TYP_Nazev"},
        {"CisPLT_PSKvPoradku", U::PorostniSkupina, "PLT_nazev"},
        {"CisHOSP_ZPvPoradku", U::PorostniSkupina, "HOSP_ZP_Nazev"},
        {"CisDANvPoradku", U::PorostniSkupina, "DAN_Nazev"},
        {"CisPOT_VLASTvPoradku", U::PorostniSkupina, "POT_VLAST_Nazev"},
        {"CisPLT_BZLvPoradku", U::Bezlesi, "PLT_nazev"},
        {"CisM_Z_ZASOBYvPoradku", U::Etaz, "M_Z_ZASOBY_nazev"},
        {"CisPRO_NALvPoradku", U::Etaz, "PRO_NAL_nazev"},
        {"CisTV_NALvPoradku", U::Etaz, "TV_NAL_nazev"},
        {"CisTO_NALvPoradku", U::Etaz, "TO_NAL_nazev"},
        {"CisZAL_DRUHvPoradku", U::Etaz, "ZAL_DRUH_nazev"},
        {"CisTO_ZPUSOBvPoradku", U::Etaz, "TO_ZPUSOB_nazev"},
        {"CisTO_DUVOD_nazevvPoradku", U::Etaz, "TO_DUVOD_nazev"},
        {"CisHOSP_TVvPoradku", U::Etaz, "HOSP_TV_nazev"},
    };
    return kKontroly;
}

const std::vector<TKontrolaKodu>& KontrolyDruhu() {
    using U = TUrovenFasady;
    static const std::vector<TKontrolaKodu> kKontroly{
        {"CisBZL_DRUHvPoradku", U::Bezlesi, "BZL_DRUHVPoradku"},
        {"CisJP_DRUHvPoradku", U::JinyPozemek, "JP_DRUHVPoradku"},
        {"CisOP_DRUHvPoradku", U::Ostatni, "OP_DRUHVPoradku"},
    };
    return kKontroly;
}

std::int32_t KontrolaKodu(TLHC& lhc, const TKontrolaKodu& kontrola) {
    TObecnyLesniPrvek* prvek = PrvekUrovne(lhc, kontrola.uroven);
    if (!prvek) return 0;
    const TPropInfo* prop = prvek->ClassType()->FindProperty(kontrola.nazev);
    if (!prop) return 0;
    if (prop->Kind() == tkEnumeration) return prop->GetOrd(*prvek) != 0 ? 1 : 0;
    return NazevKoduVPoradku(prop->GetStr(*prvek));
}

std::int32_t CisHSvPoradku(TLHC& lhc) {
    const std::string nazev = lhc.AktualniEtazVzdy()->GetHS_nazev();
    return nazev.empty() || nazev[0] != '*' ? 1 : 0;
}

std::int32_t CisIMISEvPoradku(TLHC& lhc) {
    TDrevina* drevina = lhc.AktualniDrevinaVzdy();
    // The reader shows an empty degree as "0"; the stored value tells.
    if (Prazdny(drevina->IMISEulozena)) return 1;
    return NazevKoduVPoradku(GetPropertyValueByName(drevina, "IMISE_nazev"));
}

std::int32_t CisZVL_STATUTvPoradku(TLHC& lhc) {
    if (lhc.AktualniPorostVzdy()->GetZvlStMN()->GetCount() == 0) return 1;
    TZvlSt* status = lhc.AktualniZvlStVzdy();
    if (Prazdny(status->ZVL_STATUT)) return 1;
    return NazevKoduVPoradku(status->GetZVL_STATUT_nazev());
}

std::int32_t CisPOSKOZ_DvPoradku(TLHC& lhc) {
    if (lhc.AktualniDrevinaVzdy()->PoskozeniMN()->GetCount() == 0) return 1;
    TPoskozeni* poskozeni = lhc.AktualniPoskozeniVzdy();
    if (poskozeni->POSKOZ_D == 0) return 1;
    return NazevKoduVPoradku(GetPropertyValueByName(poskozeni, "POSKOZ_D_nazev"));
}

// Form and consistency ---------------------------------------------------------------------------

std::int32_t OznSkupinyvPoradku(TLHC& lhc) { return JeOznSkupinyvPoradku(lhc.AktualniPorostniSkupinaVzdy()->PSK); }
std::int32_t OznEtazevPoradku(TLHC& lhc) { return JePlatneOznaceniEtaze(lhc.AktualniEtazVzdy()->ETAZ); }
std::int32_t LTvPoradku(TLHC& lhc) { return JeLTvPoradku(lhc.AktualniPorostniSkupinaVzdy()->LT); }

std::int32_t HolinaAVek0vPoradku(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    if (rtl::Copy(etaz->ETAZ, 1, 2) == " 0") return etaz->VEK == 0;
    return etaz->VEK > 0;
}

std::int32_t Vek0aZakmvPoradku(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    return etaz->ZAKM != 0 ? etaz->VEK > 0 : etaz->VEK == 0;
}

std::int32_t DR_ZKRvPoradku(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    TDrevinaMN* dreviny = etaz->GetDrevinaMN();
    if (dreviny->GetCount() == 0) return 1;
    if (dreviny->GetCount() == 1 && Prazdny(etaz->DrevinaIndexem(0)->GetDR_ZKR())) return 1;
    return AktualniNeboPrvniDrevina(*etaz)->GetDR_ZKRvPoradku();
}

std::int32_t ZAL_DRvPoradku(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    TZalesneniMN* radky = etaz->GetZalesneniMN();
    if (radky->GetCount() == 0) return 1;
    if (radky->GetCount() == 1 && Prazdny(etaz->ZalesneniIndexem(0)->ZAL_DR)) return 1;
    return As<TZalesneni>(AktualniNeboPrvni(radky))->GetZAL_DRvPoradku();
}

std::int32_t VyskaAVekVPoradku(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    TDrevina* drevina = AktualniNeboPrvniDrevina(*etaz);
    return drevina ? drevina->GetVyskaAVekVPoradku() : 1;
}

std::int32_t BON_AvPoradku(TLHC& lhc) { return lhc.AktualniDrevinaVzdy()->GetBonitaAvPoradku(); }

// Entry of the growing stock ---------------------------------------------------------------------

std::int32_t KonfliktBarevVZasobach(TLHC& lhc) {
    TDrevina* drevina = AktualniNeboPrvniDrevina(*lhc.AktualniEtazVzdy());
    // Without cell attributes no cell is aqua; the stored way of entry is data and stays.
    if (!drevina || !drevina->SadaVlastnosti()) return 0;
    std::vector<const char*> bunky;
    switch (drevina->GetZpZadZasT()) {
        case dleZast:
        case dleZastVolne: bunky = {"DR_ZAS_HA", "DR_ZAS_CEL", "POCET_KMENU", "VYCETNI_ZAKLADNA"}; break;
        case dleVsHA: bunky = {"ZAST", "DR_ZAS_CEL", "POCET_KMENU", "VYCETNI_ZAKLADNA"}; break;
        case dleVsCel: bunky = {"ZAST", "DR_ZAS_HA", "POCET_KMENU", "VYCETNI_ZAKLADNA"}; break;
        case DleKmenu:
        case DleKrZak: bunky = {"ZAST", "DR_ZAS_HA", "DR_ZAS_CEL", "VYCETNI_ZAKLADNA"}; break;
        case dleVyb_LesMorvec:
        case dleNevim: break;
    }
    for (const char* bunka : bunky)
        if (JeModra(drevina, bunka)) return 1;
    return 0;
}

std::int32_t SediBarvaZasob_a_M_Z_ZASOBY(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    const char* bunka = nullptr;
    switch (etaz->M_Z_ZASOBY) {
        case 1: bunka = "DR_ZAS_CEL"; break;
        case 2:
        case 6: bunka = "DR_ZAS_HA"; break;
        case 3: bunka = "VYCETNI_ZAKLADNA"; break;
        case 4: bunka = "ZAST"; break;
        case 5: bunka = "POCET_KMENU"; break;
        default: return 1;
    }
    for (TDrevina* drevina : DrevinyEtaze(*etaz))
        if (!JeModra(drevina, bunka)) return 0;
    return 1;
}

std::int32_t PredchZadZasob(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    TDrevina* drevina = AktualniNeboPrvniDrevina(*etaz);
    if (!drevina) return 0;
    const int poradi = etaz->GetDrevinaMN()->IndexOf(drevina);
    if (poradi <= 0) return 0;
    TDrevina* predchozi = etaz->DrevinaIndexem(poradi - 1);
    if (JeModra(predchozi, "ZAST")) return 0;
    static const char* const kBunky[] = {"DR_ZAS_HA", "DR_ZAS_CEL", "POCET_KMENU", "VYCETNI_ZAKLADNA"};
    for (int i = 0; i < 4; ++i)
        if (JeModra(predchozi, kBunky[i])) return i + 1;
    return 0;
}

// Colour codes -----------------------------------------------------------------------------------

const std::vector<TBarvaBunky>& BarvyBunek() {
    using U = TUrovenFasady;
    static const std::vector<TBarvaBunky> kBarvy{
        {"MAJ_KOD_BAR", U::Porost, "MAJ_KOD"},
        {"HOSP_ZP_BAR", U::PorostniSkupina, "HOSP_ZP"},
        {"ETAZ_PS_BAR", U::Etaz, "ETAZ_PS"},
        {"MZDs_BAR", U::Etaz, "MZDs"},
        {"ZAST_BAR", U::Drevina, "ZAST"},
        {"DR_ZAS_HA_BAR", U::Drevina, "DR_ZAS_HA"},
        {"DR_ZAS_CEL_BAR", U::Drevina, "DR_ZAS_CEL"},
        {"POCET_KMENU_BAR", U::Drevina, "POCET_KMENU"},
        {"VYCETNI_ZAKLADNA_BAR", U::Drevina, "VYCETNI_ZAKLADNA"},
        {"BON_A_BAR", U::Drevina, "BON_A"},
    };
    return kBarvy;
}

std::int32_t BarvaBunky(TLHC& lhc, const TBarvaBunky& barva) {
    return KodBarvy(BarvaPolicka(PrvekUrovne(lhc, barva.uroven), barva.bunka));
}

std::int32_t ZAL_P_st_BAR(TLHC& lhc) {
    if (!lhc.AktualniZalesneniKdyzJe()) return -1;
    return KodBarvy(BarvaPolicka(lhc.AktualniZalesneniVzdy(), "ZAL_P_st"));
}

std::int32_t AlesponJednoZAL_P_st_BAR(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    for (int i = 0; i < etaz->GetZalesneniMN()->GetCount(); ++i)
        if (JeModra(etaz->ZalesneniIndexem(i), "ZAL_P_st")) return kAqua;
    return 0;
}

// Warnings ---------------------------------------------------------------------------------------

const std::vector<TVarovani>& PevnaVarovani() {
    static const std::vector<TVarovani> kVarovani{
        {"OzviSeNaCiselnik", "Hodnota není v číselníku!"},
        {"OzviSeNaOznSkupiny", "Označení porostní skupiny není správné!"},
        {"OzviSeNaOznEtaze", "Označení etáže není správné!"},
        {"OzviSeNaLT", "Lesní typ není vyplněn správně!"},
        {"OzviSeHolinaAVek0",
         "Věk je roven 0 a etáž neni označena jako holina, nebo věk není roven 0 a etáž je označena jako holina."},
        {"OzviSeZakmAVek0", "Pokud je věk je roven 0 a musí být zakmenění rovno 0, a naopak."},
        {"OzviSeZakmVetsi", "Zakmenění příliš vysoké."},
        {"OzviSeNaDR_ZKR", "Zkratka dřeviny je chybně."},
        {"OzviSeNaZnovuDR_ZKR", "Zkratka dřeviny je chybně. Zadej ji znovu."},
        {"OzviSeNaProcentaZalesneni", "Plocha zalesnění není rovna součtu plochy dřevin zalesnění."},
        {"OzviSeNaStihlKoef", "Výška neodpovídá tloušťce."},
        {"OzviSeNaVyskaAVek", "Výška neodpovídá věku."},
        {"OzviSeEtazVyplnena", "Etáž vyplněna."},
        {"OzviSeMZDNesmiByt", "MZD nesmí být vyplněno."},
        {"OzviSeNaMZDzeZales", "Navržené dřeviny k zalesnění nedosahují procenta MZD."},
    };
    return kVarovani;
}

void OzviSeNaBON_AvPoradku(TLHC& lhc) {
    if (BON_AvPoradku(lhc) == 0) HlaskaSPipanim("Absolutni bonita je chybně.");
}

void OzviSeNaKonfliktBarev(TLHC& lhc) {
    HlaskaSPipanim("Zásoba u dřeviny " + lhc.AktualniDrevinaVzdy()->GetDR_ZKR() +
                   " je zadána dvěma konfliktními způsoby. Změn tlačítkem $ modrou barvu jednoho z políček.");
}

void OzviSeNaStejnouDR_ZKR(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    TDrevina* drevina = AktualniNeboPrvniDrevina(*etaz);
    if (!drevina) return;
    const std::string kod = drevina->GetDR_ZKR();
    int pocet = 0;
    for (TDrevina* d : DrevinyEtaze(*etaz))
        if (d->GetDR_ZKR() == kod) ++pocet;
    if (pocet > 1) HlaskaSPipanim("Etáž obsahuje dvakrát dřevinu \"" + kod + "\".");
}

// Published ---------------------------------------------------------------------------------------

namespace {

void Cele(TPrezPublisher& p, const char* jmeno, std::int32_t (*kontrola)(TLHC&)) {
    const std::string n = jmeno;
    p.Prop(jmeno, [n, kontrola](TLHCPrezCele& f) { return kontrola(f.Jednotka(n)); }).Stored(false);
}

void KontrolyTabulky(TPrezPublisher& p, const std::vector<TKontrolaKodu>& tabulka) {
    for (const TKontrolaKodu& k : tabulka) {
        const std::string n = k.vlastnost;
        p.Prop(k.vlastnost, [n, &k](TLHCPrezCele& f) { return KontrolaKodu(f.Jednotka(n), k); }).Stored(false);
    }
}

void Varovani(TPrezPublisher& p, const char* jmeno, void (*varuj)(TLHC&)) {
    const std::string n = jmeno;
    p.Action(jmeno, [n, varuj](TLHCPrezCele& f) { varuj(f.Jednotka(n)); });
}

}  // namespace

void PublikujKontroly(TPrezPublisher& p) {
    KontrolyTabulky(p, KontrolyKodu());
    Cele(p, "CisHSvPoradku", &CisHSvPoradku);
    Cele(p, "CisIMISEvPoradku", &CisIMISEvPoradku);
    Cele(p, "CisZVL_STATUTvPoradku", &CisZVL_STATUTvPoradku);
    Cele(p, "CisPOSKOZ_DvPoradku", &CisPOSKOZ_DvPoradku);
    KontrolyTabulky(p, KontrolyDruhu());

    Cele(p, "OznSkupinyvPoradku", &OznSkupinyvPoradku);
    Cele(p, "OznEtazevPoradku", &OznEtazevPoradku);
    Cele(p, "LTvPoradku", &LTvPoradku);
    Cele(p, "HolinaAVek0vPoradku", &HolinaAVek0vPoradku);
    Cele(p, "Vek0aZakmvPoradku", &Vek0aZakmvPoradku);
    Cele(p, "DR_ZKRvPoradku", &DR_ZKRvPoradku);
    Cele(p, "ZAL_DRvPoradku", &ZAL_DRvPoradku);
    Cele(p, "VyskaAVekVPoradku", &VyskaAVekVPoradku);
    Cele(p, "BON_AvPoradku", &BON_AvPoradku);

    Cele(p, "KonfliktBarevVZasobach", &KonfliktBarevVZasobach);
    Cele(p, "SediBarvaZasob_a_M_Z_ZASOBY", &SediBarvaZasob_a_M_Z_ZASOBY);
    Cele(p, "PredchZadZasob", &PredchZadZasob);

    for (const TBarvaBunky& b : BarvyBunek()) {
        const std::string n = b.vlastnost;
        p.Prop(b.vlastnost, [n, &b](TLHCPrezCele& f) { return BarvaBunky(f.Jednotka(n), b); }).Stored(false);
    }
    Cele(p, "ZAL_P_st_BAR", &ZAL_P_st_BAR);
    Cele(p, "AlesponJednoZAL_P_st_BAR", &AlesponJednoZAL_P_st_BAR);

    for (const TVarovani& v : PevnaVarovani()) {
        const std::string zprava = v.zprava;
        p.Action(v.vlastnost, [zprava](TLHCPrezCele&) { HlaskaSPipanim(zprava); });
    }
    Varovani(p, "OzviSeNaBON_AvPoradku", &OzviSeNaBON_AvPoradku);
    Varovani(p, "OzviSeNaKonfliktBarev", &OzviSeNaKonfliktBarev);
    Varovani(p, "OzviSeNaStejnouDR_ZKR", &OzviSeNaStejnouDR_ZKR);
}
