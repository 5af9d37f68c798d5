#include "forest_model/facade_actions.h"

#include <string>

#include "code_tables/management_sets.h"
#include "forest_model/cell_properties.h"
#include "forest_model/deleted_children.h"
#include "forest_model/facade_families.h"
#include "forest_model/facade_checks.h"
#include "forest_model/lhc.h"
#include "forest_model/question.h"
#include "forest_model/run_state.h"
#include "forest_model/species_stocking.h"
#include "forest_model/stocking_checks.h"
#include "forest_model/storey_rules.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "shared_routines/shared_utils.h"

namespace {

// Stores the tidied text through the writer when it differs, and marks the element edited.
template <class E, class W>
void UlozUpravene(E* prvek, const std::string& stary, const std::string& novy, W zapis) {
    if (!prvek || novy == stary) return;
    (prvek->*zapis)(novy);
    prvek->SetBylEditovan(true);
}

// The first character of the text with every blank removed, "" when none is left.
std::string PrvniZnak(const std::string& text) { return rtl::Copy(BezMezer(text), 1, 1); }

TDotaz Dotaz(const std::string& radek1, const std::string& radek2 = {}) { return TDotaz{"Dotaz", radek1, radek2, ""}; }

}  // namespace

// Tidying -----------------------------------------------------------------------------------------

void UpravDIL(TLHC& lhc) {
    TDilec* dilec = lhc.AktualniDilecVzdy();
    const std::string znak = PrvniZnak(rtl::AnsiUpperCase(dilec->DIL));
    // A designation of blanks alone has no letter to keep.
    if (!znak.empty()) UlozUpravene(dilec, dilec->DIL, znak, &TDilec::SetDIL);
}

void UpravPOR(TLHC& lhc) {
    TPorost* porost = lhc.AktualniPorostVzdy();
    const std::string znak = PrvniZnak(rtl::AnsiLowerCase(porost->POR));
    if (!znak.empty()) UlozUpravene(porost, porost->POR, znak, &TPorost::SetPOR);
}

void UpravDAN(TLHC& lhc) {
    TPorostniSkupina* skupina = lhc.AktualniPorostniSkupinaVzdy();
    const std::string znak = PrvniZnak(rtl::AnsiLowerCase(skupina->DAN));
    if (!znak.empty()) UlozUpravene(skupina, skupina->DAN, znak, &TPorostniSkupina::SetDAN);
}

void UpravPSK(TLHC& lhc) {
    TPorostniSkupina* skupina = lhc.AktualniPorostniSkupinaVzdy();
    UlozUpravene(skupina, skupina->PSK, UpraveneJmenoPorostu(skupina->PSK), &TPorostniSkupina::SetPSK);
}

void UpravETAZ(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    UlozUpravene(etaz, etaz->ETAZ, UpraveneJmenoPorostu(etaz->ETAZ), &TEtaz::SetETAZ);
}

void UpravLT(TLHC& lhc) {
    TPorostniSkupina* skupina = lhc.AktualniPorostniSkupinaVzdy();
    UlozUpravene(skupina, skupina->LT, BezMezer(rtl::AnsiUpperCase(skupina->LT)), &TLesniPlosnyPrvek::SetLT);
}

void UpravDR_ZKR(TLHC& lhc) {
    TDrevina* drevina = AktualniNeboPrvniDrevina(*lhc.AktualniEtazVzdy());
    if (!drevina) return;
    std::string kod = drevina->DR_ZKR;
    UpravZkratkuDreviny(kod);
    UlozUpravene(drevina, drevina->DR_ZKR, kod, &TDrevina::SetDR_ZKR);
}

void UpravZAL_DR(TLHC& lhc) {
    auto* radek = As<TZalesneni>(AktualniNeboPrvni(lhc.AktualniEtazVzdy()->GetZalesneniMN()));
    if (!radek) return;
    std::string kod = radek->ZAL_DR;
    UpravZkratkuDreviny(kod);
    UlozUpravene(radek, radek->ZAL_DR, kod, &TZalesneni::SetZAL_DR);
}

void UpravGEN_KLAS(TLHC& lhc) {
    TDrevina* drevina = AktualniNeboPrvniDrevina(*lhc.AktualniEtazVzdy());
    if (!drevina) return;
    const std::string klas = rtl::AnsiUpperCase(drevina->GEN_KLAS);
    if (klas == drevina->GEN_KLAS) return;
    drevina->GEN_KLAS = klas;
    drevina->SetBylEditovan(true);
}

// Duplicated designations -------------------------------------------------------------------------

