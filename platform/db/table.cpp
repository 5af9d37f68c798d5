/*
 * Opens a table as a dataset sorted by one of its indexes and narrows its rows by a key range or
 * by the current row of a master dataset. Opening takes the data from the session, or from a
 * SELECT on a server, binds the fields and settles the index columns; sorting, key search, ranges
 * and the master link all work on those columns, so choosing another index empties the stored
 * keys. A key is filled in while the state is dsSetKey and must be committed before it is used.
 * Structure changes work on the session's data and flush them before letting go.
 */
#include "platform/db/table.h"

#include "platform/db/sql.h"
#include "platform/db/sql_connection.h"

#include <cctype>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace db {

int TFieldDefs::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (SameText(Items[i].Name, name)) return static_cast<int>(i);
    return -1;
}

const TIndexDef* TIndexDefs::Find(const std::string& name) const {
    for (const auto& ix : Items)
        if (SameText(ix.Name, name)) return &ix;
    return nullptr;
}

TTable::TTable() = default;

TTable::~TTable() {
    // The link is taken off its source before closing, so that no master event reaches a table
    // that is being destroyed.
    masterLink_.SetDataSource(nullptr);
    try {
        Close();
    } catch (...) {
        // A failed write on destruction cannot be reported; the data stay as last saved.
    }
}

TableLocation TTable::Location() const {
    return Session().Locate(DatabaseName, TableName, TableType == ttDBase ? ".DBF" : ".DB");
}

void TTable::DoOpen() {
    if (TableName.empty()) DatabaseError((Name.empty() ? std::string() : Name + ": ") + "Missing table name");
    readOnlyDb_ = false;
    if (!DatabaseName.empty())
        if (TDatabase* d = Session().FindDatabase(DatabaseName)) {
            // A server table leaves here: nothing is acquired from the session, so acquired_ stays
            // false and DoClose only detaches from the database.
            if (!d->IsDirectoryKind()) return OpenOnServer(*d);
            if (!d->Connected()) d->Open();  // a dataset opens its database implicitly
            readOnlyDb_ = d->ReadOnly || d->DirectoryReadOnly();
        }
    loc_ = Location();
    held_ = Exclusive;
    data_ = Session().Acquire(loc_, Use());
    acquired_ = true;
    // Binding can raise, for instance when the chosen index does not exist. The hold is then given
    // back, or the table would stay in use by a dataset that never opened.
    try {
        BindOpenedData();
    } catch (...) {
        Session().Release(loc_, Use());
        acquired_ = false;
        throw;
    }
    // The setting is copied at opening; OnRowsChanged and DoClose go by the copy, so changing the
    // property on an open table has no effect on them.
    writeAtFlush_ = WriteAtFlush;
}

// The index is applied before the master is read, because ReadMasterValues checks the number of
// master fields against indexCols_ and converts each value to the type of its key field. With no
// master fields named the values come back empty, and then the active link hides no row.
void TTable::BindOpenedData() {
    BindFields(*data_);
    FieldDefs.Items = data_->Fields;
    IndexDefs.Items = data_->Indexes;
    ApplyIndex();
    masterActive_ = false;
    masterRead_.master = nullptr;
    if (MasterSource() && MasterSource()->DataSet() && MasterSource()->DataSet()->Active()) {
        masterValues_ = ReadMasterValues();
        masterActive_ = true;
    }
}

void TTable::OpenOnServer(TDatabase& d) {
    // The name goes into the statement's text as it stands, so just letters, digits and
    // underscores pass, with no digit in front: "Stand_2" is accepted, "2Stand" and "a.b" are
    // refused.
    bool plain = !TableName.empty() && !std::isdigit(static_cast<unsigned char>(TableName[0]));
    for (char c : TableName) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!plain) DatabaseError("Not a table name of the server: '" + TableName + "'");
    if (!d.Connected()) d.Open();
    data_ = d.Server()->Prepare("select * from " + TableName)->Select({});
    // The rows are a copy of the query's result held in memory; this flag makes Modifiable refuse
    // changes to them.
    readOnlyDb_ = true;
    serverDb_ = &d;
    // From here the database knows this table as a user. DoClose ends that, and so does the
    // handler below when binding fails.
    d.AttachServerUser(this);
    try {
        BindOpenedData();
    } catch (...) {
        d.DetachServerUser(this);
        serverDb_ = nullptr;
        throw;
    }
}

