#pragma once
// The dataset family: TDataSet (cursor over a shared TableData), TField, TDataSource and the
// data links through which data-aware controls and detail tables follow a dataset.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "platform/db/table_data.h"

namespace db {

class TDataSet;
class TDataSource;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey };
using enum TDataSetState;

enum class TDataEvent { deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deUpdateState };
using enum TDataEvent;

enum class TFieldKind { fkData, fkCalculated };
using enum TFieldKind;

// How a post of an edited row reaches the stored row: whole, or only the columns the edit
// changed, laid onto the row as it is stored (so another program's changes to the other
// columns stay, and only a change of the same columns or the key refuses the post).
enum class TUpdateMode { upWhereAll, upWhereChanged };
using enum TUpdateMode;

class TField {
public:
    TField(TDataSet* owner, std::string name, TFieldType type, int size, TFieldKind kind);

    std::string FieldName;
    TFieldType DataType;
    int Size;
    TFieldKind FieldKind;
    bool Required = false;
    bool ReadOnly = false;
    bool Visible = true;
    std::string DisplayLabel;  // empty: the field name
    std::string DisplayFormat;
    std::string EditFormat;
    int DisplayWidth = 0;
    std::function<void(TField&)> OnChange;
    std::function<void(TField&)> OnValidate;

    TDataSet* DataSet() const { return owner_; }
    int Index() const;
    int DataSize() const;  // bytes of the stored value
    std::string GetDisplayLabel() const { return DisplayLabel.empty() ? FieldName : DisplayLabel; }

    db::Value Value() const;
    std::string AsString() const;
    std::int64_t AsLargeInt() const;
    int AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;
    TDateTime AsDateTime() const;
    bool IsNull() const;
    std::string DisplayText() const;  // with DisplayFormat
    std::string Text() const;         // with EditFormat

    void SetValue(const db::Value& v);
    void SetAsString(const std::string& s);
    void SetAsInteger(std::int64_t i);
    void SetAsFloat(double d);
    void SetAsBoolean(bool b);
    void SetAsDateTime(TDateTime d);
    void Clear();

private:
    friend class TDataSet;
    friend class TTable;
    friend class TQuery;
    TDataSet* owner_;
    int column_ = -1;  // column of the shared data, -1 for a calculated field
    db::Value calc_;
    std::string Formatted(const std::string& format) const;
};

class TDataLink {
public:
    virtual ~TDataLink();
    virtual void DataEvent(TDataEvent event, TField* field) {}
    TDataSource* Source() const { return source_; }
    void SetDataSource(TDataSource* source);

private:
    friend class TDataSource;
    TDataSource* source_ = nullptr;
};

class TDataSource {
public:
    TDataSource() = default;
    explicit TDataSource(TDataSet* ds) { SetDataSet(ds); }
    ~TDataSource();
    TDataSource(const TDataSource&) = delete;
    TDataSource& operator=(const TDataSource&) = delete;

    void SetDataSet(TDataSet* ds);
    TDataSet* DataSet() const { return dataset_; }
    bool Enabled = true;
    TDataSetState State() const;
    std::function<void(TDataSource&, TField*)> OnDataChange;
    std::function<void(TDataSource&)> OnStateChange;

private:
    friend class TDataSet;
    friend class TDataLink;
    void Notify(TDataEvent event, TField* field);
    TDataSet* dataset_ = nullptr;
    std::vector<TDataLink*> links_;
};

using TBookmark = std::uint64_t;  // 0 is no bookmark
using TDataSetNotify = std::function<void(TDataSet&)>;

struct TLocateOptions {
    bool CaseInsensitive = false;
    bool PartialKey = false;
};

class TDataSet {
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool on) { on ? Open() : Close(); }
    TDataSetState State() const { return state_; }

    // Fields
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField& Fields(int i) const;
    TField& FieldByName(const std::string& name) const;  // raises when missing
    TField* FindField(const std::string& name) const;
    std::vector<std::string> GetFieldNames() const;
    // Changes whenever the field list may have changed (fields bound, added or removed, opening
    // and closing included) and never repeats, in this dataset or another: a field found by
    // name may be kept while the number stays.
    std::uint64_t FieldsGeneration() const { return fieldsGeneration_; }
    // Changes whenever the rows the cursor walks, their order or their values may have changed
    // (by this dataset or another on the same data), and never repeats, in this dataset or
    // another: what was read from the rows may be kept while it stays. Calculated fields are
    // not covered.
    std::uint64_t ContentStamp() const;
    // Persistent field declared before opening: opening fails when the table lacks the column.
    TField& AddField(const std::string& name, TFieldType type, int size = 0, TFieldKind kind = fkData);
    void ClearFields();
    // Clear on every field of the record being edited, in field order.
    void ClearValues();
    bool HasPersistentFields() const { return !declared_.empty(); }

    // Navigation
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const;
    int RecordCount() const;
    int RecNo() const;  // from 1; -1 without a record
    void SetRecNo(int recNo);
    bool Locate(const std::string& fields, const std::vector<Value>& values, TLocateOptions options = {});
    void Refresh();

    // Editing
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();
    bool CanModify() const;

    // Bookmarks
    TBookmark GetBookmark() const;
    void GotoBookmark(TBookmark b);
    void FreeBookmark(TBookmark&) {}
    bool BookmarkValid(TBookmark b) const;

    // Data-aware controls
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disabled_ > 0; }

    // Events; a handler may detach itself (or any other) while it runs.
    TDataSetNotify BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotify BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost;
    TDataSetNotify BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotify OnNewRecord;

    std::string Name;  // shown in messages
    TUpdateMode UpdateMode = upWhereAll;

    // Its server connection is closing: close, and let go of everything of the connection.
    virtual void ServerClosing() { Close(); }

