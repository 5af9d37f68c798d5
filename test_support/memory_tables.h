#pragma once
// Small tables for the dataset tests: an in-memory database of the test's own, tables made from
// field lists and rows, a column read back.
//
//   testsupport::MemoryDatabase mem;
//   testsupport::MakeTable(mem.name, "LESY", {{"KOD", db::ftString, 3}}, {}, {{"1B"}});
//   auto open = mem.Table("ORP", {{"Kod", db::ftInteger}}, {{200001}});
#include <memory>
#include <string>
#include <vector>

#include "platform/db/session.h"
#include "platform/db/table.h"

namespace testsupport {

// A new table of the fields and indexes, filled with the rows and left open. The database is a
// database name, a folder, or '' when the table name is a path.
inline std::unique_ptr<db::TTable> CreateTable(const std::string& database, const std::string& table,
                                               const std::vector<db::TFieldDef>& fields,
                                               const std::vector<db::TIndexDef>& indexes,
                                               const std::vector<std::vector<db::Value>>& rows) {
    auto t = std::make_unique<db::TTable>();
    t->DatabaseName = database;
    t->TableName = table;
    for (const auto& f : fields) t->FieldDefs.Add(f.Name, f.DataType, f.Size, f.Required);
    for (const auto& ix : indexes) t->IndexDefs.Add(ix.Name, ix.Fields, ix.Options);
    t->CreateTable();
    t->Open();
    for (const auto& r : rows) {
        t->Append();
        for (std::size_t i = 0; i < r.size(); ++i) t->Fields(static_cast<int>(i)).SetValue(r[i]);
        t->Post();
    }
    return t;
}

// The same, closed again.
inline void MakeTable(const std::string& database, const std::string& table, const std::vector<db::TFieldDef>& fields,
                      const std::vector<db::TIndexDef>& indexes, const std::vector<std::vector<db::Value>>& rows) {
    CreateTable(database, table, fields, indexes, rows)->Close();
}

// An in-memory database under a name no other test uses; every in-memory table goes with it.
struct MemoryDatabase {
    static std::string NewName() {
        static int n = 0;
        return "MEMTEST" + std::to_string(++n);
    }
    std::string name = NewName();
    db::TDatabase database{name, "", "MEMORY"};
    ~MemoryDatabase() { db::Session().Memory().Clear(); }

    // A new open table of the fields, filled with the rows.
    std::unique_ptr<db::TTable> Table(const std::string& table, const std::vector<db::TFieldDef>& fields,
                                      const std::vector<std::vector<db::Value>>& rows) {
        return CreateTable(name, table, fields, {}, rows);
    }
};

// The field's text in every record, from the first.
inline std::vector<std::string> Column(db::TDataSet& ds, const std::string& field) {
    std::vector<std::string> out;
    ds.First();
    while (!ds.Eof()) {
        out.push_back(ds.FieldByName(field).AsString());
        ds.Next();
    }
    return out;
}

}  // namespace testsupport
