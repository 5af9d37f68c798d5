/*
 * Keeps a table's rows in memory along with its change journal, its key orders and the conversion
 * of values to column types. Append, Replace and Remove share one path: note which cached orders
 * are current, journal the change, alter Rows, call Touch, then patch those orders instead of
 * building them again. The caches carry the Version they were made for, so one that misses a patch
 * is rebuilt when next needed. CheckKeys belongs before a post: it raises on a duplicate and
 * remembers the places it found, which an Append of the same key at the same Version reuses.
 */
#include "platform/db/table_data.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/db/errors.h"
#include "platform/db/store.h"
#include "platform/rtl/rounding.h"

namespace db {

// Splits at semicolons and commas, trims the parts and drops blank ones: "A; B,,C" gives A, B and
// C, and an empty list gives no names. The last name has no separator after it, so it is added
// after the loop.
std::vector<std::string> SplitFieldList(const std::string& list) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : list) {
        if (c == ';' || c == ',') {
            if (!Trim(cur).empty()) out.push_back(Trim(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!Trim(cur).empty()) out.push_back(Trim(cur));
    return out;
}

int TableData::FieldIndex(const std::string& name) const {
    for (std::size_t i = 0; i < Fields.size(); ++i)
        if (SameText(Fields[i].Name, name)) return static_cast<int>(i);
    return -1;
}

// The pointer leads into Indexes and holds only until that list changes; nullptr means that the
// table has no primary index.
const TIndexDef* TableData::PrimaryIndex() const {
    for (const auto& ix : Indexes)
        if (ix.Primary()) return &ix;
    return nullptr;
}

const TIndexDef* TableData::FindIndex(const std::string& name) const {
    for (const auto& ix : Indexes)
        if (SameText(ix.Name, name)) return &ix;
    return nullptr;
}

// Columns come in the order the index names them, which is the order keys are compared in. One
// unknown name raises, so a caller never gets a shortened key.
std::vector<int> TableData::IndexColumns(const TIndexDef& ix) const {
    std::vector<int> cols;
    for (const auto& f : SplitFieldList(ix.Fields)) {
        int c = FieldIndex(f);
        if (c < 0) EngineError(DbErrorCode::FieldNotFound, "Field '" + f + "' not found");
        cols.push_back(c);
    }
    return cols;
}

// With ids 2, 5 and 9 held, id 9 is at place 2. An id that is not held gets the place it would
// take, so 6 gives 2 as well. The sorted id list is kept between calls and made again when the
// Version or the row count no longer fits.
std::size_t TableData::PositionOf(std::uint64_t id) const {
    // Physical order is id order: a row's place is the number of smaller ids.
    if (orderVersion_ != Version || order_.size() != Rows.size()) {
        order_.clear();
        order_.reserve(Rows.size());
        Rows.ForEachId([&](std::uint64_t id) { order_.push_back(id); });
        orderVersion_ = Version;
    }
    return static_cast<std::size_t>(std::lower_bound(order_.begin(), order_.end(), id) - order_.begin());
}

// Runs after Touch, so the caller must work out "current" before it. Each early return leaves
// orderVersion_ behind Version, which makes PositionOf build the list again instead of using a
// wrong one.
void TableData::KeepOrder(bool current, std::uint64_t id, bool added) {
    if (!current) return;
    if (added) {
        if (!order_.empty() && order_.back() >= id) return;  // not the greatest: made again when asked
        order_.push_back(id);
    } else {
        auto at = std::lower_bound(order_.begin(), order_.end(), id);
        if (at == order_.end() || *at != id) return;
        order_.erase(at);
    }
    orderVersion_ = Version;
}

// Starts from 0, so an empty column, or one with only negative numbers, gives 0. Values that are
// not integers are passed over.
std::int64_t TableData::GreatestInt(int column) const {
    std::int64_t greatest = 0;
    Rows.ForEachId([&](std::uint64_t id) {
        const Value v = Rows.ValueAt(id, static_cast<std::size_t>(column));
        if (v.IsInt()) greatest = std::max(greatest, std::get<std::int64_t>(v.v));
    });
    return greatest;
}

// Without an Owner the number comes from the rows alone: 1 for an empty table, otherwise the
// greatest plus one. Nothing is reserved, so two calls with no Append between them give the same
// number.
std::int64_t TableData::NextAutoInc(int column) { return Owner ? Owner->NextAutoInc(*this, column) : GreatestInt(column) + 1; }

// The three flags are taken first because they compare against the present Version, which Touch
// moves on, and because the row is moved away below.
std::uint64_t TableData::Append(Row row) {
    const bool current = KeyOrdersCurrent();
    const bool ordered = orderVersion_ == Version && order_.size() == Rows.size();
    const bool checked = current && JustChecked(row);
    std::uint64_t id = NextId++;
    if (Journaled) {
        // The row is named by its id, not copied; one posted right after the last joins it.
        Change* last = Journal.empty() ? nullptr : &Journal.back();
        // Only an unbroken run is joined: three rows appended to a table of five as ids 10, 11 and
        // 12 become one entry with id 10, count 3 and position 5. A different change in between
        // starts a new entry.
        if (last && last->kind == Change::Insert && last->count && last->id + last->count == id &&
            last->position + last->count == Rows.size()) {
            ++last->count;
        } else {
            Journal.push_back({Change::Insert, id, {}, {}, Rows.size()});
            Journal.back().count = 1;
            // namedAt_ is the index of the earliest journal entry that names rows without holding
            // their values, or SIZE_MAX when there is none. Entries before it are complete, so
            // CopyNamedRows can leave them alone.
            namedAt_ = std::min(namedAt_, Journal.size() - 1);
        }
    }
    const Row& now = Rows.Put(id, std::move(row));
    Touch();
    KeepOrder(ordered, id, true);
    KeepKeyOrders(current, id, nullptr, &now, checked);
    return id;
}

// Turns the entries that only name rows into entries with their own values, read from Rows as they
// are now. It therefore has to run before a named row is changed or erased; afterwards the journal
// would take up the later values.
void TableData::CopyNamedRows() {
    // The mark can point past the end of a journal that has become shorter; then there is nothing
    // left to copy.
    if (namedAt_ >= Journal.size()) {
        namedAt_ = SIZE_MAX;
        return;
    }
    // The tail is taken out and appended again piece by piece, because one entry for a run of
    // inserts grows into one entry for each row while the order of changes must stay.
    std::vector<Change> tail(std::make_move_iterator(Journal.begin() + static_cast<std::ptrdiff_t>(namedAt_)),
                             std::make_move_iterator(Journal.end()));
    Journal.resize(namedAt_);
    for (auto& c : tail) {
        // A count of 0 marks an entry that needs no values from Rows, such as a delete.
        if (!c.count) {
            Journal.push_back(std::move(c));
            continue;
        }
        for (std::size_t k = 0; k < c.count; ++k)
            if (!Rows.Held(c.id + k))
                EngineError(DbErrorCode::General, "A changed row is missing from the table's rows");
        // An update names a single row, so its new values are filled in and the entry stays one
        // entry; a count of 0 then marks it as complete.
        if (c.kind == Change::Update) {
            c.after = *Rows.Held(c.id);
            c.count = 0;
            Journal.push_back(std::move(c));
            continue;
        }
        // A run is spread out again with its ids and positions: id 10, count 3, position 5 becomes
        // 10 at 5, 11 at 6 and 12 at 7.
        for (std::size_t k = 0; k < c.count; ++k)
            Journal.push_back({Change::Insert, c.id + k, {}, *Rows.Held(c.id + k), c.position + k});
    }
    namedAt_ = SIZE_MAX;
}

// Stores new values under an existing id and journals the old ones, either as values or as the
// index of the source record. An id not yet in Rows is simply stored, without a journal entry. If
// a row was appended and is now edited, its insert first gets the values it was appended with, and
// then the update follows.
void TableData::Replace(std::uint64_t id, Row row, std::vector<bool> columns) {
    const bool current = KeyOrdersCurrent();
    // A row the journal names keeps there the values it had, copied before it changes again.
    if (namedAt_ != SIZE_MAX && Rows.Held(id)) CopyNamedRows();
    if (Rows.contains(id)) {
        // A row still as the back end read it is named by its record there; its values are
        // decoded only when the key orders need them.
        const std::optional<std::size_t> read = Journaled ? Rows.SourceIndex(id) : std::nullopt;
        Row kept;
        // The old values are read before Put overwrites them: the journal needs them unless the
        // source record stands for them, and the key orders need them to find the row's old place.
        if (!read || current) Rows.Get(id, kept);
        const Row* old = &kept;
        if (Journaled) {
            // The position only helps a back end find a row of a table without a primary key.
            const std::size_t position = PrimaryIndex() ? 0 : PositionOf(id);
            Journal.push_back(
                {Change::Update, id, read ? Row{} : std::move(kept), {}, position, std::move(columns), read});
            Journal.back().count = 1;
            namedAt_ = std::min(namedAt_, Journal.size() - 1);
            // The values have been moved into the journal entry, so the old row must be read
            // there; kept is empty by now.
            if (!read) old = &Journal.back().before;
        }
        const Row& now = Rows.Put(id, std::move(row));
        // PositionOf may just have renewed the id list, so its version is read here and not at the
        // top. The list is carried over only if it fitted the Version right before Touch.
        const std::uint64_t orderVersion = orderVersion_;
        Touch();
        if (orderVersion == Version - 1) orderVersion_ = Version;  // the same ids in the same order
        KeepKeyOrders(current, id, old, &now);
        return;
    }
    // The id is new to Rows and may fall anywhere among the others, so the id list is not patched
    // and PositionOf builds it again.
    const Row& now = Rows.Put(id, std::move(row));
    Touch();
    KeepKeyOrders(current, id, nullptr, &now);
}

// An unknown id is ignored. The old values and the position are taken while the row is still
// there; after the erase, the key orders can find its entry only through those old values.
void TableData::Remove(std::uint64_t id) {
    if (!Rows.contains(id)) return;
    if (namedAt_ != SIZE_MAX && Rows.Held(id)) CopyNamedRows();
    const bool current = KeyOrdersCurrent();
    const bool ordered = orderVersion_ == Version && order_.size() == Rows.size();
    const std::optional<std::size_t> read = Journaled ? Rows.SourceIndex(id) : std::nullopt;
    Row kept;
    if (!read || current) Rows.Get(id, kept);
    const Row* old = &kept;
    if (Journaled) {
        const std::size_t position = PrimaryIndex() ? 0 : PositionOf(id);
        Journal.push_back({Change::Delete, id, read ? Row{} : std::move(kept), {}, position, {}, read});
        if (!read) old = &Journal.back().before;
    }
    Rows.erase(id);
    Touch();
    KeepOrder(ordered, id, false);
    KeepKeyOrders(current, id, old, nullptr);
}

namespace {
// Ids a chunk of a key order holds at most before it splits in two.
constexpr std::size_t kKeyChunk = 256;

// Orders a key by its first value where that is a number: null and empty text below every
// number, texts above (as CompareValues puts them). Equal numbers (and NaN) decide nothing.
double KeyPrefix(const Value& v) {
    if (v.IsNull()) return -HUGE_VAL;
    if (v.IsString()) return v.Str().empty() ? -HUGE_VAL : HUGE_VAL;
    return v.AsDouble();
}

// KeyPrefix of the first key field of a row (of a stored row: the Peek of it); 0 for a key of
// no fields, whose rows all compare equal.
template <class Get>
double FirstKey(const std::vector<int>& cols, Get get) {
    return cols.empty() ? 0.0 : KeyPrefix(get(static_cast<std::size_t>(cols.front())));
}

}  // namespace

// Chunks start half full, so later inserts have room before a split: 300 entries make chunks of
// 128, 128 and 44. lasts_ repeats the last entry of each chunk and must be kept in step with every
// change to chunks_.
void TableData::KeyIds::Assign(const std::vector<KeyEntry>& entries) {
    chunks_.clear();
    lasts_.clear();
    for (std::size_t i = 0; i < entries.size(); i += kKeyChunk / 2) {
        chunks_.emplace_back(
            entries.begin() + static_cast<std::ptrdiff_t>(i),
            entries.begin() + static_cast<std::ptrdiff_t>(std::min(entries.size(), i + kKeyChunk / 2)));
        lasts_.push_back(chunks_.back().back());
    }
}

// The position must not be the end already. Stepping past the last entry of a chunk gives the
// first of the next, or the end position after the last chunk.
TableData::KeyIds::Pos TableData::KeyIds::Next(Pos p) const {
    if (++p.at >= chunks_[p.chunk].size()) {
        ++p.chunk;
        p.at = 0;
    }
    return p;
}

// Puts the entry before position p; the caller answers for p being the right place in the order.
// Positions taken earlier may no longer fit afterwards.
void TableData::KeyIds::Insert(Pos p, KeyEntry e) {
    if (chunks_.empty()) {
        chunks_.push_back({e});
        lasts_.push_back(e);
        return;
    }
    // The end position names no chunk, so the entry goes behind the last one of the final chunk.
    if (AtEnd(p)) p = {chunks_.size() - 1, chunks_.back().size()};
    auto& c = chunks_[p.chunk];
    c.insert(c.begin() + static_cast<std::ptrdiff_t>(p.at), e);
    lasts_[p.chunk] = c.back();
    if (c.size() <= kKeyChunk) return;
    // The 257th entry splits the chunk into 128 and 129. The last entry of the upper half is noted
    // before that half is moved away, and both lists get their new element at the same index.
    std::vector<KeyEntry> upper(c.begin() + static_cast<std::ptrdiff_t>(c.size() / 2), c.end());
    c.resize(c.size() / 2);
    lasts_[p.chunk] = c.back();
    lasts_.insert(lasts_.begin() + static_cast<std::ptrdiff_t>(p.chunk + 1), upper.back());
    chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(p.chunk + 1), std::move(upper));
}

void TableData::KeyIds::Erase(Pos p) {
    auto& c = chunks_[p.chunk];
    c.erase(c.begin() + static_cast<std::ptrdiff_t>(p.at));
    if (!c.empty()) {
        lasts_[p.chunk] = c.back();
        return;
    }
    // An emptied chunk is dropped at once, since the other methods take the front or back of a
    // chunk without asking whether it has one.
    chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(p.chunk));
    lasts_.erase(lasts_.begin() + static_cast<std::ptrdiff_t>(p.chunk));
}

