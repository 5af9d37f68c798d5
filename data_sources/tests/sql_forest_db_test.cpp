// The data part of the list of units of the SQL forest database, on SQLite and PostgreSQL.
#include "data_sources/sql_forest_db.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data_sources/tests/sql_forest_fixture.h"
#include "platform/ui/service/ui_service.h"

namespace {

using sqltest::Row;

// Rows go in through the fixture's own connection, which commits each one, so the form under test
// meets them as the work of another client. The dialogs of the form are answered from the queues
// of ui; a test queues its answers before the call that will ask for them.
class SqlForestDb : public sqltest::SqlForestTest {
protected:
    // The name is built from the key, so {100, 1} is stored as "Unit 100/1" and a row can be told
    // apart when a test fails.
    void Units(const std::vector<std::pair<int, int>>& keys) {
        for (auto [kod, id] : keys)
            Insert("LHC", {{"LHC_KOD", kod}, {"LHC_KOD_ID", id}, {"LHC_NAZ", "Unit " + std::to_string(kod) + "/" + std::to_string(id)}});
    }
    // Reads the key of the row on which the list stands, without moving it; the query has to be
    // open.
    std::pair<int, int> Current(TFU_DTB_LES_Data& f) {
        return {f.QuLHC.FieldByName("LHC_KOD").AsInteger(), f.QuLHC.FieldByName("LHC_KOD_ID").AsInteger()};
    }
    ui::ScriptedServices ui;
};

TEST_P(SqlForestDb, TheListOpensAfterLoginInKeyOrderAndStaysOnItsRow) {
    // The keys are inserted out of order, so the order checked below cannot come from the order of
    // insertion.
    Units({{300, 0}, {100, 1}, {200, 0}, {100, 0}});
    sqltest::TRecordingEdit edit;  // outlives the form, whose destruction reports progress
    TFU_DTB_LES_Data f;
    f.Edit1 = &edit;
    f.Visible = true;
    ui.logins.push_back(GoodLogin());
    f.FormShow();
    ASSERT_EQ(ui.loginsAsked.size(), 1u);
    EXPECT_EQ(ui.loginsAsked[0].caption, "Vyběr database LHP :");
    EXPECT_TRUE(ui.loginsAsked[0].askAlias);
    EXPECT_EQ(ui.loginsAsked[0].alias, "LHP");
    EXPECT_EQ(ui.loginsAsked[0].userName, "LHP");
    EXPECT_EQ(ui.loginsAsked[0].password, "");
    ASSERT_TRUE(f.LHP_DATABASE.Connected());
    EXPECT_TRUE(f.LHP_DATABASE.InTransaction());
    EXPECT_EQ(f.LHP_DATABASE.Params.Lines,
              (std::vector<std::string>{"SQLPASSTHRU MODE=SHARED NOAUTOCOMMIT", "USER NAME=" + User(), "PASSWORD=" + Password()}));
    EXPECT_EQ(edit.texts, (std::vector<std::string>{"Přihašení do databáze", "Otvírám tabulku QuLHC", "Tabulka LHC nastavena."}));
    EXPECT_EQ(f.GU_LHC.Width, 751);
    // The height works out at 399. With the login cancelled the same grid is 2200 by 41, as
    // TablesNeedOneOfTwoLogins checks.
    EXPECT_EQ(f.GU_LHC.Height, 520 - 41 - 80);
    std::vector<std::pair<int, int>> order;
    for (f.QuLHC.First(); !f.QuLHC.Eof(); f.QuLHC.Next()) order.push_back(Current(f));
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{100, 0}, {100, 1}, {200, 0}, {300, 0}}));

    // Already connected: no dialog, the row kept.
    f.QuLHC.First();
    // The loop above ran to the end, so the cursor is placed again, on the second row. {100, 1} is
    // neither the first nor the last row, so a list that was reopened and repositioned at either
    // end would be noticed.
    f.QuLHC.Next();
    f.OtevriSeznamLHC();
    EXPECT_EQ(ui.loginsAsked.size(), 1u);
    EXPECT_EQ(Current(f), (std::pair{100, 1}));
}

