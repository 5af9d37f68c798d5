#pragma once
// Internal: the state of an open table shared by its reading and writing halves.
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paradox/commit.h"
#include "platform/paradox/encryption.h"
#include "platform/paradox/format.h"
#include "platform/paradox/lock.h"
#include "platform/paradox/table.h"
#include "platform/rtl/strings.h"

namespace paradox::detail {

namespace fs = std::filesystem;

constexpr uint8_t kPendingBlob = 0xFE;  // marks a blob not yet written to the .MB
constexpr size_t kSubAllocThreshold = 2048;
constexpr size_t kSubAllocDataStart = 0x150;

// The records of an open table. A reader may keep the bytes as they are (Share): a later write
// then works on a copy of its own, so the reader's records never change under it.
class RecordBytes {
public:
    const uint8_t* data() const { return bytes_ ? bytes_->data() : nullptr; }
    size_t size() const { return bytes_ ? bytes_->size() : 0; }
    // The bytes to change, copied first while a reader holds them.
    std::vector<uint8_t>& Own() {
        if (!bytes_) bytes_ = std::make_shared<std::vector<uint8_t>>();
        else if (bytes_.use_count() > 1) bytes_ = std::make_shared<std::vector<uint8_t>>(*bytes_);
        return *bytes_;
    }
    uint8_t* data() { return Own().data(); }
    void clear() { bytes_.reset(); }
    std::vector<uint8_t> Copy() const { return bytes_ ? *bytes_ : std::vector<uint8_t>(); }
    // Moves the bytes out (a copy while a reader holds them), leaving none.
    std::vector<uint8_t> Take() {
        std::vector<uint8_t> out = bytes_ && bytes_.use_count() == 1 ? std::move(*bytes_) : Copy();
        bytes_.reset();
        return out;
    }
    RecordBytes& operator=(std::vector<uint8_t> v) {
        bytes_ = std::make_shared<std::vector<uint8_t>>(std::move(v));
        return *this;
    }
    std::shared_ptr<const std::vector<uint8_t>> Share() const { return bytes_; }

private:
    std::shared_ptr<std::vector<uint8_t>> bytes_;
};

inline std::string Lower(std::string_view s) { return rtl::LowerCase(s); }

inline fs::path WithExt(const fs::path& db, const std::string& ext) {
    // Keep the case style of the table's own extension (".DB" -> ".PX", ".db" -> ".px").
    fs::path p = db;
    std::string e = db.extension().string();
    bool lower = !e.empty() && std::islower(static_cast<unsigned char>(e.back()));
    p.replace_extension(lower ? Lower(ext) : ext);
    return p;
}

// A sibling file that may differ in case from the name we would build.
inline fs::path FindSibling(const fs::path& db, const std::string& ext) {
    fs::path exact = WithExt(db, ext);
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;
    fs::path dir = db.parent_path().empty() ? fs::path(".") : db.parent_path();
    std::string want = Lower(db.stem().string() + ext);
    for (const std::string& name : format::FolderNames(dir))
        if (Lower(name) == want) return dir / name;
    return {};
}

struct FileId {
    dev_t Dev = 0;
    ino_t Ino = 0;
    off_t Size = 0;
    timespec Mtime{};
    bool operator==(const FileId& o) const {
        return Dev == o.Dev && Ino == o.Ino && Size == o.Size && Mtime.tv_sec == o.Mtime.tv_sec &&
               Mtime.tv_nsec == o.Mtime.tv_nsec;
    }
};

inline FileId IdOf(const fs::path& p) {
    struct stat st{};
    FileId id;
    if (::stat(p.c_str(), &st) == 0) {
        id.Dev = st.st_dev;
        id.Ino = st.st_ino;
        id.Size = st.st_size;
        id.Mtime = st.st_mtim;
    }
    return id;
}

inline int64_t BigSigned(const uint8_t* p, int n) {
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    v ^= uint64_t{1} << (8 * n - 1);
    // sign-extend
    const int shift = 64 - 8 * n;
    return static_cast<int64_t>(v << shift) >> shift;
}

inline void PutBigSigned(uint8_t* p, int n, int64_t value) {
    uint64_t v = static_cast<uint64_t>(value);
    v ^= uint64_t{1} << (8 * n - 1);
    for (int i = n - 1; i >= 0; --i) {
        p[i] = static_cast<uint8_t>(v);
        v >>= 8;
    }
}

inline bool AllZero(const uint8_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (p[i]) return false;
    return true;
}

inline double GetDouble(const uint8_t* p) {
    uint8_t b[8];
    if (p[0] & 0x80) {
        std::memcpy(b, p, 8);
        b[0] &= 0x7F;
    } else {
        for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(~p[i]);
    }
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | b[i];
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

inline void PutDouble(uint8_t* p, double d) {
    // Big-endian, a negative number's bits all flipped, a positive one's sign bit set.
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    bits = bits >> 63 ? ~bits : bits | (uint64_t{1} << 63);
    if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
    std::memcpy(p, &bits, 8);
}

constexpr double kMsPerDay = 86400000.0;
}  // namespace paradox::detail

namespace paradox {

using detail::FileId;
namespace fs = std::filesystem;

struct Table::Impl {
    fs::path Path;
    std::string File;  // for messages
    OpenMode Mode = OpenMode::Shared;
    TableInfo Info;
    std::vector<FieldDef> Fields;
    std::vector<int> Offsets;
    std::vector<uint8_t> Header;  // the header block as read (rewritten in place on writes)
    int HeaderSize = 0;
    int FileType = 2;
    int SortByte = 0;
    detail::RecordBytes Rows;  // records in table order, RecordSize bytes each
    size_t Count = 0;
    std::vector<uint8_t> Mb;    // the .MB file
    fs::path MbPath;
    std::vector<FieldValidity> Validity;
    fs::path ValPath;
    std::vector<std::string> Warnings;
    Collation KeyCollation = Collation::Bytes;
    bool Descending = false;  // a secondary index file kept from the greatest key down
    std::unique_ptr<TableLock> Lock;
    FileId Id;
    bool Tidied = false;  // interrupted commits and stale temporaries dealt with by this open
    std::vector<uint32_t> Checksums;        // of the passwords given at opening
    std::unique_ptr<crypt::Cipher> Cipher;  // set while the table is protected and unlocked

