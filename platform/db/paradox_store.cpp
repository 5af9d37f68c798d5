// The file back end: Paradox tables through our Paradox engine, dBASE tables read-only.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "platform/db/store.h"
#include "platform/paradox/dbf.h"
#include "platform/paradox/table.h"

namespace fs = std::filesystem;

namespace db {

namespace {

// The mapping loses detail: several engine types become ftBlob, and ToParadoxField turns ftBlob
// back into 'B' only. Save therefore keeps the engine's own definition of a column that has not
// changed.
TFieldType FromParadoxType(char t) {
    switch (t) {
        case 'A': return ftString;
        case 'D': return ftDate;
        case 'S': return ftSmallint;
        case 'I': return ftInteger;
        case '+': return ftAutoInc;
        case '$': return ftCurrency;
        case 'N': return ftFloat;
        case '#': return ftBCD;
        case 'L': return ftBoolean;
        case 'M': return ftMemo;
        case 'T': return ftTime;
        case '@': return ftDateTime;
        default: return ftBlob;  // B F O G Y
    }
}

// Sizes are brought into the range used for each type: a string of size 0 or 300 gets 255, a memo
// of size 0 gets 10 and one of 500 gets 240. A BCD field without a size gets 2. Types that have no
// case here are stored as 'N', a number, so a new TFieldType needs its own case if it is not
// numeric.
paradox::FieldDef ToParadoxField(const TFieldDef& f) {
    paradox::FieldDef p;
    p.Name = f.Name;
    p.Size = 0;
    switch (f.DataType) {
        case ftString: p.Type = 'A'; p.Size = f.Size > 0 ? std::min(f.Size, 255) : 255; break;
        case ftSmallint: p.Type = 'S'; break;
        case ftInteger: case ftWord: p.Type = 'I'; break;
        case ftAutoInc: p.Type = '+'; break;
        case ftBoolean: p.Type = 'L'; break;
        case ftCurrency: p.Type = '$'; break;
        case ftBCD: p.Type = '#'; p.Size = f.Size > 0 ? f.Size : 2; break;
        case ftDate: p.Type = 'D'; break;
        case ftTime: p.Type = 'T'; break;
        case ftDateTime: p.Type = '@'; break;
        case ftMemo: p.Type = 'M'; p.Size = f.Size > 0 ? std::min(f.Size, 240) : 10; break;
        case ftBlob: p.Type = 'B'; p.Size = f.Size > 0 ? std::min(f.Size, 240) : 10; break;
        default: p.Type = 'N'; break;
    }
    return p;
}

// Tests the alternatives of the engine's variant one by one; a null record value matches none and
// reaches the last return. An empty text also becomes null, so the dataset layer sees no
// difference between the two.
inline Value FromParadox(paradox::Value v) {
    if (auto* i = std::get_if<std::int64_t>(&v)) return Value(*i);
    if (auto* d = std::get_if<double>(&v)) return Value(*d);
    if (auto* s = std::get_if<std::string>(&v)) return s->empty() ? Value() : Value(std::move(*s));
    if (auto* b = std::get_if<bool>(&v)) return Value(*b);
    if (auto* d = std::get_if<paradox::Date>(&v)) return Value(EncodeDate(d->Year, d->Month, d->Day));
    // Times are fractions of a day of 86400000 milliseconds: noon is 43200000, which gives 0.5. A
    // timestamp adds that fraction to the day number of its date.
    if (auto* t = std::get_if<paradox::Time>(&v)) return Value(t->Milliseconds / 86400000.0);
    if (auto* ts = std::get_if<paradox::Timestamp>(&v))
        return Value(EncodeDate(ts->D.Year, ts->D.Month, ts->D.Day) + ts->T.Milliseconds / 86400000.0);
    if (auto* bytes = std::get_if<paradox::Bytes>(&v)) return Value(std::string(bytes->begin(), bytes->end()));
    return Value();
}

// The field's type letter decides the result, not the kind of the value: a number meant for an 'A'
// or 'M' field becomes an empty text, and for a byte field an empty byte list. Null is handled
// first, so each case below can count on a value being there.
paradox::Value ToParadox(const Value& v, char type) {
    if (v.IsNull()) return std::monostate{};
    switch (type) {
        case 'A': case 'M':
            return v.IsString() ? v.Str() : std::string();
        case 'S': case 'I': case '+':
            // An integer is passed on as it is, since a detour through double would lose digits
            // beyond 2^53. Other values are rounded to the nearest whole number, halves away from
            // zero: 2.5 becomes 3.
            return static_cast<std::int64_t>(v.IsInt() ? std::get<std::int64_t>(v.v) : std::llround(v.AsDouble()));
        case 'L':
            return v.AsDouble() != 0;
        case 'D': {
            int y, m, d;
            DecodeDate(v.AsDouble(), y, m, d);
            return paradox::Date{y, m, d};
        }
        case 'T': {
            // Subtracting the floor keeps the time of day positive for negative day numbers too:
            // -1.25 has the floor -2 and leaves 0.75, or 64800000 milliseconds. This is the
            // reverse of FromParadox, which adds the time to the day number.
            double frac = v.AsDouble() - std::floor(v.AsDouble());
            return paradox::Time{static_cast<std::int32_t>(std::llround(frac * 86400000.0))};
        }
        case '@': {
            int y, m, d;
            DecodeDate(v.AsDouble(), y, m, d);
            double frac = v.AsDouble() - std::floor(v.AsDouble());
            return paradox::Timestamp{paradox::Date{y, m, d}, paradox::Time{static_cast<std::int32_t>(std::llround(frac * 86400000.0))}};
        }
        case 'N': case '$': case '#':
            return v.AsDouble();
        default: {
            const std::string s = v.IsString() ? v.Str() : std::string();
            return paradox::Bytes(s.begin(), s.end());
        }
    }
}

// ToParadox into a value of a record that is reused: a text keeps the storage it has.
void AssignParadox(paradox::Value& out, const Value& v, char type) {
    // Each shortcut in this method must give the same result as ToParadox for its pair of type and
    // value; they differ only in reusing what the record already holds. A change to one conversion
    // has to be made in both.
    if ((type == 'A' || type == 'M') && v.IsString()) {
        if (auto* s = std::get_if<std::string>(&out))
            s->assign(v.Str());
        else
            out.emplace<std::string>(v.Str());
        return;
    }
    // The common kinds set in place, as ToParadox gives them (a value of the kind the record
    // holds already is overwritten, not made anew).
    if (v.IsNull()) {
        if (!paradox::IsNull(out)) out.emplace<std::monostate>();
        return;
    }
    if ((type == 'N' || type == '$' || type == '#') && v.IsFloat()) {
        if (auto* d = std::get_if<double>(&out)) *d = std::get<double>(v.v);
        else out.emplace<double>(std::get<double>(v.v));
        return;
    }
    if ((type == 'S' || type == 'I' || type == '+') && v.IsInt()) {
        if (auto* i = std::get_if<std::int64_t>(&out)) *i = std::get<std::int64_t>(v.v);
        else out.emplace<std::int64_t>(std::get<std::int64_t>(v.v));
        return;
    }
    // Pairs without a shortcut, such as a float for an integer field or a date, take the general
    // conversion.
    out = ToParadox(v, type);
}

// The records of a table as the engine read them, decoded when asked for.
class EngineRows : public RowStore::Source {
public:
    // Rows of `columns` values: fields the records lack (a restructure that failed) are null.
    EngineRows(paradox::RecordSnapshot snapshot, std::size_t fields, std::size_t columns)
        : snapshot_(std::move(snapshot)), columns_(columns), stored_(std::min(columns, fields)) {}
    std::size_t Count() const override { return snapshot_.Count(); }
    // The row handed in may still hold values of an earlier read, so the columns past stored_ are
    // set to null explicitly. With 5 columns asked for and 3 in the file, columns 0 to 2 are
    // decoded and 3 and 4 become null.
    void Read(std::size_t index, Row& out) const override {
        out.resize(columns_);
        for (std::size_t c = 0; c < stored_; ++c) out[c] = FromParadox(snapshot_.ReadValue(index, c));
        for (std::size_t c = stored_; c < columns_; ++c) out[c] = Value();
    }
    Value ReadValue(std::size_t index, std::size_t column) const override {
        return column < stored_ ? FromParadox(snapshot_.ReadValue(index, column)) : Value();
    }
    // SaveChanges passes this to the engine, so that changes can name a record by its place in the
    // snapshot.
    const paradox::RecordSnapshot& Snapshot() const { return snapshot_; }

private:
    paradox::RecordSnapshot snapshot_;
    std::size_t columns_, stored_;
};

// Every record of the table into rows first, first + 1, ...; returns the id after the last.
std::uint64_t ReadRows(const paradox::Table& table, RowStore& rows, std::uint64_t first, std::size_t columns) {
    // With a snapshot the rows are decoded only when asked for; otherwise the scan below decodes
    // all of them now. Both ways number the rows without gaps: 3 records with first at 1 get the
    // ids 1, 2 and 3, and 4 is returned.
    if (auto snapshot = table.Snapshot()) {
        // Counted before the snapshot is moved into the row source, as it must not be used
        // afterwards.
        const std::size_t count = snapshot->Count();
        rows.Assign(std::make_shared<EngineRows>(std::move(*snapshot), table.Fields().size(), columns), first);
        return first + count;
    }
    rows.clear();
    table.Scan([&](std::size_t, const paradox::Record& r) {
        Row row;
        row.reserve(columns);
        for (const auto& v : r) row.push_back(FromParadox(v));
        // Brings the row to exactly the asked width, with nulls for fields the record lacks.
        row.resize(columns);
        rows.Put(first++, std::move(row));
        return true;
    });
    return first;
}

// An engine failure as the dataset layer reports it.
[[noreturn]] void Rethrow(const paradox::Error& e) {
    // No case needs a break, because EngineError does not return. Kinds without a case are
    // reported as General with the engine's own message.
    switch (e.Kind) {
        case paradox::ErrorKind::Locked: EngineError(DbErrorCode::TableLocked, "Table is busy: " + e.Message);
        case paradox::ErrorKind::KeyViolation: EngineError(DbErrorCode::KeyViolation, "Key violation: " + e.Message);
        case paradox::ErrorKind::Encrypted: EngineError(DbErrorCode::PasswordProtected, e.Message);
        case paradox::ErrorKind::Changed: EngineError(DbErrorCode::General, "Record has been changed by another user: " + e.File);
        default: EngineError(DbErrorCode::General, e.Message);
    }
}

// Upper case lets ".dbf" and ".DBF" choose the same branch in Load, Create and Remove.
std::string UpperExt(const std::string& path) { return UpperAscii(fs::path(path).extension().string()); }

class ParadoxStore : public TableStore {
public:
    bool Exists(const std::string& path) override {
        // With an error code a path that cannot be examined counts as absent instead of raising a
        // filesystem error. A directory counts as absent as well.
        std::error_code ec;
        return fs::is_regular_file(path, ec);
    }

