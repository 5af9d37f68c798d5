/*
 * Sets up rows and reads results through a connection separate from the one under test, so a test
 * sees what was committed and nothing that is still pending. SetUp opens that component under the
 * name FIXTURE_DB; Insert, Exec and Dump reach it by that name, and the two writing helpers commit
 * at once. They can therefore be used only between SetUp and TearDown, unless another connected
 * component is named.
 */
#pragma once
// The SQL forest database of one test (platform/db/tests/sql_fixture.h) with rows put in
// through a component of its own, and a progress edit that records every text.
#include <map>
#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/db/tests/sql_fixture.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

namespace sqltest {

class TRecordingEdit : public TPrubehEdit {
public:
    void SetText(const std::string& text) override { texts.push_back(text); }
    bool Showing() const override { return false; }
    void Repaint() override {}
    std::vector<std::string> texts;
};

using Row = std::map<std::string, db::Value>;

class SqlForestTest : public dbtest::SqlBackendTest {
protected:
    void SetUp() override {
        dbtest::SqlBackendTest::SetUp();
        // A skip or a fatal failure in the base class leaves only its own SetUp, so it has to be
        // checked here before a connection is opened.
        if (IsSkipped() || HasFailure()) return;
        fixture = std::make_unique<db::TDatabase>();
        fixture->SetDatabaseName("FIXTURE_DB");
        fixture->AliasName = "LHP";
        Login(*fixture);
        fixture->Open();
    }
    void TearDown() override {
        // The connection is closed first, while the base class still has the database in place.
        fixture.reset();
        dbtest::SqlBackendTest::TearDown();
    }
    // Inserts and commits one row (through another connected component when named).
    void Insert(const std::string& table, const Row& row, const std::string& database = "FIXTURE_DB") {
        std::string cols, vals;
        db::TQuery q;
        q.DatabaseName = database;
        // Columns and parameters come from the same sorted map and so stay paired: DIL and ODD
        // give "DIL,ODD" and ":DIL,:ODD".
        for (const auto& [k, v] : row) {
            cols += (cols.empty() ? "" : ",") + k;
            vals += (vals.empty() ? ":" : ",:") + k;
        }
        q.SQL.SetText("insert into " + table + " (" + cols + ") values (" + vals + ")");
        for (const auto& [k, v] : row) {
            q.ParamByName(k).Value = v;
            // The date type is set by column name, after the value. Other columns get no explicit
            // type here.
            if (k == "LHP_OD" || k == "LHP_DO") q.ParamByName(k).DataType = db::ftDate;
        }
        q.ExecSQL();
        db::Session().FindDatabase(database)->Commit();
    }
    void Exec(const std::string& text, const std::string& database = "FIXTURE_DB") {
        db::TQuery q;
        q.DatabaseName = database;
        q.SQL.SetText(text);
        q.ExecSQL();
        db::Session().FindDatabase(database)->Commit();
    }
    // Every row of a table as text, in key order.
    std::vector<std::string> Dump(const std::string& table, const std::string& order, const std::string& database = "FIXTURE_DB") {
        db::TQuery q;
        q.DatabaseName = database;
        q.SQL.SetText("select * from " + table + " order by " + order);
        q.Open();
        std::vector<std::string> out;
        for (q.First(); !q.Eof(); q.Next()) {
            std::string line;
            // The bar keeps neighbouring fields apart, so 1 and 23 do not read like 12 and 3; it
            // also follows the last field.
            for (int i = 0; i < q.FieldCount(); ++i) line += q.Fields(i).AsString() + "|";
            out.push_back(line);
        }
        return out;
    }
    ui::LoginAnswer GoodLogin() const { return {"LHP", User(), Password()}; }

    std::unique_ptr<db::TDatabase> fixture;
};

}  // namespace sqltest