    // Where the rows lie in the file: the data blocks in chain order with their record counts
    // (Rows holds the same records in the same order), and the blocks the file has.
    struct BlockRef {
        uint32_t Number = 0;
        uint32_t Count = 0;
    };
    std::vector<BlockRef> Chain;
    uint32_t FileBlocks = 0;
    // Kept between writes that change a few blocks in place (see table_inplace.cpp); empty or
    // unset until the first such write after a load.
    std::vector<uint8_t> PxImage;  // the .PX as written, in the clear
    std::optional<int32_t> HighestAutoInc;
    struct SecondaryState {
        std::shared_ptr<Impl> X;     // the .Xnn with its rows
        std::vector<size_t> Source;  // the table's field of each of its fields but the hint
        fs::path YPath;
        std::string YName;
        std::vector<uint8_t> YImage;  // in the clear
        uint8_t YType = 4;
    };
    std::vector<SecondaryState> Secondaries;
    bool SecondariesLoaded = false;
    std::vector<uint32_t> Dirty;  // block numbers an in-place write rewrites
    void ForgetInPlaceState() {
        PxImage.clear();
        HighestAutoInc.reset();
        Secondaries.clear();
        SecondariesLoaded = false;
        Dirty.clear();
    }

    size_t RecordSize() const { return static_cast<size_t>(Info.RecordSize); }
    const uint8_t* Row(size_t i) const { return Rows.data() + i * RecordSize(); }

    void Fail(const std::string& fault) const { throw Error(File, fault); }
    void RequireData() const {
        if (Info.Encrypted && !Info.Unlocked)
            throw Error(File, "the table is password-protected and no matching password was given",
                        ErrorKind::Encrypted);
    }
    // A protected table's file image (.DB, .PX, .Xnn, .Ynn) enciphered as it is written.
    void Protect(std::vector<uint8_t>& file) const {
        if (!Cipher || file.size() < 0x58) return;
        crypt::StoreChecksum(file.data(), format::U16(file.data() + 2), Cipher->Checksum());
        Cipher->EncryptFile(file, format::U16(file.data() + 2), static_cast<size_t>(file[5]) * 1024);
    }

