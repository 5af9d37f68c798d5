#pragma once
// TABULKA3.DB or TABDETA3.DB as the computation writes them (59 fields), with the rows a test
// gives by field name, and the sample rows the page and viewer tests draw.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/db/table.h"
#include "report/tables/table3_data.h"

namespace table3_test {

struct TRadek3 {
    int cdr;
    std::string drevina;
    std::map<std::string, double> hodnoty;
};

inline void ZapisTabulku3(const std::filesystem::path& soubor, const std::vector<TRadek3>& radky) {
    db::TTable t;
    t.TableName = soubor.string();
    t.TableType = db::ttParadox;
    for (const db::TFieldDef& f : kTabulka3.Pole()) t.FieldDefs.Add(f.Name, f.DataType, f.Size);
    t.CreateTable();
    t.Open();
    for (const TRadek3& r : radky) {
        t.Append();
        t.FieldByName("CDr").SetAsInteger(r.cdr);
        if (!r.drevina.empty()) t.FieldByName("Drevina").SetAsString(r.drevina);
        for (const auto& [pole, hodnota] : r.hodnoty) t.FieldByName(pole).SetAsFloat(hodnota);
        t.Post();
    }
    t.Close();
}

// The clearings, spruce (stages 1 and 12), pine only in the selection forest, beech without a
// stock share, the total and the normal area: four rows with an area, five in all.
inline std::vector<TRadek3> Vzor() {
    return {
        {0, "", {{"Holina", 2.5}, {"Holina_vyb", 0.75}}},
        {1, "smrk",
         {{"VS01", 10.5}, {"VS12", 3}, {"Celk", 13.5}, {"Bonita", 28.4}, {"Zasoba", 1500}, {"ZasProc", 60},
          {"PloProc", 67.5}}},
        {3, "borovice", {{"Celk", 0}, {"Plocha_vyb", 4}, {"Zasoba_vyb", 100}, {"Bonita_vyb", 22}, {"ZasProc_vyb", 100},
                         {"PloProc_vyb", 100}}},
        {12, "buk", {{"VS05", 6.5}, {"Celk", 6.5}, {"Bonita", 30}, {"Zasoba", 1000}, {"PloProc", 32.5}}},
        {27, "Celkem",
         {{"VS01", 10.5}, {"VS05", 6.5}, {"VS12", 3}, {"Celk", 20}, {"Zasoba", 2500}, {"ZasProc", 100},
          {"PloProc", 100}, {"Plocha_vyb", 4}, {"Zasoba_vyb", 100}, {"ZasProc_vyb", 100}, {"PloProc_vyb", 100}}},
        {99, "Norm.pl.", {{"VS01", 5}, {"VS02", 15}, {"Celk", 20}, {"Plocha_vyb", 4}}},
    };
}

}  // namespace table3_test