    // Copies fields, indexes and rows description by description into a new TableData and leaves
    // the open engine table in its Handle, where SetExclusive, NextAutoInc, Save and Reload find
    // it. The dBASE branch returns early, with all records decoded, no Handle and ReadOnlyData
    // set.
    std::shared_ptr<TableData> Load(const std::string& path, const std::vector<std::string>&, bool exclusive) override {
        if (!Exists(path)) EngineError(DbErrorCode::TableNotFound, "Table does not exist: " + path);
        auto data = std::make_shared<TableData>();
        try {
            if (UpperExt(path) == ".DBF") {
                auto dbf = paradox::DbfTable::Open(path);
                for (const auto& f : dbf.Fields()) {
                    TFieldDef d;
                    d.Name = f.Name;
                    // Field types other than number, date and logical are carried as text of the
                    // length given in the file.
                    switch (f.Type) {
                        case 'N': case 'F': d.DataType = ftFloat; break;
                        case 'D': d.DataType = ftDate; break;
                        case 'L': d.DataType = ftBoolean; break;
                        default: d.DataType = ftString; d.Size = f.Length; break;
                    }
                    data->Fields.push_back(d);
                }
                for (const auto& r : dbf.Records()) {
                    Row row;
                    for (const auto& v : r) row.push_back(FromParadox(v));
                    data->Rows.emplace(data->NextId++, std::move(row));
                }
                data->CodePage = dbf.CodePage();
                data->ReadOnlyData = true;  // dBASE tables are read here, never written
                return data;
            }
            // Opened inside the try, so a locked or encrypted table reaches the caller as an
            // EDBEngineError with the matching code.
            auto table = std::make_shared<paradox::Table>(
                paradox::Table::Open(path, exclusive ? paradox::OpenMode::Exclusive : paradox::OpenMode::Shared,
                                    Session().Passwords()));
            const auto& info = table->Info();
            const auto& validity = table->Validity();
            const auto& fields = table->Fields();
            for (std::size_t i = 0; i < fields.size(); ++i) {
                TFieldDef d;
                d.Name = fields[i].Name;
                d.DataType = FromParadoxType(fields[i].Type);
                d.Size = fields[i].Size;
                // The validity list may be shorter than the field list; fields past its end are
                // not required and have no default.
                if (i < validity.size()) {
                    d.Required = validity[i].Required;
                    if (validity[i].Default) d.Default = FromParadox(*validity[i].Default);
                }
                data->Fields.push_back(d);
            }
            // The key is made of the first KeyFieldCount fields, joined by semicolons: with ODD
            // and DIL in front and a count of 2 the index fields are "ODD;DIL". SplitFieldList
            // takes such a list apart again in Save.
            if (info.KeyFieldCount > 0) {
                std::string names;
                for (int i = 0; i < info.KeyFieldCount; ++i) names += (i ? ";" : "") + fields[static_cast<std::size_t>(i)].Name;
                int options = ixPrimary;
                // Every collation other than the plain byte order is treated as ignoring case.
                if (table->KeyCollation() != paradox::Collation::Bytes) options |= ixCaseInsensitive;
                data->Indexes.push_back({"", names, options});
            }
            // Secondary indexes order by their fields, then by the primary key (the file's order).
            for (const auto& sx : info.SecondaryIndexes) {
                std::string names;
                for (const auto& f : sx.Fields) names += (names.empty() ? "" : ";") + f;
                data->Indexes.push_back({sx.Name, names, (sx.CaseInsensitive ? ixCaseInsensitive : 0) |
                                                             (sx.Descending ? ixDescending : 0)});
            }
            data->CodePage = info.CodePage;
            // Must come after the field loop, since the number of fields sets the width of each
            // row.
            data->NextId = ReadRows(*table, data->Rows, data->NextId, data->Fields.size());
            data->Journaled = true;
            // The methods of this class cast Handle back to paradox::Table without a check, so
            // nothing else may be stored there.
            data->Handle = table;
        } catch (const paradox::Error& e) {
            Rethrow(e);
        }
        return data;
    }

