#pragma once
// TABULKAE.DB as the computation writes it, one row per indicator row from the first, with the
// values a test gives by field name; without the selection-forest columns when asked.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/db/table.h"
#include "report/tables/table7_data.h"

namespace table7_test {

inline const char* const kRadky[11] = {"Hospodarsky", "Zvl_urc.",   "Hosp+ZU",   "Ochranny",   "Zony",    "Ochr+zony",
                                       "Celkem",      "OchrBezZon", "ZonyVOchr", "OchrBezNpr", "NprVOchr"};
using TRadek = std::map<std::string, double>;

inline void ZapisTabulkuE(const std::filesystem::path& soubor, const std::vector<TRadek>& radky,
                          bool sVybernymLesem = true) {
    db::TTable t;
    t.TableName = soubor.string();
    t.TableType = db::ttParadox;
    for (const db::TFieldDef& f : kTabulkaE.Pole())
        if (sVybernymLesem || f.Name.rfind("Vyb", 0) != 0) t.FieldDefs.Add(f.Name, f.DataType, f.Size);
    t.CreateTable();
    t.Open();
    for (std::size_t i = 0; i < radky.size(); ++i) {
        t.Append();
        t.FieldByName("Kateg").SetAsString(kRadky[i < 11 ? i : 10]);
        for (const auto& [pole, hodnota] : radky[i]) t.FieldByName(pole).SetAsFloat(hodnota);
        t.Post();
    }
    t.Close();
}

}  // namespace table7_test