protected:
    // Subclasses connect the shared data and define which rows the cursor shows, in which order.
    virtual void DoOpen() = 0;     // sets data_, columns of the fields; may raise
    virtual void DoClose() = 0;    // releases data_
    virtual bool RowVisible(const Row& row) const { return true; }
    // Every row of the data in the view's order (its columns, then id), kept while the data and
    // the order stay the same, so that a master move or a range does not sort again.
    struct SortedRow {
        std::uint64_t id;
    };
    const std::vector<SortedRow>& SortedRows() const;
    // The order column's value of SortedRows()[i], read when the rows were sorted (valid with
    // them), against key: a search over the sorted rows compares these instead of decoding rows.
    int CompareSortedKey(std::size_t i, std::size_t column, const Value& key, bool caseInsensitive) const {
        return sorted_->keys.Compare(i, column, key, caseInsensitive);
    }
    // Whether sorted are the rows SortedRows() gave, so that their kept keys go with them.
    bool IsSortedRows(const std::vector<SortedRow>& sorted) const { return sorted_ && &sorted == &sorted_->rows; }
    // Those values column by column; a column of whole numbers only, or of floating point
    // numbers only, is held as the bare numbers (a fifth of the room of values).
    class KeyColumns {
    public:
        bool Holds(std::size_t rows, std::size_t columns) const { return rows_ == rows && columns_.size() == columns; }
        // keys: k values a row, for rows in id order; row i of the kept keys is row order[i].
        void Assign(std::vector<Value>& keys, std::size_t rows, std::size_t k, const std::vector<std::uint32_t>* order);
        // The kept value of row i in a column against key, as CompareValues orders them.
        int Compare(std::size_t i, std::size_t column, const Value& key, bool caseInsensitive) const {
            const Column& c = columns_[column];
            switch (c.kind) {
                case Column::Ints:
                    if (const auto* y = std::get_if<std::int64_t>(&key.v))
                        return c.ints[i] < *y ? -1 : (c.ints[i] > *y ? 1 : 0);
                    return CompareValues(Value(c.ints[i]), key, caseInsensitive);
                case Column::Reals:
                    if (const auto* y = std::get_if<double>(&key.v))
                        return c.reals[i] < *y ? -1 : (c.reals[i] > *y ? 1 : 0);
                    return CompareValues(Value(c.reals[i]), key, caseInsensitive);
                default: return CompareValues(c.values[i], key, caseInsensitive);
            }
        }

    private:
        struct Column {
            enum Kind { Ints, Reals, Values } kind = Values;
            std::vector<std::int64_t> ints;
            std::vector<double> reals;
            std::vector<Value> values;
        };
        std::vector<Column> columns_;
        std::size_t rows_ = 0;
    };
    // The visible rows as one stretch [lo, hi) of SortedRows, found by search; false when the
    // rows must be tested one by one with RowVisible.
    virtual bool VisibleStretch(const std::vector<SortedRow>& sorted, std::size_t& lo, std::size_t& hi) const {
        return false;
    }
    virtual void OnRowsChanged() {}  // after this dataset wrote the data
    virtual bool Modifiable() const { return true; }
    virtual void InitNewRecord() {}  // fills the fresh insert buffer (master link values)

    void SetOrder(std::vector<int> columns, std::vector<bool> descending, bool caseInsensitive);
    void BindFields(const TableData& data);  // persistent fields by name, else one field per column
    void InvalidateView() { builtVersion_ = ~0ULL; }
    // Whenever fields_ is emptied: new fields may lie where freed ones lay.
    void ForgetFieldIndex() const {
        indexed_ = 0;
        fieldIndex_.clear();
        NewFieldsGeneration();
    }
    void NewFieldsGeneration() const;
    void RebuildKeepingRow();
    void DataEvent(TDataEvent event, TField* field = nullptr);
    void FireEvent(const TDataSetNotify& handler);
    const Row* CurrentRow() const;
    std::uint64_t CurrentId() const;
    int FindPos(std::uint64_t id) const;

    // Cursor on a view of ids
    void Sync() const;
    void BuildView() const;
    int CompareRows(const Row& a, const Row& b) const;
    // The same for stored rows, reading only the columns of the order.
    int CompareStored(std::uint64_t a, std::uint64_t b) const;
    int CompareStored(std::uint64_t a, const Row& b) const;
    void PositionOn(std::uint64_t id);
    // Moves one changed row to its place in a view that was current before the change, instead
    // of sorting the whole view again; false when it cannot (the caller rebuilds the view).
    // added: the row is new, so it is not in the view yet.
    bool PlaceInView(std::uint64_t id, bool added = false);
    // Rows posted as new are put into the view together when it is next read, so that posting
    // many rows does not shift the view once for each; the cursor is then on the last of them
    // (or on the last row, after an Append).
    void PlaceUnplaced() const;
    mutable std::vector<std::uint64_t> unplaced_;
    mutable std::uint64_t cursorId_ = 0;
    mutable bool cursorLast_ = false;

    std::shared_ptr<TableData> data_;
    mutable std::vector<std::uint64_t> ids_;
    mutable std::uint64_t builtVersion_ = ~0ULL;
    mutable std::uint64_t viewSerial_ = 0;  // a fresh number for every view built
    mutable int pos_ = -1;
    mutable bool bof_ = true, eof_ = true;
    // The rows in the view's order and their order columns, shared with every dataset of the
    // same data that sorts them the same way (several views of one table often do).
    struct SortedOrder {
        std::vector<SortedRow> rows;
        KeyColumns keys;
    };
    mutable std::shared_ptr<const SortedOrder> sorted_;
    mutable const TableData* sortedData_ = nullptr;
    mutable std::uint64_t sortedVersion_ = ~0ULL;
    void ForgetSortedRows() const {
        sorted_.reset();
        sortedData_ = nullptr;
    }
    std::vector<int> orderCols_;
    std::vector<bool> orderDesc_;
    bool orderCI_ = false;

    TDataSetState state_ = dsInactive;
    Row buffer_;  // edit or insert buffer
    std::uint64_t editId_ = 0;
    Row keyBuffer_;
    std::vector<bool> keyAssigned_;

    std::vector<TField*> fields_;
    std::vector<std::unique_ptr<TField>> declared_;  // persistent fields
    std::vector<std::unique_ptr<TField>> dynamic_;   // made from the columns at opening
    int disabled_ = 0;
    bool pendingChange_ = false;

    friend class TField;
    friend class TDataSource;

