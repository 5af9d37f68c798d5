/*
 * Opens, creates and drops Paradox tables, and passes the reads and writes of an open one to its
 * Impl, which keeps the header facts and the record bytes in memory. Opening first deals with what
 * an interrupted write left: it completes it when it holds a lock of its own, and otherwise
 * refuses the table; only then are the records loaded. Write calls make a WriteGuard on the Impl
 * before they change it. Where the write lock and the files lock are both held here, the write
 * lock is taken first, and new code must keep that order.
 */
#include "platform/paradox/table.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <numeric>

#include "platform/paradox/codepage.h"
#include "platform/paradox/collation.h"
#include "platform/paradox/table_impl.h"
#include "platform/paradox/validity.h"

namespace paradox {

namespace fs = std::filesystem;
using namespace format;
using namespace detail;

// ---------------------------------------------------------------------------------------------
// Public interface

Table::Table(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here and not in the header, because unique_ptr can destroy an Impl only where that
// type is complete, and table.h merely declares it.
Table::Table(Table&&) noexcept = default;
Table& Table::operator=(Table&&) noexcept = default;
Table::~Table() = default;

namespace {

// Never returns. The message names the record found beside the table, with .cmt taking precedence
// over .jnl. The error_code form of exists keeps a filesystem error from replacing this message.
[[noreturn]] void RefusePending(const fs::path& table) {
    std::error_code ec;
    const fs::path record = table.string() + (fs::exists(table.string() + ".cmt", ec) ? ".cmt" : ".jnl");
    throw Error(table.string(), "the table has an unfinished write (" + record.filename().string() +
                                    "): open it once with write access to complete it");
}

}  // namespace

// A reader without a lock of its own sees committed data only: never the files while a record
// of an unfinished write lies beside them.
void LoadCommitted(Table::Impl& impl) {
    // The lock file is made only to remove a dead writer's temporaries under its write lock.
    auto lock = TableLock::ForReading(impl.Path, HasTemporaries(impl.Path));
    if (lock) {
        // Tidying is optional for a reader: when another writer holds the lock, or the lock file
        // could only be opened for reading, the load below goes ahead without it.
        if (lock->TryLockWrite()) {
            // No writer owns them; those of a pending record are the record's.
            if (!CommitPending(impl.Path)) RemoveStaleTemporaries(impl.Path);
            lock->UnlockWrite();
        }
        // The shared hold comes before the check and lasts until the load ends. With the two
        // swapped, a commit could start renaming files between a clean check and the load.
        FilesHeld load(*lock, false);
        if (CommitPending(impl.Path)) RefusePending(impl.Path);
        impl.Load();
        return;
    }
    // No lock file: no program has the table open, so no writer is at work, unless one starts now.
    for (int attempt = 0;; ++attempt) {
        // Without a lock the read is checked afterwards instead: it counts only if no record lay
        // there before or after it and the file on disk is still the one loaded. Otherwise a write
        // ran in between, and the load is done again.
        if (CommitPending(impl.Path)) RefusePending(impl.Path);
        impl.Load();
        if (!CommitPending(impl.Path) && IdOf(impl.Path) == impl.Id) return;
        // Tested after a failed load, so attempts 0 to 10 give eleven loads before the table is
        // refused.
        if (attempt == 10) RefusePending(impl.Path);
    }
}

Table Table::Open(const fs::path& path, OpenMode mode, const std::vector<std::string>& passwords) {
    auto impl = std::make_unique<Impl>();
    // A checksum of 0 stands for no password, as in CreateClosed, so such an entry is left out and
    // cannot be tried against the table.
    for (const auto& p : passwords)
        if (uint32_t sum = crypt::PasswordChecksum(p)) impl->Checksums.push_back(sum);
    impl->Path = path.has_extension() ? path : fs::path(path.string() + ".DB");
    {
        // Tables come from Windows folders: find the file whatever the case of its name.
        std::error_code ec;
        // The exact name wins; the folder is searched only when it is absent, and the first name
        // that matches without regard to case is taken. With no match the path stays as given. A
        // bare file name has an empty parent path, hence the ".".
        if (!fs::exists(impl->Path, ec)) {
            fs::path dir = impl->Path.parent_path().empty() ? fs::path(".") : impl->Path.parent_path();
            const std::string want = Lower(impl->Path.filename().string());
            for (const std::string& name : FolderNames(dir))
                if (Lower(name) == want) {
                    impl->Path = dir / name;
                    break;
                }
        }
    }
    impl->File = impl->Path.string();
    impl->Mode = mode;
    // A conflicting open lock throws here, before anything is loaded. A null lock means no lock
    // file could be made, and the table is then read through LoadCommitted as a read-only one is.
    if (mode != OpenMode::ReadOnly) impl->Lock = TableLock::Acquire(impl->Path, mode == OpenMode::Exclusive);
    if (impl->Lock) {
        // No writer at work: a pending record is a dead writer's, and so are temporaries.
        // Else the write at work finishes first.
        const bool idle = impl->Lock->TryLockWrite();
        // When another writer is busy but no record lies there, nothing needs completing and this
        // block is skipped. When there is a record, WriteHeld waits for that writer, so
        // RecoverCommit never works on a commit still being made.
        if (idle || CommitPending(impl->Path)) {
            WriteHeld write(*impl->Lock);
            FilesHeld files(*impl->Lock);
            RecoverCommit(impl->Path);
            impl->Tidied = true;
        }
        // Taken only after the block above has given up its exclusive hold; shared is enough for
        // loading and lets other readers load at the same time.
        FilesHeld load(*impl->Lock, false);
        impl->Load();
    } else {
        LoadCommitted(*impl);
    }
    if (impl->Lock == nullptr && mode != OpenMode::ReadOnly)
        impl->Warnings.push_back("no lock file could be made beside the table: it is open for reading only");
    return Table(std::move(impl));
}

Table Table::Create(const fs::path& path, const std::vector<FieldDef>& fields, int keyFieldCount,
                    const CreateOptions& options) {
    CreateClosed(path, fields, keyFieldCount, options);
    // CreateClosed has let go of its exclusive lock by now, so the table can be opened shared. The
    // password goes along because a protected table's records are otherwise out of reach.
    return Open(path.has_extension() ? path : fs::path(path.string() + ".DB"), OpenMode::Shared, {options.Password});
}

// The definition is checked before the lock is taken, so a refused one leaves nothing on disk;
// only the count of validity entries is checked later, still before any table file is written.
void Table::CreateClosed(const fs::path& path, const std::vector<FieldDef>& fields, int keyFieldCount,
                         const CreateOptions& options) {
    fs::path p = path.has_extension() ? path : fs::path(path.string() + ".DB");
    const std::string file = p.string();
    if (fields.empty() || fields.size() > 255) throw Error(file, "a table needs 1 to 255 fields");
    // The test for a negative count must come first: cast to size_t, -1 would become a huge
    // number.
    if (keyFieldCount < 0 || static_cast<size_t>(keyFieldCount) > fields.size())
        throw Error(file, "invalid key field count");
    for (size_t i = 0; i < fields.size(); ++i) {
        CheckField(p, fields[i]);
        // Comparing only with earlier fields tests each pair once. Names differing just in case
        // count as duplicates, since fields are looked up without regard to case.
        for (size_t j = 0; j < i; ++j)
            if (rtl::SameText(fields[j].Name, fields[i].Name)) throw Error(file, "duplicate field name " + fields[i].Name);
        if (static_cast<int>(i) < keyFieldCount && IsBlobType(fields[i].Type))
            throw Error(file, "blob field " + fields[i].Name + " cannot be part of the key");
    }
    // Whole kilobytes only: 5000 leaves a remainder of 904 and is refused, 3072 passes, and 8192
    // passes only with version byte 0x0C.
    const int bs = options.BlockSize;
    if (bs % 1024 != 0 || bs < 1024 || bs > 32768 || (bs > 4096 && options.VersionByte < 0x0C))
        throw Error(file, "invalid block size " + std::to_string(bs));
    int recSize = 0;
    for (const auto& f : fields) recSize += FieldDataSize(f);
    // Six bytes of the block are not available to records. Four A fields of 255 take 1020 bytes,
    // and 1026 is more than 1024, so they need a block of at least 2048.
    if (recSize + 6 > bs) throw Error(file, "record of " + std::to_string(recSize) + " bytes does not fit a block");
    if (!IsKnownCodePage(options.CodePage)) throw Error(file, "unknown code page " + std::to_string(options.CodePage));
    if (options.VersionByte < 5 || options.VersionByte > 0x0C) throw Error(file, "only levels 4 to 7 can be written");
    std::error_code ec;
    if (fs::exists(p, ec)) throw Error(file, "the table already exists");
    const std::string sortOrder = options.SortOrder.empty() ? DefaultSortOrder(options.CodePage) : options.SortOrder;
    auto header = BuildHeader(p, fields, keyFieldCount, options.CodePage, sortOrder, bs, options.VersionByte, nullptr);
    const uint32_t checksum = crypt::PasswordChecksum(options.Password);
    if (checksum) {
        crypt::StoreChecksum(header.data(), header.size(), checksum);
        header[format::header::WriterMark] = 0;  // as the original engine leaves them in protected tables
        header[format::header::WriterMark + 1] = 0;
    }

    auto impl = std::make_unique<Impl>();
    // The Impl must know the password of the protected table it is about to write, just as Open
    // gives it the caller's.
    if (checksum) impl->Checksums.push_back(checksum);
    impl->Path = p;
    impl->File = file;
    impl->Mode = OpenMode::Exclusive;
    // Unlike Open, creation cannot go on without a lock, so a null result is an error here.
    impl->Lock = TableLock::Acquire(p, true);
    if (!impl->Lock) throw Error(file, "no lock file can be made in the table's folder");
    // Reading back the header just built gives the Impl the same facts a loaded table would have,
    // which Commit then writes from.
    impl->ParseHeader(header);
    impl->LoadSiblings();
    if (!options.Validity.empty() && options.Validity.size() != fields.size())
        throw Error(file, "validity checks must be given for every field");
    {
        WriteHeld write(*impl->Lock);
        FileCommit files(p);
        // The .VAL is written only when some field is required or has a default. It joins the
        // FileCommit that is handed to Commit below, so that it and the table are put in place
        // together.
        if (std::any_of(options.Validity.begin(), options.Validity.end(),
                        [](const FieldValidity& v) { return v.Required || v.Default; }))
            files.Replace(WithExt(p, ".VAL"),
                          WriteValidity(fields, options.Validity, options.CodePage, p.filename().string(),
                                        options.VersionByte));
        impl->Commit({}, 0, {}, &files);
    }
    // Must stay after the block above: the WriteHeld in it refers to this lock and has to end
    // first.
    impl->Lock.reset();
}

void Table::Drop(const fs::path& path) {
    fs::path p = path.has_extension() ? path : fs::path(path.string() + ".DB");
    // Throws while another process has the table open. With no lock file possible the lock is null
    // and the removal is tried all the same.
    auto lock = TableLock::Acquire(p, true);
    if (lock) {
        // An interrupted commit and stale temporaries go with the table, not to its successor.
        WriteHeld write(*lock);
        FilesHeld files(*lock);
        RecoverCommit(p);
    }
    std::error_code ec;
    fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    // The whole stem must match, in any case: dropping Orders.db takes ORDERS.PX along but leaves
    // ORDERS2.PX alone.
    const std::string stem = Lower(p.stem().string());
    std::vector<fs::path> victims;
    for (const std::string& name : FolderNames(dir)) {
        const fs::path entry = dir / name;
        const std::string ext = Lower(entry.extension().string());
        if (Lower(entry.stem().string()) != stem) continue;
        if (ext == ".db" || ext == ".px" || ext == ".mb" || ext == ".val" ||
            (ext.size() == 4 && (ext[1] == 'x' || ext[1] == 'y')))
            victims.push_back(entry);
    }
    // The error_code form does not throw, so a file that cannot be removed does not keep the rest
    // from being tried.
    for (const auto& v : victims) fs::remove(v, ec);
    // Last, so that the exclusive open lock covers the removal of the table's files.
    if (lock) lock->RemoveFile();
}

const fs::path& Table::Path() const { return impl_->Path; }
const TableInfo& Table::Info() const { return impl_->Info; }

void Table::SetExclusive(bool exclusive) {
    if (impl_->Mode == OpenMode::ReadOnly || !impl_->Lock) return;
    // May throw, so Mode is changed only afterwards and keeps matching the lock really held.
    impl_->Lock->SetExclusive(exclusive);
    impl_->Mode = exclusive ? OpenMode::Exclusive : OpenMode::Shared;
}
const std::vector<FieldDef>& Table::Fields() const { return impl_->Fields; }
const std::vector<FieldValidity>& Table::Validity() const { return impl_->Validity; }
std::vector<std::string> Table::Warnings() const { return impl_->Warnings; }
Collation Table::KeyCollation() const { return impl_->KeyCollation; }

int Table::FieldIndex(std::string_view name) const { return impl_->FieldIndex(name); }
size_t Table::RecordCount() const { return impl_->Count; }

void Table::ReadRecord(size_t index, Record& out) const { impl_->ReadRecord(index, out); }

Record Table::ReadRecord(size_t index) const {
    Record r;
    ReadRecord(index, r);
    return r;
}

Value Table::ReadValue(size_t index, size_t field) const {
    impl_->RequireData();
    if (index >= impl_->Count || field >= impl_->Fields.size()) impl_->Fail("no such record or field");
    return impl_->Decode(impl_->Row(index), field);
}

std::vector<Record> Table::ReadAll() const {
    std::vector<Record> out(RecordCount());
    for (size_t i = 0; i < out.size(); ++i) ReadRecord(i, out[i]);
    return out;
}

// Shares the row buffer instead of copying it, while the field list, offsets and code page are
// copied, so that the snapshot can decode values without the table.
std::optional<RecordSnapshot> Table::Snapshot() const {
    impl_->RequireData();
    for (const auto& f : impl_->Fields)
        if (IsBlobType(f.Type)) return std::nullopt;
    RecordSnapshot s;
    s.count_ = impl_->Count;
    s.recordSize_ = impl_->RecordSize();
    // The snapshot finds records by position in the buffer, so it has to hold them all: 1000
    // records of 40 bytes need 40000 bytes.
    if (s.count_ && impl_->Rows.size() < s.count_ * s.recordSize_) impl_->Fail("the records are not all in memory");
    s.bytes_ = impl_->Rows.Share();
    s.fields_ = impl_->Fields;
    s.offsets_ = impl_->Offsets;
    s.codePage_ = impl_->Info.CodePage;
    return s;
}

void Table::Scan(const std::function<bool(size_t, const Record&)>& visit) const {
    impl_->RequireData();
    // One record serves the whole scan and is overwritten at each step, so a visitor that wants to
    // keep values must copy them.
    Record r;
    for (size_t i = 0; i < impl_->Count; ++i) {
        ReadRecord(i, r);
        if (!visit(i, r)) break;
    }
}

int Table::CompareKeys(const Record& a, const Record& b) const {
    // Only key fields that both records have are compared, so a partial key equals every key that
    // starts with it: {5} against {5, 2} gives 0. In an unkeyed table n is 0 and all records
    // compare equal.
    const size_t n = std::min({a.size(), b.size(), static_cast<size_t>(impl_->Info.KeyFieldCount)});
    for (size_t i = 0; i < n; ++i)
        if (int r = CompareValues(a[i], b[i], impl_->KeyCollation)) return r;
    return 0;
}

size_t Table::LowerBound(const Record& key) const { return impl_->LowerBound(key); }
size_t Table::UpperBound(const Record& key) const { return impl_->UpperBound(key); }
std::optional<size_t> Table::FindKey(const Record& key) const { return impl_->FindKey(key); }

size_t Table::Append(const Record& record) {
    WriteGuard write(*impl_);
    return impl_->Append(record);
}

void Table::AppendAll(const std::vector<Record>& records) {
    WriteGuard write(*impl_);
    impl_->AppendAll(records);
}

size_t Table::Update(size_t index, const Record& record) {
    // Taken before the guard, which may reload the table after another program's write: it
    // identifies the file the caller's index was read from. Delete does the same.
    const FileId readAt = impl_->Id;
    WriteGuard write(*impl_);
    return impl_->Update(index, record, readAt);
}

void Table::Delete(size_t index) {
    const FileId readAt = impl_->Id;
    WriteGuard write(*impl_);
    impl_->Delete(index, readAt);
}

void Table::DeleteAll() {
    WriteGuard write(*impl_);
    // Commits a table of no records, as CreateClosed does for a new one.
    impl_->Commit({}, 0, {});
}

void Table::Restructure(const std::vector<FieldDef>& fields, int keyFieldCount) {
    WriteGuard write(*impl_);
    impl_->Restructure(fields, keyFieldCount, nullptr);
}

void Table::Restructure(const std::vector<FieldDef>& fields, int keyFieldCount, const std::vector<Record>& records) {
    WriteGuard write(*impl_);
    impl_->Restructure(fields, keyFieldCount, &records);
}

void Table::Apply(const std::vector<Change>& changes, const RecordSnapshot* read) {
    WriteGuard write(*impl_);
    // With no change that names a snapshot record, read is not looked at and may be null.
    if (std::none_of(changes.begin(), changes.end(), [](const Change& c) { return c.Read; })) {
        impl_->Apply(changes);
        return;
    }
    if (!read) impl_->Fail("a change names a record of a snapshot that was not given");
    // The very bytes the snapshot holds (a write, ours or a reload of another program's, works
    // on bytes of its own): the snapshot's places are the table's.
    if (read->bytes_ && read->bytes_ == impl_->Rows.Share() && read->count_ == impl_->Count &&
        read->recordSize_ == impl_->RecordSize() && read->fields_.size() == impl_->Fields.size()) {
        // This comparison is made under the guard, so it holds for the very rows the write starts
        // from, and no values need decoding.
        impl_->Apply(changes, read);
        return;
    }
    // The rows have moved on, so each Read change is turned into an ordinary one in a copy: Before
    // is filled from the snapshot and Read cleared. Position stays as the hint for unkeyed tables.
    std::vector<Change> named(changes);
    for (Change& c : named)
        if (c.Read) {
            if (c.Position >= read->Count()) impl_->Fail("a change names a record the snapshot does not have");
            read->ReadRecord(c.Position, c.Before);
            c.Read = false;
        }
    impl_->Apply(named);
}

void Table::AppendEach(size_t count, const std::function<void(size_t index, Record& record)>& fill,
                       const std::vector<size_t>* keyOrder) {
    WriteGuard write(*impl_);
    impl_->AppendEach(count, fill, keyOrder);
}

void Table::AddIndex(const std::string& name, const std::vector<std::string>& fields, bool caseSensitive,
                     bool descending) {
    WriteGuard write(*impl_);
    impl_->AddIndex(name, fields, caseSensitive, descending);
}

void Table::AddField(const FieldDef& field) {
    auto fields = impl_->Fields;
    fields.push_back(field);
    // Leaves the key count at its default of -1, which keeps the present key; the new field comes
    // last and is null in existing records.
    Restructure(fields);
}

void Table::DropField(std::string_view name) {
    int i = FieldIndex(name);
    if (i < 0) impl_->Fail("no field " + std::string(name));
    auto fields = impl_->Fields;
    fields.erase(fields.begin() + i);
    int keys = impl_->Info.KeyFieldCount;
    // Key fields come first, so with two of them positions 0 and 1 are refused. A field dropped
    // from behind them does not shift the key, and the same count can be passed on.
    if (i < keys) impl_->Fail("field " + std::string(name) + " is part of the primary key");
    Restructure(fields, keys);
}

}  // namespace paradox