void TTable::DoClose() {
    if (serverDb_) {
        serverDb_->DetachServerUser(this);
        serverDb_ = nullptr;
    }
    if (acquired_) {
        // Cleared before the flush, which can raise, so that a second close does not release the
        // table twice.
        acquired_ = false;
        // The posts held for this dataset go to the files even when others keep the table open.
        if (writeAtFlush_) {
            writeAtFlush_ = false;
            try {
                Session().Flush(loc_);
            } catch (...) {
                // The hold is given back even when the write fails, and the caller still gets the
                // error.
                Session().Release(loc_, Use());
                throw;
            }
        }
        Session().Release(loc_, Use());
    }
    rangeActive_ = false;
    masterActive_ = false;
    keyTarget_ = KeyTarget::None;
}

bool TTable::Modifiable() const { return !ReadOnly && !readOnlyDb_ && !(data_ && data_->ReadOnlyData); }

void TTable::OnRowsChanged() {
    // Shared tables are written through at once; an exclusive table, or one opened to write at
    // the flush, is written when it closes.
    if (!Exclusive && !writeAtFlush_) Session().Flush(loc_);
}

void TTable::FlushBuffers() {
    if (Active()) Session().Flush(loc_);
}

// Settles the order: a list of field names goes first, then a named index, then the primary key.
// With none of them indexCols_ stays empty, and key searches and ranges raise "No index is
// active". A list of field names compares with case; an index brings its own case option.
void TTable::ApplyIndex() {
    indexCols_.clear();
    indexCI_ = false;
    if (!data_) return;
    if (!indexFieldNames_.empty()) {
        for (const auto& f : SplitFieldList(indexFieldNames_)) {
            int c = data_->FieldIndex(f);
            if (c < 0) EngineError(DbErrorCode::FieldNotFound, "Field '" + f + "' not found");
            indexCols_.push_back(c);
        }
    } else if (!indexName_.empty()) {
        const TIndexDef* ix = data_->FindIndex(indexName_);
        if (!ix) EngineError(DbErrorCode::General, "Index does not exist: " + indexName_);
        indexCols_ = data_->IndexColumns(*ix);
        indexCI_ = ix->Options & ixCaseInsensitive;
    } else if (const TIndexDef* pk = data_->PrimaryIndex()) {
        indexCols_ = data_->IndexColumns(*pk);
        indexCI_ = pk->Options & ixCaseInsensitive;
    }
    SetOrder(indexCols_, {}, indexCI_);
    // The stored keys were filled for the former index columns, and their assigned fields would
    // count differently under the new ones, so they are emptied and the range is switched off.
    search_ = rangeStart_ = rangeEnd_ = KeyBuf{};
    rangeActive_ = false;
}

// The name and the field list exclude each other, so the one set last decides. On a closed table
// the name is just kept, and BindOpenedData applies it at the next opening.
void TTable::SetIndexName(const std::string& name) {
    indexName_ = name;
    indexFieldNames_.clear();
    if (Active()) {
        CheckBrowseMode();
        ApplyIndex();
        RebuildKeepingRow();
        DataEvent(deDataSetChange);
    }
}

void TTable::SetIndexFieldNames(const std::string& names) {
    indexFieldNames_ = names;
    indexName_.clear();
    if (Active()) {
        CheckBrowseMode();
        ApplyIndex();
        RebuildKeepingRow();
        DataEvent(deDataSetChange);
    }
}

TField& TTable::IndexFields(int i) const {
    if (i < 0 || i >= IndexFieldCount()) DatabaseError("Index field out of range");
    int col = indexCols_[static_cast<std::size_t>(i)];
    // Fields are matched by their column in the table, since their place in fields_ need not be
    // the same. A key column that no field is bound to raises.
    for (auto* f : fields_)
        if (f->column_ == col) return *f;
    EngineError(DbErrorCode::FieldNotFound, "Field '" + data_->Fields[col].Name + "' not found");
}

// An open table lends its own data, which the caller must not release. A closed one is acquired
// shared, and acquired tells the caller to release it with the same false.
std::shared_ptr<TableData> TTable::LoadStructure(TableLocation& where, bool& acquired) {
    where = Location();
    if (Active()) {
        acquired = false;
        return data_;
    }
    acquired = true;
    return Session().Acquire(where, false);
}

void TTable::UpdateIndexDefs() {
    bool acquired;
    TableLocation where;
    auto d = LoadStructure(where, acquired);
    IndexDefs.Items = d->Indexes;
    if (acquired) Session().Release(where, false);
}

void TTable::UpdateFieldDefs() {
    bool acquired;
    TableLocation where;
    auto d = LoadStructure(where, acquired);
    FieldDefs.Items = d->Fields;
    if (acquired) Session().Release(where, false);
}

