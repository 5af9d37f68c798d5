/*
 * Joins stand groups that the map-block table lists together. Each sub-compartment in turn gets
 * its rows through one reused query, first by POROST and, if that finds nothing, by DILEC, and
 * every SKUPINA text goes to TDilec::SlucSkupiny. Only the folder is taken from the given path;
 * compartment and sub-compartment enter as parameters.
 */
#include "data_sources/map_block_merge.h"

#include "forest_model/stand_elements.h"
#include "forest_model/unit_sets.h"
#include "platform/db/query.h"

namespace {

const char* const kPodlePorostu = " WHERE ODDELENI = :ODD AND POROST = :DIL ORDER BY SKUPINA";
const char* const kPodleDilce = " WHERE ODDELENI = :ODD AND DILEC = :DIL ORDER BY SKUPINA";
const char* const kSloupce = "SELECT ODDELENI, DILEC, POROST, SKUPINA";

// "blk/DET.BLK/P0110.DBF" gives "blk/DET.BLK"; a bare file name gives the current folder ".".
std::string SlozkaTabulkyBlokuMapy(const std::string& soubor) {
    const std::size_t s = soubor.find_last_of("/\\");
    return s == std::string::npos ? std::string(".") : soubor.substr(0, s);
}

// Our engine reads a bare "P0110" as a Paradox table: the dBASE ending is part of the name.
std::string TabulkaBlokuMapyVDotazu() { return " FROM \"P0110.DBF\""; }

// The query is closed first because it is reused from one sub-compartment to the next with a new
// statement.
void Priprav(db::TQuery& dotaz, const std::string& soubor, const std::string& vyber, const char* podminka) {
    dotaz.Close();
    dotaz.DatabaseName = SlozkaTabulkyBlokuMapy(soubor);
    dotaz.SQL.SetText(vyber + TabulkaBlokuMapyVDotazu() + podminka);
}

void Otevri(db::TQuery& dotaz, const std::string& soubor, const char* podminka, std::int32_t odd, const std::string& dil) {
    Priprav(dotaz, soubor, kSloupce, podminka);
    dotaz.ParamByName("ODD").SetAsInteger(odd);
    dotaz.ParamByName("DIL").SetAsString(dil);
    dotaz.Open();
}

}  // namespace

void OtevriDotazBlokuMapy(db::TQuery& dotaz, const std::string& soubor, const std::string& vyber) {
    Priprav(dotaz, soubor, vyber, "");
    dotaz.Open();
}

void SlucSkupinyPodleBlokuMapy(const std::string& soubor, TOddeleni* oddeleni) {
    if (!oddeleni) return;
    db::TQuery dotaz;
    TDilecMN* dilce = oddeleni->DilecMN();
    for (int i = 0; i < dilce->GetCount(); ++i) {
        auto* dilec = As<TDilec>(dilce->GetElement(i));
        if (!dilec) continue;
        Otevri(dotaz, soubor, kPodlePorostu, oddeleni->ODD, dilec->DIL);
        // Reopening replaces the empty result, so rows found by POROST and by DILEC are never
        // mixed for one sub-compartment.
        if (dotaz.IsEmpty()) Otevri(dotaz, soubor, kPodleDilce, oddeleni->ODD, dilec->DIL);
        for (dotaz.First(); !dotaz.Eof(); dotaz.Next()) dilec->SlucSkupiny(dotaz.FieldByName("SKUPINA").AsString());
    }
}
