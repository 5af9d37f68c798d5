#pragma once
// Paradox table engine: reads and writes .DB tables with their .PX primary index, .MB blob file
// and .VAL validity file, as other Paradox software leaves them. Text is UTF-8 here and the
// table's own code page on disk.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/paradox/error.h"
#include "platform/paradox/values.h"

namespace paradox {

// One field of a table. Type is the Paradox letter: A D S I $ N L M B F O G + T @ Y #.
// Size: A = characters (1..255); M, B, F, O, G = leader bytes kept in the record (M 1..240,
// the others 0..240); Y = bytes (1..255); # = digits after the decimal point (0..32);
// ignored for the fixed-size types.
struct FieldDef {
    std::string Name;
    char Type = 'A';
    int Size = 0;
};

// Bytes a field takes in a record (inline: asked for every field of every record written).
inline int FieldDataSize(const FieldDef& f) {
    switch (f.Type) {
        case 'A': return f.Size;
        case 'D': case 'I': case '+': case 'T': return 4;
        case 'S': return 2;
        case '$': case 'N': case '@': return 8;
        case 'L': return 1;
        case 'M': case 'B': case 'F': case 'O': case 'G': return f.Size + 10;
        case 'Y': return f.Size;
        case '#': return 17;
        default: return 0;
    }
}
inline bool IsBlobType(char t) { return t == 'M' || t == 'B' || t == 'F' || t == 'O' || t == 'G'; }  // M B F O G

// A secondary index found beside the table.
struct SecondaryIndexInfo {
    std::string Name;                 // its label, e.g. "ste"; a single-field index is named by its field
    std::vector<std::string> Fields;  // the table's fields it orders by (the primary key follows)
    bool Composite = false;           // .XGn/.YGn rather than .Xnn/.Ynn
    std::string XFile, YFile;
    bool CaseInsensitive = false;     // its order puts small and capital letters together
    bool Descending = false;          // its records run from the greatest key down
};

// Header facts of an open table.
struct TableInfo {
    int VersionByte = 0;     // 0x03..0x0C as stored at 0x39
    int Level = 0;           // 3, 4, 5 or 7
    int CodePage = 0;        // e.g. 1250, 852, 850, 1252
    std::string SortOrder;   // sort order name, e.g. "ascii", "ANCZECH"
    int KeyFieldCount = 0;   // leading fields forming the primary key (0 = unkeyed)
    bool Encrypted = false;      // password-protected
    uint32_t EncryptionKey = 0;  // the checksum the blocks are encrypted with
    bool Unlocked = false;       // protected, and a password given at opening matches
    int BlockSize = 0;       // bytes per data block
    int RecordSize = 0;
    int32_t NextAutoInc = 0; // next value of a "+" field
    std::vector<std::string> SecondaryIndexFiles;  // .Xnn/.Ynn/.XGn/.YGn found beside it
    std::vector<SecondaryIndexInfo> SecondaryIndexes;  // kept up to date by every write
};

// Validity checks from the .VAL file, one entry per field (empty when there is no .VAL).
struct FieldValidity {
    bool Required = false;
    std::optional<Value> Default;
};

// Key comparison rules chosen from the table's sort order.
enum class Collation { Bytes, Czech, International };
Collation CollationForSortOrder(std::string_view sortOrder, bool* known = nullptr);
// Compares two values of one field type: <0, 0, >0; a null sorts before everything.
int CompareValues(const Value& a, const Value& b, Collation collation);

// Locks are taken on a file NAME.DB.lck beside the table, removed when its last holder closes;
// two opens in one process conflict as two processes would. A read-only folder gets no lock and no writes.
enum class OpenMode {
    ReadOnly,   // no lock, no writes (read-only folders, inspection); does not wait for a commit
                // another program is making, nor complete an interrupted one
    Shared,     // others may open it too; writes take the write lock; opening waits for a commit
                // in progress and completes one a killed writer left
    Exclusive,  // refused while another process has the table open
};

struct CreateOptions {
    int CodePage = 1250;
    std::string SortOrder;   // empty: "ANCZECH" for 1250, "czech" for 852, else "ascii"
    int BlockSize = 4096;    // 1024, 2048, 3072, 4096 (or 8192..32768 for level 7 tables)
    int VersionByte = 0x0C;  // written level; 0x0C (level 7) holds every field type
    std::vector<FieldValidity> Validity;  // empty, or one per field: written to the .VAL
    std::string Password;    // non-empty: the table is protected by it (used, never kept)
};

// The records of a table as one read saw them, decoded when asked for. They stay as they are
// while held: a later write of the table works on a copy of its own.
class RecordSnapshot {
public:
    size_t Count() const { return count_; }
    Value ReadValue(size_t index, size_t field) const;
    void ReadRecord(size_t index, Record& out) const;

private:
    friend class Table;
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    std::vector<FieldDef> fields_;
    std::vector<int> offsets_;
    int codePage_ = 0;
    size_t recordSize_ = 0, count_ = 0;
};

class Table {
public:
    // Opens NAME.DB (the path as given; a missing extension gets ".DB"). A protected table shows
    // its header and fields; its records can be read and written only when one of passwords
    // matches it (the passwords are not kept).
    static Table Open(const std::filesystem::path& path, OpenMode mode = OpenMode::Shared,
                      const std::vector<std::string>& passwords = {});
    // Creates an empty table whose leading keyFieldCount fields form the primary key;
    // refuses to overwrite an existing table.
    static Table Create(const std::filesystem::path& path, const std::vector<FieldDef>& fields,
                        int keyFieldCount, const CreateOptions& options = {});
    // The same, leaving the table closed: for a maker that opens it later in its own way.
    static void CreateClosed(const std::filesystem::path& path, const std::vector<FieldDef>& fields,
                             int keyFieldCount, const CreateOptions& options = {});
    // Deletes the table and every file belonging to it.
    static void Drop(const std::filesystem::path& path);