// Compares the key indexes with those the orders were built for, in sequence, by field list and
// options. A new index name alone does not count as a change, but another sequence does. The final
// test catches an index that has been removed.
bool TableData::SameKeyIndexes() const {
    std::size_t i = 0;
    for (const auto& ix : Indexes) {
        if (!(ix.Options & (ixPrimary | ixUnique))) continue;
        if (i >= keys_.indexes.size() || keys_.indexes[i].first != ix.Fields || keys_.indexes[i].second != ix.Options)
            return false;
        ++i;
    }
    return i == keys_.indexes.size();
}

int TableData::CompareKey(const KeyOrder& k, std::uint64_t id, const Row& key) const {
    Value scratch;
    for (int c : k.cols)
        if (int r = CompareValues(Rows.Peek(id, static_cast<std::size_t>(c), scratch), key[static_cast<std::size_t>(c)], k.ci))
            return r;
    return 0;
}

int TableData::CompareKey(const KeyOrder& k, std::uint64_t a, std::uint64_t b) const {
    // Each side has its own scratch value, so that reading the second row cannot overwrite the
    // first value before the two are compared.
    Value sa, sb;
    for (int c : k.cols)
        if (int r = CompareValues(Rows.Peek(a, static_cast<std::size_t>(c), sa), Rows.Peek(b, static_cast<std::size_t>(c), sb), k.ci))
            return r;
    return 0;
}

