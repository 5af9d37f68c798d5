/*
 * A fallback table store that can tell whether a file exists and delete it, but answers every
 * load, save or create with an EDBEngineError. Its factory is compiled only while
 * QUIRA_DB_HAVE_PARADOX is undefined, so that it cannot clash with the MakeFileStore of the real
 * back end.
 */
#include <filesystem>

#include "platform/db/errors.h"
#include "platform/db/store.h"

namespace db {

namespace {

// Without the Paradox engine linked in, file tables can only be tested for existence.
class NoFileStore : public TableStore {
public:
    bool Exists(const std::string& path) override { return std::filesystem::exists(path); }
    std::shared_ptr<TableData> Load(const std::string& path, const std::vector<std::string>&, bool) override {
        // A missing file keeps its own code, so callers that react to TableNotFound work here too.
        if (!Exists(path)) EngineError(DbErrorCode::TableNotFound, "Table does not exist: " + path);
        EngineError(DbErrorCode::NotSupported, "No Paradox engine available for " + path);
    }
    void Save(const std::string& path, TableData&) override {
        EngineError(DbErrorCode::NotSupported, "No Paradox engine available for " + path);
    }
    void Create(const std::string& path, const TableData&) override {
        EngineError(DbErrorCode::NotSupported, "No Paradox engine available for " + path);
    }
    void Remove(const std::string& path) override { std::filesystem::remove(path); }
};

}  // namespace

#ifndef QUIRA_DB_HAVE_PARADOX
std::unique_ptr<TableStore> MakeFileStore() { return std::make_unique<NoFileStore>(); }
#endif

}  // namespace db