namespace {

struct TAbeceda {
    char prvni, posledni;
    const char* jmeno;        // "Dilec ", "Porost "
    const char* prvky;        // "dílců", "porostů"
    const char* prvek;        // "dílec", "porost"
};

std::string Klic(const std::string& text) { return rtl::AnsiUpperCase(rtl::Trim(text)); }

// The first character advanced to the next code; the last letter wraps to the first.
std::string Posun(std::string text, const TAbeceda& a) {
    if (text.empty() || static_cast<unsigned char>(text[0]) >= 0x7F) return text;
    text[0] = text[0] == a.posledni ? a.prvni : static_cast<char>(text[0] + 1);
    return text;
}

// Renames the current element when another one has its designation.
template <class E>
void PrejmenujDuplicitu(E* aktualni, const std::vector<E*>& vsechny, std::string E::*pole,
                        void (E::*zapis)(const std::string&), const TAbeceda& a) {
    const std::string d = aktualni->*pole;
    auto pocet = [&](const std::string& text) {
        int n = 0;
        for (E* e : vsechny)
            if (Klic(e->*pole) == Klic(text)) ++n;
        return n;
    };
    if (pocet(d) <= 1) return;
    std::string c = Posun(d, a);
    for (int pokus = 1; pokus < 26 && Klic(c) != Klic(d) && pocet(c) > 0; ++pokus) c = Posun(c, a);
    if (Klic(c) != Klic(d) && pocet(c) == 0) {
        HlaskaSPipanim(std::string(a.jmeno) + "\"" + d + "\" existuje. Přejmenuji stávající " + a.prvek + " na \"" + c +
                       "\"");
        (aktualni->*zapis)(c);
    } else {
        HlaskaSPipanim(std::string("Oddělení už obsahuje celou abecedu ") + a.prvky + ". Přejmenovávám " + a.prvek +
                       " na \"-\".");
        (aktualni->*zapis)("-");
    }
}

}  // namespace

void DuplicitaDIL(TLHC& lhc) {
    TDilec* dilec = lhc.AktualniDilecVzdy();
    const std::vector<TDilec*> dilce = lhc.AktualniOddeleniVzdy()->DilecMN()->Prvky<TDilec>();
    PrejmenujDuplicitu(dilec, dilce, &TDilec::DIL, &TDilec::SetDIL, {'A', 'Z', "Dilec ", "dílců", "dílec"});
}

void DuplicitaPOR(TLHC& lhc) {
    TPorost* porost = lhc.AktualniPorostVzdy();
    const std::vector<TPorost*> porosty = lhc.AktualniDilecVzdy()->GetPorostMN()->Prvky<TPorost>();
    PrejmenujDuplicitu(porost, porosty, &TPorost::POR, &TPorost::SetPOR, {'a', 'z', "Porost ", "porostů", "porost"});
}

// Completion --------------------------------------------------------------------------------------

void DoplnKategorii(TLHC& lhc) {
    TPorost* porost = lhc.AktualniPorostVzdy();
    std::string t;
    if (StavModelu().DoplnovatKtgZvlOchrZeSamostTabulek)
        porost->KategorieZTabulky(StavModelu().CelOddZahrn, t);
    else
        t = porost->GetKategorieVcetnePrekryvu_zTabulkyPorostu();
    TKategorie1MN* sada = porost->GetKategorie1MN();
    if (sada->GetKategorieVcetnePrekryvu() == t) return;
    for (int i = sada->GetCount() - 1; i >= 0; --i) SmazKategorii(*porost, As<TKategorie1>(sada->GetElement(i)));
    if (sada->GetKategorieVcetnePrekryvu() != t) sada->SetNovaKategorieVcetnePrekryvu(t);
}

void DoplnZvlSt(TLHC& lhc) {
    TPorost* porost = lhc.AktualniPorostVzdy();
    TZvlStMN* sada = porost->GetZvlStMN();
    const bool zeSamostatnych = StavModelu().DoplnovatKtgZvlOchrZeSamostTabulek;
    std::string t;
    if (zeSamostatnych)
        porost->ZvlStZTabulky(StavModelu().CelOddZahrn, t);
    else
        t = porost->GetZvlStVcetnePrekryvu_zTabulkyPorostu();
    auto ruzne = [&] {
        const std::string mame = sada->GetZvlStVcetnePrekryvu();
        return zeSamostatnych ? mame != t : BezMezer(mame) != BezMezer(t);
    };
    // A blank status being entered survives the rebuild from the combined table: it waits
    // outside the set, so that neither the deleting nor the rebuild frees it.
    TZvlSt* prazdny = nullptr;
    if (!zeSamostatnych) {
        TZvlSt* aktualni = sada->Aktualni<TZvlSt>();
        if (aktualni && sada->PrvekJeVMnozine(aktualni) && BezMezer(aktualni->ZVL_STATUT).empty()) prazdny = aktualni;
    }
    if (!ruzne()) return;
    TZvlStMN odlozeny;
    if (prazdny) {
        sada->SetAktualniPrvek(nullptr);
        odlozeny.SetNextElement(prazdny);
        sada->SetElementToRemove(prazdny);
    }
    for (int i = sada->GetCount() - 1; i >= 0; --i) SmazZvlSt(*porost, As<TZvlSt>(sada->GetElement(i)));
    if (ruzne()) sada->SetNovaZvlStVcetnePrekryvu(t);
    if (prazdny) {
        sada->SetNextElement(prazdny);
        odlozeny.SetElementToRemove(prazdny);
        sada->SetAktualniPrvek(prazdny);
    }
}

void DoplnOznPSKdleEtazi(TLHC& lhc) {
    TPorostniSkupina* skupina = lhc.AktualniPorostniSkupinaVzdy();
    const std::string psk = skupina->GetPSKzEtazi3();
    if (psk == skupina->PSK) return;
    skupina->SetPSK(psk);
    skupina->SetBylEditovan(true);
}