    void SetExclusive(TableData& data, bool exclusive) override {
        // Data without an engine table, or read from a dBASE file, have no lock to change and are
        // left as they are.
        auto table = std::static_pointer_cast<paradox::Table>(data.Handle);
        if (!table || data.ReadOnlyData) return;
        try {
            table->SetExclusive(exclusive);
        } catch (const paradox::Error& e) {
            Rethrow(e);
        }
    }

    // The engine's counter (kept in the table's header, never reused after a delete), past the
    // numbers of rows posted but not yet written.
    std::int64_t NextAutoInc(TableData& data, int column) override {
        // Starts from the engine's counter and raises it past each integer found in the journaled
        // inserts. With the counter at 8 and unwritten rows numbered 8 and 9, the result is 10.
        // Nulls and other kinds of value are ignored.
        auto table = std::static_pointer_cast<paradox::Table>(data.Handle);
        if (!table) return TableStore::NextAutoInc(data, column);
        std::int64_t next = table->Info().NextAutoInc;
        auto take = [&](const Value& v) {
            if (v.IsInt()) next = std::max(next, std::get<std::int64_t>(v.v) + 1);
        };
        for (const auto& c : data.Journal) {
            if (c.kind != TableData::Change::Insert) continue;
            // A change with count 0 carries its own row in after. One with a count stands for that
            // many rows with consecutive ids, whose values are looked up in data.Rows.
            if (!c.count) take(c.after[static_cast<std::size_t>(column)]);
            for (std::size_t k = 0; k < c.count; ++k)
                take(data.Rows.ValueAt(c.id + k, static_cast<std::size_t>(column)));
        }
        return next;
    }

