#pragma once
// Reading the older taxation tables ("Vym97-Paradox") into the forest model. The tables are
// held open by TOvr, linked master to detail; the loader only moves the detail tables from
// their first to their last row and copies column values into the elements.
//
// Every loop over a detail table moves on exactly once per row, whatever happened to the row
// (a repeated designation, a failed guarded reader, a skipped non-forest row).
#include <string>

class tciselnik;
class TLHC;
class TOvr;
class TOddeleni;
class TDilec;
class TPorost;
class TPorostniSkupina;
class TEtaz;
class TZalesneni;
class TDrevina;
class TPoskozeni;
class TBezlesi;
class TJinyPozemek;
class TOstatni;
class TKategorie1;
class TPrubehEdit;

// Unit head, code tables and compartment walk (older_loader.cpp).

// The head from the row of Tb_LHC. A head table without Puv_Dat raises the engine's
// field-not-found error; without ETAT_TO or ETAT_TV both read -1.
void NactiPolozkyLHC_db(TLHC& lhc, TOvr& modul);
// The registry answers the module's own code and owner-data tables, which stay the module's:
// their open state and current rows are not touched.
void PrevezmiCiselnikyVym97(tciselnik& ciselnik, TOvr& modul);
// A new compartment from the current TB_ODD row with everything under it; TB_ODD does not
// move. It belongs to the caller.
void NactiOddeleni_db(TOddeleni*& oddeleni, TOvr& modul, TPrubehEdit* prubeh);
// The compartment of that number text within the unit of Tb_LHC, or nil. The key search on
// VAZBA and ODD needs no index of the file.
void NactiOddeleniPodleCisla_db(const std::string& cislo, TOddeleni*& oddeleni, TOvr& modul);
// Fills the kind-1 seam of the loading dispatch; the programs call it at start.
void PripojZavadecVym97();

// Row readers (older_loader_rows.cpp): each copies the current row of its table into the
// element the walk made. The guarded ones show their text followed by the element's full
// designation when a column is missing or does not convert, keeping what was copied before.
void NactiPolozkyOddeleni_db(TOddeleni* oddeleni, TOvr& modul);
void NactiPolozkyDilce_db(TDilec* dilec, TOvr& modul);
void NactiPolozkyPorostu_db(TPorost* porost, TOvr& modul);
void NactiPolozkyPorostniSkupiny_db(TPorostniSkupina* skupina, TOvr& modul);
void NactiPolozkyEtaze_db(TEtaz* etaz, TOvr& modul);
void NactiPolozkyZalesneni_db(TZalesneni* zalesneni, TOvr& modul);
void NactiPolozkyDreviny_db(TDrevina* drevina, TOvr& modul);
void NactiPolozkyPoskozeni_db(TPoskozeni* poskozeni, TOvr& modul);
void NactiPolozkyBezlesi_db(TBezlesi* bezlesi, TOvr& modul);
void NactiPolozkyJinehoPozemku_db(TJinyPozemek* jiny, TOvr& modul);
void NactiPolozkyOstatniPlochy_db(TOstatni* ostatni, TOvr& modul);
void NactiPolozkyKategorie_db(TKategorie1* kategorie, TOvr& modul);
