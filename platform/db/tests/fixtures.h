#pragma once
// Small in-memory tables for the dataset tests.
#include <string>
#include <vector>

#include "platform/db/table.h"

namespace dbtest {

// A fresh in-memory database name per test, so tests never see each other's tables.
inline std::string MemName() {
    static int n = 0;
    return "MEMTEST" + std::to_string(++n);
}

struct MemDb {
    MemDb() : name(MemName()), database(name, "", "MEMORY") {}
    ~MemDb() { db::Session().Memory().Clear(); }
    std::string name;
    db::TDatabase database;
};

// Creates a table from (name, type, size) triples and fills it with rows of values.
inline void MakeTable(const std::string& dbName, const std::string& table, const std::vector<db::TFieldDef>& fields,
                      const std::vector<db::TIndexDef>& indexes, const std::vector<std::vector<db::Value>>& rows) {
    db::TTable t;
    t.DatabaseName = dbName;
    t.TableName = table;
    for (const auto& f : fields) t.FieldDefs.Add(f.Name, f.DataType, f.Size, f.Required);
    for (const auto& ix : indexes) t.IndexDefs.Add(ix.Name, ix.Fields, ix.Options);
    t.CreateTable();
    t.Open();
    for (const auto& r : rows) {
        t.Append();
        for (std::size_t i = 0; i < r.size(); ++i) t.Fields(static_cast<int>(i)).SetValue(r[i]);
        t.Post();
    }
    t.Close();
}

inline std::vector<std::string> Column(db::TDataSet& ds, const std::string& field) {
    std::vector<std::string> out;
    ds.First();
    while (!ds.Eof()) {
        out.push_back(ds.FieldByName(field).AsString());
        ds.Next();
    }
    return out;
}

}  // namespace dbtest
