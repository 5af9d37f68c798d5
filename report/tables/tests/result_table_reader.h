#pragma once
// A result table read back whole: its fields with their types, and each row's texts and numbers
// (nothing for a null number; a field that is not a text is read as a number).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/table.h"

namespace builders_test {

// One row: its text fields and its numbers (nothing for a null).
struct TRadekVysledku {
    std::map<std::string, std::string> text;
    std::map<std::string, std::optional<double>> cislo;
    double operator[](const std::string& pole) const {
        const auto& c = cislo.at(pole);
        EXPECT_TRUE(c.has_value()) << pole;
        return c.value_or(-1);
    }
};
struct TObsah {
    // "name F" for a float, "name I" / "name S" for an integer / small integer, "name A<size>"
    // for a text, in order.
    std::vector<std::string> pole;
    std::vector<TRadekVysledku> radky;
};

inline TObsah Precti(const std::filesystem::path& soubor) {
    db::TTable t;
    t.TableName = soubor.string();
    t.ReadOnly = true;
    t.Open();
    TObsah o;
    for (int i = 0; i < t.FieldCount(); ++i) {
        const db::TField& f = t.Fields(i);
        const bool text = f.DataType == db::ftString;
        o.pole.push_back(f.FieldName + (text                           ? " A" + std::to_string(f.Size)
                                        : f.DataType == db::ftFloat    ? " F"
                                        : f.DataType == db::ftInteger  ? " I"
                                        : f.DataType == db::ftSmallint ? " S"
                                                                       : " ?"));
    }
    for (t.First(); !t.Eof(); t.Next()) {
        TRadekVysledku r;
        for (int i = 0; i < t.FieldCount(); ++i) {
            const db::TField& f = t.Fields(i);
            if (f.DataType == db::ftString)
                r.text[f.FieldName] = f.AsString();
            else
                r.cislo[f.FieldName] = f.IsNull() ? std::nullopt : std::optional(f.AsFloat());
        }
        o.radky.push_back(r);
    }
    return o;
}

// The field is null (a text: empty).
inline bool JePrazdne(const TRadekVysledku& r, const std::string& pole) {
    const auto t = r.text.find(pole);
    if (t != r.text.end()) return t->second.empty();
    return !r.cislo.at(pole).has_value();
}

// One number field of every row.
inline std::vector<double> Sloupec(const std::filesystem::path& soubor, const std::string& pole) {
    std::vector<double> out;
    for (const auto& r : Precti(soubor).radky) out.push_back(r[pole]);
    return out;
}

}  // namespace builders_test
