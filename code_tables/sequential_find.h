#pragma once
// TKSekvenFind: a record-by-record search of one field of a data source's dataset, for tables
// whose indexes do not fit the search (code lookups, the data modules' own finders).
#include <string>

namespace db {
class TDataSet;
class TDataSource;
}

// Keeps a dataset's data-aware controls quiet for the duration of a scan, whatever way it ends.
class TTichyDataset {
public:
    explicit TTichyDataset(db::TDataSet& ds);
    ~TTichyDataset();
    TTichyDataset(const TTichyDataset&) = delete;
    TTichyDataset& operator=(const TTichyDataset&) = delete;

private:
    db::TDataSet& ds_;
};

enum class TFindStyle { FromCurrent, FromTop, FromNext };

class TKSekvenFind {
public:
    db::TDataSource* DataSource = nullptr;  // not owned
    std::string DataField;
    // FromNext examines the current record when the dataset stands at its beginning.
    TFindStyle FindStyle = TFindStyle::FromCurrent;
    // A successful search returns to the record current before it.
    bool ToBack = false;

    // Moves to the first record from the start position whose field equals the value (both
    // upper-cased with the Czech rules unless caseSensitive). A failed search stands where it
    // started (with ToBack: where it was before). False, and nothing moved, without a data
    // source, a field name or such a field. The controls are enabled again on every way out.
    bool Find(const std::string& value, bool caseSensitive);
    // Records whose field equals the value exactly; the cursor stays where it was.
    int Count(const std::string& value);
};
