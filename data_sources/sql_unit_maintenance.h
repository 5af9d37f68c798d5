#pragma once
// One table of the whole-unit operations of the list "Seznam LHC" (TFU_DTB_LES_Data): the copy
// of a unit's rows under a new key and their renumbering. Neither commits; the operation that
// calls them ends its one transaction.
#include <string>

#include "data_sources/sql_copy.h"

// Selects the rows of `tabulka` under the old key through `zdroj` and copies them in mode 2.
// The number of rows the target refused.
int KopirujTabulkuLHC(const std::string& tabulka, int novyKod, int novyId, TPrubehEdit* prubeh, db::TDatabase& databaze,
                      TLogKopirovani& log, db::TQuery& zdroj, db::TQuery& cil, int stareId, int staryKod);

// Gives the rows of `tabulka` under the old key the new key.
void PrecislujTabulkuLHC(const std::string& tabulka, int novyKod, int novyId, TPrubehEdit* prubeh, db::TDatabase& databaze,
                         db::TQuery& query, int stareId, int staryKod);

// The number of rows of LHC under a key, counted through `q`.
int PocetLHC(db::TQuery& q, int kod, int id);

// Rolls back what is open on `d`; a connection that is gone has taken its transaction along.
void VratTransakci(db::TDatabase& d);