    // Writes either the whole table, after a change of structure, or just the journal. The journal
    // and the flags are cleared only when rows and indexes are both written. On any failure inside
    // the try the rows are read again from the file, so the edits not yet written are gone when
    // the caller sees the exception.
    void Save(const std::string& path, TableData& data) override {
        // Checked ahead of the try, so this refusal does not discard the rows through Reload.
        if (data.ReadOnlyData) EngineError(DbErrorCode::ReadOnly, "The table cannot be changed: " + path);
        try {
            auto table = std::static_pointer_cast<paradox::Table>(data.Handle);
            // Data that were not loaded from an open table get theirs at the first save and keep
            // it for the next ones.
            if (!table) {
                table = std::make_shared<paradox::Table>(
                    paradox::Table::Open(path, paradox::OpenMode::Shared, Session().Passwords()));
                data.Handle = table;
            }
            std::vector<paradox::FieldDef> pf;
            for (const auto& f : data.Fields) pf.push_back(ToParadoxField(f));
            // Keep the engine's own sizes and types where our field still is the same column.
            for (std::size_t i = 0; i < pf.size(); ++i) {
                // Without this a 'G' field, which was loaded as ftBlob, would go back as 'B'. The
                // column is looked up by name, so it is found even if its place has changed; a new
                // or altered column keeps the definition made from our field.
                int old = table->FieldIndex(pf[i].Name);
                if (old >= 0 && FromParadoxType(table->Fields()[static_cast<std::size_t>(old)].Type) == data.Fields[i].DataType &&
                    table->Fields()[static_cast<std::size_t>(old)].Size == data.Fields[i].Size)
                    pf[i] = table->Fields()[static_cast<std::size_t>(old)];
            }
            auto toRecord = [&](const Row& row) {
                paradox::Record r;
                r.reserve(row.size());
                for (std::size_t i = 0; i < row.size() && i < pf.size(); ++i) r.push_back(ToParadox(row[i], pf[i].Type));
                return r;
            };
            int keyCount = 0;
            // Only the number of key fields goes to the engine, in line with Load, where the key
            // is the leading fields. "ODD;DIL" gives 2, and a table without a primary index gives
            // 0.
            if (const TIndexDef* pk = data.PrimaryIndex()) keyCount = static_cast<int>(SplitFieldList(pk->Fields).size());
            if (data.StructureChanged) {
                // One write: a restructure interrupted half-way must leave the old table whole.
                std::vector<paradox::Record> all;
                all.reserve(data.Rows.size());
                for (const auto& [id, row] : data.Rows) all.push_back(toRecord(row));
                table->Restructure(pf, keyCount, all);
            } else {
                // Every change since the last write goes to the engine as one write, which
                // refuses it only when another program changed one of the records it touches.
                std::size_t inserts = 0;
                bool onlyInserts = true;
                for (const auto& c : data.Journal) {
                    // A count of 0 stands for one row, so changes with the counts 0, 0 and 5 add
                    // up to 7. Updates and deletes are counted too, which is harmless: the sum
                    // also serves SaveChanges as the size to reserve, and onlyInserts guards the
                    // other use.
                    inserts += c.count ? c.count : 1;
                    onlyInserts = onlyInserts && c.kind == TableData::Change::Insert;
                }
                // SaveInserts returns false only before it has written anything, so falling back
                // to SaveChanges cannot store a row twice. A single insert goes straight to
                // SaveChanges.
                if (!(onlyInserts && inserts > 1 && SaveInserts(*table, data, inserts, keyCount > 0, pf)))
                    SaveChanges(*table, data, inserts, toRecord);
            }
            AddNewIndexes(*table, data.Indexes);
            data.Journal.clear();
            data.StructureChanged = false;
            data.Dirty = false;
        } catch (const paradox::Error& e) {
            // Has to come first, because Rethrow does not return.
            Reload(data);
            Rethrow(e);
        } catch (...) {
            Reload(data);
            throw;
        }
    }

