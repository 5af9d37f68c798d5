#pragma once
// Local SQL: the statements the programs run on Paradox and dBASE tables of one directory.
// SELECT (columns, aliases, DISTINCT, WHERE, GROUP BY with SUM/COUNT, HAVING, ORDER BY),
// UPDATE ... SET, and ALTER TABLE ... ADD/DROP [COLUMN]. Values from outside come in as
// :parameters, never as SQL text.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/table_data.h"

namespace db::sql {

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
    enum Kind { Literal, Param, Column, Unary, Binary, InList, IsNull, Aggregate } kind;
    Value value;          // Literal
    std::string name;     // Param, Column, Aggregate function (SUM, COUNT)
    std::string op;       // Unary: NOT, -; Binary: = <> < > <= >= AND OR + - * /
    bool negate = false;  // NOT IN, IS NOT NULL
    bool star = false;    // COUNT(*)
    ExprPtr left, right;
    std::vector<ExprPtr> list;
    int column = -1;      // resolved column of the table
    std::string text;     // how the expression was written (for result names)
};

struct SelectItem {
    ExprPtr expr;
    std::string alias;
};

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
};

struct TableRef {
    std::string name;  // as written: bare name, name with extension, or a path
    bool quoted = false;
};

struct AlterAction {
    bool add = true;
    TFieldDef field;
};

struct Statement {
    enum Kind { Select, Update, Alter } kind = Select;
    TableRef table;
    // SELECT
    bool distinct = false;
    bool star = false;
    std::vector<SelectItem> items;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    std::vector<OrderItem> orderBy;
    // UPDATE
    std::vector<std::pair<std::string, ExprPtr>> assignments;
    // ALTER TABLE
    std::vector<AlterAction> actions;
};

// Raises EDBEngineError (SqlSyntax, or NotSupported naming an unknown statement).
Statement Parse(const std::string& text);

// Parameters by name (without the colon), compared without regard to case.
using ParamValues = std::vector<std::pair<std::string, Value>>;

// Binds the column names of the expressions to the table's columns; raises FieldNotFound.
void Resolve(Statement& st, const TableData& table);
bool HasAggregate(const Statement& st);
bool IsLiveCapable(const Statement& st);

// Evaluates a condition on one row (null counts as false).
bool Matches(const Expr* cond, const Row& row, const ParamValues& params);

// Runs a SELECT over the table and gives the result as a table of its own.
std::shared_ptr<TableData> RunSelect(const Statement& st, const TableData& table, const ParamValues& params);

// Applies an UPDATE to the table (all rows checked before any is changed); gives the rows changed.
int RunUpdate(const Statement& st, TableData& table, const ParamValues& params);

// Applies an ALTER TABLE to the structure and rows of the table.
void RunAlter(const Statement& st, TableData& table);
// The same on a copy, put in place only when it succeeds, so that a failure leaves the table as
// it was; the back end then restructures the stored table.
void RunAlterWhole(const Statement& st, TableData& table);

// The base row order of a result or live query: the primary key when there is one.
std::vector<std::uint64_t> BaseOrder(const TableData& table);

}  // namespace db::sql
