// Row readers of the lower levels of the newer taxation tables: storey with its proposals,
// afforestation, species with its felling volumes, damage, the areal rows, category and special
// status. The walk creates or selects the element and calls the reader on the current row.
#include "data_sources/newer_loader.h"

#include "data_sources/ovr98.h"
#include "forest_model/areal_elements.h"
#include "forest_model/attribute_elements.h"
#include "forest_model/storey_elements.h"

void NactiPolozkyEtaze_db98(TEtaz* etaz, TOvr98& modul, bool bezBarev) {}
void NactiPolozkyZalesneni_db98(TZalesneni* zalesneni, TOvr98& modul, bool bezBarev) {}
void NactiPolozkyDreviny_db98(TDrevina* drevina, TOvr98& modul, bool bezBarev) {}
void NactiPolozkyPoskozeni_db98(TPoskozeni* poskozeni, TOvr98& modul, bool bezBarev) {}
void NactiPolozkyBezlesi_db98(TBezlesi* bezlesi, TOvr98& modul, bool bezBarev) {}
void NactiPolozkyJinehoPozemku_db98(TJinyPozemek* jiny, TOvr98& modul, bool bezBarev) {}
void NactiPolozkyOstatniPlochy_db98(TOstatni* ostatni, TOvr98& modul, bool bezBarev) {}
void NactiPolozkyKategorie_db98(TKategorie1* kategorie, TOvr98& modul) {}
void NactiPolozkyZvlStatutu_db98(TZvlSt* statut, TOvr98& modul, bool bezBarev) {}