    // Every change of the journal in the order it was made.
    template <class ToRecord>
    static void SaveChanges(paradox::Table& table, const TableData& data, std::size_t rows, const ToRecord& toRecord) {
        std::vector<paradox::Table::Change> changes;
        changes.reserve(rows);
        // Gives a row that the data hold in memory. A journal entry with a count has no copy of
        // its rows, so a row missing here stops the save before the engine is called.
        auto held = [&](std::uint64_t id) -> const Row& {
            const Row* r = data.Rows.Held(id);
            if (!r) EngineError(DbErrorCode::General, "A changed row is missing from the table's rows");
            return *r;
        };
        for (const auto& c : data.Journal) {
            // A run of inserts is spread into one engine change per row, with ids and positions
            // growing together: position 10 with count 3 gives the positions 10, 11 and 12.
            if (c.count && c.kind == TableData::Change::Insert) {
                for (std::size_t k = 0; k < c.count; ++k) {
                    paradox::Table::Change e;
                    e.After = toRecord(held(c.id + k));
                    e.Position = c.position + k;
                    changes.push_back(std::move(e));
                }
                continue;
            }
            paradox::Table::Change e;
            e.What = c.kind == TableData::Change::Insert   ? paradox::Table::Change::Insert
                     : c.kind == TableData::Change::Update ? paradox::Table::Change::Update
                                                           : paradox::Table::Change::Delete;
            // A row that is known by its place in the snapshot needs no copy of its old values.
            // Otherwise an update or delete sends the old record along as Before, together with
            // its position.
            if (c.read) {
                e.Read = true;
                e.Position = *c.read;
            } else {
                if (c.kind != TableData::Change::Insert) e.Before = toRecord(c.before);
                e.Position = c.position;
            }
            // A delete has no new values. With a count the current row is taken from data.Rows,
            // otherwise the copy kept in the change is used.
            if (c.kind != TableData::Change::Delete) e.After = toRecord(c.count ? held(c.id) : c.after);
            e.Columns = c.columns;
            changes.push_back(std::move(e));
        }
        // Records named by their place in the snapshot the rows were read from.
        const auto* read = dynamic_cast<const EngineRows*>(data.Rows.GetSource());
        // If the rows came from a scan, their source is no EngineRows, the cast gives null and the
        // engine gets no snapshot.
        table.Apply(changes, read ? &read->Snapshot() : nullptr);
    }

