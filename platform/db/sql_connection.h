#pragma once
// One connection of the server kind of TDatabase, over Qt SQL (QSQLITE, QPSQL). The connection
// never commits by itself: every write runs inside a transaction, started for it when none is
// open, and stays there until Commit.
//
// SQLite: a missing database file is made from our schema (a warning line on standard error);
// WAL mode and a busy timeout. A transaction that has written nothing holds no snapshot, so each
// read sees what other connections committed (as PostgreSQL's read committed); the first write
// takes the one write lock ("BEGIN IMMEDIATE"), waiting at most the alias's busy timeout, and
// fails with a clear message and nothing changed when another connection keeps it. There are no
// accounts: user and password are not checked.
// PostgreSQL: user and password from the login; each write, and each read once the transaction
// has written, runs under a savepoint, so a refused statement leaves the transaction usable. A
// failed read in a transaction that wrote nothing starts the transaction afresh.
// Error texts are the engine's, and never hold the password.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/sql_aliases.h"
#include "platform/db/sql_translate.h"
#include "platform/db/table_data.h"

namespace db {

// A value for one ":name" parameter; a date goes to the back end as a date.
struct TSqlValue {
    std::string Name;
    Value Data;
    bool IsDate = false;
};

class TSqlConnection;

// A statement prepared once on its connection and run again with other values.
class TSqlStatement {
public:
    ~TSqlStatement();
    const TTranslatedSql& Translated() const { return translated_; }
    // A SELECT's whole result, fields typed through the catalog's declared types.
    std::shared_ptr<TableData> Select(const std::vector<TSqlValue>& values);
    // Any other statement; the number of rows it changed.
    int Execute(const std::vector<TSqlValue>& values);

private:
    friend class TSqlConnection;
    struct Impl;
    TSqlStatement(TSqlConnection& connection, TTranslatedSql translated);
    void Run(const std::vector<TSqlValue>& values);
    TSqlConnection& connection_;
    TTranslatedSql translated_;
    std::unique_ptr<Impl> impl_;
};

class TSqlConnection {
public:
    // Connects; raises EDatabaseError with the back end's message.
    TSqlConnection(const TSqlAlias& alias, const std::string& userName, const std::string& password);
    ~TSqlConnection();  // an open transaction is rolled back
    TSqlConnection(const TSqlConnection&) = delete;
    TSqlConnection& operator=(const TSqlConnection&) = delete;

    ServerKind Kind() const { return alias_.Kind; }
    const TSqlAlias& Alias() const { return alias_; }
    const TSqlCatalog& Catalog();  // read on first use

    bool InTransaction() const { return inTransaction_; }
    void StartTransaction();
    void Commit();
    void Rollback();
    // A named point in the open transaction (started when none is); the name is a plain
    // identifier. Rolling back to it undoes only the writes made after it and drops it.
    void Savepoint(const std::string& name);
    void RollbackToSavepoint(const std::string& name);
    void ReleaseSavepoint(const std::string& name);

    std::unique_ptr<TSqlStatement> Prepare(const std::string& statement);
    // Runs statements separated by ";" (no ";" inside them) in one transaction of their own,
    // as the schema script; all or nothing.
    void RunScript(const std::string& script);

private:
    friend class TSqlStatement;
    struct Impl;
    void Simple(const std::string& statement);  // BEGIN, COMMIT, savepoints
    void BeforeWrite();
    void WriteDone(bool ok);
    bool BeforeRead();  // true when the read runs under a savepoint
    void ReadDone(bool guarded, bool ok);
    void ReadFailed();
    [[noreturn]] void Fail(const std::string& what, const std::string& engineText) const;

    TSqlAlias alias_;
    std::unique_ptr<Impl> impl_;
    bool inTransaction_ = false;
    bool engineTransaction_ = false;  // BEGIN sent to the engine
    bool wrote_ = false;
    bool catalogRead_ = false;
    TSqlCatalog catalog_;
};

// Our schema of the forest database, one script for both back ends.
const std::string& LhpSchemaScript();

}  // namespace db
