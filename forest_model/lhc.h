#pragma once
// TLHC, the management unit: the root of the forest hierarchy of one loaded forest unit, its
// stored data and the walks along the current element of every level below it.
//
// The walks ending in Vzdy make each missing level ("<prefix> Vzdy") and never answer nil; the
// walks ending in KdyzJe make no element and answer nil at the first empty level.
#include <cstdint>
#include <string>

#include "forest_model/forest_classes.h"

class TRadekLHEvidence;

// How the mandatory share of melioration and stabilising species is filled.
enum TZpusobVyplneniPovinnehoMZD : std::uint8_t { normalne, dleBorvan, dleTremsa2011 };
inline const TEnumInfo& EnumInfo(TZpusobVyplneniPovinnehoMZD) {
    static const TEnumInfo info("TZpusobVyplneniPovinnehoMZD", {"normalne", "dleBorvan", "dleTremsa2011"});
    return info;
}

class TLHC : public Derive<TLHC, TLesniSlozenyPrvek> {
public:
    using Derive::Derive;

    std::int32_t LHC_KOD = 0;
    std::int32_t LHC_KOD_ID = 0;
    std::string LHC_NAZ;
    std::string LHP_OD;
    std::string LHP_DO;
    std::string KARN_KOD;
    std::string PUVOD_DAT;
    std::int32_t ETAT_TO = 0;
    std::int32_t ETAT_TV = 0;
    std::int32_t ETAT = 0;
    std::int32_t ETAT_TVYB = 0;
    std::string LHP_Z_OD;
    std::string LHP_Z_DO;
    std::string LHP_Z_TAX;
    std::string LHP_TAX;
    std::string LHP_LIC;
    std::string LHP_Z_LIC;
    double MVYCH_DO40 = 0;
    double VYCH_DO40 = 0;
    std::int32_t TEZ_PROC = 0;
    std::int32_t NOR_PAS = 0;
    std::int32_t LHC_PN_PRO = 0;
    std::int32_t LHC_IND = 0;
    std::int32_t LHC_IND_TV = 0;
    std::int32_t LHC_IND_TO = 0;
    std::int32_t LHC_MAX = 0;
    std::int32_t LHP_NEZDAR = 0;
    std::string KU_DATUM;
    bool VerzeProPark1 = false;
    bool VerzeProSLPMorvec = false;
    bool VerzeProDunva = false;
    bool ExportProQVT = false;
    bool VerzeProBrodv = false;
    std::string LHO;
    // "A" for an outline, "N" for anything else (office_codes.cpp).
    void SetLHO(const std::string& text);
    // Written through the flat facade, read by the storey rules.
    TZpusobVyplneniPovinnehoMZD ZpusobVyplneniPovinnehoMZD = dleTremsa2011;

    // "0" for an empty stored value.
    std::string GetKARN_KOD() const { return KARN_KOD.empty() ? "0" : KARN_KOD; }

    // The compartment set, which keeps one compartment.
    TOddeleniMN* GetOddeleniMN();
    TOddeleni* GetOddeleni();

    TOddeleni* AktualniOddeleniVzdy();
    TDilec* AktualniDilecVzdy();
    TPorost* AktualniPorostVzdy();
    TZvlSt* AktualniZvlStVzdy();
    TPorostniSkupina* AktualniPorostniSkupinaVzdy();
    TEtaz* AktualniEtazVzdy();
    TDrevina* AktualniDrevinaVzdy();
    // The first species becomes current when none is; one is made only for an empty set.
    TDrevina* AktualniDrevinaVzdyN();
    TPoskozeni* AktualniPoskozeniVzdy();
    TZalesneni* AktualniZalesneniVzdy();
    TZalesneni* AktualniZalesneniVzdyN();
    TJinyPozemek* AktualniJinyPozemekVzdy();
    TOstatni* AktualniOstatniVzdy();
    TBezlesi* AktualniBezlesiVzdy();
    // The current row of the current storey's records (forest_records.cpp); nil, with no
    // level made, while the unit has no store.
    TRadekLHEvidence* AktualniRadekLHEvidenceVzdy();

    // The forest-records store: none until one is handed over, which the unit then holds as a
    // child (a store handed over before is freed).
    TRadekLHEvidenceMN* GetRadekLHEvidenceMN() const;
    void SetRadekLHEvidenceMN(TRadekLHEvidenceMN* sklad);