private:
    virtual void SetState(TDataSetState s);
    void WriteColumn(TField& f, Value v);
    Value ReadColumn(const TField& f) const;
    // The field's value where it lies (the row, a buffer), or decoded into scratch: for a read
    // that needs no copy of its own.
    const Value& PeekColumn(const TField& f, Value& scratch) const;
    void ScrollTo(int pos);
    std::vector<TDataSource*> sources_;

    // Fields by name, case ignored, of the first indexed_ fields: made again whenever fields
    // were added or ForgetFieldIndex ran (fields_ only grows between two calls of it). A look-up
    // by name is on every row a loader reads, so it must not compare the whole list.
    struct TNameHash {
        std::size_t operator()(const std::string& s) const;
    };
    struct TNameEqual {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    mutable std::size_t indexed_ = 0;
    mutable std::uint64_t fieldsGeneration_ = 0;
    mutable std::unordered_map<std::string, TField*, TNameHash, TNameEqual> fieldIndex_;
    // What the last content stamp was given for.
    mutable std::uint64_t stamp_ = 0, stampView_ = 0, stampVersion_ = 0, stampFields_ = 0;
    mutable const TableData* stampData_ = nullptr;
    // Forgets the row below whenever the data are let go: new data may lie where freed ones lay.
    void ForgetFoundRow() const {
        foundRow_ = nullptr;
        foundData_ = nullptr;
        firstReadData_ = nullptr;
    }
    bool FoundIs(std::uint64_t id) const {
        return foundRow_ && foundId_ == id && foundData_ == data_.get() && foundVersion_ == data_->Version &&
               foundCount_ == data_->Rows.size();
    }
    // The row last found for a view id, kept while the data do not change, since every field
    // read asks for the current row.
    mutable std::uint64_t foundId_ = 0;
    mutable const Row* foundRow_ = nullptr;
    mutable Row found_;  // the row foundRow_ points at, decoded
    mutable const TableData* foundData_ = nullptr;
    mutable std::uint64_t foundVersion_ = ~0ULL;
    mutable std::size_t foundCount_ = 0;
    // The row whose first field read decoded that field alone.
    mutable const TableData* firstReadData_ = nullptr;
    mutable std::uint64_t firstReadId_ = 0;
    mutable std::uint64_t firstReadVersion_ = ~0ULL;
    mutable std::size_t firstReadCount_ = 0;
};

}  // namespace db
