#pragma once
// Stand groups joined on the map: the map-block table "P0110.DBF" (a dBASE table in the folder
// "DET.BLK" of a map-block directory) lists per compartment and sub-compartment texts such as
// "1/2/3", each joining the groups it names into the first (TDilec::SlucSkupiny).
#include <string>

class TOddeleni;
namespace db {
class TQuery;
}

// Opens Vyber ("SELECT <columns>") on the map-block table at Soubor. The query's database is
// the file's folder (either separator) and the statement names the table by its fixed name, so
// no path becomes query text; the name on disk may be in any letter case. Raises when the
// table or a column is missing.
void OtevriDotazBlokuMapy(db::TQuery& dotaz, const std::string& soubor, const std::string& vyber);

// Applies the joins of the table at soubor (its full path) to every sub-compartment of the
// compartment: the rows whose ODDELENI is the compartment's ODD and whose POROST is the
// sub-compartment's DIL, else, when there are none, those whose DILEC is, in SKUPINA order.
// Nothing is caught: a missing file, a missing column or a failing query raises, and the joins
// made before stay.
void SlucSkupinyPodleBlokuMapy(const std::string& soubor, TOddeleni* oddeleni);