// Builds one sorted id list for each primary or unique index, unless the present lists still fit
// both the rows and the index definitions.
void TableData::EnsureKeyOrders() const {
    if (KeyOrdersCurrent() && SameKeyIndexes()) return;
    keys_.orders.clear();
    keys_.indexes.clear();
    // The orders count as outdated until the end, so an index naming an unknown field, which
    // raises halfway, does not leave a partial set that looks current.
    keys_.version = ~0ULL;
    for (const auto& ix : Indexes) {
        if (!(ix.Options & (ixPrimary | ixUnique))) continue;
        KeyOrder k;
        k.cols = IndexColumns(ix);
        k.ci = ix.Options & ixCaseInsensitive;
        k.primary = ix.Primary();
        std::vector<KeyEntry> entries;
        entries.reserve(Rows.size());
        Value scratch;
        Rows.ForEachId([&](std::uint64_t id) {
            entries.push_back(
                {FirstKey(k.cols, [&](std::size_t c) -> const Value& { return Rows.Peek(id, c, scratch); }), id});
        });
        // The numbers decide only when they differ and neither is NaN; otherwise the whole keys
        // are compared. Entries arrive in id order and the sort is stable, so equal keys stay in
        // id order, which KeepKeyOrders relies on to find a row.
        auto before = [&](const KeyEntry& a, const KeyEntry& b) {
            if (a.first != b.first && !std::isnan(a.first) && !std::isnan(b.first)) return a.first < b.first;
            return CompareKey(k, a.id, b.id) < 0;
        };
        // Rows read from a keyed table are mostly in key order already.
        if (!std::is_sorted(entries.begin(), entries.end(), before))
            std::stable_sort(entries.begin(), entries.end(), before);
        k.ids.Assign(entries);
        keys_.orders.push_back(std::move(k));
        keys_.indexes.emplace_back(ix.Fields, ix.Options);
    }
    keys_.version = Version;
    keys_.rows = Rows.size();
}