    Table(Table&&) noexcept;
    Table& operator=(Table&&) noexcept;
    ~Table();

    const std::filesystem::path& Path() const;
    // An open table's hold against other programs: exclusive (refused, ErrorKind::Locked, while
    // another process has it open) or shared again. No effect on a table opened read-only.
    void SetExclusive(bool exclusive);
    const TableInfo& Info() const;
    const std::vector<FieldDef>& Fields() const;
    int FieldIndex(std::string_view name) const;  // case-insensitive; -1 when absent
    const std::vector<FieldValidity>& Validity() const;
    std::vector<std::string> Warnings() const;    // non-fatal findings while reading

    // Records in table order (key order for keyed tables), 0-based.
    size_t RecordCount() const;
    Record ReadRecord(size_t index) const;
    void ReadRecord(size_t index, Record& out) const;  // reuses out's storage
    Value ReadValue(size_t index, size_t field) const;
    std::vector<Record> ReadAll() const;
    // Calls visit for each record in order until it returns false.
    void Scan(const std::function<bool(size_t index, const Record&)>& visit) const;
    // The records as they are now, without a copy; none for a table with blob fields (their
    // values lie in the .MB, which a later write may move).
    std::optional<RecordSnapshot> Snapshot() const;

    // Key search over the primary key (keyed tables): key holds values for the leading key
    // fields (fewer than all is a partial key). LowerBound = first record not less than key.
    int CompareKeys(const Record& a, const Record& b) const;
    size_t LowerBound(const Record& key) const;
    size_t UpperBound(const Record& key) const;
    std::optional<size_t> FindKey(const Record& key) const;
    Collation KeyCollation() const;

    // Every write is atomic, also against a crash or a kill at any moment: a write of a few
    // records changes only the blocks it touches, under a rollback journal; a larger one writes
    // new files beside the old ones and commits them together (see commit.h). So the table is
    // read either as it was or as written, its .PX, .MB, .VAL and secondary indexes consistent
    // with it. A record must have one value
    // per field. In a keyed table records are kept in key order and a duplicate key is refused.
    // Append returns the new record's index; a null "+" field gets the next number.
    size_t Append(const Record& record);
    void AppendAll(const std::vector<Record>& records);
    size_t Update(size_t index, const Record& record);  // returns the record's new index
    void Delete(size_t index);
    void DeleteAll();
    // Replaces the field list: fields are matched by name (case-insensitive) and keep their
    // values (converted when the type changed); new fields are null; keyFieldCount < 0 keeps
    // the key as far as its fields remain.
    void Restructure(const std::vector<FieldDef>& fields, int keyFieldCount = -1);
    // The same with the given records (one value per new field) in place of the old ones.
    void Restructure(const std::vector<FieldDef>& fields, int keyFieldCount, const std::vector<Record>& records);
    // A batch of changes made in one write. An update or delete names the record by the values
    // it had when read (Before; Position is where it was then, a hint for unkeyed tables) and is
    // refused with ErrorKind::Changed, the whole batch unwritten, when another program changed
    // or deleted that record since; changes of other records by other programs are kept.
    // An update with Columns (one flag per field) compares and writes only the flagged fields
    // and the key: the other fields keep what the record holds in the file.
    // An update or delete with Read names record Position of the snapshot `read` instead of
    // giving Before: while the table still holds the records that snapshot saw (nothing was
    // written since, here or by another program), that is the record, found without its
    // values; else its values as the snapshot holds them name it as Before would.
    struct Change {
        enum Kind { Insert, Update, Delete } What = Insert;
        Record Before, After;
        size_t Position = 0;
        std::vector<bool> Columns;
        bool Read = false;
    };
    void Apply(const std::vector<Change>& changes, const RecordSnapshot* read = nullptr);
    // Inserts count records, written as Apply of as many Inserts writes them, without holding
    // them all: fill(i, record) puts the i-th into record (the same one each time, so that its
    // storage is reused). keyOrder, when given, lists the indexes of the records in key order
    // as the caller kept them; it spares a sort where it is right, and is checked.
    void AppendEach(size_t count, const std::function<void(size_t index, Record& record)>& fill,
                    const std::vector<size_t>* keyOrder = nullptr);
    void AddField(const FieldDef& field);
    void DropField(std::string_view name);
    // Creates a secondary index the table does not have yet, kept by every later write. A single
    // case-sensitive field without a name of its own gets NAME.Xnn/.Ynn (nn its field number in
    // hex); any other index is named and gets NAME.XGn/.YGn. Needs a primary key. A descending
    // index keeps its records from the greatest key down.
    void AddIndex(const std::string& name, const std::vector<std::string>& fields, bool caseSensitive = true,
                  bool descending = false);

    struct Impl;  // internal

private:
    explicit Table(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace paradox