// Reads the definitions anew, so IndexDefs is replaced as a side effect.
std::vector<std::string> TTable::GetIndexNames() {
    UpdateIndexDefs();
    std::vector<std::string> out;
    for (const auto& ix : IndexDefs.Items) out.push_back(ix.Name);
    return out;
}

// Paradox keeps the fields of its primary key in front of the others.
static void CheckPrimaryLeads(const TableData& d, const TIndexDef& ix, bool file) {
    auto cols = d.IndexColumns(ix);
    if (!file) return;
    // Key columns 0, 1 pass; 1, 0 or 0, 2 raise, as each must stand at its own place in the key.
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (cols[i] != static_cast<int>(i))
            EngineError(DbErrorCode::General, "Invalid primary index: the key fields must be the first fields of the table");
}

void TTable::CreateTable() {
    if (Active()) DatabaseError("Cannot perform this operation on an open dataset");
    TableLocation where = Location();
    // Active covers this dataset alone; this test catches the table being open elsewhere in the
    // session. It comes before Create, which replaces an existing table.
    if (Session().IsOpen(where)) EngineError(DbErrorCode::TableLocked, "Table is busy: " + where.Path);
    TableData structure;
    // Without field definitions the declared fields give the structure; those of a kind other than
    // fkData are left out, as they are not stored.
    if (FieldDefs.Count() > 0) {
        structure.Fields = FieldDefs.Items;
    } else {
        for (auto& f : declared_)
            if (f->FieldKind == fkData) structure.Fields.push_back({f->FieldName, f->DataType, f->Size, f->Required});
    }
    if (structure.Fields.empty()) DatabaseError("Field definitions missing");
    // Each pair is compared once and without case, so "Id" and "ID" collide.
    for (std::size_t i = 0; i < structure.Fields.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (SameText(structure.Fields[i].Name, structure.Fields[k].Name))
                DatabaseError("Duplicate field name '" + structure.Fields[i].Name + "'");
    structure.Indexes = IndexDefs.Items;
    // The indexes are resolved before Create is reached, so an error raised here leaves an
    // existing table in place.
    for (const auto& ix : structure.Indexes) {
        if (ix.Primary()) CheckPrimaryLeads(structure, ix, !where.Memory);
        else structure.IndexColumns(ix);
    }
    where.Store->Create(where.Path, structure);
}

void TTable::DeleteTable() {
    TableLocation where = Location();
    if (Active()) DatabaseError("Cannot perform this operation on an open dataset");
    if (Session().IsOpen(where)) EngineError(DbErrorCode::TableLocked, "Table is busy: " + where.Path);
    if (!where.Store->Exists(where.Path)) EngineError(DbErrorCode::TableNotFound, "Table does not exist: " + where.Path);
    where.Store->Remove(where.Path);
}

bool TTable::Exists() {
    TableLocation where = Location();
    return where.Store->Exists(where.Path);
}

void TTable::EmptyTable() {
    bool acquired = false;
    TableLocation where = Location();
    std::shared_ptr<TableData> d;
    if (Active()) {
        // An open table is emptied through the data it already holds, so its own right to modify
        // is tested; a closed one is acquired exclusively instead.
        if (!CanModify()) EngineError(DbErrorCode::ReadOnly, "Cannot modify a read-only dataset");
        CheckBrowseMode();
        d = data_;
        where = loc_;
    } else {
        d = Session().Acquire(where, true);
        acquired = true;
    }
    d->Rows.clear();
    d->Journal.clear();
    d->StructureChanged = true;  // the back end rewrites the table empty
    d->Touch();
    Session().Flush(where);
    if (acquired) Session().Release(where, true);
    if (Active()) {
        RebuildKeepingRow();
        First();
    }
}

// The table must be closed, so the checks that opening would make on the database are made here: a
// server kind and a read-only directory are refused before anything is acquired.
void TTable::AddTableField(const TFieldDef& field) {
    if (Active()) DatabaseError("Cannot perform this operation on an open dataset");
    if (!DatabaseName.empty())
        if (TDatabase* d = Session().FindDatabase(DatabaseName)) {
            if (!d->IsDirectoryKind())
                EngineError(DbErrorCode::NotSupported, "Tables of a server connection cannot be changed: " + TableName);
            if (!d->Connected()) d->Open();
            if (d->ReadOnly || d->DirectoryReadOnly())
                EngineError(DbErrorCode::ReadOnly, "The database is read-only: " + d->DatabaseName());
        }
    const TableLocation where = Location();
    auto d = Session().Acquire(where, true);
    try {
        if (d->ReadOnlyData) EngineError(DbErrorCode::ReadOnly, "The table cannot be changed: " + where.Path);
        // The change is put as an ALTER statement with one action, so it runs through the SQL
        // engine's own routine instead of a second implementation.
        sql::Statement st;
        st.kind = sql::Statement::Alter;
        st.actions.push_back({true, field});
        sql::RunAlterWhole(st, *d);
        Session().Flush(where);
    } catch (...) {
        Session().Release(where, true);
        throw;
    }
    Session().Release(where, true);
}

void TTable::AddIndex(const std::string& name, const std::string& fields, int options) {
    bool acquired = false;
    TableLocation where = Location();
    std::shared_ptr<TableData> d;
    if (Active()) {
        // A new primary key on an open table needs an exclusive opening; other indexes may be
        // added while the table is shared.
        if ((options & ixPrimary) && !Exclusive) EngineError(DbErrorCode::TableLocked, "Table must be opened exclusively: " + where.Path);
        d = data_;
        where = loc_;
    } else {
        d = Session().Acquire(where, true);
        acquired = true;
    }
    try {
        TIndexDef ix{name, fields, options};
        // The new set of indexes is built on a trial without rows. The shared data stay untouched
        // until each check has passed.
        TableData trial;
        trial.Fields = d->Fields;
        trial.Indexes = d->Indexes;
        // An index of the same name is replaced, and a new primary key also pushes out the old one
        // whatever its name.
        trial.Indexes.erase(std::remove_if(trial.Indexes.begin(), trial.Indexes.end(),
                                           [&](const TIndexDef& x) { return SameText(x.Name, name) || (ix.Primary() && x.Primary()); }),
                            trial.Indexes.end());
        if (ix.Primary()) CheckPrimaryLeads(trial, ix, !where.Memory);
        else trial.IndexColumns(ix);
        trial.Indexes.push_back(ix);
        if (options & (ixPrimary | ixUnique)) {
            // Every row is tested before anything changes, so a duplicate leaves the table as it was.
            TableData probe;
            // The probe carries the new index alone, so the existing rows are tested against this
            // key and no other.
            probe.Fields = trial.Fields;
            probe.Indexes = {ix};
            probe.Rows = d->Rows;
            std::vector<std::uint64_t> ids;
            ids.reserve(probe.Rows.size());
            probe.Rows.ForEachId([&](std::uint64_t id) { ids.push_back(id); });
            probe.CheckKeys(ids);
        }
        d->Indexes = trial.Indexes;
        if (ix.Primary()) d->StructureChanged = true;
        d->Touch();
        Session().Flush(where);
    } catch (...) {
        // When the table is open the data belong to this dataset and are released by DoClose, not
        // here.
        if (acquired) Session().Release(where, true);
        throw;
    }
    if (acquired) Session().Release(where, true);
    if (Active()) {
        IndexDefs.Items = d->Indexes;
        RebuildKeepingRow();
    }
}

void TTable::DeleteIndex(const std::string& name) {
    bool acquired = false;
    TableLocation where = Location();
    std::shared_ptr<TableData> d;
    if (Active()) {
        d = data_;
        where = loc_;
    } else {
        d = Session().Acquire(where, true);
        acquired = true;
    }
    auto before = d->Indexes.size();
    d->Indexes.erase(std::remove_if(d->Indexes.begin(), d->Indexes.end(), [&](const TIndexDef& x) { return SameText(x.Name, name); }),
                     d->Indexes.end());
    // The outcome is kept until after the release, so that a missing index raises without leaving
    // the table acquired.
    bool changed = before != d->Indexes.size();
    if (changed) {
        // This looks at what is left, so the mark is also set when an ordinary index goes from a
        // table that has no primary key.
        if (!d->PrimaryIndex()) d->StructureChanged = true;
        d->Touch();
        Session().Flush(where);
    }
    if (acquired) Session().Release(where, true);
    if (!changed) EngineError(DbErrorCode::General, "Index does not exist: " + name);
}

// ---- keys and ranges ----

int TTable::KeyBuf::Count(const std::vector<int>& cols) const {
    // The result is the place of the last assigned key field plus one, not how many are assigned.
    // With key columns 0, 1, 2 and just column 1 assigned it is 2, and column 0 then takes part in
    // comparisons with the null it holds. An emptied buffer gives 0.
    int n = 0;
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (static_cast<std::size_t>(cols[i]) < assigned.size() && assigned[static_cast<std::size_t>(cols[i])]) n = static_cast<int>(i) + 1;
    return n;
}

void TTable::BeginKey(KeyTarget target, bool keep) {
    // A key still being filled in is stored first, so SetRangeStart can be followed directly by
    // SetRangeEnd.
    CommitKey();
    CheckBrowseMode();
    KeyBuf& buf = target == KeyTarget::Search ? search_ : target == KeyTarget::RangeStart ? rangeStart_ : rangeEnd_;
    std::size_t n = data_->Fields.size();
    // A stored key whose size differs from the field count, as after ApplyIndex emptied it, cannot
    // be edited further; it starts anew even when keep is set.
    if (!keep || buf.values.size() != n) {
        // An empty key holds what one of nulls holds (nothing assigned), and costs no copy.
        buf.values.clear();
        buf.assigned.clear();
        keyBuffer_.assign(n, Value());
        keyAssigned_.assign(n, false);
    } else {
        keyBuffer_ = buf.values;
        keyAssigned_ = buf.assigned;
    }
    keyTarget_ = target;
    state_ = dsSetKey;
    DataEvent(deUpdateState);
}

void TTable::CommitKey() {
    // Outside dsSetKey this does nothing, so callers commit without testing the state.
    if (state_ != dsSetKey) return;
    KeyBuf* buf = keyTarget_ == KeyTarget::Search ? &search_
                  : keyTarget_ == KeyTarget::RangeStart ? &rangeStart_
                  : keyTarget_ == KeyTarget::RangeEnd ? &rangeEnd_ : nullptr;
    if (buf) {
        // The key buffer is read only in dsSetKey, and BeginKey fills it anew.
        buf->values.swap(keyBuffer_);
        buf->assigned.swap(keyAssigned_);
    }
    keyTarget_ = KeyTarget::None;
    state_ = dsBrowse;
    DataEvent(deUpdateState);
}

void TTable::SetKey() { BeginKey(KeyTarget::Search, false); }
void TTable::EditKey() { BeginKey(KeyTarget::Search, true); }
void TTable::SetRangeStart() { BeginKey(KeyTarget::RangeStart, false); }
void TTable::SetRangeEnd() { BeginKey(KeyTarget::RangeEnd, false); }
void TTable::EditRangeStart() { BeginKey(KeyTarget::RangeStart, true); }
void TTable::EditRangeEnd() { BeginKey(KeyTarget::RangeEnd, true); }

// Below 0 the row comes before the key, above 0 after it. Both are addressed by table column, not
// by place in the index, so the key must be as wide as the table.
int TTable::ComparePrefix(const Row& row, const Row& key, int n) const {
    for (int i = 0; i < n; ++i) {
        int c = indexCols_[static_cast<std::size_t>(i)];
        int r = CompareValues(row[c], key[c], indexCI_);
        if (r) return r;
    }
    return 0;
}

// The same comparison for a stored row, reading one column at a time by its id so that no whole
// row has to be built during a search.
int TTable::ComparePrefix(std::uint64_t id, const Row& key, int n) const {
    Value scratch;
    for (int i = 0; i < n; ++i) {
        int c = indexCols_[static_cast<std::size_t>(i)];
        int r = CompareValues(data_->Rows.Peek(id, static_cast<std::size_t>(c), scratch), key[c], indexCI_);
        if (r) return r;
    }
    return 0;
}

int TTable::LowerBound(const Row& key, int n) const {
    // The search needs ids_ up to date and sorted by the index columns, hence Sync first.
    Sync();
    // The value 0 is a dummy, as the key is captured. With keys 10, 20, 20, 30, searching 20 gives
    // 1, 25 gives 3 and 40 gives 4, the end.
    auto it = std::lower_bound(ids_.begin(), ids_.end(), 0, [&](std::uint64_t id, int) {
        return ComparePrefix(id, key, n) < 0;
    });
    return static_cast<int>(it - ids_.begin());
}

// The first row at or after the key being searched, and the number of key fields it uses.
int TTable::KeySearchPosition(int& n) {
    CommitKey();
    CheckBrowseMode();
    if (indexCols_.empty()) EngineError(DbErrorCode::General, "No index is active");
    n = search_.Count(indexCols_);
    // With nothing assigned the whole key takes part, with nulls in all its fields.
    if (n == 0) n = IndexFieldCount();
    // A key that was never set or was emptied has no values; it is widened with nulls because
    // ComparePrefix indexes it by table column.
    if (search_.values.size() != data_->Fields.size()) search_.values.assign(data_->Fields.size(), Value());
    return LowerBound(search_.values, n);
}

bool TTable::GotoKey() {
    int n = 0;
    int p = KeySearchPosition(n);
    // The position is just the first row not before the key, so equality is tested apart. A miss
    // returns before any scroll event and leaves the cursor where it was.
    if (p >= static_cast<int>(ids_.size()) || ComparePrefix(ids_[p], search_.values, n) != 0) return false;
    FireEvent(BeforeScroll);
    bof_ = eof_ = false;
    pos_ = p;
    DataEvent(deDataSetScroll);
    FireEvent(AfterScroll);
    return true;
}

void TTable::GotoNearest() {
    int n = 0;
    int p = KeySearchPosition(n);
    FireEvent(BeforeScroll);
    bof_ = false;
    eof_ = false;
    if (ids_.empty()) {
        bof_ = eof_ = true;
        pos_ = -1;
    } else if (p >= static_cast<int>(ids_.size())) {
        // A key beyond the last row stops on that row with eof_ set; an empty view gets position
        // -1 with both ends set.
        pos_ = static_cast<int>(ids_.size()) - 1;
        eof_ = true;
    } else {
        pos_ = p;
    }
    DataEvent(deDataSetScroll);
    FireEvent(AfterScroll);
}

// Values go to the index fields in order, and surplus ones are ignored. Fewer values make a
// partial key: one value on an index of two fields searches by the first field alone.
void TTable::SetSearchKey(const std::vector<Value>& values) {
    SetKey();
    for (std::size_t i = 0; i < values.size() && static_cast<int>(i) < IndexFieldCount(); ++i) IndexFields(static_cast<int>(i)).SetValue(values[i]);
}

bool TTable::FindKey(const std::vector<Value>& values) {
    SetSearchKey(values);
    return GotoKey();
}

void TTable::FindNearest(const std::vector<Value>& values) {
    SetSearchKey(values);
    GotoNearest();
}

void TTable::ApplyRange() {
    CommitKey();
    CheckBrowseMode();
    if (indexCols_.empty()) EngineError(DbErrorCode::General, "No index is active");
    rangeActive_ = true;
    // The rows are filtered again before First, so the cursor starts on the first row inside the
    // range.
    RebuildKeepingRow();
    First();
}

void TTable::CancelRange() {
    CommitKey();
    CheckBrowseMode();
    rangeActive_ = false;
    RebuildKeepingRow();
    First();
}

void TTable::SetRange(const std::vector<Value>& start, const std::vector<Value>& end) {
    SetRangeStart();
    for (std::size_t i = 0; i < start.size() && static_cast<int>(i) < IndexFieldCount(); ++i) IndexFields(static_cast<int>(i)).SetValue(start[i]);
    // Beginning the end key stores the start key, and ApplyRange stores the end key.
    SetRangeEnd();
    for (std::size_t i = 0; i < end.size() && static_cast<int>(i) < IndexFieldCount(); ++i) IndexFields(static_cast<int>(i)).SetValue(end[i]);
    ApplyRange();
}

bool TTable::RowVisible(const Row& row) const {
    if (masterActive_) {
        for (std::size_t i = 0; i < masterValues_.size() && i < indexCols_.size(); ++i)
            if (CompareValues(row[indexCols_[i]], masterValues_[i], indexCI_) != 0) return false;
    }
    // Both bounds are inclusive, and a bound with nothing assigned is open. Only the assigned
    // leading fields count: with start 5 and end 5 on a two-field index, each row whose first
    // field is 5 stays visible.
    if (rangeActive_) {
        int ns = rangeStart_.Count(indexCols_), ne = rangeEnd_.Count(indexCols_);
        if (ns > 0 && ComparePrefix(row, rangeStart_.values, ns) < 0) return false;
        if (ne > 0 && ComparePrefix(row, rangeEnd_.values, ne) > 0) return false;
    }
    return true;
}

namespace {

// The first index of [lo, hi) where Pred turns false (Pred holds on a prefix), searched outwards
// from Hint in growing steps: a point near the hint costs a few comparisons, any other the
// logarithm of its distance.
template <class Pred>
std::size_t PartitionFrom(std::size_t lo, std::size_t hi, std::size_t hint, Pred pred) {
    auto bisect = [&](std::size_t a, std::size_t b) {  // the point lies in [a, b]
        while (a < b) {
            const std::size_t m = a + (b - a) / 2;
            if (pred(m)) a = m + 1;
            else b = m;
        }
        return a;
    };
    // The hint may come from an earlier, longer view, so it is brought into the bounds first.
    hint = std::clamp(hint, lo, hi);
    std::size_t step = 1;
    if (hint < hi && pred(hint)) {
        // After the hint: pred(a) holds, and the point lies beyond a.
        std::size_t a = hint;
        // With hint 10, hi 100 and the point at 13: 11 holds, the step doubles to 2, 13 fails, and
        // bisecting 12 to 13 gives 13.
        while (true) {
            // Comparing the distance avoids overflow in a + step, and testing b == hi first keeps
            // pred from being called at hi, where there may be no row.
            const std::size_t b = hi - a > step ? a + step : hi;
            if (b == hi || !pred(b)) return bisect(a + 1, b);
            a = b;
            step *= 2;
        }
    }
    // At or before the hint: pred fails at b (or b is hi).
    std::size_t b = hint;
    // With hint 10, lo 0 and the point at 5: 9 and 7 fail, 3 holds, and bisecting 4 to 7 gives 5.
    // The distance test keeps the unsigned b - step from wrapping.
    while (b > lo) {
        const std::size_t a = b - lo > step ? b - step : lo;
        if (pred(a)) return bisect(a + 1, b);
        b = a;
        step *= 2;
    }
    return lo;
}

}  // namespace

// The master link and the range compare leading index fields, and the view is sorted by the
// index: the rows they let through lie together, found by binary search.
bool TTable::VisibleStretch(const std::vector<SortedRow>& sorted, std::size_t& lo, std::size_t& hi) const {
    // The keys kept beside the sorted rows are those of sorted_ alone.
    if (!IsSortedRows(sorted) || orderCols_ != indexCols_ || orderCI_ != indexCI_ ||
        std::find(orderDesc_.begin(), orderDesc_.end(), true) != orderDesc_.end())
        return false;
    // compare(i) orders the row at i of sorted against the key: below 0, 0 or above 0, by the
    // keys read when the rows were sorted (the order columns are the index's). The stretch
    // begins near the hint and ends near its beginning.
    auto narrow = [&](auto compare, bool fromBelow, bool toAbove, std::size_t& hint) {
        // Sorted keys 1, 2, 2, 3 narrowed to the value 2 give lo 1 and hi 3, with hi exclusive. A
        // value that is not there gives lo equal to hi, an empty stretch.
        if (fromBelow) lo = PartitionFrom(lo, hi, hint, [&](std::size_t i) { return compare(i) < 0; });
        if (toAbove) hi = PartitionFrom(lo, hi, lo, [&](std::size_t i) { return compare(i) <= 0; });
        // The end is kept as the next hint, because a master moving on in key order asks next for
        // the stretch that begins there.
        hint = hi;
    };
    if (masterActive_) {
        // The master's values against the leading index fields, as RowVisible compares them.
        const std::size_t n = std::min(masterValues_.size(), indexCols_.size());
        if (n > 0)
            narrow(
                [&](std::size_t at) {
                    for (std::size_t i = 0; i < n; ++i)
                        if (int c = CompareSortedKey(at, i, masterValues_[i], indexCI_)) return c;
                    return 0;
                },
                true, true, masterHint_);
    }
    // The range works inside the stretch the master left, so both conditions hold for what
    // remains.
    if (rangeActive_) {
        auto prefix = [&](const Row& key, int n) {
            return [this, &key, n](std::size_t at) {
                for (int i = 0; i < n; ++i)
                    if (int r = CompareSortedKey(at, static_cast<std::size_t>(i),
                                                 key[static_cast<std::size_t>(indexCols_[static_cast<std::size_t>(i)])], indexCI_))
                        return r;
                return 0;
            };
        };
        const int ns = rangeStart_.Count(indexCols_), ne = rangeEnd_.Count(indexCols_);
        // The start key moves just lo and the end key just hi, so a range open on one side keeps
        // that side's bound.
        if (ns > 0) narrow(prefix(rangeStart_.values, ns), true, false, rangeHint_);
        if (ne > 0) narrow(prefix(rangeEnd_.values, ne), false, true, rangeHint_);
    }
    // True means that the rows from lo up to hi satisfy the link and the range; after false the
    // bounds say nothing about them.
    return true;
}

// ---- master-detail ----

void TTable::SetMasterSource(TDataSource* source) {
    masterLink_.SetDataSource(source);
    // Forced, because another source can deliver equal values and the view must still be rebuilt.
    // A closed table reads its master when it opens.
    if (Active()) MasterChanged(true);
}

void TTable::SetMasterFields(const std::string& fields) {
    masterFields_ = fields;
    if (Active()) MasterChanged(true);
}

std::vector<Value> TTable::ReadMasterValues() const {
    std::vector<Value> out;
    TDataSet* master = MasterSource() ? MasterSource()->DataSet() : nullptr;
    if (!master || !master->Active()) return out;
    if (masterNamesOf_ != masterFields_) {
        masterNames_ = SplitFieldList(masterFields_);
        masterNamesOf_ = masterFields_;
        // The fields found so far belong to the old names and must be looked up again.
        masterFieldsOf_ = nullptr;
    }
    const std::vector<std::string>& names = masterNames_;
    // Fewer master fields than key fields are accepted: one master field on a two-field index
    // links by the first.
    if (names.size() > indexCols_.size())
        EngineError(DbErrorCode::General, (Name.empty() ? std::string() : Name + ": ") + "The master fields do not match the detail index");
    // The kept field pointers hold only for this master and its present generation of fields;
    // after either changes they could point to fields that are gone.
    if (masterFieldsOf_ != master || masterFieldsGeneration_ != master->FieldsGeneration() ||
        masterFieldsFound_.size() != names.size()) {
        // The owner is cleared before the lookup and set after it, so a missing field that raises
        // halfway cannot leave a partial list taken as complete.
        masterFieldsOf_ = nullptr;
        masterFieldsFound_.clear();
        for (const auto& n : names) masterFieldsFound_.push_back(&master->FieldByName(n));  // raises when missing
        masterFieldsOf_ = master;
        masterFieldsGeneration_ = master->FieldsGeneration();
    }
    out.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        Value v = masterFieldsFound_[i]->Value();
        // The master's value is compared in the type of the detail's key field.
        out.push_back(v.IsNull() ? std::move(v) : data_->Coerce(indexCols_[i], std::move(v)));
    }
    return out;
}