// Gives the ids in primary key order only if that order is already there and current. It never
// builds one; on false the caller's list is unchanged and the caller needs another way to sort.
bool TableData::PrimaryOrder(std::vector<std::uint64_t>& ids) const {
    if (!KeyOrdersCurrent() || !SameKeyIndexes()) return false;
    for (const auto& k : keys_.orders) {
        if (!k.primary) continue;
        ids.clear();
        ids.reserve(Rows.size());
        k.ids.ForEach([&](const KeyEntry& e) { ids.push_back(e.id); });
        return true;
    }
    return false;
}

// The checked values lie in one flat list, order after order: with keys of two columns and one
// column, places 0 and 1 belong to the first and place 2 to the second. The walk here must match
// the one in CheckKeys.
bool TableData::JustChecked(const Row& row) const {
    if (keys_.checkedVersion != Version) return false;
    std::size_t i = 0;
    for (const auto& k : keys_.orders)
        for (int c : k.cols)
            if (!(keys_.checkedKey[i++] == row[static_cast<std::size_t>(c)])) return false;
    return true;
}

// Patches each key order after a change: old without now is a removal, now without old an
// insertion, and both together a move. When the orders were not current before the change it does
// nothing, and their old version makes EnsureKeyOrders build them.
void TableData::KeepKeyOrders(bool current, std::uint64_t id, const Row* old, const Row* now, bool checked) {
    if (!current) return;
    for (std::size_t o = 0; o < keys_.orders.size(); ++o) {
        auto& k = keys_.orders[o];
        auto first = [&](const Row& r) {
            return FirstKey(k.cols, [&](std::size_t c) -> const Value& { return r[c]; });
        };
        if (checked && !old) {
            // A new id is the greatest, and the check found no equal key: its place is where
            // the check's search ended.
            k.ids.Insert(keys_.checkedAt[o], {first(*now), id});
            continue;
        }
        // Equal keys lie in id order: a row's place is by its key, then its id. The row itself
        // is never compared (it is gone or already changed).
        auto placeOf = [&](const Row& key) {
            // With equal keys at ids 3, 7 and 9, the search for 7 passes 3 and stops at 7 itself,
            // which is the entry to erase or the place to insert at.
            const double p = first(key);
            return k.ids.PartitionPoint([&](const KeyEntry& x) {
                if (x.id == id) return false;
                const int c = CompareKey(k, x, key, p);
                return c ? c < 0 : x.id < id;
            });
        };
        if (old) {
            auto at = placeOf(*old);
            if (k.ids.AtEnd(at) || k.ids.At(at).id != id) {
                keys_.version = ~0ULL;  // not where it should be: make the orders again
                return;
            }
            k.ids.Erase(at);
        }
        // The new place is searched only after the erase, because the key may have changed and the
        // erase shifts positions.
        if (now) k.ids.Insert(placeOf(*now), {first(*now), id});
    }
    keys_.version = Version;
    keys_.rows = Rows.size();
}

