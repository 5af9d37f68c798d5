#pragma once
// A table the tests built, read back whole.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/db/table.h"

namespace testsupport {

// One record, field name -> text (empty for null).
using TZaznam = std::map<std::string, std::string>;

inline std::vector<TZaznam> CtiTabulku(const std::filesystem::path& soubor) {
    db::TTable t;
    t.TableName = soubor.string();
    t.Open();
    std::vector<TZaznam> radky;
    for (t.First(); !t.Eof(); t.Next()) {
        TZaznam z;
        for (int i = 0; i < t.FieldCount(); ++i)
            z[t.Fields(i).FieldName] = t.Fields(i).IsNull() ? std::string() : t.Fields(i).AsString();
        radky.push_back(std::move(z));
    }
    t.Close();
    return radky;
}

}  // namespace testsupport
