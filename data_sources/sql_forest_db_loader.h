#pragma once
// Reading a forest unit from the SQL forest database into the model: the unit's head, then one
// compartment at a time with everything below it, through the queries of the list form's data
// part on its connection LHP_ORAC. The readers change nothing in the database and catch nothing:
// a database error ends the reading and reaches the caller, and what was filled stays.
//
// Each level's statement has the same text for every parent row, so the server prepares it once
// per query and the readers only bind the parent's keys, read back from the model after the
// writers. The stand selections of the compartment readers come ordered by ODD, ODD_ID, so that a
// compartment is read whole before the next one starts.
#include <string>

#include "data_sources/sql_forest_db.h"

class TLHC;
class TOddeleni;
class TPorost;

// The head of the unit from the table LHC (ETAT_TV := ETAT_TC - ETAT_TO). The keys are decimal
// texts, read as whole numbers.
void NactiPolozkyLHC_sql(TLHC* lhc, db::TQuery& dataset, const std::string& lhcKod, const std::string& lhcKodId);

// A new compartment from the rows of the form's QuPorost, which the caller has opened on stands
// of the unit: it ends at the first row of another ODD or ODD_ID. The compartment is also handed
// over through `oddeleni`; it belongs to the caller. Without rows it has number 0 and no stands.
TOddeleni* NactiOddeleni_sql(TOddeleni*& oddeleni, TFU_DTB_LES_Data& form, TPrubehEdit* prubeh,
                             const std::string& lhcKodId, const std::string& lhcKod);

// Opens QuPorost on the stands of the compartment of that number and reads it.
TOddeleni* NactiOddeleniPodleCisla_sql(const std::string& lhcKod, const std::string& lhcKodId, const std::string& cislo,
                                       TPrubehEdit* prubeh, TFU_DTB_LES_Data& form, TOddeleni*& oddeleni);

// The stand's own columns from the current row of `dataset` (a row of POROST), with the
// organisation levels 1 to 3 and its text as one more line; reading the same row again adds no
// level.
void NactiPolozkyPorostu_sql(TPorost* porost, db::TDataSet& dataset);

// Opens QuPorost on every stand of the unit, in compartment order.
void OtevriPorostyLHC_sql(TFU_DTB_LES_Data& form, const std::string& lhcKod, const std::string& lhcKodId);