void DoplnEtaz_PS(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    const double plocha = lhc.AktualniPorostniSkupinaVzdy()->GetPlocha();
    if (etaz->ETAZ_PS == plocha) return;
    etaz->ETAZ_PS = plocha;
    etaz->SetBylEditovan(true);
}

void DoplnEtazZPSK(TLHC& lhc) {
    const std::string psk = lhc.AktualniPorostniSkupinaVzdy()->PSK;
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    if (!JePlatneOznaceniEtaze(psk) || etaz->ETAZ == psk) return;
    etaz->SetETAZ(psk);
    etaz->SetBylEditovan(true);
}

namespace {

void PrepocitejPlochyPoZmene(TEtaz& etaz, TPorostniSkupina& skupina) {
    etaz.PrepocitejZasoby();
    skupina.PrepocitejETAZ_PP();
}

}  // namespace

void DoplnEtaz_PSDlePODIL_ET(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    if (!JeOznacenePolicko(etaz, "PODIL_ET")) return;
    TPorostniSkupina* skupina = lhc.AktualniPorostniSkupinaVzdy();
    if (JeOznacenePolicko(etaz, "ETAZ_PS")) NastavBarvuPolicka(etaz, "ETAZ_PS", clYellow);
    etaz->ETAZ_PS = rtl::RoundHalfEvenToInt(etaz->PODIL_ET * skupina->GetPlocha()) / 100.0;
    PrepocitejPlochyPoZmene(*etaz, *skupina);
}

void DoplnPODIL_ETdleETAZ_PS(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    if (!JeOznacenePolicko(etaz, "ETAZ_PS")) return;
    TPorostniSkupina* skupina = lhc.AktualniPorostniSkupinaVzdy();
    // A share of a group without area means nothing.
    if (skupina->GetPlocha() == 0) return;
    if (JeOznacenePolicko(etaz, "PODIL_ET")) NastavBarvuPolicka(etaz, "PODIL_ET", clYellow);
    etaz->PODIL_ET = rtl::RoundHalfEvenToInt(etaz->ETAZ_PS / skupina->GetPlocha() * 100);
    PrepocitejPlochyPoZmene(*etaz, *skupina);
}

void DoplnSLT(TLHC& lhc) {
    TPorostniSkupina* skupina = lhc.AktualniPorostniSkupinaVzdy();
    const std::string slt = rtl::Copy(skupina->LT, 1, 2);
    if (skupina->SLT == slt) return;
    skupina->SLT = slt;
    skupina->SetBylEditovan(true);
}

namespace {

// The terrain group of a terrain type number; nullptr leaves the value as it is.
const char* TerenniSkupina(int n, bool proSLPMorvec) {
    if (!proSLPMorvec) {
        if (n >= 11 && n <= 13) return "A";
        if (n == 14) return "B";
        if (n == 15) return "C";
        if (n >= 21 && n <= 25) return "D";
        if (n >= 31 && n <= 35) return "E";
        return "";
    }
    switch (n) {
        case 11: case 21: return "U";
        case 12: case 22: case 32: return "S";
        case 13: case 23: case 31: case 33: return "F";
        case 15: case 16: case 25: case 26: case 35: case 36: case 45: case 46: return "L";
        case 29: case 39: case 49: case 59: case 69: return "E";
        case 41: case 42: case 43: return "K";
        default: return nullptr;
    }
}

}  // namespace

void DoplnTerenniSkupinu(TLHC& lhc) {
    TPorostniSkupina* skupina = lhc.AktualniPorostniSkupinaVzdy();
    const std::string pred = skupina->Terenni_skupina;
    if (rtl::Trim(skupina->TER_TYP).empty()) {
        skupina->Terenni_skupina.clear();
    } else if (const char* nova = TerenniSkupina(RetezecNaCele(skupina->TER_TYP), lhc.VerzeProSLPMorvec)) {
        skupina->Terenni_skupina = nova;
    }
    if (skupina->Terenni_skupina != pred) skupina->SetBylEditovan(true);
}

void DoplnOchrPrirDleKategPor_PSK(TLHC& lhc) {
    if (auto* p = lhc.AktualniPorostniSkupinaKdyzJe()) p->DoplnOchrPrir(true);
}
void DoplnOchrPrirDleKategPor_BZL(TLHC& lhc) {
    if (auto* p = lhc.AktualniBezlesiKdyzJe()) p->DoplnOchrPrir(true);
}
void DoplnOchrPrirDleKategPor_JP(TLHC& lhc) {
    if (auto* p = lhc.AktualniJinyPozemekKdyzJe()) p->DoplnOchrPrir(true);
}
void DoplnOchrPrirDleKategPor_OST(TLHC& lhc) {
    if (auto* p = lhc.AktualniOstatniKdyzJe()) p->DoplnOchrPrir(true);
}
void DoplnOchrPrirDleKategPor_DoPorostu(TLHC& lhc) {
    if (auto* p = lhc.AktualniPorostKdyzJe()) p->DoplnOchrPrirVPorostu();
}
void DoplnPoznamkuDleKategPor_PSK(TLHC& lhc) {
    if (auto* p = lhc.AktualniPorostniSkupinaKdyzJe()) p->DoplnPoznamku();
}
void DoplnPoznamkuDleKategPor_BZL(TLHC& lhc) {
    if (auto* p = lhc.AktualniBezlesiKdyzJe()) p->DoplnPoznamku();
}
void DoplnPoznamkuDleKategPor_JP(TLHC& lhc) {
    if (auto* p = lhc.AktualniJinyPozemekKdyzJe()) p->DoplnPoznamku();
}
void DoplnPoznamkuDleKategPor_OST(TLHC& lhc) {
    if (auto* p = lhc.AktualniOstatniKdyzJe()) p->DoplnPoznamku();
}
void PrvniMistoPSKDleDunvaDoPozn(TLHC& lhc) {
    if (auto* p = lhc.AktualniPorostniSkupinaKdyzJe()) p->OznacZnakPSKDleDunva();
}

