#pragma once
// A database of its own for each SQL test, on SQLite or on the throw-away PostgreSQL server that
// scripts/test.sh starts (QUIRA_PG_HOST, QUIRA_PG_PORT, QUIRA_PG_USER, QUIRA_PG_PASSWORD). The
// alias "LHP" of a settings file in a fresh programs' directory names it. PostgreSQL tests skip
// when no server was started, and fail instead under QUIRA_REQUIRE_PG=1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/db/session.h"
#include "platform/db/sql_connection.h"
#include "platform/os/paths.h"

namespace dbtest {

inline std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

inline bool PgStarted() { return !Env("QUIRA_PG_HOST").empty(); }

inline std::string BackendName(const testing::TestParamInfo<db::ServerKind>& info) {
    return info.param == db::ServerKind::SQLite ? "SQLite" : "PostgreSQL";
}

// Administration of the test server in autocommit (CREATE and DROP DATABASE need it).
class PgAdmin {
public:
    PgAdmin() {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "tests";
            static char* argv[] = {name, nullptr};
            static auto* app = new QCoreApplication(argc, argv);
            (void)app;
        }
        static int n = 0;
        name_ = QString("quira-test-admin-%1").arg(++n);
        auto d = QSqlDatabase::addDatabase("QPSQL", name_);
        d.setHostName(QString::fromStdString(Env("QUIRA_PG_HOST")));
        d.setPort(std::atoi(Env("QUIRA_PG_PORT").c_str()));
        d.setUserName(QString::fromStdString(Env("QUIRA_PG_USER")));
        d.setPassword(QString::fromStdString(Env("QUIRA_PG_PASSWORD")));
        d.setDatabaseName("postgres");
        if (!d.open()) ADD_FAILURE() << "test server: " << d.lastError().text().toStdString();
    }
    ~PgAdmin() {
        { QSqlDatabase::database(name_).close(); }
        QSqlDatabase::removeDatabase(name_);
    }
    bool Exec(const std::string& sql) {
        QSqlQuery q(QSqlDatabase::database(name_));
        bool ok = q.exec(QString::fromStdString(sql));
        if (!ok) ADD_FAILURE() << sql << ": " << q.lastError().text().toStdString();
        return ok;
    }

private:
    QString name_;
};

class SqlBackendTest : public testing::TestWithParam<db::ServerKind> {
protected:
    void SetUp() override {
        kind = GetParam();
        if (kind == db::ServerKind::PostgreSQL && !PgStarted()) {
            if (Env("QUIRA_REQUIRE_PG") == "1") FAIL() << "the PostgreSQL test server is required";
            GTEST_SKIP() << "no PostgreSQL test server (scripts/test.sh starts one)";
        }
        std::random_device rd;
        unique = "t" + std::to_string(::getpid()) + "_" + std::to_string(rd() % 1000000);
        dir = std::filesystem::temp_directory_path() / ("quira-sql-" + unique);
        std::filesystem::create_directories(dir);
        os::SetApplicationDir(dir.string() + "/");
        if (kind == db::ServerKind::SQLite) {
            WriteAliases("[LHP]\nDriver=SQLITE\nDatabase=sql/LHP.sqlite\nBusyTimeout=300\n");
        } else {
            pgName = "quira_" + unique;
            PgAdmin().Exec("CREATE DATABASE " + pgName);
            WriteAliases("[LHP]\nDriver=POSTGRESQL\nDatabase=" + pgName + "\nHost=" + Env("QUIRA_PG_HOST") +
                         "\nPort=" + Env("QUIRA_PG_PORT") + "\n");
            db::TSqlConnection c(*db::FindSqlAlias("LHP"), Env("QUIRA_PG_USER"), Env("QUIRA_PG_PASSWORD"));
            c.RunScript(db::LhpSchemaScript());
        }
    }
    void TearDown() override {
        os::SetApplicationDir("");
        if (!pgName.empty()) PgAdmin().Exec("DROP DATABASE IF EXISTS " + pgName + " WITH (FORCE)");
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    void WriteAliases(const std::string& text) { std::ofstream(dir / "sql_aliases.ini") << text; }

    // The account the tests log in with (SQLite has none and ignores it).
    std::string User() const { return kind == db::ServerKind::PostgreSQL ? Env("QUIRA_PG_USER") : "LHP"; }
    std::string Password() const { return kind == db::ServerKind::PostgreSQL ? Env("QUIRA_PG_PASSWORD") : ""; }
    // The three parameter lines of a forest database connection.
    void Login(db::TDatabase& d) const {
        d.Params.Clear();
        d.Params.Add("SQLPASSTHRU MODE=SHARED NOAUTOCOMMIT");
        d.Params.Add("USER NAME=" + User());
        d.Params.Add("PASSWORD=" + Password());
    }

    db::ServerKind kind = db::ServerKind::SQLite;
    std::string unique, pgName;
    std::filesystem::path dir;
};

#define QUIRA_BOTH_BACKENDS(Suite) \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, testing::Values(db::ServerKind::SQLite, db::ServerKind::PostgreSQL), dbtest::BackendName)

}  // namespace dbtest
