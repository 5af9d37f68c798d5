#include "data_sources/map_block_merge.h"

#include <filesystem>

#include "forest_model/stand_elements.h"
#include "forest_model/unit_sets.h"
#include "platform/db/query.h"

namespace {

// The folder is the query's database and the table keeps its fixed name, so neither the path
// nor a value ever becomes query text.
const char* const kPodlePorostu =
    "SELECT ODDELENI, DILEC, POROST, SKUPINA FROM \"P0110.DBF\" WHERE ODDELENI = :ODD AND POROST = :DIL "
    "ORDER BY SKUPINA";
const char* const kPodleDilce =
    "SELECT ODDELENI, DILEC, POROST, SKUPINA FROM \"P0110.DBF\" WHERE ODDELENI = :ODD AND DILEC = :DIL "
    "ORDER BY SKUPINA";

void Otevri(db::TQuery& dotaz, const char* text, std::int32_t odd, const std::string& dil) {
    dotaz.Close();
    dotaz.SQL.SetText(text);
    dotaz.ParamByName("ODD").SetAsInteger(odd);
    dotaz.ParamByName("DIL").SetAsString(dil);
    dotaz.Open();
}

}  // namespace

void SlucSkupinyPodleBlokuMapy(const std::string& soubor, TOddeleni* oddeleni) {
    if (!oddeleni) return;
    db::TQuery dotaz;
    dotaz.DatabaseName = std::filesystem::path(soubor).parent_path().string();
    TDilecMN* dilce = oddeleni->DilecMN();
    for (int i = 0; i < dilce->GetCount(); ++i) {
        auto* dilec = As<TDilec>(dilce->GetElement(i));
        if (!dilec) continue;
        Otevri(dotaz, kPodlePorostu, oddeleni->ODD, dilec->DIL);
        if (dotaz.IsEmpty()) Otevri(dotaz, kPodleDilce, oddeleni->ODD, dilec->DIL);
        for (dotaz.First(); !dotaz.Eof(); dotaz.Next()) dilec->SlucSkupiny(dotaz.FieldByName("SKUPINA").AsString());
    }
}