    // Rows only added since the last write, each held by the data, go to the engine one at a
    // time rather than as a batch of copies, in the order posted; with the order of the key
    // when it is kept, which spares the engine a sort. False, with nothing written, when a row
    // is not held.
    static bool SaveInserts(paradox::Table& table, const TableData& data, std::size_t inserts, bool keyed,
                            const std::vector<paradox::FieldDef>& pf) {
        // Ids grow with every post: the journal names them in runs of growing ids.
        struct Run {
            // The ids from first on lie in rows from index at on. With the runs {1, 3, 0} and {7,
            // 2, 3}, id 8 is found at index 3 + (8 - 7) = 4.
            std::uint64_t first;
            std::size_t count, at;
        };
        std::vector<Run> runs;
        std::vector<const Row*> rows;
        rows.reserve(inserts);
        for (const auto& c : data.Journal) {
            const std::size_t n = c.count ? c.count : 1;
            // The search below needs runs in growing order without overlap. A journal that breaks
            // this is left to SaveChanges.
            if (!runs.empty() && c.id < runs.back().first + runs.back().count) return false;
            runs.push_back({c.id, n, rows.size()});
            for (std::size_t k = 0; k < n; ++k) {
                // These are pointers into data.Rows, not copies, so the rows must stay unchanged
                // until AppendEach has returned.
                const Row* r = data.Rows.Held(c.id + k);
                if (!r) return false;
                rows.push_back(r);
            }
        }
        // Not when the rows are few among many: walking the whole order would cost more.
        std::vector<std::size_t> keyOrder;
        std::vector<std::uint64_t> order;
        // With 100 inserts a table of 1600 rows is walked, as 1600 / 16 is 100, but one of 3200
        // rows is not, as 200 is more than 100.
        if (keyed && data.Rows.size() / 16 <= inserts && data.PrimaryOrder(order)) {
            keyOrder.reserve(inserts);
            for (const std::uint64_t id : order) {
                // Finds the first run that starts after the id; only the run before it can contain
                // the id. With runs of 3 ids from 1 and 2 ids from 7, id 5 leads to the first run,
                // but 5 - 1 is not below 3, so it is an older row and is skipped.
                auto run = std::upper_bound(runs.begin(), runs.end(), id,
                                            [](std::uint64_t x, const Run& r) { return x < r.first; });
                if (run == runs.begin()) continue;
                --run;
                if (id - run->first < run->count)
                    keyOrder.push_back(run->at + static_cast<std::size_t>(id - run->first));
            }
            // An order that does not name every new row is dropped as a whole, since a partial one
            // would leave rows out.
            if (keyOrder.size() != inserts) keyOrder.clear();
        }
        table.AppendEach(
            rows.size(),
            [&](std::size_t i, paradox::Record& r) {
                // The index i and the entries of keyOrder both count places in rows, not row ids.
                const Row& row = *rows[i];
                r.resize(std::min(row.size(), pf.size()));
                for (std::size_t c = 0; c < r.size(); ++c) AssignParadox(r[c], row[c], pf[c].Type);
            },
            keyOrder.empty() ? nullptr : &keyOrder);
        return true;
    }