void TTable::KeepMasterRead(TDataSet* master) {
    // A null master marks the record as unusable. It is set last, so each early return leaves no
    // record and the next event reads the values again.
    masterRead_.master = nullptr;
    if (!master || !master->Active() || master->State() != dsBrowse || !data_) return;
    // A calculated field changes without the content changing.
    for (TField* f : masterFieldsFound_)
        if (f->FieldKind != fkData) return;
    masterRead_.row = master->GetBookmark();
    masterRead_.content = master->ContentStamp();
    masterRead_.fields = master->FieldsGeneration();
    masterRead_.data = data_.get();
    masterRead_.version = data_->Version;
    masterRead_.cols = indexCols_;
    masterRead_.names = masterFields_;
    masterRead_.master = master;
}

// The record counts only while master, row, content, fields, index columns and this table's own
// data are all as they were. The data pointer is just compared, never followed, and the bookmark
// is asked for last, when all else agrees.
bool TTable::MasterReadCurrent(TDataSet* master) const {
    return masterRead_.master && masterRead_.master == master && masterFieldsOf_ == master && master->Active() &&
           master->State() == dsBrowse && masterRead_.fields == master->FieldsGeneration() &&
           masterRead_.data == data_.get() && masterRead_.version == data_->Version && masterRead_.cols == indexCols_ &&
           masterRead_.names == masterFields_ && masterRead_.content == master->ContentStamp() &&
           masterRead_.row == master->GetBookmark();
}

