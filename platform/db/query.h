#pragma once
// TQuery: a dataset over the result of one local SQL statement, or a statement run for its effect.
// On a server connection (TDatabase with an alias) the statement goes to the server with its
// ":name" parameters bound (sql_translate.h); it is prepared once and run again with new values
// for as long as its text stays the same. A server result is read whole and is read-only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/sql.h"
#include "platform/db/string_list.h"

namespace db {

class TDatabase;
class TSqlStatement;

class TParam {
public:
    std::string Name;
    db::Value Value;
    TFieldType DataType = ftUnknown;  // ftDate and ftDateTime go to a server as dates
    void SetAsString(const std::string& s) { Set(db::Value(s), ftString); }
    void SetAsInteger(std::int64_t i) { Set(db::Value(i), ftInteger); }
    void SetAsFloat(double d) { Set(db::Value(d), ftFloat); }
    void SetAsBoolean(bool b) { Set(db::Value(b), ftBoolean); }
    void SetAsDate(TDateTime d) { Set(db::Value(d), ftDate); }
    void SetAsDateTime(TDateTime d) { Set(db::Value(d), ftDateTime); }
    void Clear() { Value = db::Value(); }

private:
    void Set(db::Value v, TFieldType t) {
        Value = std::move(v);
        DataType = t;
    }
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

    void ServerClosing() override;

protected:
    void DoOpen() override;
    void DoClose() override;
    bool RowVisible(const Row& row) const override;
    void OnRowsChanged() override;
    bool Modifiable() const override { return live_ && !readOnlyDb_; }

private:
    TableLocation Locate(const sql::TableRef& ref) const;
    TDatabase* ServerDatabase() const;
    TSqlStatement& PrepareOnServer(TDatabase& d);
    void DropServerStatement();
    sql::ParamValues ParamList() const;

    std::unique_ptr<sql::Statement> statement_;
    sql::ParamValues boundParams_;
    bool live_ = false;
    bool readOnlyDb_ = false;
    TableLocation loc_;
    bool acquired_ = false;
    int rowsAffected_ = 0;
    TDatabase* serverDb_ = nullptr;  // the server connection the prepared statement is on
    std::unique_ptr<TSqlStatement> prepared_;
    std::string preparedText_;
};

}  // namespace db