    // After a refused write the file holds the truth: the rows are read again from it.
    static void Reload(TableData& data) {
        // The refused changes are dropped first, so that a later Save does not send them again.
        data.Journal.clear();
        data.StructureChanged = false;
        data.Dirty = false;
        auto table = std::static_pointer_cast<paradox::Table>(data.Handle);
        if (!table) return;
        try {
            RowStore rows;
            // Numbering goes on from NextId instead of starting over, so an id of a discarded row
            // never comes to mean another record. With NextId at 11 and 4 records, the rows become
            // 11 to 14 and NextId 15.
            data.NextId = ReadRows(*table, rows, data.NextId, data.Fields.size());
            data.Rows = std::move(rows);
        } catch (const paradox::Error&) {
            // If the file cannot be read either, the table is left empty rather than out of step
            // with it. The error is swallowed here so that the caller still reports the one that
            // made the save fail.
            data.Rows.clear();
        }
        // Raised after a failed read too, as the rows have been replaced in both cases.
        ++data.Version;
    }

    // Secondary indexes defined since the table was read get their files.
    static void AddNewIndexes(paradox::Table& table, const std::vector<TIndexDef>& indexes) {
        for (const auto& ix : indexes) {
            if (ix.Primary()) continue;
            const auto fields = SplitFieldList(ix.Fields);
            bool exists = false;
            // An index counts as present when its name matches, or when it has no name and the
            // table has an index on the same single field. An unnamed index on DIL is thus not
            // made again beside an existing one on DIL alone.
            for (const auto& sx : table.Info().SecondaryIndexes)
                exists = exists || SameText(sx.Name, ix.Name) || (ix.Name.empty() && sx.Fields.size() == 1 &&
                                                                  fields.size() == 1 && SameText(sx.Fields[0], fields[0]));
            // The engine is told whether case matters, the opposite of our ixCaseInsensitive flag,
            // hence the negation.
            if (!exists)
                table.AddIndex(ix.Name, fields, !(ix.Options & ixCaseInsensitive), (ix.Options & ixDescending) != 0);
        }
    }

    void Create(const std::string& path, const TableData& structure) override {
        // Refused before anything is dropped, so an existing file survives the attempt.
        if (UpperExt(path) == ".DBF") EngineError(DbErrorCode::NotSupported, "dBASE tables cannot be created: " + path);
        std::vector<paradox::FieldDef> pf;
        // Keeps pf in step with structure.Fields; the default values below rely on the same index
        // in both.
        for (const auto& f : structure.Fields) pf.push_back(ToParadoxField(f));
        int keyCount = 0;
        if (const TIndexDef* pk = structure.PrimaryIndex()) keyCount = static_cast<int>(SplitFieldList(pk->Fields).size());
        try {
            std::error_code ec;
            if (fs::exists(path, ec)) paradox::Table::Drop(path);  // a new table replaces the old one
            paradox::CreateOptions options;
            options.CodePage = structure.CodePage;
            // Required fields and defaults go to the .VAL, where the engine reads them on open.
            for (std::size_t i = 0; i < structure.Fields.size(); ++i) {
                // Each field gets an entry, even one without a rule, because Load matches validity
                // to fields by index.
                paradox::FieldValidity v;
                v.Required = structure.Fields[i].Required;
                if (!structure.Fields[i].Default.IsNull()) v.Default = ToParadox(structure.Fields[i].Default, pf[i].Type);
                options.Validity.push_back(v);
            }
            // Left closed unless secondary indexes are to be made on it: the caller opens it
            // in its own way.
            if (std::any_of(structure.Indexes.begin(), structure.Indexes.end(), [](const TIndexDef& ix) { return !ix.Primary(); })) {
                auto table = paradox::Table::Create(path, pf, keyCount, options);
                AddNewIndexes(table, structure.Indexes);
            } else {
                paradox::Table::CreateClosed(path, pf, keyCount, options);
            }
        } catch (const paradox::Error& e) {
            Rethrow(e);
        }
    }

    void Remove(const std::string& path) override {
        try {
            if (UpperExt(path) == ".DBF") fs::remove(path);
            else paradox::Table::Drop(path);
        } catch (const paradox::Error& e) {
            Rethrow(e);
        }
    }
};

}  // namespace

std::unique_ptr<TableStore> MakeFileStore() { return std::make_unique<ParadoxStore>(); }

}  // namespace db
