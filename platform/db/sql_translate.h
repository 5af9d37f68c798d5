#pragma once
// What the server kind of the dataset layer does to a statement before a back end runs it, in
// one place per back end: ":name" parameters become the back end's placeholders (texts in
// apostrophes and double quotes are left alone), "delete <table> ..." without FROM becomes
// "DELETE FROM <table> ...", and "INSERT into <table> VALUES (...)" without a column list gets
// the table's column names from the catalog. Values are never pasted into the text.
#include <map>
#include <string>
#include <vector>

#include "platform/db/sql_aliases.h"
#include "platform/db/value.h"

namespace db {

struct TSqlColumn {
    std::string Name;          // as the back end reports it
    std::string DeclaredType;  // "INTEGER", "VARCHAR(20)", "character varying" ...
    int Length = 0;            // characters of a text column when the back end reports it apart
};

// The tables of a connection and their columns in table order, by table name without case.
class TSqlCatalog {
public:
    void Add(const std::string& table, TSqlColumn column);
    const std::vector<TSqlColumn>* Columns(const std::string& table) const;
    // The column of that table, else the first column of that name in any table.
    const TSqlColumn* Find(const std::string& table, const std::string& column) const;
    bool Empty() const { return tables_.empty(); }

private:
    std::map<std::string, std::vector<TSqlColumn>> tables_;  // key upper case
};

// The one mapping from a declared column type to the dataset layer's field type and size:
// INTEGER, SMALLINT, DOUBLE PRECISION, NUMERIC, VARCHAR(n), TEXT and DATE (as ftDateTime);
// ftUnknown for any other.
struct TSqlFieldType {
    TFieldType Type = ftUnknown;
    int Size = 0;
};
TSqlFieldType FieldTypeOfDeclared(const std::string& declaredType, int length = 0);

struct TTranslatedSql {
    std::string Text;
    std::vector<std::string> Params;  // the parameter of each placeholder, in order
    bool Writes = false;              // anything but SELECT (and WITH ... SELECT)
    bool Preparable = true;           // SELECT, INSERT, UPDATE, DELETE; other statements (DDL) run as they are
    std::string Table;                // the first table after FROM, INTO or UPDATE, if any
};

TTranslatedSql TranslateSql(ServerKind kind, const std::string& statement, const TSqlCatalog& catalog);

}  // namespace db
