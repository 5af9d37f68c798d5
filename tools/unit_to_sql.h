#pragma once
// A unit made by the generator (its newer taxation rows) written into the SQL forest database:
// the taxation tables' tree of ID and VAZBA becomes the database's rows keyed by the unit,
// compartment, sub-compartment, stand, group, storey and species, as the SQL loader reads them.
// The database must hold the schema (an SQLite file gets it when it is made).
#include <string>

#include "platform/db/sql_aliases.h"
#include "tools/unit_generator.h"

namespace unitgen {

// Inserts every row of the unit under its own LHC_KOD and LHC_KOD_ID 0 in one transaction,
// committed at the end; nothing stays when a row is refused (the error reaches the caller).
// Returns the number of rows written.
int ZapisDoSql(const TTabulky& celek, const db::TSqlAlias& alias, const std::string& uzivatel, const std::string& heslo);

}  // namespace unitgen