void M_Z_ZASOBYVypln4(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    if (!JeOznacenePolicko(etaz, "M_Z_ZASOBY") && etaz->M_Z_ZASOBY == 0) etaz->M_Z_ZASOBY = 4;
}

void HOSP_TVnaV(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    if (!JeOznacenePolicko(etaz, "HOSP_TV") && rtl::Trim(etaz->HOSP_TV).empty()) etaz->HOSP_TV = "V";
}

void NastavVedleDoEtaze(TLHC& lhc) { lhc.AktualniEtazVzdy()->SetEtVedle("A"); }

void DoplnRok_zjisteni_zasoby(TLHC& lhc) {
    int rok = 0, mesic = 0, den = 0;
    rtl::DecodeDate(rtl::Now(), rok, mesic, den);
    lhc.AktualniEtazVzdy()->Rok_zjisteni_zasoby = rok;
}

void DoplnMZD(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    if (JeOznacenePolicko(etaz, "MZDs")) {
        if (!PolozDotaz(Dotaz("V etáži už je MZD zadáno ručně.", "Mám jej zrušit a navrhnout dle PHS?")).Ano) return;
        NastavBarvuPolicka(etaz, "MZDs", clWhite);
    }
    if (!etaz->GetMusiBytMZD()) {
        etaz->SetMZDs("");
        return;
    }
    const int dleHS = etaz->GetMZDDleHS();
    if (etaz->GetMZDi() == dleHS) return;
    etaz->MZD = dleHS;
    etaz->SetBylEditovan(true);
}

// Computations ------------------------------------------------------------------------------------

void SpoctiZAL_P(TLHC& lhc) {
    TZalesneni* radek = lhc.AktualniZalesneniKdyzJe();
    if (!radek) return;
    const int nova = rtl::RoundHalfEvenToInt(radek->ZAL_DR_P * lhc.AktualniEtazVzdy()->GetZAL_P_TAX());
    if (rtl::RoundHalfEvenToInt(radek->ZAL_P * 100) == nova) return;
    radek->ZAL_P = nova / 100.0;
    radek->SetBylEditovan(true);
}

void DopoctiZAL_DR_P(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    if (etaz->GetZalesneniMN()->GetCount() == 0) return;
    const double plocha = etaz->GetZAL_P_TAX();
    // No share of an area of 0.
    if (plocha == 0) return;
    TZalesneni* radek = lhc.AktualniZalesneniVzdy();
    const int podil = rtl::RoundHalfEvenToInt(radek->ZAL_P / plocha * 100);
    if (podil == radek->ZAL_DR_P) return;
    radek->SetBylEditovan(true);
    radek->ZAL_DR_P = podil;
}

void UpravPlochyZalesneni(TLHC& lhc) {
    if (TEtaz* etaz = lhc.AktualniEtazKdyzJe()) etaz->UpravPlochyZalesneni();
}

void UpravProcentaZalesneni(TLHC& lhc) {
    if (TEtaz* etaz = lhc.AktualniEtazKdyzJe()) etaz->UpravProcentaZalesneni();
}

namespace {

void SpoctiPLT(TLesniPlosnyPrvek* prvek) {
    if (!prvek) return;
    std::string plt;
    prvek->SpoctiPLT(plt);
    if (plt == prvek->PLT) return;
    prvek->PLT = plt;
    prvek->SetBylEditovan(true);
}

}  // namespace

void SpoctiPLT_PSK(TLHC& lhc) { SpoctiPLT(lhc.AktualniPorostniSkupinaKdyzJe()); }
void SpoctiPLT_BZL(TLHC& lhc) { SpoctiPLT(lhc.AktualniBezlesiKdyzJe()); }

void SpoctiCIL_HS_PSK(TLHC& lhc) {
    TPorostniSkupina* skupina = lhc.AktualniPorostniSkupinaVzdy();
    const std::int32_t cil = skupina->SpoctiCIL_HS();
    if (cil == skupina->CIL_HS) return;
    skupina->CIL_HS = cil;
    skupina->SetBylEditovan(true);
}

namespace {

// Every species of the current storey, when there is one.
template <class F>
void ProDrevinyEtaze(TLHC& lhc, F&& f) {
    TEtaz* etaz = lhc.AktualniEtazKdyzJe();
    if (!etaz) return;
    for (TDrevina* d : DrevinyEtaze(*etaz)) f(*etaz, *d);
}

}  // namespace

