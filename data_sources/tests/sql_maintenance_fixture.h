/*
 * Extends the single-database fixture so that work on whole units can be checked on both sides of
 * a copy and after a failure midway. SetUp adds the second database and its connection, and Stand,
 * Unit and TwoUnits fill either one with committed rows. The scripted dialogs install themselves
 * when constructed and put the previous dialog back when destroyed; a test queues their answers
 * and then presses a button of the form. Refuse, DropConnection and THookEdit break a chosen step,
 * after which DumpAll and Count show what was left behind.
 */
#pragma once
// Two forest databases of one test ("LHP" and "LHP2", components FIXTURE_DB and FIXTURE_B), a
// unit with rows in every table, scripted maintenance dialogs and ways to make a step fail.
#include <algorithm>
#include <deque>
#include <functional>
#include <optional>

#include "data_sources/sql_dialogs.h"
#include "data_sources/tests/sql_forest_fixture.h"
#include "forest_model/question.h"

namespace sqltest {

// DumpAll and the loops of the tests go by this list, so a table left out of it would not be
// compared or counted there.
inline const std::vector<std::string> kAllTables{"LHC",     "MAJETEK",  "POROST",  "POROST_SKUP", "PS_V_KU",
                                                 "ETAZ",    "DREVINA",  "DREV_ZALES", "SKODY",    "BEZLESI",
                                                 "JINE_POZ", "PREKRYV", "PARC_PL_JP"};

// Answers the key dialog from a queue (nothing: "Storno"; an empty queue cancels).
class TScriptedKeys : public IVybLHCID {
public:
    // The previous dialog is remembered and restored, so objects of this kind have to be destroyed
    // in the reverse order of their construction.
    TScriptedKeys() { previous_ = SetVybLHCID(this); }
    ~TScriptedKeys() override { SetVybLHCID(previous_); }
    bool ShowModal(TVybLHCIDUdaje& u) override {
        // Recorded before the answer overwrites it, so shown holds the key the form offered. A
        // cancel leaves u as it came.
        shown.push_back(u);
        if (answers.empty() || !answers.front()) {
            if (!answers.empty()) answers.pop_front();
            return false;
        }
        u = *answers.front();
        answers.pop_front();
        return true;
    }
    void Answer(const std::string& kod, const std::string& id) { answers.push_back(TVybLHCIDUdaje{kod, id}); }
    void Cancel() { answers.push_back(std::nullopt); }
    std::deque<std::optional<TVybLHCIDUdaje>> answers;
    std::vector<TVybLHCIDUdaje> shown;

private:
    IVybLHCID* previous_ = nullptr;
};

// Answers from a queue and counts the questions. An empty queue answers false, so a test that
// forgets to queue an answer gets a refusal and not a hang.
class TScriptedEnd : public IUkonTrans {
public:
    TScriptedEnd() { previous_ = SetUkonTrans(this); }
    ~TScriptedEnd() override { SetUkonTrans(previous_); }
    bool ShowModal() override {
        ++asked;
        bool a = !answers.empty() && answers.front();
        if (!answers.empty()) answers.pop_front();
        return a;
    }
    std::deque<bool> answers;
    int asked = 0;

private:
    IUkonTrans* previous_ = nullptr;
};

class TScriptedOddId : public IVyODDID {
public:
    TScriptedOddId() { previous_ = SetVyODDID(this); }
    ~TScriptedOddId() override { SetVyODDID(previous_); }
    std::string ShowModal(int odd, const std::vector<int>& ids, const std::string& offered) override {
        asked.push_back({odd, ids, offered});
        // The answer is not used up: once set, it serves each later call too. Left empty, it
        // accepts the offered value.
        return answer.empty() ? offered : answer;
    }
    struct Asked {
        int odd;
        std::vector<int> ids;
        std::string offered;
    };
    std::vector<Asked> asked;
    std::string answer;

private:
    IVyODDID* previous_ = nullptr;
};

// A progress edit that runs `onText` when a given text arrives.
class THookEdit : public TRecordingEdit {
public:
    void SetText(const std::string& text) override {
        TRecordingEdit::SetText(text);
        if (text == when && onText) {
            // The action is taken out and cleared before it runs, so it fires once and a text it
            // causes itself cannot start it again. It may also set a new onText while running. The
            // explicit null is needed because a moved-from std::function has no specified content.
            auto run = std::move(onText);
            onText = nullptr;
            run();
        }
    }
    std::string when;
    std::function<void()> onText;
};

class SqlMaintenanceTest : public SqlForestTest {
protected:
    void SetUp() override {
        SqlForestTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        if (kind == db::ServerKind::SQLite) {
            // Written after the base SetUp, so that both aliases can be found by the logins that
            // follow. BusyTimeout limits how long a statement waits for a locked file.
            WriteAliases("[LHP]\nDriver=SQLITE\nDatabase=sql/LHP.sqlite\nBusyTimeout=300\n"
                         "[LHP2]\nDriver=SQLITE\nDatabase=sql/LHP2.sqlite\nBusyTimeout=300\n");
        } else {
            // The name is set before the database is created, so TearDown tries to drop it even if
            // a later step of SetUp fails.
            pgNameB = pgName + "_b";
            dbtest::PgAdmin().Exec("CREATE DATABASE " + pgNameB);
            auto section = [&](const std::string& alias, const std::string& name) {
                return "[" + alias + "]\nDriver=POSTGRESQL\nDatabase=" + name + "\nHost=" + dbtest::Env("QUIRA_PG_HOST") +
                       "\nPort=" + dbtest::Env("QUIRA_PG_PORT") + "\n";
            };
            WriteAliases(section("LHP", pgName) + section("LHP2", pgNameB));
            // The new database is empty and gets its tables here, through a connection that ends
            // with this block, before fixtureB is opened on it.
            db::TSqlConnection c(*db::FindSqlAlias("LHP2"), User(), Password());
            c.RunScript(db::LhpSchemaScript());
        }
        fixtureB = std::make_unique<db::TDatabase>();
        fixtureB->SetDatabaseName("FIXTURE_B");
        fixtureB->AliasName = "LHP2";
        Login(*fixtureB);
        fixtureB->Open();
    }
    void TearDown() override {
        fixtureB.reset();
        // FORCE ends sessions still open on the database, which would otherwise make the server
        // refuse the drop. On SQLite the name stays empty and nothing is dropped.
        if (!pgNameB.empty()) dbtest::PgAdmin().Exec("DROP DATABASE IF EXISTS " + pgNameB + " WITH (FORCE)");
        SqlForestTest::TearDown();
    }

