#pragma once
// The process's database session: table passwords, the network directory, the database names
// defined by the program, and the register of open tables that every dataset shares.
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/store.h"
#include "platform/db/string_list.h"

namespace db {

class TDatabase;
class TDataSet;
class TSqlConnection;

// Installation settings of the two Paradox table passwords the programs add to the session.
struct TTablePasswordSettings {
    std::string First = "8KQ7T1W";
    std::string Second = "zq";
};

// The two passwords as the installation sets them: the environment variables
// QUIRA_TABLE_PASSWORD_1 and QUIRA_TABLE_PASSWORD_2, each the built-in default when unset.
// Header-only, so that the table-building tools read the same settings without the session.
inline TTablePasswordSettings TablePasswordSettingsOfEnvironment() {
    TTablePasswordSettings settings;
    if (const char* first = std::getenv("QUIRA_TABLE_PASSWORD_1")) settings.First = first;
    if (const char* second = std::getenv("QUIRA_TABLE_PASSWORD_2")) settings.Second = second;
    return settings;
}

// Where a table lives: its back end and the path (or name) within it.
struct TableLocation {
    TableStore* Store = nullptr;
    std::string Path;
    bool Memory = false;
};

class TSession {
public:
    TSession();
    ~TSession();
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    void AddPassword(const std::string& password);
    void RemovePassword(const std::string& password);
    void RemoveAllPasswords();
    const std::vector<std::string>& Passwords() const { return passwords_; }

    TTablePasswordSettings PasswordSettings;

    // Raises when the directory does not exist or cannot be written.
    void SetNetFileDir(const std::string& dir);
    const std::string& NetFileDir() const { return netFileDir_; }

    TDatabase* FindDatabase(const std::string& name) const;  // case ignored
    std::vector<std::string> GetDatabaseNames() const;

    // A Windows drive letter ("C") maps to a Linux folder for the whole program (the os layer's
    // drive table); without a mapping the path does not exist.
    void MapDrive(char letter, const std::string& folder);
    // A Windows or POSIX path made native; existing components found without regard to case.
    // A path on an unmapped drive lies under a root that does not exist.
    std::string NativePath(const std::string& path) const;

    // Where a table of a database name lives (an empty or unknown name: the table name, or the
    // name as a directory); a name without extension gets defaultExtension.
    TableLocation Locate(const std::string& databaseName, const std::string& tableName,
                         const std::string& defaultExtension = ".DB");

    MemoryStore& Memory() { return memory_; }
    TableStore& Files() { return *files_; }

    // Open-table register (used by datasets): shared data, share and exclusive counts.
    struct OpenTable {
        std::shared_ptr<TableData> Data;
        TableLocation Where;
        int Users = 0;
        bool Exclusive = false;  // held against other programs
        int Holds = 0;           // users holding it so
    };
    // How a user takes a table: shared; held exclusively against other programs (a dataset
    // opened Exclusive: the hold is the program's, so its other datasets and queries still share
    // the table); or alone (a change of structure: refused while anything else has it open).
    enum class TUse { Shared, Held, Alone };
    std::shared_ptr<TableData> Acquire(const TableLocation& where, TUse use);
    void Release(const TableLocation& where, TUse use);
    // exclusive: alone.
    std::shared_ptr<TableData> Acquire(const TableLocation& where, bool exclusive) {
        return Acquire(where, exclusive ? TUse::Alone : TUse::Shared);
    }
    void Release(const TableLocation& where, bool exclusive) { Release(where, exclusive ? TUse::Alone : TUse::Shared); }
    bool IsOpen(const TableLocation& where) const;
    void Flush(const TableLocation& where);

private:
    friend class TDatabase;
    void Register(TDatabase* db);
    void Unregister(TDatabase* db);
    static std::string Key(const TableLocation& where);

    std::vector<std::string> passwords_;
    std::string netFileDir_;
    std::vector<TDatabase*> databases_;
    MemoryStore memory_;
    std::unique_ptr<TableStore> files_;
    std::map<std::string, OpenTable> open_;
};

TSession& Session();

// A database name defined by the program: driver "STANDARD" (Paradox and dBASE files of one
// directory, the first parameter "PATH=<dir>"), "MEMORY" (in-memory tables under that name), or
// a server connection through AliasName (sql_aliases.h). A server connection takes its user
// from the parameter "USER NAME=" (else the alias's preset user) and its password from
// "PASSWORD="; with LoginPrompt on, opening asks the UI service's login question for both
// first and fails when it is cancelled. The connection never commits by itself (the only mode
// is "SQLPASSTHRU MODE=SHARED NOAUTOCOMMIT"): a write outside StartTransaction starts one.
// Closing the connection closes every dataset on it and rolls back an open transaction.
class TDatabase {
public:
    TDatabase();
    explicit TDatabase(const std::string& name, const std::string& path = "", const std::string& driver = "STANDARD");
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    void SetDatabaseName(const std::string& name);  // raises for a name already in the session
    const std::string& DatabaseName() const { return name_; }
    std::string DriverName = "STANDARD";
    std::string AliasName;  // a server connection through this alias
    TStrings Params;
    bool ReadOnly = false;
    bool LoginPrompt = false;
    bool KeepConnection = true;

    // The directory: the text after the first "=" of the first parameter line.
    std::string Directory() const;
    bool IsMemory() const { return SameText(DriverName, "MEMORY"); }
    // Files of a directory ("STANDARD", "PARADOX", "DBASE") or in-memory tables; any other driver
    // names a server connection, a back end of its own behind the same TDatabase and TQuery.
    bool IsDirectoryKind() const;

    // Transactions of a server connection (EDatabaseError on other kinds, or when not connected).
    bool InTransaction() const;
    void StartTransaction();
    void Commit();
    void Rollback();
    // Savepoints inside the transaction of a server connection (one is started when none is
    // active): undoing to one takes back only what was written after it, and drops it.
    void Savepoint(const std::string& name);
    void RollbackToSavepoint(const std::string& name);
    void ReleaseSavepoint(const std::string& name);
    // The open server connection, or nullptr.
    TSqlConnection* Server() const { return server_.get(); }
    // Datasets that hold something of the server connection and are closed with it.
    void AttachServerUser(TDataSet* dataset);
    void DetachServerUser(TDataSet* dataset);

    void Open();
    void Close();
    bool Connected() const { return connected_; }
    // The persistent exclusive lock "PARADOX.DRO" marks the whole directory read-only for every
    // dataset on this connection; it lasts while the connection is open.
    void AcquirePersistentTableLock(const std::string& tableName, const std::string& driverType = "PARADOX");
    bool DirectoryReadOnly() const { return connected_ && directoryLock_; }
    void SetConnected(bool on) { on ? Open() : Close(); }

private:
    void OpenServer();
    TSqlConnection& ConnectedServer(const char* what) const;
    std::string ParamValue(const std::string& key) const;

    std::string name_;
    std::unique_ptr<TSqlConnection> server_;
    std::vector<TDataSet*> serverUsers_;
    bool connected_ = false;
    bool directoryLock_ = false;
};

}  // namespace db
