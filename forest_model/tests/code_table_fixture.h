#pragma once
// Small code tables in memory, handed to a forest unit's code-table registry.
//
//   forest_test::TPametoveTabulky tabulky;
//   ciselnik->NastavTabulku("tb_ORP", tabulky.Tabulka("ORP", {{"Kod", db::ftInteger}, ...}, {{200001, ...}}));
#include <memory>
#include <string>
#include <vector>

#include "platform/db/session.h"
#include "platform/db/table.h"

namespace forest_test {

struct TPametoveTabulky {
    static std::string NoveJmeno() {
        static int n = 0;
        return "FORESTDATA" + std::to_string(++n);
    }
    std::string jmeno = NoveJmeno();
    db::TDatabase databaze{jmeno, "", "MEMORY"};
    ~TPametoveTabulky() { db::Session().Memory().Clear(); }

    // A new table of the fields, filled with the rows, open; with a primary index over the
    // fields Primarni when given.
    std::unique_ptr<db::TTable> Tabulka(const std::string& nazev, const std::vector<db::TFieldDef>& pole,
                                        const std::vector<std::vector<db::Value>>& radky,
                                        const std::string& primarni = {}, int volby = 0) {
        auto t = std::make_unique<db::TTable>();
        t->DatabaseName = jmeno;
        t->TableName = nazev;
        for (const auto& f : pole) t->FieldDefs.Add(f.Name, f.DataType, f.Size);
        if (!primarni.empty()) t->IndexDefs.Add("ccc", primarni, db::ixPrimary | volby);
        t->CreateTable();
        t->Open();
        for (const auto& r : radky) {
            t->Append();
            for (std::size_t i = 0; i < r.size(); ++i) t->Fields(static_cast<int>(i)).SetValue(r[i]);
            t->Post();
        }
        return t;
    }
};

}  // namespace forest_test
