// The visits of a stand in the two passes of the computation.
#include "report/tables/walk.h"

#include <algorithm>

#include "forest_model/areal_elements.h"
#include "forest_model/exchange_forms.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "forest_model/unit_sets.h"
#include "framework/core/properties.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/table1_data.h"
#include "report/tables/table2_data.h"
#include "report/tables/table3_data.h"
#include "report/tables/table4_data.h"
#include "shared_routines/shared_utils.h"

namespace {

// What both passes take from a stand.
struct TPorostPruchodu {
    std::string Kat;
    int HlKat = 1;
    bool Is32g = false;
    bool V = false;
};

// Resolves the stand's category in steps: HlavniKategoriePorostu fills the text, KodKategorie
// turns it into the code Kat, and HlavniKategorie derives the number HlKat from that code, so Kat
// must be set before HlKat.
TPorostPruchodu PrectiPorost(TPorost& porost) {
    TPorostPruchodu p;
    std::string hlavni;
    HlavniKategoriePorostu(&porost, hlavni);
    p.Kat = KodKategorie(hlavni);
    p.Is32g = MaPorostKategorii("32g", &porost);
    p.HlKat = HlavniKategorie(p.Kat);
    p.V = JeVyberny(porost.Vyb_Les);
    return p;
}

TSkupinaEtatu SkupinaEtatu(const TPorostPruchodu& p, TPorostniSkupina& s) {
    TSkupinaEtatu e;
    e.Kat = p.Kat;
    e.HlKat = p.HlKat;
    e.Is32g = p.Is32g;
    e.V = p.V;
    e.K = ZvlastniStatus(s.NP_Z_KOD, s.CHKO_Z_KOD, s.KodySpojene(TLesniPlosnyPrvek::sadaNPR, "$"), s.PR_KOD);
    e.PO_KOD = s.PO_KOD;
    return e;
}

TVolbyEtatu VolbyEtatu() { return {FNastVyp.CB32eInd.Checked, FNastVyp.CB32gInd.Checked, FNastVyp.CBPtOInd.Checked}; }

int CelkoveZakmeneni(TPorostniSkupina& s) {
    int suma = 0;
    TEtazMN* etaze = s.GetEtazMN();
    for (int i = 0; i < etaze->GetCount(); ++i) suma += As<TEtaz>(etaze->GetElement(i))->ZAKM;
    return suma;
}

// The result refers to the record itself, so whatever the caller adds lands in the list. The first
// entry with the code wins.
TZaznam& ZaznamKategorie(TSeznamKategorii& seznam, const std::string& Kat) {
    for (auto& [kod, zaznam] : seznam)
        if (kod == Kat) return *zaznam;
    // An unknown category falls to the first record, which needs a list that is not empty.
    return *seznam.front().second;
}

// Adds the storey's areas to one felling-indicator row (step 6 of a storey).
void PrictiEtazDoRadku(TFVypoc& v, const TEtazFaze2& e, int radek, double PP, double PS) {
    auto& r = v.UkazateleTezby[radek];
    if (e.V) {
        r[uzVybPlocha] += PP;
        r[uzVybPlochaSkut] += PS;
        return;
    }
    const TEtaz& etaz = *e.etaz;
    // VS20 is an offset from the first age-class column, so the columns from uzPlochaVS on must
    // lie in the order of the classes.
    r[uzPlochaVS + e.VS20] += PP;
    r[uzPlochaSkutVS + e.VS20] += PS;
    // Weighted by area, so that the sum divided by the area gives the mean rotation: 100 on 2 and
    // 120 on 6 sum to 920, which over 8 is 115.
    r[uzSumaObmPP] += e.Obmyti * PP;
    r[uzSumaObmPS] += e.Obmyti * PS;
    r[uzSumaObnDPP] += etaz.OBN_DOBA * PP;
    r[uzSumaObnDPS] += etaz.OBN_DOBA * PS;
    if (e.VS20 >= e.Ripe) {
        r[uzPloMyt] += PP;
        r[uzPloSkutMyt] += PS;
    }
    // The area spread evenly over the rotation, times T: PP 5, Obmyti 100 and T 10 give 0.5.
    // Obmyti is above 0 here because NavstivEtazFaze2 replaces other values with 100.
    r[uzNPasHa] += PP / e.Obmyti * v.T;
    r[uzNPasHaSkut] += PS / e.Obmyti * v.T;
}

// Thinning (step 8) and cleaning (step 9) of a storey; A2 is the group area still to be counted
// once for a repeated or urgent intervention up to 40 years.
struct TZasahy {
    double& plocha;
    double& plochaMa;
    double& plochaN;
    double& plochaNMa;
};
// The area counts once in plochaMa and once per intervention in plocha: P 2 with POC 3 adds 2 and
// 6. W is 1 for an urgent intervention and 0 otherwise, which keeps the other two sums to urgent
// ones.
void PrictiZasah(TZasahy z, double P, int POC, double W) {
    z.plocha += P * POC;
    z.plochaMa += P;
    z.plochaN += P * W;
    if (W > 0) z.plochaNMa += P;
}

void PrictiProbirkyAProrezavky(const TEtazFaze2& e, double& A2) {
    TEtaz& etaz = *e.etaz;
    TZaznam& Z = *e.Z;
    if (etaz.TV_P > 0) {
        const int POC = std::max(etaz.TV_POC, 1);
        const double W = NalehavostXML(etaz.TV_NAL) == "1" ? 1 : 0;
        PrictiZasah({Z.Plo_Prob, Z.Plo_Prob_Ma, Z.Plo_Prob_N, Z.Plo_Prob_NMa}, etaz.TV_P, POC, W);
        // Counted again in the sums up to age 40, on top of the totals above; selection forest
        // stays out of them.
        if (!e.V && etaz.VEK <= 40) {
            PrictiZasah({Z.Plo_Pro_40, Z.Plo_Pro_40_Ma, Z.Plo_Pro_40_N, Z.Plo_Pro_40_NMa}, etaz.TV_P, POC, W);
            if (POC > 1 || W > 0) {
                Z.Plo_Sku_Pro_40N += A2;
                // Zeroing A2 makes the group's area count once: with A2 2.5, the first storey that
                // qualifies adds 2.5, and later storeys, as well as the cleaning below, add 0.
                A2 = 0;
            }
        }
    }
    if (!e.V && etaz.PRO_P > 0) {
        const int POC = std::max(etaz.PRO_POC, 1);
        const double W = NalehavostXML(etaz.PRO_NAL) == "1" ? 1 : 0;
        PrictiZasah({Z.Plo_Pror, Z.Plo_Pror_Ma, Z.Plo_Pror_N, Z.Plo_Pror_NMa}, etaz.PRO_P, POC, W);
        if ((POC > 1 || W > 0) && etaz.VEK <= 40) {
            Z.Plo_Sku_Pror_N += A2;
            A2 = 0;
        }
    }
}

}  // namespace