TEST_P(SqlForestDb, AFailedLoginAsksAgainWithWhatWasTypedAndStornoLeavesTheListClosed) {
    // The text is unusual enough that finding it anywhere below means the typed password got
    // there.
    const std::string secret = "Typed-Secret-9";
    struct Failure {
        ui::LoginAnswer answer;
        std::string engineText;
    };
    std::vector<Failure> failures = {{{"NOSUCH", User(), secret}, "Unknown database alias 'NOSUCH'"}};
    // SQLite has no accounts, so a wrong password can be refused just by the PostgreSQL server.
    // The unknown alias fails on both.
    if (kind == db::ServerKind::PostgreSQL) failures.push_back({{"LHP", User(), secret}, "password authentication failed"});
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.engineText);
        // A new script for each failure starts the recorded messages and logins at zero, so the
        // exact counts below hold in the second round too.
        ui::ScriptedServices script;
        sqltest::TRecordingEdit edit;
        {
            // The form lives in an inner block and is destroyed before the password search, so the
            // progress texts of its destruction are searched as well.
            TFU_DTB_LES_Data f;
            f.Edit1 = &edit;
            script.logins.push_back(failure.answer);
            script.logins.push_back(std::nullopt);  // "Storno"
            f.FormShow();
            // One failure and one cancel give three messages in this order: the engine's own
            // error, the invitation to try again, and the notice that the list stays closed.
            ASSERT_EQ(script.shown.size(), 3u);
            EXPECT_NE(script.shown[0].message.text.find(failure.engineText), std::string::npos) << script.shown[0].message.text;
            EXPECT_EQ(script.shown[1].message.text, "Databázi nelze připojit. Zkuste to znovu.");
            EXPECT_EQ(script.shown[2].message.text, "Databáze LHC nebude otevřena.");
            ASSERT_EQ(script.loginsAsked.size(), 2u);
            EXPECT_EQ(script.loginsAsked[1].alias, failure.answer.alias);
            EXPECT_EQ(script.loginsAsked[1].userName, failure.answer.userName);
            // The second dialog is offered the typed password again, so it is kept for the retry;
            // the searches below check that it goes no further.
            EXPECT_EQ(script.loginsAsked[1].password, secret);
            EXPECT_FALSE(f.LHP_DATABASE.Connected());
            EXPECT_FALSE(f.QuLHC.Active());
        }
        // The password shows nowhere: messages, progress lines, files of the programs' directory.
        for (const auto& t : script.Texts()) EXPECT_EQ(t.find(secret), std::string::npos) << t;
        for (const auto& t : edit.texts) EXPECT_EQ(t.find(secret), std::string::npos) << t;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            // Binary mode and one string for the whole file let the search see the bytes as
            // stored, database files included, with no match lost at a block boundary.
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream all;
            all << in.rdbuf();
            EXPECT_EQ(all.str().find(secret), std::string::npos) << entry.path();
        }
    }
}