// Raises a key violation if another row has the same key in a primary or unique index. selfId is
// the row being changed, which may match itself.
void TableData::CheckKeys(const Row& row, std::uint64_t selfId) const {
    EnsureKeyOrders();
    // The earlier result is withdrawn first, so a check that raises leaves nothing for JustChecked
    // to accept.
    keys_.checkedVersion = ~0ULL;
    keys_.checkedKey.clear();
    keys_.checkedAt.clear();
    bool equal = false;
    for (const auto& k : keys_.orders) {
        const double p = FirstKey(k.cols, [&](std::size_t c) -> const Value& { return row[c]; });
        auto below = [&](const KeyEntry& x) { return CompareKey(k, x, row, p) < 0; };
        // A key above the last needs no search (rows are mostly appended in key order).
        auto at = k.ids.Empty() || below(k.ids.Back()) ? k.ids.End() : k.ids.PartitionPoint(below);
        // The place is stored before the loop below moves it on; KeepKeyOrders inserts the new row
        // exactly there.
        keys_.checkedAt.push_back(at);
        for (int c : k.cols) keys_.checkedKey.push_back(row[static_cast<std::size_t>(c)]);
        for (; !k.ids.AtEnd(at) && CompareKey(k, k.ids.At(at), row, p) == 0; at = k.ids.Next(at)) {
            if (k.ids.At(at).id != selfId) EngineError(DbErrorCode::KeyViolation, "Key violation");
            equal = true;
        }
    }
    // A row that met its own old entry is not remembered, because the stored places serve only a
    // new row with no equal key.
    if (!equal) keys_.checkedVersion = Version;
}