bool JeSkupinaNeu(const TPorostniSkupina& skupina) {
    static const std::string kNeu = "Neu";
    static const std::string normalni = UpraveneJmenoPorostu(kNeu);
    return skupina.PSK == kNeu || skupina.PSK == normalni;
}

// Pass 1 of a stand: selects it, then hands groups, storeys, species and afforestation to the
// Secti methods by position, and feeds HSDrevPrIntVek for each species. The loop counters are
// positions in the full sets, so a skipped "Neu" group does not shift the others.
void TFVypoc::NavstivPorostFaze1(TOddeleni& oddeleni, int iDilec, int iPorost, TPorost& porost) {
    VyberPorost(iDilec, iPorost);
    const TPorostPruchodu p = PrectiPorost(porost);
    const TVolbyEtatu volby = VolbyEtatu();
    // Each set found once for its loop: the Indexem getters find it again for every element.
    TPorostniSkupinaMN* skupiny = porost.GetPorostniSkupinaMN();
    for (int s = 0; s < skupiny->GetCount(); ++s) {
        TPorostniSkupina& skupina = *As<TPorostniSkupina>(skupiny->GetElement(s));
        if (JeSkupinaNeu(skupina)) continue;
        SectiPlochuSkupiny(iDilec, iPorost, s);
        // Raised here and not lowered, so one counted group of a selection forest is enough.
        if (p.V) JeVybernyLes = true;
        bool D = DeduktivniFaze1(SkupinaEtatu(p, skupina), ZvlastniStatusy, volby);
        const int CelZakm = CelkoveZakmeneni(skupina);
        TEtazMN* etaze = skupina.GetEtazMN();
        for (int e = 0; e < etaze->GetCount(); ++e) {
            TEtaz& etaz = *As<TEtaz>(etaze->GetElement(e));
            SectiEtaz(iDilec, iPorost, s, e);
            // With OdvozTezbyZHS on, each storey decides D for itself; otherwise the group's value
            // holds for all its storeys.
            if (OdvozTezbyZHS) D = DeduktivniEtazeFaze1(etaz.GetODVOZ_TEZzHS(), p.V);
            const std::string HS = rtl::IntToStr(etaz.HS);
            const int VS20 = StupenVeku20(etaz.VEK);
            TDrevinaMN* dreviny = etaz.GetDrevinaMN();
            for (int d = 0; d < dreviny->GetCount(); ++d) {
                TDrevina& drevina = *As<TDrevina>(dreviny->GetElement(d));
                const int n = CisloDreviny(drevina.GetDR_ZKR(), drevina.GetDR_KOD());
                SectiDrevinu(iDilec, iPorost, s, e, d);
                // ZAST is a percentage of the storey: 30 with ETAZ_PP 2.5 gives 0.75.
                HSDrevPrIntVek->Pricti(HS, n, VS20, D, drevina.ZAST * etaz.ETAZ_PP / 100,
                                       drevina.ZAST * etaz.ETAZ_PS / 100, CelZakm, etaz.ZAKM);
            }
            if (TZalesneniMN* zal = etaz.ZalesneniMNKdyzJe())
                for (int z = 0; z < zal->GetCount(); ++z) SectiZalesneni(iDilec, iPorost, s, e, z);
        }
    }
}