    static Row Key(int kod, int odd, int oddId, const char* dil, const char* por, Row more = {}) {
        Row r{{"LHC_KOD", kod}, {"LHC_KOD_ID", 0}, {"ODD", odd}, {"ODD_ID", oddId}, {"DIL", dil}, {"POR", por}};
        // map::insert keeps keys that are already there, so extra columns can add to the key but
        // not replace it: an ODD given in more is ignored.
        r.insert(more.begin(), more.end());
        return r;
    }
    // One stand with a group and everything below it, its category, unstocked and other land.
    void Stand(int kod, int odd, int oddId, const char* dil, const char* por, const std::string& database = "FIXTURE_DB") {
        Insert("POROST", Key(kod, odd, oddId, dil, por, {{"MAJ_KOD", "101"}}), database);
        Insert("POROST_SKUP", Key(kod, odd, oddId, dil, por, {{"PSK", "1"}, {"PSK_P", 2.5}, {"PSK_TEXT", "u 'Buku'"}}), database);
        Insert("PS_V_KU", Key(kod, odd, oddId, dil, por, {{"PSK", "1"}, {"KU_KOD", 600001}, {"PSK_KU_P", 2.5}}), database);
        Insert("ETAZ", Key(kod, odd, oddId, dil, por, {{"PSK", "1"}, {"ETAZ", "1"}, {"VEK", 85}}), database);
        Insert("DREVINA", Key(kod, odd, oddId, dil, por, {{"PSK", "1"}, {"ETAZ", "1"}, {"DR_ZKR", "SM"}, {"ZAST", 100}}), database);
        Insert("DREV_ZALES", Key(kod, odd, oddId, dil, por, {{"PSK", "1"}, {"ETAZ", "1"}, {"ZAL_DR", "BK"}, {"ZAL_P", 0.5}}), database);
        Insert("SKODY", Key(kod, odd, oddId, dil, por, {{"PSK", "1"}, {"ETAZ", "1"}, {"DR_ZKR", "SM"}, {"POSKOZ_D", 3}}), database);
        Insert("PREKRYV", Key(kod, odd, oddId, dil, por, {{"KATEGORIE", "32a"}}), database);
    }
    void Unit(int kod, const std::string& name, const std::string& database = "FIXTURE_DB") {
        Insert("LHC", {{"LHC_KOD", kod}, {"LHC_KOD_ID", 0}, {"LHC_NAZ", name}, {"LHP_OD", db::EncodeDate(2021, 1, 1)}, {"ETAT_TO", 700}},
               database);
    }
    // 512301/0 with rows in every table; 600000/0 beside it.
    void TwoUnits() {
        Unit(512301, "Les Hůrka");
        Insert("MAJETEK", {{"LHC_KOD", 512301}, {"LHC_KOD_ID", 0}, {"MAJ_KOD", "101"}, {"MAJ_NAZ", "Obec"}});
        Stand(512301, 5, 1, "a", "1");
        Stand(512301, 5, 1, "a", "2");
        Insert("BEZLESI", Key(512301, 5, 1, "a", "2", {{"BZL", 4}, {"BZL_ID", 0}, {"BZL_P", 0.3}}));
        Insert("JINE_POZ", Key(512301, 5, 1, "a", "2", {{"JP", 2}, {"JP_ID", 0}, {"JP_P", 0.1}}));
        Insert("PARC_PL_JP", {{"LHC_KOD", 512301}, {"LHC_KOD_ID", 0}, {"KU_KOD", 600001}, {"PARC_CIS", "12/3"}, {"PARC_P", 1.5}});
        Unit(600000, "Jiný");
        Stand(600000, 1, 0, "a", "1");
    }
    // Every table's rows as sorted text lines.
    std::map<std::string, std::vector<std::string>> DumpAll(const std::string& database = "FIXTURE_DB") {
        std::map<std::string, std::vector<std::string>> out;
        for (const auto& t : kAllTables) {
            auto rows = Dump(t, "LHC_KOD, LHC_KOD_ID", database);
            // The query orders by the unit key alone, which leaves rows of one unit in no fixed
            // order; sorting the lines makes two dumps comparable.
            std::sort(rows.begin(), rows.end());
            out[t] = rows;
        }
        return out;
    }
    // Rows of a table under a unit key.
    int Count(const std::string& table, int kod, int id = 0, const std::string& database = "FIXTURE_DB") {
        db::TQuery q;
        q.DatabaseName = database;
        // A table name cannot be a bound parameter and is joined into the text, while the two key
        // values are bound. count(*) returns one row even when nothing matches.
        q.SQL.SetText("select count(*) from " + table + " where LHC_KOD=:k and LHC_KOD_ID=:i");
        q.ParamByName("k").SetAsInteger(kod);
        q.ParamByName("i").SetAsInteger(id);
        q.Open();
        return q.Fields(0).AsInteger();
    }
    // Makes the server refuse every `event` (INSERT, UPDATE, DELETE) on a table.
    void Refuse(const std::string& table, const std::string& event, const std::string& database = "FIXTURE_DB") {
        // The name is part of the contract: a test drops refuse_PREKRYV_DELETE by it. Refusing the
        // same event on the same table twice would collide on it.
        const std::string trigger = "refuse_" + table + "_" + event;
        if (kind == db::ServerKind::SQLite) {
            // ABORT undoes the failing statement but leaves the transaction open, so undoing the
            // earlier steps is up to the code under test.
            Exec("CREATE TRIGGER " + trigger + " BEFORE " + event + " ON " + table +
                     " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END",
                 database);
        } else {
            // OR REPLACE lets several refusals in one database share the function.
            Exec("CREATE OR REPLACE FUNCTION quira_refuse() RETURNS trigger LANGUAGE plpgsql AS "
                 "$$ BEGIN RAISE EXCEPTION 'refused by the test'; END $$",
                 database);
            // Without FOR EACH ROW the trigger would fire once per statement, even for one that
            // touches no row; SQLite triggers work by row anyway.
            Exec("CREATE TRIGGER " + trigger + " BEFORE " + event + " ON " + table + " FOR EACH ROW EXECUTE FUNCTION quira_refuse()",
                 database);
        }
    }
    // A connected component of the second database under another name.
    std::unique_ptr<db::TDatabase> Target() {
        auto d = std::make_unique<db::TDatabase>();
        d->SetDatabaseName("TARGET");
        d->AliasName = "LHP2";
        Login(*d);
        d->Open();
        return d;
    }
    // PostgreSQL: ends the server process of a connected component.
    std::function<void()> DropConnection(const std::string& database) {
        db::TQuery q;
        q.DatabaseName = database;
        q.SQL.SetText("select pg_backend_pid()");
        q.Open();
        const std::string pid = q.Fields(0).AsString();
        return [pid] { dbtest::PgAdmin().Exec("SELECT pg_terminate_backend(" + pid + ")"); };
    }

    std::unique_ptr<db::TDatabase> fixtureB;
    std::string pgNameB;
    ui::ScriptedServices ui;
    TSkriptovaneDotazy questions;
    TScriptedKeys keys;
};

}  // namespace sqltest