// Checks many rows at once by sorting the whole table for each key index, without using or
// changing the key orders. Equal keys among other rows are let through: given only id 5, a pair 2
// and 3 passes, but a pair 3 and 5 raises.
void TableData::CheckKeys(const std::vector<std::uint64_t>& ids) const {
    std::vector<std::uint64_t> mine(ids);
    std::sort(mine.begin(), mine.end());
    for (const auto& ix : Indexes) {
        if (!(ix.Options & (ixPrimary | ixUnique))) continue;
        const auto cols = IndexColumns(ix);
        const bool ci = ix.Options & ixCaseInsensitive;
        // The key of every row, read once.
        std::vector<std::pair<std::uint64_t, Row>> rows;
        rows.reserve(Rows.size());
        Rows.ForEachId([&](std::uint64_t id) {
            Row key;
            key.reserve(cols.size());
            for (int c : cols) key.push_back(Rows.ValueAt(id, static_cast<std::size_t>(c)));
            rows.emplace_back(id, std::move(key));
        });
        auto compare = [&](const Row& a, const Row& b) {
            for (std::size_t c = 0; c < cols.size(); ++c)
                if (int r = CompareValues(a[c], b[c], ci)) return r;
            return 0;
        };
        std::sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return compare(a.second, b.second) < 0; });
        // A run of equal keys is a violation when one of the given rows is in it.
        for (std::size_t i = 0; i < rows.size();) {
            std::size_t j = i + 1;
            while (j < rows.size() && compare(rows[i].second, rows[j].second) == 0) ++j;
            if (j - i > 1)
                for (std::size_t k = i; k < j; ++k)
                    if (std::binary_search(mine.begin(), mine.end(), rows[k].first))
                        EngineError(DbErrorCode::KeyViolation, "Key violation");
            i = j;
        }
    }
}