void DopoctiTV(TLHC& lhc) {
    ProDrevinyEtaze(lhc, [](TEtaz&, TDrevina& d) { d.PrepocitejTezbuTV(); });
}

void DopoctiDRTV_Proc(TLHC& lhc) {
    ProDrevinyEtaze(lhc, [](TEtaz& etaz, TDrevina& d) {
        if (!JeOznacenePolicko(&d, "N_ObjemHaTV")) return;
        d.SetDR_TV(rtl::RoundHalfEvenToInt(d.GetN_ObjemHaTV() * etaz.TV_P));
        const int naHa = d.GetDR_ZAS_HA();
        d.N_ProcentoTV = naHa > 0 ? rtl::RoundHalfEvenToInt(static_cast<double>(d.GetN_ObjemHaTV()) / naHa * 100) : 0;
        NastavBarvuPolicka(&d, "N_ProcentoTV", clInfoBk);
        NastavBarvuPolicka(&d, "DR_TV", clInfoBk);
    });
}

void DopoctiTVHa_Proc(TLHC& lhc) {
    ProDrevinyEtaze(lhc, [](TEtaz& etaz, TDrevina& d) {
        if (!JeOznacenePolicko(&d, "DR_TV")) return;
        const int tv = d.GetDR_TV();
        d.SetN_ObjemHaTV(etaz.TV_P > 0.001 ? rtl::RoundHalfEvenToInt(tv / etaz.TV_P) : 0);
        const int celkem = d.GetDR_ZAS_CEL();
        d.N_ProcentoTV = celkem > 0 ? rtl::RoundHalfEvenToInt(static_cast<double>(tv) / celkem * 100) : 0;
        NastavBarvuPolicka(&d, "N_ProcentoTV", clInfoBk);
        NastavBarvuPolicka(&d, "N_ObjemHaTV", clInfoBk);
    });
}

namespace {

void DopoctiPo(TLHC& lhc, const char* zadana) {
    static const char* const kBunky[] = {"ZAST", "DR_ZAS_CEL", "DR_ZAS_HA", "POCET_KMENU", "VYCETNI_ZAKLADNA"};
    ProDrevinyEtaze(lhc, [zadana](TEtaz&, TDrevina& d) {
        if (!JeOznacenePolicko(&d, zadana)) return;
        d.ZAST = d.GetZastoupenizRedukPl();
        for (const char* bunka : kBunky)
            if (std::string(bunka) != zadana) NastavBarvuPolicka(&d, bunka, clInfoBk);
    });
}

}  // namespace

void DopoctiPoDR_ZAS_CEL(TLHC& lhc) { DopoctiPo(lhc, "DR_ZAS_CEL"); }
void DopoctiPoDR_ZAS_HA(TLHC& lhc) { DopoctiPo(lhc, "DR_ZAS_HA"); }
void DopoctiPoPOCET_KMENU(TLHC& lhc) { DopoctiPo(lhc, "POCET_KMENU"); }
void DopoctiPoVYCETNI_ZAKLADNA(TLHC& lhc) { DopoctiPo(lhc, "VYCETNI_ZAKLADNA"); }

void VypoctiBonA(TLHC& lhc) {
    TDrevina* drevina = lhc.AktualniDrevinaVzdy();
    const int bonita = drevina->GetBON_AVypoctena();
    if (bonita == drevina->BON_A) return;
    drevina->SetBylEditovan(true);
    drevina->SetBON_A(bonita);
}

void ZeptejSeAVypoctiBonA(TLHC& lhc) {
    TDrevina* drevina = lhc.AktualniDrevinaVzdy();
    const int bonita = drevina->GetBON_AVypoctena();
    if (bonita == drevina->BON_A) return;
    const std::string otazka =
        "Mám u dřeviny " + drevina->GetDR_ZKR() + "znovu vypočítat bonitu, přestože byla zadána ručně?";
    if (!PolozDotaz(Dotaz(otazka)).Ano) return;
    drevina->SetBylEditovan(true);
    drevina->SetBON_A(bonita);
    NastavBarvuPolicka(drevina, "BON_A", clWhite);
}

namespace {

// Makes each species of the current storey current in turn and runs the action on it.
void ProKazdouDrevinu(TLHC& lhc, void (*akce)(TLHC&)) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    for (TDrevina* d : DrevinyEtaze(*etaz)) {
        etaz->GetDrevinaMN()->SetAktualniPrvek(d);
        akce(lhc);
    }
}

}  // namespace

void ZeptejSeAVypoctiVsechnyBonAvEtazi(TLHC& lhc) {
    lhc.AktualniDrevinaVzdy();
    ProKazdouDrevinu(lhc, [](TLHC& l) {
        if (KodBarvy(BarvaPolicka(l.AktualniDrevinaVzdy(), "BON_A")) == 5)
            ZeptejSeAVypoctiBonA(l);
        else
            VypoctiBonA(l);
    });
}

void VypoctiZasoby(TLHC& lhc) {
    TDrevina* drevina = AktualniNeboPrvniDrevina(*lhc.AktualniEtazVzdy());
    if (!drevina) return;
    drevina->PrepocitejZasobuDreviny();
    drevina->PrepocitejDR_TOdleTO_P();
    drevina->PrepocitejTezbuTV();
}