// Pass 2 of a stand: adds each group's area to its category, region, office and owner, then passes
// its storeys to NavstivEtazFaze2 through one TEtazFaze2 that carries the stand and group values.
void TFVypoc::NavstivPorostFaze2(TOddeleni& oddeleni, int iDilec, int iPorost, TPorost& porost) {
    const TPorostPruchodu p = PrectiPorost(porost);
    TZaznam& Z = ZaznamKategorie(*SeznamKategorii, p.Kat);
    const std::string& LES_OBL = porost.GetLES_OBL();
    // Passed as a callable, so the lookup of the name by property runs only if addplo calls for
    // it.
    const auto LES_OBL_nazev = [&porost] { return GetPropertyValueByName(&porost, "LES_OBL_nazev"); };
    const TVolbyEtatu volby = VolbyEtatu();
    TPorostniSkupinaMN* skupiny = porost.GetPorostniSkupinaMN();
    for (int s = 0; s < skupiny->GetCount(); ++s) {
        TPorostniSkupina& skupina = *As<TPorostniSkupina>(skupiny->GetElement(s));
        const TSkupinaEtatu se = SkupinaEtatu(p, skupina);
        TEtazFaze2 e;
        e.etat = EtatFaze2(se, ZvlastniStatusy, volby);
        if (JeSkupinaNeu(skupina)) continue;
        const double A = skupina.GetPlocha();
        // Lives for one group and goes by reference through its storeys, where
        // PrictiProbirkyAProrezavky uses it up.
        double A2 = A;
        Z.Plocha += A;
        SeznamOblasti->addplo(LES_OBL, LES_OBL_nazev, A);
        SeznamUradu->addplo(rtl::Trim(rtl::IntToStr(skupina.GetLES_URAD())), [&skupina] { return skupina.GetLES_URAD_Nazev(); }, A);
        PoleVlastnika(Z, porost.MAJ_DRUH) += A;

        e.oddeleni = &oddeleni;
        e.dilec = porost.OwnerDilec();
        e.porost = &porost;
        e.skupina = &skupina;
        e.Z = &Z;
        e.Kat = p.Kat;
        e.HlKat = p.HlKat;
        e.K = se.K;
        e.V = p.V;
        e.CelZakm = CelkoveZakmeneni(skupina);
        TEtazMN* etaze = skupina.GetEtazMN();
        for (int i = 0; i < etaze->GetCount(); ++i) {
            e.etaz = As<TEtaz>(etaze->GetElement(i));
            NavstivEtazFaze2(e, A2);
        }
    }
    // Non-stocked and other land counts by the stand's owner kind.
    TZaznam& cel = *SeznamKategorii->back().second;
    // Adds to the last record of SeznamKategorii whatever the stand's category, rather than
    // through Z.
    auto pridej = [&](TLesniPlosnyPrvek& prvek) {
        const double plocha = prvek.GetPlocha();
        PoleVlastnika(cel, porost.MAJ_DRUH) += plocha;
        cel.LesniP += plocha;
    };
    for (int i = 0; i < porost.GetBezlesiMN()->GetCount(); ++i) pridej(*porost.BezlesiIndexem(i));
    for (int i = 0; i < porost.GetJinyPozemekMN()->GetCount(); ++i) pridej(*porost.JinyPozemekIndexem(i));
}

