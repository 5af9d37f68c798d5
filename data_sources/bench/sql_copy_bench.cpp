// Copying a whole unit of 5,000 stands within one SQL forest database, against loading the same
// unit into the model from the same back end. SQLite always; PostgreSQL when the test server's
// settings are in the environment (QUIRA_PG_HOST, QUIRA_PG_PORT, QUIRA_PG_USER, QUIRA_PG_PASSWORD).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "data_sources/sql_dialogs.h"
#include "data_sources/sql_forest_db.h"
#include "data_sources/sql_forest_db_loader.h"
#include "forest_model/forest_classes.h"
#include "forest_model/lhc.h"
#include "platform/db/sql_connection.h"
#include "platform/os/paths.h"
#include "platform/ui/service/ui_service.h"

namespace {

// An unset variable reads as empty, because building a std::string from a null pointer is
// undefined. Skip relies on this to detect that no server is configured.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// 100 compartments of 50 stands make the 5,000 stands. The load benchmark also adds
// kPorostuVOddeleni per compartment instead of counting stands.
constexpr int kOddeleni = 100;
constexpr int kPorostuVOddeleni = 50;

// A fresh database behind the alias "LHP" with the synthetic unit 100000/0.
class TBenchDatabase {
public:
    // The process number and back end in the folder name keep parallel runs and the two variants
    // apart. The application directory is set before the alias is looked up, and its trailing
    // slash matters to code that appends names to it directly.
    explicit TBenchDatabase(bool postgres) : postgres_(postgres) {
        dir_ = std::filesystem::temp_directory_path() / ("quira-sql-bench-" + std::to_string(::getpid()) + (postgres ? "-pg" : "-lite"));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        os::SetApplicationDir(dir_.string() + "/");
        if (postgres) {
            name_ = "quira_bench_" + std::to_string(::getpid());
            Admin("CREATE DATABASE " + name_);
            // The temporary stream closes at the end of the statement, so the alias file is
            // complete on disk before FindSqlAlias is called.
            std::ofstream(dir_ / "sql_aliases.ini") << "[LHP]\nDriver=POSTGRESQL\nDatabase=" << name_ << "\nHost=" << Env("QUIRA_PG_HOST")
                                                    << "\nPort=" << Env("QUIRA_PG_PORT") << "\n";
            db::TSqlConnection c(*db::FindSqlAlias("LHP"), User(), Password());
            c.RunScript(db::LhpSchemaScript());
        } else {
            std::ofstream(dir_ / "sql_aliases.ini") << "[LHP]\nDriver=SQLITE\nDatabase=sql/LHP.sqlite\n";
        }
        Fill();
    }
    // Objects holding a connection must be gone by now, which the benchmarks ensure by declaring
    // them after the database. FORCE makes PostgreSQL end sessions that are still connected, which
    // would otherwise block the drop.
    ~TBenchDatabase() {
        os::SetApplicationDir("");
        if (postgres_) Admin("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        // The overload with an error code does not throw on a failed removal, which in a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string User() const { return postgres_ ? Env("QUIRA_PG_USER") : "LHP"; }
    std::string Password() const { return postgres_ ? Env("QUIRA_PG_PASSWORD") : ""; }
    ui::LoginAnswer Login() const { return {"LHP", User(), Password()}; }

private:
    // Connects to the server's "postgres" database, because a database cannot be dropped from a
    // session connected to it. The inner block destroys the QSqlDatabase handle and the query
    // before removeDatabase, since Qt requires that nothing still uses a connection being removed.
    void Admin(const std::string& sql) {
        {
            auto d = QSqlDatabase::addDatabase("QPSQL", "quira-bench-admin");
            d.setHostName(QString::fromStdString(Env("QUIRA_PG_HOST")));
            d.setPort(std::atoi(Env("QUIRA_PG_PORT").c_str()));
            d.setUserName(QString::fromStdString(User()));
            d.setPassword(QString::fromStdString(Password()));
            d.setDatabaseName("postgres");
            if (d.open()) QSqlQuery(d).exec(QString::fromStdString(sql));
            d.close();
        }
        QSqlDatabase::removeDatabase("quira-bench-admin");
    }
    // Writes one unit row and four rows per stand, 20,001 inserts, and commits once at the end;
    // NOAUTOCOMMIT keeps them in one transaction. The queries are declared after the database and
    // so are destroyed before it.
    void Fill() {
        db::TDatabase d;
        d.SetDatabaseName("BENCH_FILL");
        d.AliasName = "LHP";
        d.Params.Add("SQLPASSTHRU MODE=SHARED NOAUTOCOMMIT");
        d.Params.Add("USER NAME=" + User());
        d.Params.Add("PASSWORD=" + Password());
        d.Open();
        std::map<std::string, std::unique_ptr<db::TQuery>> queries;  // each text prepared once
        auto run = [&](const std::string& text, const std::vector<db::Value>& values) {
            auto& q = queries[text];
            if (!q) {
                q = std::make_unique<db::TQuery>();
                q->DatabaseName = "BENCH_FILL";
                q->SQL.SetText(text);
            }
            // Values bind by position, counted from 1: values[0] goes to :v1. In the stand rows,
            // compartment 2 and stand 7 give :v1 = 100000, :v2 = 2 and :v3 = "7".
            for (std::size_t i = 0; i < values.size(); ++i) q->ParamByName("v" + std::to_string(i + 1)).Value = values[i];
            q->ExecSQL();
        };
        run("insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (:v1, 0, :v2)", {100000, "Syntetický"});
        const std::string key = "LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR";
        const std::string keyValues = ":v1, 0, :v2, 0, 'a', :v3";
        for (int odd = 1; odd <= kOddeleni; ++odd)
            for (int por = 1; por <= kPorostuVOddeleni; ++por) {
                const std::vector<db::Value> v{100000, odd, std::to_string(por)};
                run("insert into POROST (" + key + ", MAJ_KOD) values (" + keyValues + ", '101')", v);
                // The doubled quotes store the text u 'Buku', so the copied rows include quote
                // marks and a fractional number.
                run("insert into POROST_SKUP (" + key + ", PSK, PSK_P, PSK_TEXT) values (" + keyValues + ", '1', 2.5, 'u ''Buku''')", v);
                run("insert into ETAZ (" + key + ", PSK, ETAZ, VEK, ETAZ_PS) values (" + keyValues + ", '1', '1', 85, 0.8)", v);
                run("insert into DREVINA (" + key + ", PSK, ETAZ, DR_ZKR, ZAST) values (" + keyValues + ", '1', '1', 'SM', 100)", v);
            }
        d.Commit();
    }

    bool postgres_;
    std::filesystem::path dir_;
    std::string name_;
};

// Enters the next free key in the key dialog.
class TNextKey : public IVybLHCID {
public:
    bool ShowModal(TVybLHCIDUdaje& u) override {
        // Counting up before use makes the first key 200001/0. No key repeats within one object,
        // and none equals the source unit 100000/0.
        u = {std::to_string(200000 + ++n), "0"};
        return true;
    }
    int n = 0;
};

// On true the caller must return at once, before a database is created. SQLite is not skipped.
bool Skip(benchmark::State& state, bool postgres) {
    if (!postgres || !Env("QUIRA_PG_HOST").empty()) return false;
    state.SkipWithError("no PostgreSQL server in the environment");
    return true;
}

// Creating and filling the database stays outside the timed loop. Each pass opens a new data
// object and unit, so login, query opening and the release of the objects are part of the measured
// time.
void BM_LoadUnit5000Stands(benchmark::State& state) {
    const bool postgres = state.range(0) == 1;
    if (Skip(state, postgres)) return;
    RegisterForestClasses();
    TBenchDatabase base(postgres);
    ui::ScriptedServices ui;
    for (auto _ : state) {
        // Each pass opens its own data object, so it needs its own login answer.
        ui.logins.push_back(base.Login());
        TFU_DTB_LES_Data f;
        f.OtevriSeznamLHC();
        TLHCMoje lhc;
        NactiPolozkyLHC_sql(&lhc, f.QuNact, "100000", "0");
        OtevriPorostyLHC_sql(f, "100000", "0");
        int stands = 0;
        while (!f.QuPorost.Eof()) {
            TOddeleni* odd = nullptr;
            // The compartment is freed at the end of each round, so the unit's compartments do not
            // pile up in memory.
            std::unique_ptr<TOddeleni> owned(NactiOddeleni_sql(odd, f, nullptr, "0", "100000"));
            stands += kPorostuVOddeleni;
        }
        benchmark::DoNotOptimize(stands);
    }
}
BENCHMARK(BM_LoadUnit5000Stands)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The source is opened once, before timing starts. The copies stay in the database, so later
// passes work on a larger one than the first.
void BM_CopyUnit5000StandsWithinTheDatabase(benchmark::State& state) {
    const bool postgres = state.range(0) == 1;
    if (Skip(state, postgres)) return;
    TBenchDatabase base(postgres);
    ui::ScriptedServices ui;
    TNextKey keys;
    IVybLHCID* previous = SetVybLHCID(&keys);
    ui.logins.push_back(base.Login());
    TFU_DTB_LES_Data f;
    f.OtevriSeznamLHC();
    for (auto _ : state) {
        // The source unit is selected again in each pass, so that a copy does not start from
        // wherever the previous one left the position.
        f.NastavNaLHC(100000, 0);
        ui.logins.push_back(base.Login());  // the target's dialog and its own prompt
        ui.logins.push_back(base.Login());
        f.ButCopyLHCClick();
    }
    // keys is a local object, so the dialog pointer has to be put back before it goes out of
    // scope.
    SetVybLHCID(previous);
}
// Argument 0 selects SQLite and 1 PostgreSQL. With one key dialog per copy, three passes create
// units 200001/0 to 200003/0.
BENCHMARK(BM_CopyUnit5000StandsWithinTheDatabase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