TEST_P(SqlForestDb, TablesNeedOneOfTwoLogins) {
    sqltest::TRecordingEdit edit;
    TFU_DTB_LES_Data f;
    // Nothing is queued in ui.logins, so both requests count as cancelled and the tables stay
    // closed.
    f.OtevriTabulky();  // two "Storno"
    EXPECT_EQ(ui.loginsAsked.size(), 2u);
    EXPECT_EQ(ui.LastText(), "V datbázi LHC nebudou tabulky otevřeny.");
    EXPECT_FALSE(f.TU_POROST.Active());
    EXPECT_EQ(f.GU_LHC.Width, 2200);
    EXPECT_EQ(f.GU_LHC.Height, 41);

    Insert("POROST", {{"LHC_KOD", 1}, {"LHC_KOD_ID", 0}, {"ODD", 1}, {"ODD_ID", 0}, {"DIL", "a"}, {"POR", "1"}});
    ui.logins.push_back(std::nullopt);
    // The first login is turned down and the second accepted, which is enough to open everything.
    // With the two requests from before, that makes four.
    ui.logins.push_back(GoodLogin());
    // The edit is attached just now, so its first text is the start of the closing done by
    // ZrusVazby.
    f.Edit1 = &edit;
    f.ZrusVazby();  // closes, clears links, opens everything again
    EXPECT_EQ(ui.loginsAsked.size(), 4u);
    EXPECT_TRUE(f.QuLHC.Active());
    for (db::TTable* t : {&f.TU_MAJETEK, &f.TU_POROST, &f.TU_PREKRYV, &f.TU_POROST_SKUP, &f.TU_ETAZ, &f.TU_DREVINA, &f.TU_SKODY,
                          &f.TU_DREV_ZALES, &f.TU_BEZLESI, &f.TU_JINE_POZ, &f.TU_PARC_PL_JP})
        EXPECT_TRUE(t->Active()) << t->Name;
    EXPECT_EQ(f.TU_POROST.RecordCount(), 1);
    EXPECT_EQ(edit.texts.front(), "Zavíráni tabulek PREKRYV ");
    EXPECT_EQ(edit.texts.back(), "Vazby zruseny");
    EXPECT_NE(std::find(edit.texts.begin(), edit.texts.end(), "Otvírám tabulku TU_PARC_PL_JP"), edit.texts.end());
}

TEST_P(SqlForestDb, ClosingCommitsAfterItsProgressTextsAndDisconnects) {
    sqltest::TRecordingEdit edit;  // outlives the form, whose destruction reports progress
    TFU_DTB_LES_Data f;
    f.Edit1 = &edit;
    ui.logins.push_back(GoodLogin());
    f.FormShow();
    f.Query1.SQL.SetText("insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (:kod, 0, 'Nový')");
    f.Query1.ParamByName("kod").SetAsInteger(7);
    // The insert belongs to the transaction of the form's connection. Dump reads through
    // FIXTURE_DB, a different connection, and so sees no row until the form commits.
    f.Query1.ExecSQL();
    EXPECT_TRUE(Dump("LHC", "LHC_KOD").empty());  // not committed yet
    edit.texts.clear();
    f.ZavriTabulky();
    // The whole sequence is compared: detail tables close before the stands and the unit list, and
    // the commit is announced after the last table and before the final text.
    EXPECT_EQ(edit.texts, (std::vector<std::string>{
                              "Zavíráni tabulek PREKRYV ", "Zavíráni tabulky SKODY", "Zavíráni tabulky DREV_ZALES",
                              "Zavíráni tabulky BEZLESI", "Zavíráni tabulky JINE_POZ", "Zavíráni tabulky PARC_PL_JP",
                              "Zavíráni tabulek DREVINA", "Zavíráni tabulek ETAZ ", "Zavíráni tabulek POROST_SKUP",
                              "Zavíráni tabulek POROST ", "Zavíráni tabulek MAJETEK ", "Zavíráni tabulky LHC ",
                              "Zavíráni tabulky commit", "Tabulky zavřeny"}));
    EXPECT_FALSE(f.LHP_DATABASE.Connected());
    EXPECT_FALSE(f.QuLHC.Active());
    // The row inserted above is now visible to the other connection, so closing commits pending
    // work and does not roll it back.
    EXPECT_EQ(Dump("LHC", "LHC_KOD").size(), 1u);
}

TEST_P(SqlForestDb, NastavNaLHCStandsOnTheUnitElseTheNextAndNeverLoops) {
    Units({{100, 0}, {100, 2}, {200, 0}, {200, 7}, {300, 1}});
    TFU_DTB_LES_Data f;
    ui.logins.push_back(GoodLogin());
    f.OtevriSeznamLHC();
    // The rule is the first row not below the asked key in (LHC_KOD, LHC_KOD_ID) order, or the
    // last row if there is none: 100/1 gives 100/2, and 999/0 gives 300/1. The cases share one
    // form, so 0/0 also has to move backwards, from the last row to the first.
    struct Case {
        int kod, id;
        std::pair<int, int> row;
    } cases[] = {
        {200, 7, {200, 7}}, {100, 0, {100, 0}}, {100, 1, {100, 2}},
        {100, 5, {200, 0}},  // past the variants of its code: the next unit, not a later variant
        {150, 0, {200, 0}},  {999, 0, {300, 1}}, {0, 0, {100, 0}},
    };
    for (const auto& c : cases) {
        f.NastavNaLHC(c.kod, c.id);
        EXPECT_EQ(Current(f), c.row) << c.kod << "/" << c.id;
        EXPECT_TRUE(f.GU_LHC.Visible);
    }
}

