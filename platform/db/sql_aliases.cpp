/*
 * Looks up a database alias by name and turns its ini section into connection settings. The result
 * depends first on whether the settings file exists, then on a section matching the name, and last
 * on the driver, which decides how the Database value is treated.
 */
#include "platform/db/sql_aliases.h"

#include <filesystem>

#include "platform/db/errors.h"
#include "platform/db/value.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"

namespace fs = std::filesystem;

namespace db {

// The file name is appended directly, so the directory must end with a separator.
std::string SqlAliasesFile() { return os::ApplicationDir() + "sql_aliases.ini"; }

std::optional<TSqlAlias> FindSqlAlias(const std::string& name) {
    const std::string file = SqlAliasesFile();
    TSqlAlias alias;
    alias.Name = name;
    if (!os::FileExists(file)) {
        if (!SameText(name, "LHP")) return std::nullopt;
        alias.Database = (fs::path(os::ApplicationDir()) / "sql" / "LHP.sqlite").string();
        return alias;
    }
    os::TIniFile ini(file);
    // Keeps the section name as spelled in the file for the reads below; if two sections differ
    // only in case, the later one wins.
    std::string section;
    for (const auto& s : ini.ReadSections())
        if (SameText(s, name)) section = s;
    if (section.empty()) return std::nullopt;
    const std::string driver = Trim(ini.ReadString(section, "Driver", "SQLITE"));
    if (SameText(driver, "SQLITE")) alias.Kind = ServerKind::SQLite;
    else if (SameText(driver, "POSTGRESQL")) alias.Kind = ServerKind::PostgreSQL;
    else DatabaseError("Alias '" + name + "' has an unknown driver '" + driver + "' in " + file);
    alias.Database = Trim(ini.ReadString(section, "Database", ""));
    alias.Host = Trim(ini.ReadString(section, "Host", ""));
    alias.Port = ini.ReadInteger(section, "Port", 0);
    alias.User = ini.ReadString(section, "User", "LHP");
    alias.BusyTimeout = ini.ReadInteger(section, "BusyTimeout", 5000);
    if (alias.Kind == ServerKind::SQLite) {
        if (alias.Database.empty()) DatabaseError("Alias '" + name + "' names no database file in " + file);
        fs::path p = os::NativePath(alias.Database);
        // Anchored at the settings file, not the working directory: "data/../db/x.sqlite" becomes
        // "db/x.sqlite" beside it.
        if (p.is_relative()) p = fs::path(file).parent_path() / p;
        alias.Database = p.lexically_normal().string();
    }
    return alias;
}

}  // namespace db