// Converts a value to the form its column stores, or raises when text cannot be read or an integer
// is out of range. Null stays null for every type.
Value CoerceToType(const TFieldDef& def, const Value& v) {
    if (v.IsNull()) return v;
    auto rangeError = [&](const std::string& shown, long long lo, long long hi) {
        throw EDBEngineError(DbErrorCode::InvalidValue, shown + " is not a valid value for field '" + def.Name +
                                                            "'. The allowed range is " + std::to_string(lo) + " to " +
                                                            std::to_string(hi));
    };
    switch (def.DataType) {
        case ftString:
        case ftMemo: {
            std::string s;
            if (v.IsString()) s = v.Str();
            else if (v.IsBool()) s = std::get<bool>(v.v) ? "True" : "False";
            else if (v.IsInt()) s = std::to_string(std::get<std::int64_t>(v.v));
            else s = FloatToStr(v.AsDouble());
            // Text that is too long is cut without an error, and text left empty is stored as
            // null, so a text column does not tell the two apart.
            if (def.DataType == ftString && def.Size > 0) s = Utf8Left(s, static_cast<std::size_t>(def.Size));
            if (s.empty()) return Value();
            return Value(std::move(s));
        }
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc: {
            long long x;
            if (v.IsString()) x = StrToInt64(v.Str());
            else if (v.IsFloat()) {
                double d = std::get<double>(v.v);
                // The limit lies below the greatest 64-bit integer, about 9.22e18, because
                // converting a larger double is undefined. After it, 2.5 rounds to 2 and 3.5 to 4.
                if (!std::isfinite(d) || std::fabs(d) > 9e18) throw EConvertError("Invalid integer value");
                x = static_cast<long long>(rtl::RoundHalfEven(d));  // halves to even
            } else x = static_cast<long long>(v.AsDouble());
            long long lo = -2147483648LL, hi = 2147483647LL;
            // Both narrower types replace the 32-bit default range: 40000 raises for ftSmallint
            // but fits ftWord, while -1 does the reverse.
            if (def.DataType == ftSmallint) lo = -32768, hi = 32767;
            if (def.DataType == ftWord) lo = 0, hi = 65535;
            if (x < lo || x > hi) rangeError(std::to_string(x), lo, hi);
            return Value(static_cast<std::int64_t>(x));
        }
        case ftBoolean: {
            if (v.IsString()) {
                // Case and outer blanks do not matter; a text outside these two lists raises
                // instead of counting as false.
                std::string s = UpperAscii(Trim(v.Str()));
                if (s == "TRUE" || s == "T" || s == "ANO" || s == "1") return Value(true);
                if (s == "FALSE" || s == "F" || s == "NE" || s == "0") return Value(false);
                throw EConvertError("'" + v.Str() + "' is not a valid boolean value");
            }
            return Value(v.AsDouble() != 0);
        }
        case ftDate:
        case ftTime:
        case ftDateTime: {
            double d;
            if (v.IsString()) {
                d = def.DataType == ftDate ? StrToDate(v.Str()) : def.DataType == ftTime ? StrToTime(v.Str()) : StrToDateTime(v.Str());
            } else d = v.AsDouble();
            // A date keeps only its whole days: 45000.75 becomes 45000. Rounding is downwards, so
            // -1.25 becomes -2.
            if (def.DataType == ftDate) d = std::floor(d);
            return Value(d);
        }
        case ftBlob:
            return v.IsString() ? v : Value();
        default: {
            double d = v.IsString() ? StrToFloat(v.Str()) : v.AsDouble();
            return Value(d);
        }
    }
}

Value TableData::Coerce(int column, const Value& v) const { return CoerceToType(Fields[column], v); }

namespace {
// Whether CoerceToType would return the value as it is.
bool InColumnForm(const TFieldDef& def, const Value& v) {
    if (v.IsNull()) return true;
    switch (def.DataType) {
        case ftString:
            // A text of no more bytes than the size has no more characters either: nothing is cut.
            return v.IsString() && !v.Str().empty() &&
                   (def.Size <= 0 || v.Str().size() <= static_cast<std::size_t>(def.Size));
        case ftMemo: return v.IsString() && !v.Str().empty();
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc: {
            if (!v.IsInt()) return false;
            const std::int64_t x = std::get<std::int64_t>(v.v);
            if (def.DataType == ftSmallint) return x >= -32768 && x <= 32767;
            if (def.DataType == ftWord) return x >= 0 && x <= 65535;
            return x >= -2147483648LL && x <= 2147483647LL;
        }
        case ftBoolean: return v.IsBool();
        case ftDate: return v.IsFloat() && std::floor(std::get<double>(v.v)) == std::get<double>(v.v);
        case ftTime:
        case ftDateTime:
        case ftFloat:
        case ftCurrency:
        case ftBCD: return v.IsFloat();
        default: return false;
    }
}
}  // namespace

// A value already in the column's form is moved through without copying its text, which leaves the
// caller's value moved from; otherwise it is converted as in the other Coerce. The column must be
// a valid index, as it is not checked here.
Value TableData::Coerce(int column, Value&& v) const {
    const TFieldDef& def = Fields[static_cast<std::size_t>(column)];
    if (InColumnForm(def, v)) return std::move(v);
    return CoerceToType(def, v);
}

}  // namespace db