TEST_P(SqlForestDb, TheQuotationMarkScanListsGroupsOfTheScannedUnits) {
    auto group = [&](int kod, int id, int odd, const char* dil, const char* por, const char* psk, const char* text) {
        Insert("POROST_SKUP", {{"LHC_KOD", kod}, {"LHC_KOD_ID", id}, {"ODD", odd}, {"ODD_ID", 0}, {"DIL", dil},
                               {"POR", por}, {"PSK", psk}, {"PSK_TEXT", text}});
    };
    // Two of the six rows should be listed. The others fail one condition each: no apostrophe in
    // the text, LHC_KOD_ID 1, code 99999 below the range, and code 1000100 just above it, although
    // the last progress text names that number.
    group(100200, 0, 5, "a", "1", " 1 ", "Les 'U Buku");
    group(100200, 0, 5, "a", "1", " 2 ", "bez apostrofu");
    group(100200, 1, 5, "a", "1", " 1 ", "varianta 'jina");
    group(99999, 0, 1, "a", "1", " 1 ", "pod 'rozsahem");
    group(1000099, 0, 2, "b", "2", " 1 ", "posledni 'kod");
    group(1000100, 0, 2, "b", "2", " 1 ", "nad 'rozsahem");
    // Taken before the form exists, for comparison at the end: the scan and the two buttons must
    // leave the table as it was.
    const auto before = Dump("POROST_SKUP", "LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK");

    sqltest::TRecordingEdit edit;  // outlives the form, whose destruction reports progress
    TFU_DTB_LES_Data f;
    f.Prubeh = &edit;
    ui.logins.push_back(GoodLogin());
    f.OtevriSeznamLHC();
    edit.texts.clear();
    f.Button4Click();
    // Each hit is a ready piece of an SQL condition. PSK keeps its blanks, as ' 1 ', because the
    // stored value has them.
    EXPECT_EQ(f.RichEdit1, (std::vector<std::string>{"or( LHC_KOD=100200 and ODD=5 and DIL='a' and POR='1' and PSK=' 1 ' )",
                                                     "or( LHC_KOD=1000099 and ODD=2 and DIL='b' and POR='2' and PSK=' 1 ' )"}));
    // One text for each step of 100 codes, with starts from 100000 to 1000000: (1000000 - 100000)
    // / 100 + 1 = 9001.
    EXPECT_EQ(edit.texts.size(), 9001u);
    EXPECT_EQ(edit.texts.front(), "LHC 100000-100100");
    EXPECT_EQ(edit.texts.back(), "LHC 1000000-1000100");
    EXPECT_TRUE(f.DBGrid1.Visible);
    EXPECT_FALSE(f.GU_LHC.Visible);
    EXPECT_EQ(f.DataSource1.DataSet(), nullptr);

    f.Button4Click();  // a second press hides the scratch grid
    EXPECT_FALSE(f.DBGrid1.Visible);
    EXPECT_TRUE(f.GU_LHC.Visible);
    EXPECT_FALSE(f.Query1.Active());
    // The second press closes the query and leaves the two lines in place; a repeated scan would
    // have changed the progress or the grid.
    EXPECT_EQ(f.RichEdit1.size(), 2u);

    f.Button7Click();  // "OprČarka" changes nothing
    EXPECT_FALSE(f.Query1.Active());
    // Closing commits, so a change left pending by either button would show in the comparison that
    // follows.
    f.ZavriTabulky();
    EXPECT_EQ(Dump("POROST_SKUP", "LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK"), before);
}

// A TEST_P body runs just for the parameters of an instantiation, so this line has to stay after
// the tests for them to run.
QUIRA_BOTH_BACKENDS(SqlForestDb);

}  // namespace
