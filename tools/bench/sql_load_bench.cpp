// The synthetic unit of 5,000 stands loaded through the SQL forest database (kind 5) from SQLite
// and from PostgreSQL, against the newer taxation load of the same unit in the same run. SQLite
// should take at most about three times the taxation load; PostgreSQL is reported. The
// PostgreSQL case runs when QUIRA_PG_HOST, QUIRA_PG_PORT, QUIRA_PG_USER and QUIRA_PG_PASSWORD
// name a server (as scripts/test.sh exports them), in a database of its own dropped afterwards.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data_sources/forest_unit.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/startup.h"
#include "data_sources/whole_unit.h"
#include "forest_model/lhc.h"
#include "platform/db/session.h"
#include "platform/db/sql_connection.h"
#include "platform/os/paths.h"
#include "platform/ui/service/ui_service.h"
#include "tools/bench/bench_programs.h"
#include "tools/unit_generator.h"
#include "tools/unit_to_sql.h"

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Creating and dropping a database needs autocommit, which the dataset layer never uses.
bool PgAdmin(const std::string& sql) {
    auto d = QSqlDatabase::addDatabase("QPSQL", "bench-admin");
    d.setHostName(QString::fromStdString(Env("QUIRA_PG_HOST")));
    d.setPort(std::atoi(Env("QUIRA_PG_PORT").c_str()));
    d.setUserName(QString::fromStdString(Env("QUIRA_PG_USER")));
    d.setPassword(QString::fromStdString(Env("QUIRA_PG_PASSWORD")));
    d.setDatabaseName("postgres");
    bool ok = d.open() && QSqlQuery(d).exec(QString::fromStdString(sql));
    d.close();
    d = QSqlDatabase();
    QSqlDatabase::removeDatabase("bench-admin");
    return ok;
}

struct TProstredi {
    fs::path program, zdroj;
    std::string chyba, pgDatabaze;
    TProstredi() {
        static int argc = 1;
        static char name[] = "sql_load_bench";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        const fs::path postaveno = os::ApplicationDir();
        if (!fs::is_directory(postaveno / "samples" / "ZDROJ")) {
            chyba = "no built sample beside the benchmark";
            return;
        }
        program = fs::temp_directory_path() / ("quira-sql-bench-" + std::to_string(::getpid()));
        fs::remove_all(program);
        fs::create_directories(program);
        bench::PripravProgramy(postaveno, program);

        const auto celek = unitgen::VytvorCelek(unitgen::TvarSynteticky(), 1);
        unitgen::ZapisTabulky(celek, postaveno / "samples", program / "unit");
        zdroj = program / "unit" / "ZDROJ";
        db::TSqlAlias lite;
        lite.Name = "LHP";
        lite.Database = (program / "LHP.sqlite").string();
        unitgen::ZapisDoSql(celek, lite, "LHP", "");
        std::string aliasy = "[LHP]\nDriver=SQLITE\nDatabase=LHP.sqlite\n";
        if (!Env("QUIRA_PG_HOST").empty()) {
            pgDatabaze = "quira_bench_" + std::to_string(::getpid());
            if (PgAdmin("CREATE DATABASE " + pgDatabaze)) {
                aliasy += "[PG]\nDriver=POSTGRESQL\nDatabase=" + pgDatabaze + "\nHost=" + Env("QUIRA_PG_HOST") +
                          "\nPort=" + Env("QUIRA_PG_PORT") + "\n";
                std::ofstream(program / "sql_aliases.ini") << aliasy;
                const auto pg = db::FindSqlAlias("PG");
                db::TSqlConnection(*pg, Env("QUIRA_PG_USER"), Env("QUIRA_PG_PASSWORD")).RunScript(db::LhpSchemaScript());
                unitgen::ZapisDoSql(celek, *pg, Env("QUIRA_PG_USER"), Env("QUIRA_PG_PASSWORD"));
            } else {
                pgDatabaze.clear();
            }
        }
        std::ofstream(program / "sql_aliases.ini") << aliasy;
    }
    ~TProstredi() {
        if (!pgDatabaze.empty()) PgAdmin("DROP DATABASE IF EXISTS " + pgDatabaze + " WITH (FORCE)");
        std::error_code ec;
        if (!program.empty()) fs::remove_all(program, ec);
    }
};

TProstredi& Prostredi() {
    static TProstredi p;
    return p;
}

void BM_TaxationLoad(benchmark::State& state) {
    auto& p = Prostredi();
    if (!p.chyba.empty()) return state.SkipWithError(p.chyba.c_str());
    bench::NactiCelyCelek(state, p.zdroj);
}
BENCHMARK(BM_TaxationLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

// Kind 5 as the programs read it: the unit picked in the list, its head, then every listed
// compartment by number. The login is answered with the alias's account.
void NactiSql(benchmark::State& state, const std::string& alias, const std::string& uzivatel, const std::string& heslo) {
    ui::ScriptedServices sluzby;
    int porostu = 0;
    for (auto _ : state) {
        sluzby.logins = {ui::LoginAnswer{alias, uzivatel, heslo}, ui::LoginAnswer{alias, uzivatel, heslo}};
        TLesniCelek celek;
        celek.NactiZacatekDatabazeLHP();
        for (const std::string& c : celek.NactiSeznamOddeleniSQL()) {
            std::unique_ptr<TOddeleni> odd(celek.NactiOddeleniSQL(std::stoi(c)));
            if (odd)
                for (int d = 0; d < odd->DilecMN()->GetPocetPrvku(); ++d)
                    porostu += As<TDilec>(odd->DilecMN()->GetElement(d))->GetPorostMN()->GetPocetPrvku();
        }
    }
    state.counters["stands"] = porostu;
}

void BM_SqliteLoad(benchmark::State& state) {
    auto& p = Prostredi();
    if (!p.chyba.empty()) return state.SkipWithError(p.chyba.c_str());
    NactiSql(state, "LHP", "LHP", "");
}
BENCHMARK(BM_SqliteLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PostgresLoad(benchmark::State& state) {
    auto& p = Prostredi();
    if (!p.chyba.empty()) return state.SkipWithError(p.chyba.c_str());
    if (p.pgDatabaze.empty()) return state.SkipWithError("no PostgreSQL server (QUIRA_PG_HOST)");
    NactiSql(state, "PG", Env("QUIRA_PG_USER"), Env("QUIRA_PG_PASSWORD"));
}
BENCHMARK(BM_PostgresLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