void Zasoba_z_TL_ST(TLHC& lhc) {
    TDrevina* drevina = AktualniNeboPrvniDrevina(*lhc.AktualniEtazVzdy());
    if (!drevina) return;
    ZasobaZTloustkovychTrid(*drevina);
    drevina->PrepocitejZasobuDreviny();
}

void VypoctiVsechnyZasobyvEtazi(TLHC& lhc) {
    ProKazdouDrevinu(lhc, [](TLHC& l) {
        if (KonfliktBarevVZasobach(l) < 1)
            VypoctiZasoby(l);
        else
            OzviSeNaKonfliktBarev(l);
    });
}

void VypoctiZastoupeni(TLHC& lhc) { lhc.AktualniEtazVzdy()->UpravZastoupeniDleZasoby(); }
void VypoctiParcialniPlochy(TLHC& lhc) { lhc.AktualniPorostniSkupinaVzdy()->PrepocitejETAZ_PP(); }
void vypoctiDR_TOPoTBH(TLHC& lhc) { lhc.AktualniEtazVzdy()->PrepocitejTezbuDrevin(); }

void VypoctiZakmeneni(TLHC& lhc) {
    if (lhc.AktualniPorostVzdy()->Vyb_Les == "A") return;
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    const int pocitane = etaz->GetPocitaneZakmeneniInt();
    if (etaz->ZAKM == pocitane) return;
    if (etaz->SumaDrevin("DR_ZAS_CELzeZASTaZAKM") == etaz->SumaDrevin("DR_ZAS_CEL")) return;
    etaz->ZAKM = pocitane;
    etaz->SetBylEditovan(true);
    if (JeOznacenePolicko(etaz, "ZAKM")) {
        HlaskaSPipanim("Zakmenění bylo zadáno ručně, ale neodpovídá vypočítanému, bude změněno.");
        NastavBarvuPolicka(etaz, "ZAKM", clYellow);
    }
    VypoctiParcialniPlochy(lhc);
}

void VypoctiObmytiObnDobu(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    const TCisHs* radek = RadekHS(*etaz);
    etaz->OBMYTI = radek ? radek->OBMYTI : 0;
    etaz->OBN_DOBA = radek ? radek->OBN_DOBA : 0;
    etaz->POC_OBNOVY = radek ? radek->GetPOC_OBNOVY() : 0;
    etaz->SetBylEditovan(true);
}

void VypoctiHOSP_ZP(TLHC& lhc) {
    const TCisHs* radek = RadekHS(*lhc.AktualniEtazVzdy());
    lhc.AktualniPorostniSkupinaVzdy()->HOSP_ZP = radek ? radek->HOSP_ZP : 1;
}

// Rows --------------------------------------------------------------------------------------------

void PridejDrevinu(TLHC& lhc) {
    if (TEtaz* etaz = lhc.AktualniEtazKdyzJe())
        PridejPrazdnouDrevinu(*etaz);
    else
        HlaskaSPipanim("Napřed přidej etáž");
}

void ZeptejSeAPridejDrevinu(TLHC& lhc) {
    if (PolozDotaz(Dotaz("Mám přidat další dřevinu ?")).Ano) PridejDrevinu(lhc);
}

namespace {

// The new empty afforestation row of the current storey, nil when one exists already (it is
// then current) or there is no storey.
TZalesneni* NovyRadekZalesneni(TLHC& lhc, TEtaz*& etaz) {
    etaz = lhc.AktualniEtazKdyzJe();
    if (!etaz) {
        HlaskaSPipanim("Napřed přidej etáž");
        return nullptr;
    }
    TZalesneniMN* radky = etaz->GetZalesneniMN();
    const int predtim = radky->GetPocetPrvku();
    radky->SetNovyNeboAktualniPrvek("   ");
    if (radky->GetPocetPrvku() == predtim) {
        HlaskaSPipanim("Prázdný řádek dřeviny zalesnění existuje. Zobrazuji existujicí dřevinný řádek.");
        return nullptr;
    }
    TZalesneni* radek = radky->GetZalesneni();
    if (!radek) return nullptr;
    radek->SetZAL_DR("   ");
    radek->ZAL_DRUH = etaz->GetZAL_DRUH();
    radek->Vazba = etaz->RId;
    return radek;
}

}  // namespace

void PridejZalesneni(TLHC& lhc) {
    TEtaz* etaz = nullptr;
    TZalesneni* radek = NovyRadekZalesneni(lhc, etaz);
    if (!radek) return;
    radek->ZAL_DR_P = 100 - etaz->GetZastoupeniDrevinZal();
    radek->VytvorVlastnosti();
    NastavBarvuPolicka(radek, "ZAL_DR_P", clAqua);
}

void PridejZalesneniPL(TLHC& lhc) {
    TEtaz* etaz = nullptr;
    TZalesneni* radek = NovyRadekZalesneni(lhc, etaz);
    if (!radek) return;
    radek->ZAL_P = etaz->GetZAL_P_TAX() - etaz->GetZalesneniMN()->GetPlochaZalesneni();
    radek->VytvorVlastnosti();
    NastavBarvuPolicka(radek, "ZAL_P_st", clAqua);
}

