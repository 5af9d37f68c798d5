#pragma once
// TQuery: a dataset over the result of one local SQL statement, or a statement run for its effect.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/sql.h"
#include "platform/db/string_list.h"

namespace db {

class TParam {
public:
    std::string Name;
    db::Value Value;
    void SetAsString(const std::string& s) { Value = db::Value(s); }
    void SetAsInteger(std::int64_t i) { Value = db::Value(i); }
    void SetAsFloat(double d) { Value = db::Value(d); }
    void SetAsBoolean(bool b) { Value = db::Value(b); }
    void Clear() { Value = db::Value(); }
};

class TQuery : public TDataSet {
public:
    TQuery();
    ~TQuery() override;

    std::string DatabaseName;  // database name, directory, or empty (names relative to the current directory)
    TStrings SQL;
    bool RequestLive = false;  // an editable result when the statement allows one (single table, plain columns)
    bool UniDirectional = false;

    TParam& ParamByName(const std::string& name);
    std::vector<TParam> Params;

    // Runs UPDATE or ALTER TABLE; Open runs SELECT.
    void ExecSQL();
    int RowsAffected() const { return rowsAffected_; }
    bool CanModifyResult() const { return live_; }

protected:
    void DoOpen() override;
    void DoClose() override;
    bool RowVisible(const Row& row) const override;
    void OnRowsChanged() override;
    bool Modifiable() const override { return live_ && !readOnlyDb_; }

private:
    TableLocation Locate(const sql::TableRef& ref) const;
    sql::ParamValues ParamList() const;

    std::unique_ptr<sql::Statement> statement_;
    sql::ParamValues boundParams_;
    bool live_ = false;
    bool readOnlyDb_ = false;
    TableLocation loc_;
    bool acquired_ = false;
    int rowsAffected_ = 0;
};

}  // namespace db
