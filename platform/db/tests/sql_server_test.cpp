// The server kind of the dataset layer, each case on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/db/query.h"
#include "platform/db/sql_translate.h"
#include "platform/db/table.h"
#include "platform/db/tests/sql_fixture.h"
#include "platform/ui/service/ui_service.h"

namespace {

using db::ServerKind;
using dbtest::SqlBackendTest;

// Adds the connection and query helpers to the per-backend fixture. Its SetUp gives each test a
// database of its own, so tests here may use the same keys (1, 2, 3) and compare whole tables with
// fixed lists. Components meet by name: a query reaches its connection through DatabaseName, not
// through a pointer.
class ServerDb : public SqlBackendTest {
protected:
    // A connected component under a fresh name.
    std::unique_ptr<db::TDatabase> Connect(const std::string& name = "") {
        // The counter lives as long as the process, so the names run SRV1, SRV2 and so on across
        // tests. Two connections in one test need different names, or a query could not tell them
        // apart.
        static int n = 0;
        auto d = std::make_unique<db::TDatabase>();
        d->SetDatabaseName(name.empty() ? "SRV" + std::to_string(++n) : name);
        d->AliasName = "LHP";
        // Login clears Params before it fills them, so anything added to them earlier is lost. It
        // has to run before Open, which needs the user and password.
        Login(*d);
        d->Open();
        return d;
    }
    // Runs one statement without a result. The values are bound by name, so their order in the
    // list is free. Nothing is committed here: the write stays in the connection's open
    // transaction until the test commits or rolls back. A refused statement leaves as
    // EDatabaseError, which the callers rely on.
    void Exec(db::TDatabase& d, const std::string& text, std::vector<std::pair<std::string, db::Value>> params = {}) {
        db::TQuery q;
        q.DatabaseName = d.DatabaseName();
        q.SQL.SetText(text);
        for (auto& [k, v] : params) q.ParamByName(k).Value = v;
        q.ExecSQL();
    }
    // Returns the first column of each row as text, or an empty list when there are no rows. The
    // default statement sorts by LHC_KOD so that the result can be compared with a fixed list. The
    // query is local and gone on return, so it leaves no open result on the connection.
    std::vector<std::string> Names(db::TDatabase& d, const std::string& text = "select LHC_NAZ from LHC order by LHC_KOD") {
        db::TQuery q;
        q.DatabaseName = d.DatabaseName();
        q.SQL.SetText(text);
        q.Open();
        std::vector<std::string> out;
        for (q.First(); !q.Eof(); q.Next()) out.push_back(q.Fields(0).AsString());
        return out;
    }
};

// statement -> SQLite text -> PostgreSQL text (with each back end's own column names).
TEST_P(ServerDb, StatementsAreTranslatedPerBackendAndRunWithBoundValues) {
    auto d = Connect();
    const db::TSqlCatalog& catalog = d->Server()->Catalog();
    // Builds the column list that the translator has to add to an INSERT without one, in the form
    // "A, B, C". PostgreSQL folds unquoted names to lower case and its catalog reports them so,
    // hence the lowered variant.
    auto cols = [&](bool lower) {
        std::string s;
        for (const auto& c : *catalog.Columns("POROST_SKUP")) {
            std::string n = c.Name;
            if (lower) for (auto& ch : n) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            s += (s.empty() ? "" : ", ") + n;
        }
        return s;
    };
    // Seventeen placeholders, one for each column of POROST_SKUP in table order. Adding a column
    // to the schema means adding a name here and a value to the row below.
    const std::string values = "(:kod, :id, :odd, :oid, :dil, :por, :psk, :a, :b, :c, :d, :e, :f, :g, :h, :i, :text)";
    // The cases cover a DELETE without FROM, one that has it already, an INSERT without columns,
    // and a colon inside a quoted text, which must not be taken for a parameter. Numbered
    // placeholders follow the order of appearance: in the update, :od becomes $1 and :kod $2.
    struct Case {
        std::string statement, sqlite, postgres;
    } cases[] = {
        {"delete BEZLESI where (LHC_KOD=:kod)and(LHC_KOD_ID=:id)", "DELETE FROM BEZLESI where (LHC_KOD=?)and(LHC_KOD_ID=?)",
         "DELETE FROM BEZLESI where (LHC_KOD=$1)and(LHC_KOD_ID=$2)"},
        {"Delete POROST where LHC_KOD=:kod", "DELETE FROM POROST where LHC_KOD=?", "DELETE FROM POROST where LHC_KOD=$1"},
        {"delete from LHC where LHC_KOD=:kod", "delete from LHC where LHC_KOD=?", "delete from LHC where LHC_KOD=$1"},
        {"INSERT into POROST_SKUP VALUES " + values, "INSERT into POROST_SKUP (" + cols(false) + ") VALUES " + values,
         "INSERT into POROST_SKUP (" + cols(true) + ") VALUES " + values},
        {"update LHC set LHP_OD=:od where LHC_KOD=:kod", "update LHC set LHP_OD=? where LHC_KOD=?",
         "update LHC set LHP_OD=$1 where LHC_KOD=$2"},
        {"select * from LHC where LHC_NAZ<>'a:b' and LHC_NAZ=:naz", "select * from LHC where LHC_NAZ<>'a:b' and LHC_NAZ=?",
         "select * from LHC where LHC_NAZ<>'a:b' and LHC_NAZ=$1"},
    };
    for (const auto& c : cases) {
        auto t = db::TranslateSql(kind, c.statement, catalog);
        // The expected INSERT still has its named placeholders at this point. It is passed through
        // the translator with an empty catalog, so its column list stays as written here and just
        // the placeholders change, for PostgreSQL to $1 up to $17.
        std::string want = kind == ServerKind::SQLite ? c.sqlite : c.postgres;
        // The placeholders of the insert are the back end's too.
        if (c.statement.rfind("INSERT", 0) == 0) want = db::TranslateSql(kind, want, db::TSqlCatalog{}).Text;
        EXPECT_EQ(t.Text, want) << c.statement;
    }

    // Run them: the date goes in as a date, the text with its apostrophes unchanged.
    Exec(*d, "insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (:kod, :id, :naz)", {{"kod", 100200}, {"id", 0}, {"naz", "Les 'U Buku'"}});
    {
        // Exec keeps its query to itself, so this update uses its own in order to read
        // RowsAffected afterwards and to bind with the typed setters.
        db::TQuery q;
        q.DatabaseName = d->DatabaseName();
        q.SQL.SetText("update LHC set LHP_OD=:od where LHC_KOD=:kod");
        q.ParamByName("od").SetAsDate(db::EncodeDate(2021, 1, 31));
        q.ParamByName("kod").SetAsInteger(100200);
        q.ExecSQL();
        EXPECT_EQ(q.RowsAffected(), 1);
    }
    std::vector<std::pair<std::string, db::Value>> row = {{"kod", 100200}, {"id", 0}, {"odd", 5}, {"oid", 0}, {"dil", "a"},
                                                          {"por", "1"}, {"psk", "1"}, {"a", 1}, {"b", 2}, {"c", "3"},
                                                          {"d", "4"}, {"e", 1.5}, {"f", 2.5}, {"g", 3.5}, {"h", "L"},
                                                          {"i", 7}, {"text", "Les 'U Buku'"}};
    // The statement names no columns, so it depends on the catalog's order matching the order of
    // the placeholders.
    Exec(*d, "INSERT into POROST_SKUP VALUES " + values, row);
    db::TQuery q;
    q.DatabaseName = d->DatabaseName();
    q.SQL.SetText("select * from LHC where LHC_NAZ=:naz");
    q.ParamByName("naz").SetAsString("Les 'U Buku'");
    q.Open();
    ASSERT_FALSE(q.Eof());
    // The type is checked as well as the value: a date that had been stored and returned as text
    // would fail here.
    EXPECT_EQ(q.FieldByName("LHP_OD").DataType, db::ftDateTime);
    EXPECT_DOUBLE_EQ(q.FieldByName("LHP_OD").AsDateTime(), db::EncodeDate(2021, 1, 31));
    EXPECT_EQ(Names(*d, "select PSK_TEXT from POROST_SKUP"), std::vector<std::string>{"Les 'U Buku'"});
    Exec(*d, "Delete POROST_SKUP where LHC_KOD=:kod", {{"kod", 100200}});
    EXPECT_TRUE(Names(*d, "select PSK_TEXT from POROST_SKUP").empty());
}

TEST_P(ServerDb, ResultFieldsComeInColumnOrderWithTheSchemasTypes) {
    auto d = Connect();
    db::TQuery q;
    q.DatabaseName = d->DatabaseName();
    q.SQL.SetText("select * from POROST_SKUP");
    q.Open();
    // The assertion stops the test before Fields(16) is asked for, should the result have fewer
    // columns. The table is empty, so names and types have to come from the result's description
    // and not from a row.
    ASSERT_EQ(q.FieldCount(), 17);
    EXPECT_TRUE(db::SameText(q.Fields(0).FieldName, "LHC_KOD"));
    EXPECT_TRUE(db::SameText(q.Fields(16).FieldName, "PSK_TEXT"));
    EXPECT_EQ(q.FieldByName("lhc_kod").DataType, db::ftInteger);  // names without case
    EXPECT_EQ(q.FieldByName("DIL").DataType, db::ftString);
    EXPECT_EQ(q.FieldByName("DIL").Size, 3);
    EXPECT_EQ(q.FieldByName("PSK_P").DataType, db::ftFloat);
    EXPECT_EQ(q.FieldByName("PSK_TEXT").DataType, db::ftMemo);
    EXPECT_TRUE(q.Eof());
    EXPECT_THROW(q.Edit(), db::EDatabaseError);
    // The same query opened again is rebound, not re-prepared with stale values.
    Exec(*d, "insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (1, 0, 'A')");
    Exec(*d, "insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (2, 0, 'B')");
    db::TQuery one;
    one.DatabaseName = d->DatabaseName();
    one.SQL.SetText("select LHC_NAZ from LHC where LHC_KOD=:k");
    // Key 3 has no row and comes right after a match. If the earlier binding or row were kept, "B"
    // would appear instead of the empty text.
    for (auto [k, want] : {std::pair{1, "A"}, {2, "B"}, {3, ""}}) {
        one.Close();
        one.ParamByName("k").SetAsInteger(k);
        one.Open();
        EXPECT_EQ(one.Eof() ? std::string() : one.Fields(0).AsString(), want);
    }
    // A server table opens whole and read-only.
    db::TTable t;
    t.DatabaseName = d->DatabaseName();
    t.TableName = "LHC";
    t.Open();
    // The table reads over the same connection as the two inserts, so it counts both rows although
    // they are not committed.
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_THROW(t.Edit(), db::EDatabaseError);
    // Assigning the name is accepted; the refusal is expected from Open. The table is closed first
    // because it is still open from the step before. The next successful Open of LHC shows that
    // the table is still there.
    t.TableName = "LHC; drop table LHC";
    t.Close();
    EXPECT_THROW(t.Open(), db::EDatabaseError);
    // Disconnecting closes what is open on the connection.
    t.TableName = "LHC";
    t.Open();
    // The parameter is still 3, so this result is open but has no rows. It must be closed by the
    // disconnect all the same.
    one.Open();
    d->Close();
    EXPECT_FALSE(t.Active());
    EXPECT_FALSE(one.Active());
}

TEST_P(ServerDb, NothingIsCommittedWithoutCommitAndReadsSeeOthersCommits) {
    auto reader = Connect();
    auto writer = Connect();
    reader->StartTransaction();
    // This first read happens inside the reader's transaction, before the writer has done
    // anything. It matters for the check after the commit: a snapshot taken here would keep hiding
    // row A.
    EXPECT_TRUE(Names(*reader).empty());
    // A write outside an explicit transaction opens one: never autocommit.
    Exec(*writer, "insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (1, 0, 'A')");
    EXPECT_TRUE(writer->InTransaction());
    EXPECT_TRUE(Names(*reader).empty());
    writer->Commit();
    EXPECT_EQ(Names(*reader), std::vector<std::string>{"A"});  // the reader's open transaction sees it
    Exec(*writer, "insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (2, 0, 'B')");
    writer->Rollback();
    // Row 1 was committed earlier, so the rollback takes back row 2 alone.
    EXPECT_EQ(Names(*writer), std::vector<std::string>{"A"});
    reader->Commit();
    EXPECT_FALSE(reader->InTransaction());
    // Closing with an open transaction rolls it back.
    Exec(*writer, "insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (3, 0, 'C')");
    writer->Close();
    // Row 3 was written but never committed before the close, so another connection must not find
    // it.
    EXPECT_EQ(Names(*reader), std::vector<std::string>{"A"});
}

TEST_P(ServerDb, ARefusedStatementLeavesTheTransactionUsable) {
    auto d = Connect();
    // PostgreSQL by itself refuses everything after an error until the transaction is rolled back.
    // The connection therefore has to confine each failed statement, or the insert of B after the
    // duplicate key (1, 0) would fail too.
    d->StartTransaction();
    Exec(*d, "insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (1, 0, 'A')");
    EXPECT_THROW(Exec(*d, "insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (1, 0, 'dup')"), db::EDatabaseError);
    Exec(*d, "insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (2, 0, 'B')");
    try {
        Names(*d, "select * from DREVINA_NONE");
        ADD_FAILURE() << "no error";
    } catch (const db::EDatabaseError& e) {
        // The message is put in upper case first because PostgreSQL reports the unquoted table
        // name in lower case.
        EXPECT_NE(db::UpperAscii(e.Message).find("DREVINA_NONE"), std::string::npos) << e.Message;
    }
    d->Commit();
    EXPECT_EQ(Names(*d), (std::vector<std::string>{"A", "B"}));
}

TEST_P(ServerDb, UndoingToASavepointKeepsWhatWasWrittenBeforeIt) {
    auto d = Connect();
    auto other = Connect();
    Exec(*d, "insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (1, 0, 'A')");
    // The insert before has already opened the transaction, so the savepoint falls between A and
    // B.
    d->Savepoint("copy_1");
    Exec(*d, "insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (2, 0, 'B')");
    // A refused statement inside it leaves the savepoint in place.
    EXPECT_THROW(Exec(*d, "insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (2, 0, 'dup')"), db::EDatabaseError);
    EXPECT_THROW(Names(*d, "select * from NO_TABLE"), db::EDatabaseError);
    d->RollbackToSavepoint("copy_1");
    EXPECT_TRUE(d->InTransaction());
    // Undoing to the savepoint removes B but does not end the transaction, so A is still hidden
    // from the other connection.
    EXPECT_TRUE(Names(*other).empty());
    d->Savepoint("copy_2");
    Exec(*d, "insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (3, 0, 'C')");
    // Releasing drops the savepoint and keeps C as part of the transaction. The commit then
    // publishes A and C together.
    d->ReleaseSavepoint("copy_2");
    d->Commit();
    EXPECT_EQ(Names(*other), (std::vector<std::string>{"A", "C"}));
    // A savepoint before anything was written starts the transaction.
    d->Savepoint("fresh");
    EXPECT_TRUE(d->InTransaction());
    d->Rollback();
    // The name is no plain identifier and has to be refused with the dataset layer's own exception
    // type.
    EXPECT_THROW(d->Savepoint("x; drop table LHC"), db::EDatabaseError);
}

TEST_P(ServerDb, ConnectionErrorsAreClearAndNeverShowThePassword) {
    // An unknown alias.
    db::TDatabase unknown;
    unknown.SetDatabaseName("UNKNOWN_ALIAS_DB");
    unknown.AliasName = "NOSUCH";
    try {
        unknown.Open();
        ADD_FAILURE() << "connected";
    } catch (const db::EDatabaseError& e) {
        EXPECT_NE(e.Message.find("Unknown database alias 'NOSUCH'"), std::string::npos) << e.Message;
    }
    EXPECT_FALSE(unknown.Connected());

    // The login question of the dataset layer: preset user, typed password.
    ui::ScriptedServices ui;
    db::TDatabase prompted;
    prompted.SetDatabaseName("PROMPTED");
    prompted.AliasName = "LHP";
    prompted.LoginPrompt = true;
    prompted.Params.Add("SQLPASSTHRU MODE=SHARED NOAUTOCOMMIT");
    prompted.Params.Add("USER NAME=" + User());
    prompted.Params.Add("PASSWORD=");
    EXPECT_THROW(prompted.Open(), db::EDatabaseError);  // cancelled
    ASSERT_EQ(ui.loginsAsked.size(), 1u);
    EXPECT_EQ(ui.loginsAsked[0].userName, User());
    EXPECT_EQ(ui.loginsAsked[0].databaseName, "PROMPTED");
    EXPECT_FALSE(prompted.Connected());
    // The same component is opened a second time, so a cancelled login must leave it able to try
    // again.
    ui.logins.push_back(ui::LoginAnswer{"", User(), Password()});
    prompted.Open();
    EXPECT_TRUE(prompted.Connected());

    // SQLite has no accounts, so a wrong password can be refused by PostgreSQL alone.
    if (kind == ServerKind::PostgreSQL) {
        const std::string wrong = "Wr0ng-Secret-Pw";
        db::TDatabase bad;
        bad.SetDatabaseName("BADPW");
        bad.AliasName = "LHP";
        bad.Params.Add("SQLPASSTHRU MODE=SHARED NOAUTOCOMMIT");
        bad.Params.Add("USER NAME=" + User());
        bad.Params.Add("PASSWORD=" + wrong);
        try {
            bad.Open();
            ADD_FAILURE() << "connected";
        } catch (const db::EDatabaseError& e) {
            EXPECT_NE(e.Message.find("password authentication failed"), std::string::npos) << e.Message;
            EXPECT_EQ(e.Message.find(wrong), std::string::npos);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerDb, testing::Values(ServerKind::SQLite, ServerKind::PostgreSQL), dbtest::BackendName);

// SQLite alone: the file, its schema and its one writer at a time.
class SqliteFile : public SqlBackendTest {};

TEST_P(SqliteFile, AMissingFileIsMadeFromTheSchemaAndASecondWriterFailsCleanly) {
    // SetUp writes just the settings file for SQLite. The database and its sql directory must both
    // come from the first Open.
    ASSERT_FALSE(std::filesystem::exists(dir / "sql" / "LHP.sqlite"));
    db::TDatabase a, b;
    a.SetDatabaseName("FILE_A");
    b.SetDatabaseName("FILE_B");
    a.AliasName = b.AliasName = "LHP";
    a.Open();
    EXPECT_TRUE(std::filesystem::exists(dir / "sql" / "LHP.sqlite"));
    // Columns gives null for a table it does not know, so this shows that the schema was run into
    // the new file.
    for (const char* t : {"LHC", "POROST", "POROST_SKUP", "PS_V_KU", "ETAZ", "DREVINA", "DREV_ZALES", "SKODY", "BEZLESI",
                          "JINE_POZ", "PREKRYV", "PARC_PL_JP", "MAJETEK"})
        EXPECT_NE(a.Server()->Catalog().Columns(t), nullptr) << t;
    b.Open();
    db::TQuery qa, qb;
    qa.DatabaseName = "FILE_A";
    qb.DatabaseName = "FILE_B";
    qa.SQL.SetText("insert into LHC (LHC_KOD, LHC_KOD_ID) values (1, 0)");
    // The insert leaves a transaction open on the first connection, which holds SQLite's single
    // write lock until the commit below.
    qa.ExecSQL();
    qb.SQL.SetText("insert into LHC (LHC_KOD, LHC_KOD_ID) values (2, 0)");
    try {
        // SetUp sets BusyTimeout to 300, so the refusal may come after a short wait rather than at
        // once.
        qb.ExecSQL();
        ADD_FAILURE() << "second writer got through";
    } catch (const db::EDatabaseError& e) {
        EXPECT_NE(e.Message.find("is being written by another connection; nothing was changed"), std::string::npos) << e.Message;
    }
    a.Commit();
    qb.SQL.SetText("select count(*) from LHC");
    qb.Open();
    // One row means the first connection's insert was kept and the refused one left nothing
    // behind.
    EXPECT_EQ(qb.Fields(0).AsInteger(), 1);
}

TEST_P(SqliteFile, WithoutTheSettingsFileLhpIsTheFileBesideThePrograms) {
    // The fixture has already written this file. It is removed before the lookup so that the
    // built-in default applies.
    std::filesystem::remove(dir / "sql_aliases.ini");
    auto alias = db::FindSqlAlias("lhp");
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->Kind, ServerKind::SQLite);
    EXPECT_EQ(alias->Database, (dir / "sql" / "LHP.sqlite").string());
    EXPECT_EQ(alias->User, "LHP");
    // The default covers LHP alone, in any case of letters as the lookup of "lhp" shows; another
    // name stays unknown.
    EXPECT_FALSE(db::FindSqlAlias("OTHER"));
}

INSTANTIATE_TEST_SUITE_P(Backends, SqliteFile, testing::Values(ServerKind::SQLite), dbtest::BackendName);

}  // namespace