void PridejPoskozeni(TLHC& lhc) {
    TDrevina* drevina = lhc.AktualniDrevinaKdyzJe();
    if (!drevina) {
        HlaskaSPipanim("Napřed přidej dřevinu");
        return;
    }
    TPoskozeniMN* radky = drevina->PoskozeniMN();
    const int predtim = radky->GetPocetPrvku();
    radky->SetNovyNeboAktualniPrvek("   ");
    if (radky->GetPocetPrvku() == predtim) return;
    if (TPoskozeni* novy = radky->GetPoskozeni()) novy->Vazba = drevina->RId;
}

void SmazPoskozeni0(TLHC& lhc) {
    TDrevina* drevina = lhc.AktualniDrevinaKdyzJe();
    if (!drevina) return;
    TPoskozeniMN* radky = drevina->PoskozeniMN();
    for (int i = radky->GetCount() - 1; i >= 0; --i) {
        auto* radek = As<TPoskozeni>(radky->GetElement(i));
        if (radek && radek->POSKOZ_D == 0) radky->FreeElement(radek);
    }
}

void ZrusZalesneni(TLHC& lhc) {
    if (TEtaz* etaz = lhc.AktualniEtazKdyzJe()) etaz->ZrusZalesneni();
}

// Moving among species ----------------------------------------------------------------------------

void NastavNaPrvniDrevinu(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazKdyzJe();
    if (etaz && etaz->GetDrevinaMN()->GetCount() > 0) etaz->GetDrevinaMN()->SetAktualniPrvek(etaz->DrevinaIndexem(0));
}

void NastavNaDalsiDrevinu(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazKdyzJe();
    if (!etaz) return;
    TDrevinaMN* dreviny = etaz->GetDrevinaMN();
    const int dalsi = dreviny->GetPoradiAktualnihoPrvku() + 1;
    if (dalsi < dreviny->GetCount()) dreviny->SetAktualniPrvek(dreviny->GetElement(dalsi));
}

std::int32_t PosledniDrevina(TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazKdyzJe();
    if (!etaz) return 0;
    TDrevinaMN* dreviny = etaz->GetDrevinaMN();
    return dreviny->GetCount() == dreviny->GetPoradiAktualnihoPrvku() + 1 ? 1 : 0;
}

// The published list ------------------------------------------------------------------------------

