#pragma once
// The rows and structure of one table as the dataset layer holds them in memory. Every open
// dataset on the same table shares one TableData; a back end loads and writes it.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/row_store.h"
#include "platform/db/value.h"

namespace db {

class TableStore;

struct TFieldDef {
    std::string Name;
    TFieldType DataType = ftString;
    int Size = 0;  // characters of a text, 0 for other types
    bool Required = false;
    Value Default{};  // put into a new record (from the table's validity checks)
};

enum TIndexOption { ixPrimary = 1, ixUnique = 2, ixDescending = 4, ixCaseInsensitive = 8 };

struct TIndexDef {
    std::string Name;
    std::string Fields;  // "A;B;C"
    int Options = 0;
    bool Primary() const { return Options & ixPrimary; }
};

std::vector<std::string> SplitFieldList(const std::string& list);

class TableData {
public:
    std::vector<TFieldDef> Fields;
    std::vector<TIndexDef> Indexes;
    RowStore Rows;  // physical order = id order
    std::uint64_t NextId = 1;
    std::uint64_t Version = 0;  // bumped on every change, so cursors know to rebuild
    int CodePage = 1250;
    bool Dirty = false;
    bool ReadOnlyData = false;  // a format the back end only reads

    // Changes since the last write, for back ends that write record by record.
    struct Change {
        enum Kind { Insert, Update, Delete } kind;
        std::uint64_t id;
        Row before, after;
        std::size_t position;  // place of the row in physical order when it changed
        std::vector<bool> columns = {};  // an update of these columns only (empty: the whole row)
        // The back end's record the row still was (as read, unchanged): it names the row, and
        // before is left empty.
        std::optional<std::size_t> read = std::nullopt;
        // Rows named, not copied: after is empty, and the rows as Rows holds them are meant. An
        // Insert names rows id, id + 1, ... (count of them, at position, position + 1, ...), so
        // that rows posted one after another share one; an Update names its row (count 1).
        // 0 for a change that holds its rows.
        std::size_t count = 0;
    };
    bool Journaled = false;
    std::vector<Change> Journal;
    bool StructureChanged = false;  // fields or primary key changed: the back end restructures
    std::shared_ptr<void> Handle;   // the back end's open table, kept while the data are open
    TableStore* Owner = nullptr;    // the back end the data came from (it hands out AutoInc numbers)

    // The orders open datasets sorted these rows in, for another dataset that sorts them the
    // same way; an order is good for the version and the row count it was made at.
    struct SharedOrder {
        std::vector<int> columns;
        std::vector<bool> descending;
        bool caseInsensitive = false;
        std::uint64_t version = 0;
        std::size_t rows = 0;
        std::weak_ptr<const void> order;
    };
    std::vector<SharedOrder> Orders;

    int FieldIndex(const std::string& name) const;  // -1 when absent, case ignored
    const TIndexDef* PrimaryIndex() const;
    const TIndexDef* FindIndex(const std::string& name) const;
    std::vector<int> IndexColumns(const TIndexDef& ix) const;  // raises for a field that is missing

    // The next AutoInc number of a column, from the owning back end (else the greatest + 1).
    std::int64_t NextAutoInc(int column);
    std::int64_t GreatestInt(int column) const;  // 0 when the column holds no number

    std::uint64_t Append(Row row);
    // With `columns` (one flag per field) the back end writes only those onto the stored row.
    void Replace(std::uint64_t id, Row row, std::vector<bool> columns = {});
    void Remove(std::uint64_t id);
    void Touch() { ++Version; Dirty = true; }

