/*
 * Keeps whole tables in memory under their path, compared through SameText. Load hands out the
 * stored pointer itself, so a holder's edits are in the store at once and Save has only the dirty
 * flag to clear.
 */
#include "platform/db/store.h"

#include "platform/db/errors.h"

namespace db {

std::shared_ptr<TableData>* MemoryStore::Find(const std::string& path) {
    for (auto& [name, data] : tables_)
        if (SameText(name, path)) return &data;
    return nullptr;
}

bool MemoryStore::Exists(const std::string& path) { return Find(path) != nullptr; }

std::shared_ptr<TableData> MemoryStore::Load(const std::string& path, const std::vector<std::string>&, bool) {
    auto* p = Find(path);
    if (!p) EngineError(DbErrorCode::TableNotFound, "Table does not exist: " + path);
    return *p;
}

void MemoryStore::Save(const std::string&, TableData& data) { data.Dirty = false; }

void MemoryStore::Create(const std::string& path, const TableData& structure) {
    auto fresh = std::make_shared<TableData>();
    fresh->Fields = structure.Fields;
    fresh->Indexes = structure.Indexes;
    fresh->CodePage = structure.CodePage;
    // Only the pointer is replaced: whoever loaded the old table keeps its data, cut off from the
    // store from then on.
    if (auto* p = Find(path)) *p = fresh;
    else tables_.emplace_back(path, fresh);
}

void MemoryStore::Remove(const std::string& path) {
    for (auto it = tables_.begin(); it != tables_.end(); ++it)
        if (SameText(it->first, path)) {
            tables_.erase(it);
            return;
        }
}

}  // namespace db
