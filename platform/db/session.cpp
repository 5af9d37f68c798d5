/*
 * Keeps the registered databases and shares one loaded copy of each open table among its users.
 * Locate turns a database and table name into a store and path, Acquire loads that table or counts
 * one more user, and Release counts down and saves changed data when the last user leaves. A
 * TDatabase registers itself when built and unregisters when destroyed. It either stands for a
 * place where tables live or owns a server connection, which Close drops only after telling the
 * attached datasets.
 */
#include "platform/db/session.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/sql_connection.h"
#include "platform/ui/service/ui_service.h"
#include "platform/os/paths.h"

namespace fs = std::filesystem;

namespace db {

// Built on first use, so a TDatabase with static storage can register from its constructor
// whatever the order of initialization, and the session then outlives it.
TSession& Session() {
    static TSession session;
    return session;
}

TSession::TSession() : files_(MakeFileStore()) {}
TSession::~TSession() = default;

// A password already in the list is not added again. Acquire hands the whole list to the store
// when it loads a table.
void TSession::AddPassword(const std::string& password) {
    if (std::find(passwords_.begin(), passwords_.end(), password) == passwords_.end()) passwords_.push_back(password);
}

void TSession::RemovePassword(const std::string& password) {
    passwords_.erase(std::remove(passwords_.begin(), passwords_.end(), password), passwords_.end());
}

void TSession::RemoveAllPasswords() { passwords_.clear(); }

// Proves the directory writable by creating a probe file in it. netFileDir_ changes only after
// both checks pass, and it keeps the path as given, not the native form.
void TSession::SetNetFileDir(const std::string& dir) {
    std::string native = NativePath(dir);
    std::error_code ec;
    if (!fs::is_directory(native, ec)) EngineError(DbErrorCode::General, "Network directory does not exist: " + dir);
    fs::path probe = fs::path(native) / ".netdir-probe";
    {
        // The inner scope closes the probe before it is removed, since Windows refuses to delete a
        // file opened this way.
        std::ofstream f(probe);
        if (!f) EngineError(DbErrorCode::ReadOnly, "Network directory cannot be written: " + dir);
    }
    fs::remove(probe, ec);
    netFileDir_ = dir;
}

// Unnamed databases are skipped, so an empty name finds nothing. The session does not own the
// pointer it returns.
TDatabase* TSession::FindDatabase(const std::string& name) const {
    for (auto* d : databases_)
        if (!d->DatabaseName().empty() && SameText(d->DatabaseName(), name)) return d;
    return nullptr;
}

std::vector<std::string> TSession::GetDatabaseNames() const {
    std::vector<std::string> out;
    for (auto* d : databases_)
        if (!d->DatabaseName().empty()) out.push_back(d->DatabaseName());
    return out;
}

void TSession::Register(TDatabase* d) { databases_.push_back(d); }
void TSession::Unregister(TDatabase* d) { databases_.erase(std::remove(databases_.begin(), databases_.end(), d), databases_.end()); }

void TSession::MapDrive(char letter, const std::string& folder) { os::SetDriveRoot(letter, folder); }

std::string TSession::NativePath(const std::string& path) const {
    if (path.empty()) return {};
    // An unmapped drive or a network share gives a path under a root that does not exist, so
    // nothing is ever created relative to the current directory in its place.
    if (os::NativePath(path).empty()) {
        // A share such as \\srv\share\t.db becomes /nonexistent-drive/srv/share/t.db. Leading
        // slashes are stripped so that the fixed root stays in front.
        std::string p = path;
        std::replace(p.begin(), p.end(), '\\', '/');
        while (!p.empty() && p.front() == '/') p.erase(0, 1);
        return "/nonexistent-drive/" + p;
    }
    const fs::path resolved = os::ResolvePath(path);
    return resolved.empty() ? std::string(".") : resolved.string();
}

// The result includes the dot and is in upper case. A dot before the last slash belongs to a
// directory: "data.v2/orders" has no extension, "orders.db" gives ".DB".
static std::string Extension(const std::string& name) {
    auto slash = name.find_last_of("/\\");
    auto dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return UpperAscii(name.substr(dot));
}

// A registered database name takes precedence; any other non-empty name is used as a directory.
// With directory "data", table "orders" and default extension ".db", the path is built from
// "data/orders.db".
TableLocation TSession::Locate(const std::string& databaseName, const std::string& tableName,
                               const std::string& defaultExtension) {
    TableLocation where;
    std::string dir;
    if (!databaseName.empty()) {
        if (TDatabase* d = FindDatabase(databaseName)) {
            if (!d->IsDirectoryKind())
                EngineError(DbErrorCode::NotSupported, "Tables of a server connection are not available: " + d->DatabaseName());
            if (d->IsMemory()) {
                // Dropping ".DB" and folding case lets "Orders" and "orders.db" in database "Temp"
                // both reach "TEMP/ORDERS". The default extension is not added for memory tables.
                std::string name = tableName;
                if (Extension(name) == ".DB") name.resize(name.size() - 3);
                where.Store = &memory_;
                where.Path = UpperAscii(d->DatabaseName()) + "/" + UpperAscii(name);
                where.Memory = true;
                return where;
            }
            dir = d->Directory();
        } else {
            dir = databaseName;
        }
    }
    std::string name = tableName;
    if (Extension(name).empty()) name += defaultExtension;
    // A table name that is a full path stands on its own: told by its spelling alone (a name on
    // a drive that does not exist is a full path too, under a root that does not exist).
    const fs::path native = os::NativePath(name);
    const bool absolute = !name.empty() && (native.empty() || native.is_absolute());
    std::string full = (dir.empty() || absolute) ? name : dir + "/" + name;
    where.Store = files_.get();
    where.Path = NativePath(full);
    return where;
}

// The prefix keeps a memory table apart from a file with the same path. Spellings that differ only
// in ASCII case share one entry, so every lookup in open_ must go through this function.
std::string TSession::Key(const TableLocation& where) {
    return (where.Memory ? "mem:" : "file:") + UpperAscii(where.Path);
}

// Users counts everyone who has the table and Holds counts those who asked for Held. Each
// successful call needs one Release with the same location and use.
std::shared_ptr<TableData> TSession::Acquire(const TableLocation& where, TUse use) {
    auto key = Key(where);
    auto it = open_.find(key);
    if (it != open_.end()) {
        // An exclusive hold keeps other programs out, not this program's own queries and tables;
        // only a change of structure waits for the others to close.
        OpenTable& e = it->second;
        if (use == TUse::Alone) EngineError(DbErrorCode::TableLocked, "Table is busy: " + where.Path);
        // The lock is raised before any count changes, so if the store refuses, the entry stays as
        // it was.
        if (use == TUse::Held && !e.Exclusive) {
            where.Store->SetExclusive(*e.Data, true);
            e.Exclusive = true;
        }
        if (use == TUse::Held) ++e.Holds;
        ++e.Users;
        return e.Data;
    }
    // Held and Alone both load the table exclusively, but only Held starts with a hold. The entry
    // is added after Load returns, so a failed load leaves nothing in open_.
    const bool exclusive = use != TUse::Shared;
    auto data = where.Store->Load(where.Path, passwords_, exclusive);
    data->Owner = where.Store;
    OpenTable entry{data, where, 1, exclusive, use == TUse::Held ? 1 : 0};
    open_.emplace(key, entry);
    return data;
}

// For one Held and one Shared user, releasing the Held one takes Holds to 0 and Users to 1, and
// the lock is eased. Releasing the other takes Users to 0 and the table is closed. A location that
// is not open is ignored.
void TSession::Release(const TableLocation& where, TUse use) {
    auto it = open_.find(Key(where));
    if (it == open_.end()) return;
    OpenTable& e = it->second;
    if (use == TUse::Held && e.Holds > 0) --e.Holds;
    if (--e.Users > 0) {
        // The last hold gone, the program's other users keep the table shared.
        if (e.Exclusive && e.Holds == 0) {
            try {
                e.Where.Store->SetExclusive(*e.Data, false);
                e.Exclusive = false;
            } catch (const EDatabaseError&) {
                // A lock that cannot be eased stays exclusive until the last user closes.
            }
        }
        return;
    }
    // The copy keeps the data and its location alive for the save after the entry has left open_.
    OpenTable entry = it->second;
    open_.erase(it);
    if (entry.Data->Dirty) entry.Where.Store->Save(entry.Where.Path, *entry.Data);
}

bool TSession::IsOpen(const TableLocation& where) const { return open_.count(Key(where)) > 0; }

// Writes changed data while the table stays open; user counts and locks are left alone.
void TSession::Flush(const TableLocation& where) {
    auto it = open_.find(Key(where));
    if (it != open_.end() && it->second.Data->Dirty) it->second.Where.Store->Save(where.Path, *it->second.Data);
}

// ---- TDatabase ----

TDatabase::TDatabase() { Session().Register(this); }

// The duplicate check in SetDatabaseName cannot find this object, because it is still unnamed when
// it registers. The path becomes the first parameter line, which is where Directory looks.
TDatabase::TDatabase(const std::string& name, const std::string& path, const std::string& driver) : DriverName(driver) {
    Session().Register(this);
    SetDatabaseName(name);
    if (!path.empty()) Params.Add("PATH=" + path);
}

TDatabase::~TDatabase() {
    try {
        Close();
    } catch (...) {
        // Closing a server connection cannot fail in a way the owner could still act on.
    }
    // Comes after Close, so the database can still be found by name while its datasets are
    // closing.
    Session().Unregister(this);
}

// A name that is the same text only changes spelling. That is allowed while connected, and it must
// return before the duplicate check, which would find this very database.
void TDatabase::SetDatabaseName(const std::string& name) {
    if (SameText(name, name_)) {
        name_ = name;
        return;
    }
    if (connected_) DatabaseError("Cannot change the name of a connected database");
    if (!name.empty() && Session().FindDatabase(name)) DatabaseError("Duplicate database name '" + name + "'");
    name_ = name;
}

// An alias makes it a server database whatever the driver. Without one, an unlisted driver also
// counts as a server, and OpenServer then refuses it for lack of an alias.
bool TDatabase::IsDirectoryKind() const {
    if (!AliasName.empty()) return false;
    return DriverName.empty() || SameText(DriverName, "STANDARD") || SameText(DriverName, "PARADOX") || SameText(DriverName, "DBASE") ||
           IsMemory();
}

// Reads the first parameter line whatever its key: "PATH= C:\data" gives "C:\data". No parameters,
// or no equals sign, gives an empty string, and Locate then uses the table name alone.
std::string TDatabase::Directory() const {
    if (Params.Empty()) return "";
    auto eq = Params[0].find('=');
    return eq == std::string::npos ? std::string() : Trim(Params[0].substr(eq + 1));
}

// A directory database only sets the flag. If OpenServer raises, connected_ stays false and Open
// can be tried again.
void TDatabase::Open() {
    if (name_.empty()) DatabaseError("Database name missing");
    if (connected_) return;
    if (!IsDirectoryKind()) OpenServer();
    connected_ = true;
}

// Datasets are told before server_ is reset because their prepared statements live on that
// connection. Calling this on a closed database is harmless.
void TDatabase::Close() {
    // Datasets detach themselves as they close; a copy keeps the walk valid.
    auto users = serverUsers_;
    for (auto* ds : users) ds->ServerClosing();
    serverUsers_.clear();
    server_.reset();
    connected_ = false;
    directoryLock_ = false;
}

// The first line with a matching key wins. The key is trimmed but the value is not, so spaces in a
// password survive; a missing key and an empty value look the same.
std::string TDatabase::ParamValue(const std::string& key) const {
    for (const auto& line : Params.Lines) {
        auto eq = line.find('=');
        if (eq != std::string::npos && SameText(Trim(line.substr(0, eq)), key)) return line.substr(eq + 1);
    }
    return "";
}

// The user name comes from Params, then from the alias; the password comes from Params alone. With
// LoginPrompt set, the answer replaces both.
void TDatabase::OpenServer() {
    if (AliasName.empty()) DatabaseError("The database '" + name_ + "' names no alias");
    auto alias = FindSqlAlias(AliasName);
    if (!alias) DatabaseError("Unknown database alias '" + AliasName + "' (not in " + SqlAliasesFile() + ")");
    std::string user = ParamValue("USER NAME");
    if (user.empty()) user = alias->User;
    std::string password = ParamValue("PASSWORD");
    if (LoginPrompt) {
        ui::LoginQuestion question;
        question.caption = "Database Login";
        question.databaseName = name_;
        question.alias = AliasName;
        question.userName = user;
        auto answer = ui::Login(question);
        // Raised before server_ is set, so a cancelled login leaves the database unconnected.
        if (!answer) DatabaseError("Login to the database '" + name_ + "' was cancelled");
        user = answer->userName;
        password = answer->password;
    }
    server_ = std::make_unique<TSqlConnection>(*alias, user, password);
}

// Gate for the transaction calls below: it refuses directory databases and unconnected ones,
// naming the operation in the message. The reference is good until Close.
TSqlConnection& TDatabase::ConnectedServer(const char* what) const {
    if (IsDirectoryKind()) EngineError(DbErrorCode::NotSupported, std::string(what) + " needs a server connection: " + name_);
    if (!server_) DatabaseError(std::string(what) + ": the database is not connected: " + name_);
    return *server_;
}

// Unlike the calls below, this answers false instead of raising when there is no server
// connection.
bool TDatabase::InTransaction() const { return server_ && server_->InTransaction(); }
void TDatabase::StartTransaction() { ConnectedServer("StartTransaction").StartTransaction(); }
void TDatabase::Commit() { ConnectedServer("Commit").Commit(); }
void TDatabase::Rollback() { ConnectedServer("Rollback").Rollback(); }
void TDatabase::Savepoint(const std::string& name) { ConnectedServer("Savepoint").Savepoint(name); }
void TDatabase::RollbackToSavepoint(const std::string& name) { ConnectedServer("RollbackToSavepoint").RollbackToSavepoint(name); }
void TDatabase::ReleaseSavepoint(const std::string& name) { ConnectedServer("ReleaseSavepoint").ReleaseSavepoint(name); }

// Each dataset is listed once, so Close notifies it once. The pointer is not owned, so a dataset
// must detach before it is destroyed.
void TDatabase::AttachServerUser(TDataSet* dataset) {
    if (std::find(serverUsers_.begin(), serverUsers_.end(), dataset) == serverUsers_.end()) serverUsers_.push_back(dataset);
}

// May run from within Close, which walks a copy of the list for that reason. Detaching a dataset
// that is not listed does nothing.
void TDatabase::DetachServerUser(TDataSet* dataset) {
    serverUsers_.erase(std::remove(serverUsers_.begin(), serverUsers_.end(), dataset), serverUsers_.end());
}

// Accepts just one pair of driver and table name, on a connected database, and records it in
// directoryLock_, which Close clears.
void TDatabase::AcquirePersistentTableLock(const std::string& tableName, const std::string& driverType) {
    if (!connected_) DatabaseError("Database is not connected: " + name_);
    if (!SameText(driverType, "PARADOX") || !SameText(tableName, "PARADOX.DRO"))
        EngineError(DbErrorCode::NotSupported, "Persistent lock not supported: " + tableName);
    directoryLock_ = true;
}

}  // namespace db
