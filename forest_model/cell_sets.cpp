// The cell lists of the forest classes, transcribed once.
#include "forest_model/cell_sets.h"

#include <map>

#include "forest_model/cell_properties.h"
#include "forest_model/forest_classes.h"
#include "platform/ui/service/ui_service.h"

namespace {

// Works on its own copy and appends the shared names at the end, so a class's own cells keep their
// order in front: the 15 names of TJinyPozemek become 27.
std::vector<std::string> SOchranouPrirody(std::vector<std::string> bunky) {
    const std::vector<std::string>& ochrana = BunkyOchranyPrirody();
    bunky.insert(bunky.end(), ochrana.begin(), ochrana.end());
    return bunky;
}

// Built on the first call and not at program start, so ClassOf is not asked here before the first
// query. The map does not change afterwards, which lets BunkyTridy hand out pointers into it.
const std::map<TClass, std::vector<std::string>>& Seznamy() {
    static const std::map<TClass, std::vector<std::string>> seznamy{
        {ClassOf<TDrevina>(),
         {"DR_ZKR", "ZAST", "TLOUSTKA", "VYSKA", "BON_A", "ZAS_TAB_HA", "DR_ZAS_HA", "DR_ZAS_CEL", "POCET_KMENU",
          "VYCETNI_ZAKLADNA", "GEN_KLAS", "DR_PUVOD", "IMISE", "PROC_SOUS", "DR_KVAL", "VYB_STR", "N_ProcentoTV",
          "N_ObjemHaTV", "DR_TV", "DR_TO", "Poskozeni_Ciselne_Prelamane", "GEN_PUVOD", "GEN_PUVOD_OBLAST",
          "RS_KLON"}},
        {ClassOf<TEtaz>(),
         {"ETAZ", "ETAZ_PS", "MZDi", "ZAL_DRUH", "TO_DUVOD", "TO_ZPUSOB", "TO_NAL", "TV_NAL", "TV_POC", "PRO_NAL",
          "PRO_POC", "Rok_zjisteni_zasoby", "M_Z_ZASOBY", "KVAL_HS", "ZAKM", "VEK", "HS", "ETAZ_PP", "PODIL_ET",
          "OBMYTI", "OBN_DOBA", "Etaz_ZAS_HA", "Etaz_ZAS_CELK", "PRO_P", "TV_P_TAX", "TO_P_TAX", "TBH_P_TAX",
          "ProcentoTBH", "EtazN_ObjemHaTV", "Etaz_TV", "Etaz_TO", "ZAL_P", "HOSP_TV", "EtVedle", "ZAL_P_TAX",
          "MZDs"}},
        {ClassOf<TPorostniSkupina>(),
         SOchranouPrirody({"PSK", "PSK_P", "PSK_P_TAX", "KU_KOD", "KVAL_P", "SKUPPARC", "LES_URAD", "HOSP_ZP",
                           "TER_TYP", "LT", "PSK_V", "PRIB_VZD", "CIL_HS", "StareOzn", "DAN", "POT_VLAST",
                           "Uzivatel", "Terenni_skupina", "SLT", "PSK_TEXT", "Face", "BotanLok", "ZoolLok",
                           "StupPrir", "TypManag", "PLT", "TxtNepis", "LVS"})},
        {ClassOf<TPorost>(),
         {"POR", "POR_P", "ORG_UROVEN2", "ORG_UROVEN1", "PAS_OHR", "ZVL_STATUT", "KAT_SPEC", "MAJ_DRUH", "MAJ_KOD",
          "POR_V", "ORG_UROVEN3", "DRUH_POZ", "SDR_POR", "OLH_98", "LES_OBL", "LES_PODOBL", "CisHlKATEG",
          "POR_TEXT_Vse"}},
        {ClassOf<TDilec>(), {"DIL"}},
        {ClassOf<TKategorie1>(), {"KATEGORIE"}},
        {ClassOf<TZvlSt>(), {"ZVL_STATUT"}},
        {ClassOf<TZalesneni>(), {"ZAL_DR", "ZAL_DR_P", "ZAL_P_st"}},
        {ClassOf<TBezlesi>(),
         SOchranouPrirody({"BZL", "MAJ_KOD_BZL", "MAJ_DRUH_BZL", "KU_KOD_BZL", "LES_URAD_BZL", "BZL_P_st",
                           "BZL_V_st", "KVAL_P_BZL", "BZL_VYUZ", "BZL_DRUH", "POT_VLAST_BZL", "SKUPPARC_BZL",
                           "INV_CIS_BZL", "LT_BZL", "SLT_BZL", "PLT_BZL", "LVS_BZL"})},
        {ClassOf<TJinyPozemek>(),
         SOchranouPrirody({"JP", "MAJ_KOD_JP", "MAJ_DRUH_JP", "KU_KOD_JP", "LES_URAD_JP", "JP_P_st", "JP_V_st",
                           "KVAL_P_JP", "JP_VYUZ", "JP_DRUH", "POT_VLAST_JP", "SKUPPARC_JP", "DRUH_POZ_JP",
                           "INV_CIS_JP", "LVS_JP"})},
        {ClassOf<TOstatni>(),
         SOchranouPrirody({"OST", "MAJ_KOD_OST", "MAJ_DRUH_OST", "KU_KOD_OST", "LES_URAD_OST", "OST_P_st",
                           "OST_V_st", "KVAL_P_OST", "OST_VYUZ", "POT_VLAST_OST", "SKUPPARC_OST", "DRUH_POZ_OST",
                           "OP_DRUH", "INV_CIS_OST"})},
        {ClassOf<TPoskozeni>(), {"POSKOZ_D", "POSKOZ_R"}},
    };
    return seznamy;
}

}  // namespace

// One list serves the class lists and DoplnVlastnostiOchranyPrirody. A name added here reaches the
// four classes wrapped in SOchranouPrirody as well as the sets extended later. As a local static
// it is ready when Seznamy copies it.
const std::vector<std::string>& BunkyOchranyPrirody() {
    static const std::vector<std::string> bunky{"EVL_KOD", "PO_KOD",  "CHKO_KOD", "CHKO_Z_KOD", "NP_KOD",   "NP_Z_KOD",
                                                "NPP_KOD", "NPR_KOD", "PP_KOD",   "PR_KOD",     "SCHU_KOD", "MNG_REZIM"};
    return bunky;
}

// The nearest class with an entry wins and its list is used alone; nothing is merged with an
// ancestor's. A class derived from TEtaz without an entry of its own thus gets the TEtaz list. A
// nil result sends VytvorVlastnosti to the published properties instead.
const std::vector<std::string>* BunkyTridy(TClass trida) {
    const auto& seznamy = Seznamy();
    for (; trida; trida = trida->Parent())
        if (auto it = seznamy.find(trida); it != seznamy.end()) return &it->second;
    return nullptr;
}

// Extends a set that exists already, entering the cells by name as VytvorVlastnosti does. It does
// not create the set, so that call has to come first.
void TLesniPlosnyPrvek::DoplnVlastnostiOchranyPrirody() {
    TVlastnostiMN* sada = SadaVlastnosti();
    // Without a set there is nowhere to put the cells, so the user is told and the element stays
    // unchanged.
    if (!sada) {
        ui::ShowMessage("Pozor, vlastnosti nejdou doplnit, protože jsou nil");
        return;
    }
    for (const std::string& bunka : BunkyOchranyPrirody()) sada->SetNovyPrvek(bunka);
}