    TOddeleni* AktualniOddeleniKdyzJe();
    TDilec* AktualniDilecKdyzJe();
    TPorost* AktualniPorostKdyzJe();
    TPorostniSkupina* AktualniPorostniSkupinaKdyzJe();
    TEtaz* AktualniEtazKdyzJe();
    TDrevina* AktualniDrevinaKdyzJe();
    TPoskozeni* AktualniPoskozeniKdyzJe();
    TZalesneni* AktualniZalesneniKdyzJe();
    TJinyPozemek* AktualniJinyPozemekKdyzJe();
    TOstatni* AktualniOstatniKdyzJe();
    TBezlesi* AktualniBezlesiKdyzJe();

    static void Publish(TPublisher<TLHC>& p) {
        p.Prop("LHC_KOD", &TLHC::LHC_KOD);
        p.Prop("LHC_KOD_ID", &TLHC::LHC_KOD_ID);
        p.Prop("LHC_NAZ", &TLHC::LHC_NAZ);
        p.Prop("LHP_OD", &TLHC::LHP_OD);
        p.Prop("LHP_DO", &TLHC::LHP_DO);
        p.Prop("LHO_OD", &TLHC::LHP_OD);
        p.Prop("LHO_DO", &TLHC::LHP_DO);
        p.Prop("KARN_KOD", &TLHC::GetKARN_KOD, &TLHC::KARN_KOD);
        p.Prop("PUVOD_DAT", &TLHC::PUVOD_DAT);
        p.Prop("ETAT_TO", &TLHC::ETAT_TO);
        p.Prop("ETAT_TV", &TLHC::ETAT_TV);
        p.Prop("ETAT", &TLHC::ETAT);
        p.Prop("ETAT_TVYB", &TLHC::ETAT_TVYB);
        p.Prop("LHP_Z_OD", &TLHC::LHP_Z_OD);
        p.Prop("LHP_Z_DO", &TLHC::LHP_Z_DO);
        p.Prop("LHP_Z_TAX", &TLHC::LHP_Z_TAX);
        p.Prop("LHP_TAX", &TLHC::LHP_TAX);
        p.Prop("LHP_LIC", &TLHC::LHP_LIC);
        p.Prop("LHP_Z_LIC", &TLHC::LHP_Z_LIC);
        p.Prop("MVYCH_DO40", &TLHC::MVYCH_DO40);
        p.Prop("VYCH_DO40", &TLHC::VYCH_DO40);
        p.Prop("TEZ_PROC", &TLHC::TEZ_PROC);
        p.Prop("NOR_PAS", &TLHC::NOR_PAS);
        p.Prop("LHC_PN_PRO", &TLHC::LHC_PN_PRO);
        p.Prop("LHC_IND", &TLHC::LHC_IND);
        p.Prop("LHC_IND_TV", &TLHC::LHC_IND_TV);
        p.Prop("LHC_IND_TO", &TLHC::LHC_IND_TO);
        p.Prop("LHC_MAX", &TLHC::LHC_MAX);
        p.Prop("LHP_NEZDAR", &TLHC::LHP_NEZDAR);
        p.Prop("LHO_NEZDAR", &TLHC::LHP_NEZDAR);
        p.Prop("KU_DATUM", &TLHC::KU_DATUM);
        p.Prop("VerzeProPark1", &TLHC::VerzeProPark1);
        p.Prop("VerzeProSLPMorvec", &TLHC::VerzeProSLPMorvec);
        p.Prop("VerzeProDunva", &TLHC::VerzeProDunva);
        p.Prop("ExportProQVT", &TLHC::ExportProQVT);
        p.Prop("VerzeProBrodv", &TLHC::VerzeProBrodv);
        p.Prop("LHO", &TLHC::LHO, &TLHC::SetLHO);

        p.Prop("LHO_Z_OD", &TLHC::LHP_Z_OD).Stored(false);
        p.Prop("LHO_Z_DO", &TLHC::LHP_Z_DO).Stored(false);
        p.Prop("LHO_Z_TAX", &TLHC::LHP_Z_TAX).Stored(false);
        p.Prop("LHO_TAX", &TLHC::LHP_TAX).Stored(false);
        p.Prop("LHO_LIC", &TLHC::LHP_LIC).Stored(false);
        p.Prop("LHO_Z_LIC", &TLHC::LHP_Z_LIC).Stored(false);
        PublikujVymenneTexty(p);
    }

private:
    std::int32_t oddeleni_ = 0;
    std::int32_t radkyLHEvidence_ = 0;
};

class TLHCMoje : public Derive<TLHCMoje, TLHC> {
public:
    using Derive::Derive;
};