const std::vector<TAkceFasady>& AkceFasady() {
    static const std::vector<TAkceFasady> kAkce{
        {"UpravDIL", &UpravDIL},
        {"UpravPOR", &UpravPOR},
        {"UpravDAN", &UpravDAN},
        {"UpravPSK", &UpravPSK},
        {"UpravETAZ", &UpravETAZ},
        {"UpravLT", &UpravLT},
        {"UpravDR_ZKR", &UpravDR_ZKR},
        {"UpravZAL_DR", &UpravZAL_DR},
        {"UpravGEN_KLAS", &UpravGEN_KLAS},
        {"DuplicitaDIL", &DuplicitaDIL},
        {"DuplicitaPOR", &DuplicitaPOR},
        {"DoplnKategorii", &DoplnKategorii},
        {"DoplnZvlSt", &DoplnZvlSt},
        {"DoplnOznPSKdleEtazi", &DoplnOznPSKdleEtazi},
        {"DoplnEtaz_PS", &DoplnEtaz_PS},
        {"DoplnEtazZPSK", &DoplnEtazZPSK},
        {"DoplnEtaz_PSDlePODIL_ET", &DoplnEtaz_PSDlePODIL_ET},
        {"DoplnPODIL_ETdleETAZ_PS", &DoplnPODIL_ETdleETAZ_PS},
        {"DoplnSLT", &DoplnSLT},
        {"DoplnSLT1", &DoplnSLT},
        {"DoplnTerenniSkupinu", &DoplnTerenniSkupinu},
        {"DoplnOchrPrirDleKategPor_PSK", &DoplnOchrPrirDleKategPor_PSK},
        {"DoplnOchrPrirDleKategPor_BZL", &DoplnOchrPrirDleKategPor_BZL},
        {"DoplnOchrPrirDleKategPor_JP", &DoplnOchrPrirDleKategPor_JP},
        {"DoplnOchrPrirDleKategPor_OST", &DoplnOchrPrirDleKategPor_OST},
        {"DoplnOchrPrirDleKategPor_DoPorostu", &DoplnOchrPrirDleKategPor_DoPorostu},
        {"DoplnPoznamkuDleKategPor_PSK", &DoplnPoznamkuDleKategPor_PSK},
        {"DoplnPoznamkuDleKategPor_BZL", &DoplnPoznamkuDleKategPor_BZL},
        {"DoplnPoznamkuDleKategPor_JP", &DoplnPoznamkuDleKategPor_JP},
        {"DoplnPoznamkuDleKategPor_OST", &DoplnPoznamkuDleKategPor_OST},
        {"PrvniMistoPSKDleDunvaDoPozn", &PrvniMistoPSKDleDunvaDoPozn},
        {"M_Z_ZASOBYVypln4", &M_Z_ZASOBYVypln4},
        {"HOSP_TVnaV", &HOSP_TVnaV},
        {"NastavVedleDoEtaze", &NastavVedleDoEtaze},
        {"DoplnRok_zjisteni_zasoby", &DoplnRok_zjisteni_zasoby},
        {"DoplnMZD", &DoplnMZD},
        {"SpoctiZAL_P", &SpoctiZAL_P},
        {"DopoctiZAL_DR_P", &DopoctiZAL_DR_P},
        {"UpravPlochyZalesneni", &UpravPlochyZalesneni},
        {"UpravProcentaZalesneni", &UpravProcentaZalesneni},
        {"SpoctiPLT_PSK", &SpoctiPLT_PSK},
        {"SpoctiPLT_BZL", &SpoctiPLT_BZL},
        {"SpoctiCIL_HS_PSK", &SpoctiCIL_HS_PSK},
        {"DopoctiTV", &DopoctiTV},
        {"DopoctiDRTV_Proc", &DopoctiDRTV_Proc},
        {"DopoctiTVHa_Proc", &DopoctiTVHa_Proc},
        {"DopoctiPoDR_ZAS_CEL", &DopoctiPoDR_ZAS_CEL},
        {"DopoctiPoDR_ZAS_HA", &DopoctiPoDR_ZAS_HA},
        {"DopoctiPoPOCET_KMENU", &DopoctiPoPOCET_KMENU},
        {"DopoctiPoVYCETNI_ZAKLADNA", &DopoctiPoVYCETNI_ZAKLADNA},
        {"VypoctiBonA", &VypoctiBonA},
        {"ZeptejSeAVypoctiBonA", &ZeptejSeAVypoctiBonA},
        {"ZeptejSeAVypoctiVsechnyBonAvEtazi", &ZeptejSeAVypoctiVsechnyBonAvEtazi},
        {"VypoctiZasoby", &VypoctiZasoby},
        {"Zasoba_z_TL_ST", &Zasoba_z_TL_ST},
        {"VypoctiVsechnyZasobyvEtazi", &VypoctiVsechnyZasobyvEtazi},
        {"VypoctiZastoupeni", &VypoctiZastoupeni},
        {"VypoctiParcialniPlochy", &VypoctiParcialniPlochy},
        {"vypoctiDR_TOPoTBH", &vypoctiDR_TOPoTBH},
        {"VypoctiZakmeneni", &VypoctiZakmeneni},
        {"VypoctiObmytiObnDobu", &VypoctiObmytiObnDobu},
        {"VypoctiHOSP_ZP", &VypoctiHOSP_ZP},
        {"PridejDrevinu", &PridejDrevinu},
        {"ZeptejSeAPridejDrevinu", &ZeptejSeAPridejDrevinu},
        {"PridejZalesneni", &PridejZalesneni},
        {"PridejZalesneniPL", &PridejZalesneniPL},
        {"PridejPoskozeni", &PridejPoskozeni},
        {"SmazPoskozeni0", &SmazPoskozeni0},
        {"ZrusZalesneni", &ZrusZalesneni},
        {"NastavNaPrvniDrevinu", &NastavNaPrvniDrevinu},
        {"NastavNaDalsiDrevinu", &NastavNaDalsiDrevinu},
    };
    return kAkce;
}

void PublikujAkce(TPrezPublisher& p) {
    for (const TAkceFasady& a : AkceFasady()) {
        const std::string n = a.vlastnost;
        p.Action(a.vlastnost, [n, akce = a.akce](TLHCPrezCele& f) { akce(f.Jednotka(n)); });
    }
    p.Prop("PosledniDrevina", [](TLHCPrezCele& f) { return PosledniDrevina(f.Jednotka("PosledniDrevina")); })
        .Stored(false);

    // The switches are the program's, one set for every facade.
    p.Action("NastavProvadetExitDreviny", [](TLHCPrezCele&) { StavModelu().ProvadetDrevinaExit = 1; });
    p.Action("NastavNeProvadetExitDreviny", [](TLHCPrezCele&) { StavModelu().ProvadetDrevinaExit = 0; });
    p.Prop("ProvadetDrevinaExit", [](TLHCPrezCele&) { return StavModelu().ProvadetDrevinaExit; }).Stored(false);
    p.Action("NastavZobrazovatPoskozeni", [](TLHCPrezCele&) { StavModelu().ZobrazovatPoskozeni = 1; });
    p.Action("NastavNeZobrazovatPoskozeni", [](TLHCPrezCele&) { StavModelu().ZobrazovatPoskozeni = 0; });
    p.Prop("ZobrazovatPoskozeni", [](TLHCPrezCele&) { return StavModelu().ZobrazovatPoskozeni; }).Stored(false);
    p.Action("NastavNabizetZast100", [](TLHCPrezCele&) { StavModelu().NabizetZast100 = 1; });
    p.Action("NastavNezobrazovatNMD_DTO", [](TLHCPrezCele&) { StavModelu().NezobrazovatNMD_DTO = true; });
    p.Write("ZpusobVyplneniPovinnehoMZD", [](TLHCPrezCele& f, TZpusobVyplneniPovinnehoMZD zpusob) {
         f.Jednotka("ZpusobVyplneniPovinnehoMZD").ZpusobVyplneniPovinnehoMZD = zpusob;
     }).Stored(false);
    p.Action("ObnovObrazovku", [](TLHCPrezCele&) {});
}