    // Raises a key violation when the row duplicates another row's primary or unique key.
    void CheckKeys(const Row& row, std::uint64_t selfId) const;
    // The same for every row of ids at once, by sorting the keys rather than a pass per row.
    void CheckKeys(const std::vector<std::uint64_t>& ids) const;
    // Converts a value to the column's type (text cut to size, range-checked numbers).
    Value Coerce(int column, const Value& v) const;
    Value Coerce(int column, Value&& v) const;  // moves a value already of the column's form
    // The ids of every row in the order of the primary index while it is kept (false when it
    // is not: the order would have to be made first).
    bool PrimaryOrder(std::vector<std::uint64_t>& ids) const;

private:
    // The rows of each primary or unique index in key order, so that a check of one row is a
    // search, not a pass over the table. Made for one Version and kept by Append, Replace and
    // Remove; any other change leaves it stale and the next check makes it again.
    // Ids in key order, in chunks, so that a row placed anywhere shifts only its own chunk.
    // Beside each id the first key value as a number (KeyPrefix), so that most comparisons
    // need not read the row.
    struct KeyEntry {
        double first;
        std::uint64_t id;
    };
    class KeyIds {
    public:
        struct Pos {
            std::size_t chunk = 0, at = 0;
        };
        void Assign(const std::vector<KeyEntry>& entries);
        // The first place where below(id) is false (it is true, then false, along the order).
        template <class F>
        Pos PartitionPoint(F below) const {
            std::size_t lo = 0, hi = chunks_.size();
            while (lo < hi) {
                const std::size_t mid = (lo + hi) / 2;
                if (below(lasts_[mid])) lo = mid + 1;
                else hi = mid;
            }
            if (lo == chunks_.size()) return End();
            const auto& c = chunks_[lo];
            return {lo, static_cast<std::size_t>(std::partition_point(c.begin(), c.end(), below) - c.begin())};
        }
        Pos End() const { return {chunks_.size(), 0}; }
        bool AtEnd(Pos p) const { return p.chunk >= chunks_.size(); }
        bool Empty() const { return chunks_.empty(); }
        const KeyEntry& At(Pos p) const { return chunks_[p.chunk][p.at]; }
        const KeyEntry& Back() const { return lasts_.back(); }
        Pos Next(Pos p) const;
        void Insert(Pos p, KeyEntry e);  // before p
        void Erase(Pos p);
        template <class F>
        void ForEach(F&& f) const {
            for (const auto& c : chunks_)
                for (const auto& e : c) f(e);
        }

    private:
        std::vector<std::vector<KeyEntry>> chunks_;  // none empty
        // The last entry of each chunk, so that a search visits one chunk only.
        std::vector<KeyEntry> lasts_;
    };
    struct KeyOrder {
        std::vector<int> cols;
        bool ci = false;
        bool primary = false;
        KeyIds ids;
    };
    struct KeyOrders {
        std::vector<KeyOrder> orders;
        std::vector<std::pair<std::string, int>> indexes;  // fields and options of each
        std::uint64_t version = ~0ULL;
        std::size_t rows = 0;  // a second guard against a change that skipped Touch
        // Where the last checked row's key lies in each order (for that Version and key), so
        // that appending the row just checked searches no more.
        std::uint64_t checkedVersion = ~0ULL;
        Row checkedKey;
        std::vector<KeyIds::Pos> checkedAt;
        KeyOrders() = default;
        // A copy of the data has rows of its own: its orders are made again when asked for.
        KeyOrders(const KeyOrders&) {}
        KeyOrders& operator=(const KeyOrders&) {
            orders.clear();
            version = ~0ULL;
            checkedVersion = ~0ULL;
            return *this;
        }
    };
    mutable KeyOrders keys_;
    bool KeyOrdersCurrent() const { return keys_.version == Version && keys_.rows == Rows.size(); }
    // The ids in physical order, for the place of a row (made for one Version, kept by
    // Append, Replace and Remove like the key orders).
    mutable std::vector<std::uint64_t> order_;
    mutable std::uint64_t orderVersion_ = ~0ULL;
    std::size_t PositionOf(std::uint64_t id) const;
    void KeepOrder(bool current, std::uint64_t id, bool added);
    bool SameKeyIndexes() const;  // the primary and unique indexes the orders were made for
    void EnsureKeyOrders() const;
    // The key of a stored row against the key of a row.
    int CompareKey(const KeyOrder& k, std::uint64_t id, const Row& key) const;
    int CompareKey(const KeyOrder& k, std::uint64_t a, std::uint64_t b) const;
    // The same, deciding by the numbers first (first: KeyPrefix of the row's key).
    int CompareKey(const KeyOrder& k, const KeyEntry& e, const Row& key, double first) const {
        if (e.first < first) return -1;
        if (e.first > first) return 1;
        return CompareKey(k, e.id, key);
    }
    // Journal entries at this index and after may name rows (SIZE_MAX: none does).
    std::size_t namedAt_ = SIZE_MAX;
    // Gives every Insert that names rows copies of them, before one of them changes.
    void CopyNamedRows();
    // Keeps the orders current across one change of a row (old and/or new may be null).
    void KeepKeyOrders(bool current, std::uint64_t id, const Row* old, const Row* now, bool checked = false);
    // Whether the row is the one CheckKeys last looked at, in this Version.
    bool JustChecked(const Row& row) const;
};

Value CoerceToType(const TFieldDef& def, const Value& v);

}  // namespace db
