#pragma once
// Row identifiers of the taxation tables, given out per table name from the identifier table
// (fields "Tabulka", the primary index, and "ID", the last identifier given).
#include <string>

#include "platform/db/table.h"

// Posts the dataset when it is in edit or insert state; otherwise does nothing.
void UlozTabulku(db::TDataSet& tabulka);

// Gives the current row of the data table the next identifier of the name and leaves the data
// table in edit state for the caller to go on filling the row. The identifier table keeps its
// range on the name. Database errors reach the caller.
void DalsiIDTabulky(db::TTable& tabulkaID, db::TTable& tabulkaDat, const std::string& jmenoTabulky);
