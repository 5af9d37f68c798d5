#pragma once
// A storage back end of whole tables: the in-memory one and the Paradox file one. A table is
// loaded whole, shared by every dataset open on it, and written back whole (the data are small).
#include <memory>
#include <string>
#include <vector>

#include "platform/db/table_data.h"

namespace db {

class TableStore {
public:
    virtual ~TableStore() = default;
    virtual bool Exists(const std::string& path) = 0;
    // Raises TableNotFound for a missing table.
    virtual std::shared_ptr<TableData> Load(const std::string& path, const std::vector<std::string>& passwords, bool exclusive) = 0;
    virtual void Save(const std::string& path, TableData& data) = 0;
    // Makes an empty table of that structure, replacing an existing one.
    virtual void Create(const std::string& path, const TableData& structure) = 0;
    virtual void Remove(const std::string& path) = 0;
    // The next AutoInc number of a column of data this store loaded: the store alone counts them,
    // so that every dataset and the engine hand out the same numbers.
    virtual std::int64_t NextAutoInc(TableData& data, int column) { return data.GreatestInt(column) + 1; }
    // Makes the hold of loaded data exclusive against other programs, or shared again; raises
    // TableLocked while another program has the table open.
    virtual void SetExclusive(TableData&, bool) {}
    // Whether Load returns the one shared object (memory) rather than a fresh copy (files).
    virtual bool SharesData() const { return false; }
};

class MemoryStore : public TableStore {
public:
    bool Exists(const std::string& path) override;
    std::shared_ptr<TableData> Load(const std::string& path, const std::vector<std::string>& passwords, bool exclusive) override;
    void Save(const std::string& path, TableData& data) override;
    void Create(const std::string& path, const TableData& structure) override;
    void Remove(const std::string& path) override;
    bool SharesData() const override { return true; }
    void Clear() { tables_.clear(); }

private:
    std::vector<std::pair<std::string, std::shared_ptr<TableData>>> tables_;
    std::shared_ptr<TableData>* Find(const std::string& path);
};

// The Paradox (and dBASE) files of a directory, through the Paradox engine.
std::unique_ptr<TableStore> MakeFileStore();

}  // namespace db
