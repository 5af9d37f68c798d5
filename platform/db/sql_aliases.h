#pragma once
// Database aliases of the server kind of TDatabase, read from "sql_aliases.ini" in the programs'
// directory: one section per alias with the keys Driver (SQLITE or POSTGRESQL), Database (a
// file relative to the settings file, or the server's database name), Host, Port, User (the
// preset user name, "LHP" unless given) and BusyTimeout (SQLite: milliseconds a write waits
// for another connection's write, 5000 unless given). Without the file the one alias "LHP" is
// the SQLite file "sql/LHP.sqlite" beside the programs.
#include <optional>
#include <string>

namespace db {

enum class ServerKind { SQLite, PostgreSQL };

struct TSqlAlias {
    std::string Name;
    ServerKind Kind = ServerKind::SQLite;
    std::string Database;  // SQLite: the absolute file path
    std::string Host;
    int Port = 0;
    std::string User = "LHP";
    int BusyTimeout = 5000;
};

// The settings file the aliases come from.
std::string SqlAliasesFile();
// The alias of that name (case ignored); nothing when it is not defined. Raises EDatabaseError
// for a section with an unknown driver.
std::optional<TSqlAlias> FindSqlAlias(const std::string& name);

}  // namespace db