// The order matters here: the rotation is corrected before ripeness, keys and divisions use it,
// and e.etat is settled before the rows are chosen from it. The species come after e is complete,
// as PrictiDrevinuFaze2 receives it read-only.
void TFVypoc::NavstivEtazFaze2(TEtazFaze2& e, double& A2) {
    TEtaz& etaz = *e.etaz;
    const double PP = etaz.ETAZ_PP, PS = etaz.ETAZ_PS;
    e.HS = rtl::IntToStr(etaz.HS);
    if (OdvozTezbyZHS) PrehodnotEtaz(etaz.GetODVOZ_TEZzHS(), e.V, e.etat);
    e.Obmyti = etaz.OBMYTI;
    if (e.Obmyti <= 0) {
        ui::ShowMessage("V etáži " + rtl::IntToStr(e.oddeleni->ODD) + e.dilec->DIL + e.porost->POR + e.skupina->PSK +
                        etaz.ETAZ + " je chybný údaj obmýtí = " + rtl::IntToStr(e.Obmyti) +
                        "!!!  Prozatím se použije 100.");
        // Only the copy in e changes; the storey keeps its OBMYTI, so code that needs the
        // corrected value must read e.Obmyti.
        e.Obmyti = 100;
    }
    TDrevinaMN* dreviny = etaz.GetDrevinaMN();
    const bool maDreviny = dreviny->GetCount() > 0;
    if (!maDreviny) {
        (e.V ? Udaje->Holina_vyb : Udaje->Holina) += PP;
        (e.V ? Udaje->HolinaSkut_vyb : Udaje->HolinaSkut) += PS;
    }
    if (!e.V) PridejSkupinuObmyti(e.Obmyti, etaz.OBN_DOBA, PP, PS);
    e.VS = StupenVeku(etaz.VEK);
    e.VS17 = StupenVeku17(etaz.VEK);
    e.VS20 = StupenVeku20(etaz.VEK);
    e.Ripe = StupenZralosti(e.Obmyti, etaz.OBN_DOBA);
    e.obmytiKat = nullptr;
    if (!e.V) {
        if (maDreviny) {
            Tabulka2Data->Hodnota(e.HlKat, e.VS17, t2EtazPP) += PP;
            Tabulka2Data->Hodnota(e.HlKat, e.VS17, t2EtazPS) += PS;
        } else {
            // A storey without species has no place among the age classes and goes to the
            // bare-land sums of its main category.
            Tabulka2Data->HolinaPP(e.HlKat) += PP;
            Tabulka2Data->HolinaPS(e.HlKat) += PS;
        }
        TZaznam4& obmyti = (*SeznamObmytiKat)[KlicObmytiKat(e.HlKat, e.Obmyti)];
        obmyti.Por_Plo += PP;
        obmyti.Skut_Plo += PS;
        e.obmytiKat = &obmyti;
    }
    // A storey may belong to several rows; each gets the full PP and PS, not a share.
    for (int radek : RadkyEtaze(e.etat.R, e.HlKat, e.K, ZvlastniStatusy)) PrictiEtazDoRadku(*this, e, radek, PP, PS);
    e.radkyDreviny = RadkyDreviny(e.etat.R, e.HlKat, e.K, ZvlastniStatusy);
    for (int d = 0; d < dreviny->GetCount(); ++d) PrictiDrevinuFaze2(*this, e, *As<TDrevina>(dreviny->GetElement(d)));
    PrictiProbirkyAProrezavky(e, A2);
    TZalesneniMN* zalesneni = etaz.ZalesneniMNKdyzJe();
    for (int z = 0; zalesneni && z < zalesneni->GetCount(); ++z) {
        const TZalesneni& zal = *etaz.ZalesneniIndexem(z);
        const std::string druh = rtl::Trim(zal.ZAL_DRUH);
        // Only the kinds "1" and "3" are summed; other codes add nothing.
        if (druh == "1") e.Z->Zal_hol += zal.ZAL_P;
        if (druh == "3") e.Z->Zal_tez += zal.ZAL_P;
    }
}
