// The facade's values of the unit's header, of the current stand's owner record and of the
// list of recognised species.
#include <string>

#include "code_tables/code_list_container.h"
#include "code_tables/ownerships.h"
#include "data_sources/value_list.h"
#include "forest_model/facade_families.h"
#include "platform/rtl/convert.h"

using namespace prez;

namespace {

auto Lhc(std::string name) {
    return [name = std::move(name)](TLHCPrezCele& f) { return &f.Jednotka(name); };
}

// The unit's header value Name, the LHO_ names reading their LHP_ ones.
void Hlavicka(TPrezPublisher& p, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        std::string cil = n;
        if (cil.rfind("LHO_", 0) == 0) cil.replace(0, 4, "LHP_");
        p.Through(n, Lhc(n), cil).ReadOnly();
    }
}

// The owner record of the current stand, found anew on each read; nil without one.
auto Majetek(std::string name) {
    return [name = std::move(name)](TLHCPrezCele& f) -> Tmajetky* {
        TLHC& lhc = f.Jednotka(name);
        TPorost* porost = lhc.AktualniPorostVzdy();
        TCiselQuira* kontejner = lhc.GetciselQuira();
        TmajetkyMN* majetky = kontejner ? kontejner->GetmajetkyMN() : nullptr;
        return majetky ? majetky->NajdiMajetek(rtl::IntToStr(porost->MAJ_DRUH), porost->MAJ_KOD) : nullptr;
    };
}

}  // namespace

void PublikujJednotku(TPrezPublisher& p) {
    Hlavicka(p, {"LHC_KOD", "LHC_KOD_ID", "ETAT_TO", "ETAT_TV", "ETAT_TO_XML", "ETAT_TV_XML", "ETAT", "TEZ_PROC",
                 "NOR_PAS", "LHC_PN_PRO", "LHC_IND", "LHC_IND_TV", "LHC_IND_TO", "LHC_MAX"});
    Hlavicka(p, {"LHC_NAZ", "LHP_OD", "LHP_DO", "LHO_OD", "LHO_DO", "KARN_KOD", "PUVOD_DAT", "LHP_Z_OD", "LHP_Z_DO",
                 "LHP_Z_TAX", "LHP_TAX", "LHP_LIC", "LHP_Z_LIC", "LHO_Z_OD", "LHO_Z_DO", "LHO_Z_TAX", "LHO_TAX",
                 "LHO_LIC", "LHO_Z_LIC", "MVYCH_DO40_XML", "VYCH_DO40_XML"});
    Hlavicka(p, {"MVYCH_DO40", "VYCH_DO40"});
}

void PublikujMajitele(TPrezPublisher& p) {
    for (const char* n :
         {"LV_C", "PARCIS_C", "PARPOD_C", "PARDIL_C", "PARVYM_C", "DRUH_POZ_C", "PUPFL_C", "RodneCis_C", "JmePrijm_C",
          "ICO_C", "ObchodJm_C", "Zastupce_C", "AdrObec_C", "AdrUlice_C", "AdrCDomu_C", "Obec_C", "OSTATNI_C",
          "CISJEDN_C", "DATVYDANI_C", "UZIVATEL_C", "ZADATEL_C", "CISORG_C", "ODB_SPR_C", "NAJDATE_C", "NAJPLAT_C",
          "CJ_ROZHOD_C", "NAHRADA_C", "POZN_C", "UZIV_C", "DOHODA_C", "CjOU_C"})
        p.Through(n, Majetek(n)).ReadOnly();
    p.Through("LES_URAD_nazev_C", Majetek("LES_URAD_nazev_C"), "LES_URAD_nazev_C1").ReadOnly();
    for (const char* n : {"JmePrijmZpln_C", "PSCZpln_C", "EMailZpln_C", "ObecZpln_C", "TelefonZpln_C", "UliceZpln_C",
                          "CDomuZpln_C", "FaxZpln_C", "VPred_C", "DnePred_C", "PrilohyPred_C", "ZastOU_C", "PSC_txt_C",
                          "TEZB_VYP_C", "TEZB_MAX_C", "PSC_C", "KOD_C", "DOPLKOD_C", "TEZB_VYCH_C", "ZAS_CEL_C",
                          "LesniPoz_C", "JinePoz_C"})
        p.Through(n, Majetek(n)).ReadOnly();

    // No creator sets the list, so the facades of the programs read "nil".
    p.Prop("ZkrUznDr", [](TLHCPrezCele& f) -> std::string {
         auto* seznam = As<TEntity>(f.GetSeznamUznanychDrevin());
         if (!seznam) return "nil";
         std::string text;
         SeznamJmenCarkou(seznam, text);
         return text;
     }).Stored(false);
}