    // Reading (table_read.cpp)
    void Load();
    void ParseHeader(const std::vector<uint8_t>& data);
    void LoadBlocks(int fd, size_t fileSize);
    void LoadSiblings();
    Value Decode(const uint8_t* row, size_t field) const;
    Bytes BlobData(const uint8_t* cell, const FieldDef& f, const std::vector<Bytes>* pending) const;
    void ReadRecord(size_t index, Record& out) const;
    // Offset of the field numbers in a header this object parsed (index files name their fields so).
    size_t FieldNumbersAt(const std::vector<uint8_t>& data) const;
    int FieldIndex(std::string_view name) const;

    // Keys
    int CompareRows(const uint8_t* a, const uint8_t* b, size_t keys) const;
    int CompareRowsAscending(const uint8_t* a, const uint8_t* b, size_t keys) const;
    int CompareRowToKey(const uint8_t* row, const Record& key) const;
    size_t LowerBound(const Record& key) const;
    size_t UpperBound(const Record& key) const;
    std::optional<size_t> FindKey(const Record& key) const;
    void SortRows(std::vector<uint8_t>& rows, size_t count) const;

    // Writing (table_write.cpp); each runs under a WriteGuard.
    // Into a record's place whose field is zeroed.
    void Encode(uint8_t* row, size_t field, const Value& v, std::vector<Bytes>& pending) const;
    std::vector<uint8_t> EncodeRecord(const Record& r, std::vector<Bytes>& pending) const;
    // The same into a record's place (RecordSize() bytes, zeroed).
    void EncodeRecordInto(const Record& r, uint8_t* row, std::vector<Bytes>& pending) const;
    TableLock* LockForWrite();
    void ReloadIfChanged();
    // Writes the table's new files and commits them, with what `with` already holds (a
    // restructure's removals and .VAL) in the same commit.
    void Commit(std::vector<uint8_t> rows, size_t count, std::vector<Bytes> pending, FileCommit* with = nullptr,
                bool inKeyOrder = false);
    size_t Append(const Record& record);
    void AppendAll(const std::vector<Record>& records);
    size_t Update(size_t index, const Record& record, const FileId& readAt);
    void Delete(size_t index, const FileId& readAt);
    void Restructure(const std::vector<FieldDef>& fields, int keyFieldCount, const std::vector<Record>* replacement);
    // Returns the index of the record the last change inserted or updated. With places (the
    // snapshot of exactly the records the table holds) a change with Read names its record by
    // its place until a change before it moved records; then by its values in the snapshot.
    size_t Apply(const std::vector<Table::Change>& changes, const RecordSnapshot* places = nullptr);
    // A batch of as many changes as half the table touches most blocks: a rewrite costs less
    // than changing every block where it lies (and would be chosen at the end anyway).
    bool RewriteFor(size_t changes) const { return changes >= 64 && 2 * changes > Count; }
    // The same written in place; false when the changes need a whole rewrite (known, whether
    // the places are the snapshot's, is then cleared when the table was read again).
    bool ApplyInPlace(const std::vector<Table::Change>& changes, size_t& last, const RecordSnapshot* places, bool& known);
    // The record a change names, among rows whose places are still the snapshot's unless moved.
    size_t Locate(const uint8_t* rows, size_t count, const Table::Change& c, size_t hint, const RecordSnapshot* places,
                  bool moved) const;
    // Where a record with these key bytes goes among count rows in key order; a duplicate of a
    // row other than skip is refused.
    size_t KeyPlace(const uint8_t* rows, size_t count, const uint8_t* record, size_t skip) const;
    // Puts n new encoded records among count rows (in key order for a keyed table, else after
    // them), refusing a duplicate key; returns the index the last of them went to. keyOrder: the
    // caller's order of the new records by key (checked), else none.
    size_t MergeRecords(std::vector<uint8_t>& rows, size_t count, const std::vector<uint8_t>& added, size_t n,
                        const std::vector<size_t>* keyOrder = nullptr) const;
    // A batch of n new records only, merged with the old ones and written in one pass; get(i,
    // scratch) returns the i-th, in scratch or in a record of its own. Returns where the last went.
    size_t InsertMerged(size_t n, const std::function<const Record&(size_t, Record&)>& get,
                        const std::vector<size_t>* keyOrder = nullptr);
    void AppendEach(size_t n, const std::function<void(size_t, Record&)>& fill, const std::vector<size_t>* keyOrder);
    // The row a change names as it was read: by its key, else by its values near its old place;
    // refused with ErrorKind::Changed when another program changed or deleted it. hint is a
    // likely place (the one after the previous change of a batch), tried first.
    size_t FindChanged(const uint8_t* rows, size_t count, const Table::Change& c, size_t hint = SIZE_MAX) const;
    void KeepUneditedColumns(const Table::Change& c, const uint8_t* row, Record& r) const;
    // In-place row edits of a data file (.DB or .Xnn); they note the blocks to rewrite.
    size_t ChainPosOf(size_t index, size_t& first) const;
    // Returns the number of the block the row went to; rows that a split moved to another block
    // are [movedFrom, movedTo) (empty when none moved).
    uint32_t InsertRow(size_t at, const uint8_t* row, size_t& movedFrom, size_t& movedTo);
    void EraseRow(size_t at);
    uint32_t BlockOfRow(size_t index) const;
    void MarkDirty(uint32_t number);
    std::vector<uint8_t> BlockImage(size_t pos, size_t first) const;
    std::vector<format::IndexEntry> ChainIndex(size_t keySize) const;
    void LoadSecondaries();
    // Blobs still pending in rows [from, to) go to the end of mb; false when none did.
    bool PlaceBlobs(uint8_t* rows, size_t from, size_t to, const std::vector<Bytes>& pending, std::vector<uint8_t>& mb) const;
    void AddIndex(const std::string& name, const std::vector<std::string>& fields, bool caseSensitive, bool descending);
    // The order an index file keeps: its own when known, else the table's.
    Collation IndexCollation(const Impl& index) const;
    // Only the fields flagged in `only` (all when it is empty) and the key are compared.
    bool RowHolds(const uint8_t* row, const Record& values, const std::vector<bool>& only = {}) const;
    // The same with the values already encoded as a record (probe), whose fixed-size fields are
    // compared as they lie.
    bool RowHolds(const uint8_t* row, const uint8_t* probe, const Record& values, const std::vector<bool>& only) const;
    // Null "+" fields get the next numbers; given ones move the counter past them.
    void NumberAutoInc(Record& r, int32_t& next) const;
    // A blob passed back unchanged keeps its place in the .MB instead of being written again.
    void KeepUnchangedBlobs(uint8_t* row, const uint8_t* old, const std::vector<Bytes>& pending) const;
};

// The write lock, held for the lifetime of this object.
class WriteHeld {
public:
    explicit WriteHeld(TableLock& lock) : lock_(lock) { lock_.LockWrite(); }
    ~WriteHeld() { lock_.UnlockWrite(); }
    WriteHeld(const WriteHeld&) = delete;
    WriteHeld& operator=(const WriteHeld&) = delete;

private:
    TableLock& lock_;
};

// Holds the table's write lock for one write operation (taking it re-reads a table another
// program changed) and releases it however the operation ends.
class WriteGuard {
public:
    explicit WriteGuard(Table::Impl& table) : held_(*table.LockForWrite()) { table.ReloadIfChanged(); }

private:
    WriteHeld held_;
};

// The table's files held against a commit (exclusive) or for a load (shared).
class FilesHeld {
public:
    FilesHeld(TableLock& lock, bool exclusive = true) : lock_(lock) { lock_.LockFiles(exclusive); }
    ~FilesHeld() { lock_.UnlockFiles(); }
    FilesHeld(const FilesHeld&) = delete;
    FilesHeld& operator=(const FilesHeld&) = delete;

private:
    TableLock& lock_;
};

// Loads a table opened without a lock of its own (table.cpp).
void LoadCommitted(Table::Impl& impl);

// Table creation helpers (table_write.cpp).
std::string DefaultSortOrder(int codePage);
void CheckField(const std::filesystem::path& path, const FieldDef& f);
// A fresh header for the given fields, laid out as level 4 and later tables are.
std::vector<uint8_t> BuildHeader(const std::filesystem::path& path, const std::vector<FieldDef>& fields, int keys,
                                 int codePage, const std::string& sortOrder, int blockSize, int version,
                                 const std::vector<uint8_t>* like);

}  // namespace paradox