void TTable::MasterChanged(bool force) {
    // Events during key entry are ignored, since CheckBrowseMode further down would disturb the
    // key being filled in.
    if (!Active() || state_ == dsSetKey) return;
    TDataSet* master = MasterSource() ? MasterSource()->DataSet() : nullptr;
    // A master without master fields counts as no link, so each row is shown that the range lets
    // through.
    bool active = master && master->Active() && !masterFields_.empty();
    // The master still on the row its values were read from: nothing changes.
    if (!force && active && masterActive_ && MasterReadCurrent(master)) return;
    std::vector<Value> values = active ? ReadMasterValues() : std::vector<Value>{};
    // The master moved but its linking values are equal, as between two rows of the same group:
    // the view and cursor stay, and just the record is renewed.
    if (!force && active == masterActive_ && values == masterValues_) {
        if (active) KeepMasterRead(master);
        return;
    }
    // The dataset is brought to browse state while the old link values still apply; only then are
    // they replaced and the rows filtered again.
    CheckBrowseMode();
    masterActive_ = active;
    masterValues_ = std::move(values);
    if (active) KeepMasterRead(master);
    else masterRead_.master = nullptr;
    RebuildKeepingRow();
    First();
    DataEvent(deDataSetChange);
}

void TTable::MasterLink::DataEvent(TDataEvent event, TField*) {
    // Other events, such as a mere change of state in the master, do not touch the detail rows.
    if (event == deDataSetScroll || event == deDataSetChange || event == deRecordChange) table_->MasterChanged(false);
}

void TTable::InitNewRecord() {
    if (!masterActive_) return;
    // The new record takes over the linking values, so that it passes RowVisible under the current
    // master row once it is posted.
    for (std::size_t i = 0; i < masterValues_.size() && i < indexCols_.size(); ++i) buffer_[indexCols_[i]] = masterValues_[i];
}

}  // namespace db
