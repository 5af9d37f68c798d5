#pragma once
// TTable: a dataset on one whole table, by database name, directory or full path, with
// indexes, key searches, ranges and master-detail links. On a server connection the table is
// read whole when it opens and is read-only; the name must be a plain identifier.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/dataset.h"

namespace db {

enum class TTableType { ttDefault, ttParadox, ttDBase, ttASCII };
using enum TTableType;

class TFieldDefs {
public:
    void Clear() { Items.clear(); }
    void Add(const std::string& name, TFieldType type, int size = 0, bool required = false) {
        Items.push_back({name, type, size, required});
    }
    int Count() const { return static_cast<int>(Items.size()); }
    int IndexOf(const std::string& name) const;
    std::vector<TFieldDef> Items;
};

class TIndexDefs {
public:
    void Clear() { Items.clear(); }
    void Add(const std::string& name, const std::string& fields, int options = 0) { Items.push_back({name, fields, options}); }
    int Count() const { return static_cast<int>(Items.size()); }
    const TIndexDef* Find(const std::string& name) const;
    std::vector<TIndexDef> Items;
};

class TTable : public TDataSet {
public:
    TTable();
    ~TTable() override;

    std::string DatabaseName;
    std::string TableName;
    TTableType TableType = ttDefault;
    bool Exclusive = false;
    bool ReadOnly = false;
    // Set before the open of a shared table: this dataset's posts are held by the program (its
    // datasets and queries see them at once) and written to the files in one write, durable as
    // every write, at FlushBuffers or the close; another program sees them from then on, and a
    // killed program leaves the table as that write left it. For result tables each run makes
    // anew, whose rows are posted one by one.
    bool WriteAtFlush = false;
    TFieldDefs FieldDefs;  // filled from the table when it opens; the layout for CreateTable
    TIndexDefs IndexDefs;

    void SetIndexName(const std::string& name);
    const std::string& IndexName() const { return indexName_; }
    void SetIndexFieldNames(const std::string& names);
    const std::string& IndexFieldNames() const { return indexFieldNames_; }
    int IndexFieldCount() const { return static_cast<int>(indexCols_.size()); }
    TField& IndexFields(int i) const;
    std::vector<std::string> GetIndexNames();
    void UpdateIndexDefs();
    void UpdateFieldDefs();

    void CreateTable();
    void DeleteTable();
    void EmptyTable();
    bool Exists();
    // A primary index needs exclusive use: the closed table is taken exclusively for the change.
    void AddIndex(const std::string& name, const std::string& fields, int options = 0);
    void DeleteIndex(const std::string& name);
    void FlushBuffers();
    // Adds a column at the end of the closed table's stored structure; rows keep their values
    // and read the new column empty. The table is taken for itself during the change: while any
    // other program or dataset has it open this raises (TableLocked) and nothing changes; a
    // column of that name already there raises too.
    void AddTableField(const TFieldDef& field);

    // Keys and ranges on the current index; an unassigned or empty text key field is the lowest value.
    void SetKey();
    void EditKey();
    bool GotoKey();
    void GotoNearest();
    bool FindKey(const std::vector<Value>& values);
    void FindNearest(const std::vector<Value>& values);
    void SetRangeStart();
    void SetRangeEnd();
    void EditRangeStart();
    void EditRangeEnd();
    void ApplyRange();
    void CancelRange();
    void SetRange(const std::vector<Value>& start, const std::vector<Value>& end);

    // Detail of a master: shows the rows whose leading index fields equal the master's MasterFields.
    void SetMasterSource(TDataSource* source);
    TDataSource* MasterSource() const { return masterLink_.Source(); }
    void SetMasterFields(const std::string& fields);
    const std::string& MasterFields() const { return masterFields_; }

    TableLocation Location() const;

protected:
    void DoOpen() override;
    void DoClose() override;
    bool RowVisible(const Row& row) const override;
    bool VisibleStretch(const std::vector<SortedRow>& sorted, std::size_t& lo, std::size_t& hi) const override;
    void OnRowsChanged() override;
    bool Modifiable() const override;
    void InitNewRecord() override;

private:
    void OpenOnServer(TDatabase& d);
    void BindOpenedData();  // fields, definitions, index and master link of the data just opened
    TDatabase* serverDb_ = nullptr;

    struct KeyBuf {
        Row values;
        std::vector<bool> assigned;
        int Count(const std::vector<int>& cols) const;
    };
    enum class KeyTarget { None, Search, RangeStart, RangeEnd };
    class MasterLink : public TDataLink {
    public:
        explicit MasterLink(TTable* t) : table_(t) {}
        void DataEvent(TDataEvent event, TField* field) override;

    private:
        TTable* table_;
    };

    void ApplyIndex();
    void BeginKey(KeyTarget target, bool keep);
    void CommitKey();
    int ComparePrefix(const Row& row, const Row& key, int n) const;
    int ComparePrefix(std::uint64_t id, const Row& key, int n) const;  // a stored row
    int LowerBound(const Row& key, int n) const;
    int KeySearchPosition(int& n);
    void SetSearchKey(const std::vector<Value>& values);
    std::vector<Value> ReadMasterValues() const;
    void MasterChanged(bool force);
    std::shared_ptr<TableData> LoadStructure(TableLocation& where, bool& acquired);

    std::string indexName_, indexFieldNames_, masterFields_;
    std::vector<int> indexCols_;
    bool indexCI_ = false;
    KeyTarget keyTarget_ = KeyTarget::None;
    KeyBuf search_, rangeStart_, rangeEnd_;
    bool rangeActive_ = false;
    MasterLink masterLink_{this};
    bool masterActive_ = false;
    std::vector<Value> masterValues_;
    // The master field names, split once for each list.
    mutable std::vector<std::string> masterNames_;
    mutable std::string masterNamesOf_;
    // The master's fields of those names, while its field list stays (FieldsGeneration).
    mutable std::vector<TField*> masterFieldsFound_;
    mutable const TDataSet* masterFieldsOf_ = nullptr;
    mutable std::uint64_t masterFieldsGeneration_ = 0;
    // What masterValues_ were read from: while the master is on the same row of the same
    // content, with the same fields, they are what reading them again would give.
    struct MasterRead {
        const TDataSet* master = nullptr;  // nullptr: nothing kept
        TBookmark row = 0;
        std::uint64_t content = 0, fields = 0, version = 0;
        const TableData* data = nullptr;
        std::vector<int> cols;
        std::string names;
    };
    MasterRead masterRead_;
    void KeepMasterRead(TDataSet* master);
    bool MasterReadCurrent(TDataSet* master) const;
    // Where the last master and range stretches ended: a walk asks for the stretch after it,
    // so the next search starts there (any value is correct, only slower).
    mutable std::size_t masterHint_ = 0, rangeHint_ = 0;
    TableLocation loc_;
    bool acquired_ = false;
    bool held_ = false;  // opened Exclusive: the program's hold on the table
    bool writeAtFlush_ = false;  // WriteAtFlush as the table was opened
    TSession::TUse Use() const { return held_ ? TSession::TUse::Held : TSession::TUse::Shared; }
    bool readOnlyDb_ = false;
};

}  // namespace db
