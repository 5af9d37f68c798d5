// The row-copy engine and the copy, renumbering and deletion of whole units of the SQL forest
// database, on SQLite and PostgreSQL.
#include "data_sources/sql_unit_maintenance.h"

#include <gtest/gtest.h>

#include "data_sources/sql_forest_db.h"
#include "data_sources/tests/sql_maintenance_fixture.h"
#include "test_support/memory_tables.h"

namespace {

using sqltest::Row;

// Tests of the form's buttons follow one pattern: List opens the form on a unit, answers for the
// dialogs are queued, a button is pressed, and the result is read through the fixture's
// connections. The first tests below call the copying functions directly, without a form.
class SqlUnitMaintenance : public sqltest::SqlMaintenanceTest {
protected:
    // The list logged in on "LHP" and standing on `kod`.
    std::unique_ptr<TFU_DTB_LES_Data> List(int kod = 512301) {
        auto f = std::make_unique<TFU_DTB_LES_Data>();
        f->Edit1 = &edit;
        ui.logins.push_back(GoodLogin());
        f->FormShow();
        f->NastavNaLHC(kod, 0);
        return f;
    }
    // The two logins of a copy's target: the dialog, then the connection's own prompt.
    void TargetLogin(const std::string& alias) {
        ui.logins.push_back(ui::LoginAnswer{alias, User(), Password()});
        ui.logins.push_back(ui::LoginAnswer{alias, User(), Password()});
    }
    std::pair<int, int> Current(TFU_DTB_LES_Data& f) {
        return {f.QuLHC.FieldByName("LHC_KOD").AsInteger(), f.QuLHC.FieldByName("LHC_KOD_ID").AsInteger()};
    }
    sqltest::THookEdit edit;
};

// ---- the engine ----

TEST_P(SqlUnitMaintenance, ARowIsRenderedAsThePartsTextAndArrivesAsRead) {
    // A narrow stand-group table, so that the whole row shows in one statement.
    for (const char* d : {"FIXTURE_DB", "FIXTURE_B"}) {
        // The rendered INSERT names no columns, so values go by position; the table is rebuilt in
        // both databases with the same column order.
        Exec("DROP TABLE POROST_SKUP", d);
        Exec("CREATE TABLE POROST_SKUP (LHC_KOD INTEGER NOT NULL, LHC_KOD_ID INTEGER NOT NULL, ODD INTEGER, ODD_ID INTEGER, "
             "DIL VARCHAR(3), PSK_TEXT TEXT, PSK_P DOUBLE PRECISION)",
             d);
    }
    Insert("POROST_SKUP", {{"LHC_KOD", 100}, {"LHC_KOD_ID", 0}, {"ODD", 5}, {"ODD_ID", 1}, {"DIL", "a"}, {"PSK_TEXT", "Les 'U Buku'"}});
    Unit(100, "Datum");
    auto targetDb = Target();
    db::TDatabase& target = *targetDb;
    db::TQuery source, insert;
    source.DatabaseName = "FIXTURE_DB";
    insert.DatabaseName = "TARGET";

    source.SQL.SetText("select * from POROST_SKUP");
    source.Open();
    const TNovyKlic klic{"200", "1", ""};
    // The first two values come from the new key, so 100/0 turns into 200/1, and the rest from the
    // row. Apostrophes inside the text are doubled, and the unset PSK_P appears as null.
    EXPECT_EQ(TextVlozeniRadku(source, "POROST_SKUP", klic), "INSERT into POROST_SKUP VALUES (200,1,5,1, 'a' , 'Les ''U Buku''' ,null)");
    // A new ODD_ID takes the row's place.
    EXPECT_EQ(TextVlozeniRadku(source, "POROST_SKUP", TNovyKlic{"200", "1", "7"}),
              "INSERT into POROST_SKUP VALUES (200,1,5,7, 'a' , 'Les ''U Buku''' ,null)");
    source.Close();
    // KopirujTabulku opens the source itself from the SQL text it was given, so the query is
    // closed first. Its result is the number of refused rows, 0 here.
    EXPECT_EQ(KopirujTabulku("POROST_SKUP", 2, nullptr, target, nullptr, insert, source, klic), 0);
    source.SQL.SetText("select * from LHC");
    EXPECT_EQ(KopirujTabulku("LHC", 2, nullptr, target, nullptr, insert, source, klic), 0);
    // The check reads through FIXTURE_B, another connection, which sees the two rows only after
    // this commit.
    target.Commit();

    db::TQuery back;
    back.DatabaseName = "FIXTURE_B";
    back.SQL.SetText("select * from POROST_SKUP");
    back.Open();
    ASSERT_EQ(back.RecordCount(), 1);
    EXPECT_EQ(back.FieldByName("LHC_KOD").AsInteger(), 200);
    EXPECT_EQ(back.FieldByName("LHC_KOD_ID").AsInteger(), 1);
    EXPECT_EQ(back.FieldByName("ODD_ID").AsInteger(), 1);
    EXPECT_EQ(back.FieldByName("PSK_TEXT").AsString(), "Les 'U Buku'");
    EXPECT_TRUE(back.FieldByName("PSK_P").IsNull());
    back.Close();
    back.SQL.SetText("select * from LHC");
    back.Open();
    // The date comes back as a date value equal to the one stored, although the rendered text of a
    // unit row shows it in the form '01-LED-2021'.
    EXPECT_EQ(back.FieldByName("LHP_OD").AsDateTime(), db::EncodeDate(2021, 1, 1));
    EXPECT_EQ(back.FieldByName("LHC_NAZ").AsString(), "Datum");

    // A value the text helpers would refuse only shows as it reads; the row is still copied.
    if (kind != db::ServerKind::PostgreSQL) return;  // SQLite keeps no NaN
    Exec("update POROST_SKUP set PSK_P='NaN'");
    source.SQL.SetText("select * from POROST_SKUP");
    source.Open();
    EXPECT_EQ(TextVlozeniRadku(source, "POROST_SKUP", klic), "INSERT into POROST_SKUP VALUES (200,1,5,1, 'a' , 'Les ''U Buku''' ,NAN)");
    source.Close();
    // The rendered text contains NAN without quotes, yet the row is accepted, so the values do not
    // reach the server as that text.
    EXPECT_EQ(KopirujTabulku("POROST_SKUP", 2, nullptr, target, nullptr, insert, source, TNovyKlic{"201", "1", ""}), 0);
}

TEST_P(SqlUnitMaintenance, ModeOneCommitsNothingAndModeTwoLogsItsStartAndEndAndRefusedRows) {
    // Integer division spreads the rows over three ODD values: 0 to 99 give 1, 100 to 199 give 2,
    // 200 to 249 give 3. POR is the running number itself.
    for (int i = 0; i < 250; ++i)
        Insert("POROST", Key(100, 1 + i / 100, 0, "a", std::to_string(i).c_str()));
    auto targetDb = Target();
    db::TDatabase& target = *targetDb;
    db::TQuery source, insert;
    source.DatabaseName = "FIXTURE_DB";
    insert.DatabaseName = "TARGET";
    source.SQL.SetText("select * from POROST");

    TLogKopirovani log;
    EXPECT_EQ(KopirujTabulku("POROST", 1, &log, target, nullptr, insert, source, TNovyKlic{"200", "0", " 7 "}), 0);
    EXPECT_TRUE(log.empty());
    // Mode 1 leaves the transaction open for the caller, who decides between commit and rollback;
    // this is what lets a whole unit be copied as one step.
    EXPECT_TRUE(target.InTransaction());
    EXPECT_EQ(Count("POROST", 200, 0, "FIXTURE_B"), 0) << "another connection sees nothing before the commit";
    target.Commit();
    EXPECT_EQ(Count("POROST", 200, 0, "FIXTURE_B"), 250);
    // The third part of the key was given as " 7 " and arrives as 7, without its blanks.
    EXPECT_EQ(Dump("POROST", "ODD", "FIXTURE_B").front().substr(0, 13), "200|0|1|7|a|0");

    // Mode 2 under a key that holds one of the rows already: that row is refused, the rest arrive.
    Insert("POROST", Key(300, 2, 0, "a", "150"), "FIXTURE_B");
    log.clear();
    EXPECT_EQ(KopirujTabulku("POROST", 2, &log, target, nullptr, insert, source, TNovyKlic{"300", "0", ""}), 1);
    target.Commit();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "V tabulce POROST začínám kopírovat.");
    EXPECT_TRUE(log[1].starts_with("Nelze provést 'INSERT into POROST VALUES (300,0,2,0, 'a' , '150' ,")) << log[1];
    EXPECT_EQ(log[2], "V tabulce POROST jsem všechno zkopíroval.");
    EXPECT_EQ(ui.beeps, 1);
    // One row that was there before and 249 copied ones.
    EXPECT_EQ(Count("POROST", 300, 0, "FIXTURE_B"), 250);
}

TEST_P(SqlUnitMaintenance, AFieldOfAnotherTypeIsNamedAndItsRowRefused) {
    testsupport::MemoryDatabase mem;
    // The source is a table in memory, because it can offer a Boolean field, for which the
    // rendering has no text.
    auto table = mem.Table("ZDROJ", {{"LHC_KOD", db::ftInteger, 0}, {"LHC_KOD_ID", db::ftInteger, 0}, {"MAJ_KOD", db::ftString, 10},
                                     {"PLATI", db::ftBoolean, 0}},
                           {{100, 0, "101", true}});
    auto targetDb = Target();
    db::TDatabase& target = *targetDb;
    db::TQuery insert;
    insert.DatabaseName = "TARGET";
    TLogKopirovani log;
    EXPECT_FALSE(VlozRadekDoTabulky(1, &log, insert, *table, TNovyKlic{"200", "0", ""}, "MAJETEK"));
    EXPECT_EQ(ui.LastText(), "Bacha,Bacha fieldName \"PLATI\"=5");
    // The place of the unreadable value stays empty after the last comma, and the refusal is
    // logged in mode 1 as well.
    EXPECT_EQ(log, std::vector<std::string>{"Nelze provést 'INSERT into MAJETEK VALUES (200,0, '101' ,)'"});
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(Count("MAJETEK", 200, 0, "FIXTURE_B"), 0);
}

// ---- the key dialog's rule ----

TEST(SqlKeyEdit, OnlyWholeNumbersAreTakenWithoutTheirBlanks) {
    // The result is an optional so that a typed 0 differs from a refused text. A text with a stray
    // character is refused whole, so "12a4" does not become 12, and 99999999999 is refused because
    // it exceeds a 32-bit int.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {" 512301 ", 512301}, {"0", 0}, {"-3", -3}, {"12a4", std::nullopt}, {"", std::nullopt},
        {"  ", std::nullopt}, {"$10", std::nullopt}, {"1,5", std::nullopt}, {"99999999999", std::nullopt}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(CeleCisloZEditu(text), expected) << "'" << text << "'";
}

// ---- copy of a unit ----

TEST_P(SqlUnitMaintenance, ACopyOntoAHeldKeyAsksAgainAndStornoOrACancelledLoginWritesNothing) {
    TwoUnits();
    Unit(200, "Cíl", "FIXTURE_B");
    Insert("LHC", {{"LHC_KOD", 200}, {"LHC_KOD_ID", 1}, {"LHC_NAZ", "Cíl 1"}}, "FIXTURE_B");
    const auto before = DumpAll("FIXTURE_B");
    auto f = List();
    TargetLogin("LHP2");
    // The first key is held by the row just inserted and the second dialog is cancelled, which
    // gives two dialogs and one message.
    keys.Answer("200", "1");
    keys.Cancel();
    f->ButCopyLHCClick();
    ASSERT_EQ(keys.shown.size(), 2u);
    EXPECT_EQ(keys.shown[0].ELHC_KOD, "512301");
    EXPECT_EQ(keys.shown[0].ELHC_KOD_ID, "0");
    EXPECT_EQ(ui.LastText(), "Nelze zkopírovat. LHC_KOD \"200\", LHC_KOD_ID \"1\" již existuje. Zadej znovu.");
    // The query is back on the list's own connection after an abandoned copy; left on the target,
    // later work of the form would run in the wrong database.
    EXPECT_EQ(f->Query1.DatabaseName, "LHP_ORAC");

    // The target login cancelled: no key is asked for.
    ui.logins.push_back(std::nullopt);
    f->ButCopyLHCClick();
    EXPECT_EQ(keys.shown.size(), 2u);
    EXPECT_EQ(DumpAll("FIXTURE_B"), before);
}

TEST_P(SqlUnitMaintenance, ACopyIntoTheListsOwnDatabaseCopiesEveryTableButTheParcelsAndStandsOnIt) {
    TwoUnits();
    auto f = List();
    // The target is the database the list itself is using, reached through a second connection, so
    // the new unit can appear in the list after the commit.
    TargetLogin("LHP");
    keys.Answer(" 700 ", "2");
    f->ButCopyLHCClick();
    EXPECT_EQ(edit.texts.back(), "Hotovo - zkopírováno LHC");
    EXPECT_EQ(Current(*f), (std::pair{700, 2}));
    EXPECT_FALSE(f->NOVA_DATABASE.InTransaction());
    for (const auto& t : sqltest::kAllTables)
        EXPECT_EQ(Count(t, 700, 2), t == "PARC_PL_JP" ? 0 : Count(t, 512301)) << t;
    EXPECT_EQ(f->RichEdit1.front(), "V tabulce MAJETEK začínám kopírovat.");
    EXPECT_EQ(f->RichEdit1.back(), "V tabulce SKODY jsem všechno zkopíroval.");
    // Eleven tables with a start and an end line each: the thirteen tables without LHC and
    // PARC_PL_JP. The log begins with MAJETEK, so the unit row leaves no lines here.
    EXPECT_EQ(f->RichEdit1.size(), 22u) << "no commit lines";
}

TEST_P(SqlUnitMaintenance, RefusedRowsAreCountedAndARefusedUnitRowCopiesNothing) {
    TwoUnits();
    // A stand of the new key without its unit row: that one stand's row is refused.
    Insert("POROST", Key(700, 5, 1, "a", "1"), "FIXTURE_B");
    auto f = List();
    TargetLogin("LHP2");
    keys.Answer("700", "0");
    f->ButCopyLHCClick();
    EXPECT_EQ(edit.texts.back(), "Hotovo - zkopírováno LHC, nezkopírováno řádků: 1");
    // The groups of both stands arrive, so a refused stand does not hold back the rows below it.
    EXPECT_EQ(Count("POROST_SKUP", 700, 0, "FIXTURE_B"), 2);

    // Here the unit row itself is refused. In contrast to a refused stand this stops the copy, and
    // the dump taken next must still match afterwards.
    Refuse("LHC", "INSERT", "FIXTURE_B");
    const auto before = DumpAll("FIXTURE_B");
    TargetLogin("LHP2");
    keys.Answer("701", "0");
    f->ButCopyLHCClick();
    EXPECT_TRUE(ui.LastText().starts_with("Nelze provést 'INSERT into LHC VALUES (701,0,'01-LED-2021'")) << ui.LastText();
    EXPECT_EQ(DumpAll("FIXTURE_B"), before);
}

TEST_P(SqlUnitMaintenance, ACopyWhoseSourceFailsAtTheSeventhTableLeavesBothDatabasesAsTheyWere) {
    TwoUnits();
    auto source = DumpAll();
    // The hook below removes this table from the source, so it cannot be part of the comparison at
    // the end.
    source.erase("PS_V_KU");
    const auto target = DumpAll("FIXTURE_B");
    auto f = List();
    TargetLogin("LHP2");
    keys.Answer("700", "0");
    // The text has to match the progress message exactly, or the hook never fires. When it does,
    // the tables before this one have already been written to the target, and those rows have to
    // be undone.
    edit.when = "Kopíruju tabulku PS_V_KU";
    edit.onText = [this] { Exec("DROP TABLE PS_V_KU"); };
    f->ButCopyLHCClick();
    // PostgreSQL reports unquoted names in lower case, so the message is raised to upper case
    // before the search.
    EXPECT_NE(db::UpperAscii(ui.LastText()).find("PS_V_KU"), std::string::npos) << ui.LastText();
    EXPECT_EQ(DumpAll("FIXTURE_B"), target);
    for (const auto& [t, rows] : source) EXPECT_EQ(Dump(t, "LHC_KOD").size(), rows.size()) << t;
}

TEST_P(SqlUnitMaintenance, AfterACopyElsewhereRenumberingAndDeletionActOnTheListsDatabase) {
    TwoUnits();
    auto f = List();
    TargetLogin("LHP2");
    keys.Answer("700", "0");
    f->ButCopyLHCClick();
    // Taken after the copy, so that the final comparison shows any later change to the target
    // database.
    const auto copied = DumpAll("FIXTURE_B");
    ASSERT_EQ(Count("POROST", 700, 0, "FIXTURE_B"), 2);
    f->NastavNaLHC(600000, 0);
    keys.Answer("600001", "0");
    f->Button3Click();
    // The row is looked for in the first database: the connection used for the copy must not
    // remain the one on which renumbering and deletion work.
    EXPECT_EQ(Count("POROST", 600001), 1);
    questions.Odpovez(true);
    f->Button5Click();
    EXPECT_EQ(Count("POROST", 600001), 0);
    EXPECT_EQ(DumpAll("FIXTURE_B"), copied);
}

// ---- renumbering ----

TEST_P(SqlUnitMaintenance, RenumberingRefusesAHeldKeyAndMovesEveryTableWithTheParcels) {
    TwoUnits();
    const auto other = Dump("POROST", "LHC_KOD");
    auto f = List();
    // The unit's own present key counts as held too and is refused, and the dialog comes back for
    // the second answer.
    keys.Answer("512301", "0");
    keys.Answer("512302", "3");
    f->Button3Click();
    EXPECT_EQ(ui.shown.at(0).message.text, "Nelze přejmenovat. LHC_KOD \"512301\", LHC_KOD_ID \"0\" již existuje. Zadej znovu.");
    for (const auto& t : sqltest::kAllTables) {
        EXPECT_EQ(Count(t, 512301), 0) << t;
        // The parcels move as well, although a copy leaves them out; no table may keep a row under
        // the old key.
        EXPECT_GT(Count(t, 512302, 3), 0) << t;
    }
    EXPECT_EQ(Count("POROST", 600000), 1);
    EXPECT_EQ(Current(*f), (std::pair{512302, 3}));
    EXPECT_EQ(edit.texts.back(), "Přečíslování LHC provedeno ");
}

TEST_P(SqlUnitMaintenance, RenumberingAndDeletionFailingAtTheSeventhTableChangeNothing) {
    TwoUnits();
    // The renumbering meets a category row already under the new key.
    Insert("PREKRYV", Key(512302, 5, 1, "a", "1", {{"KATEGORIE", "32a"}}));
    const auto before = DumpAll();
    {
        auto f = List();
        keys.Answer("512302", "0");
        f->Button3Click();
        EXPECT_EQ(ui.shown.back().message.icon, ui::Icon::Error);
        // The tables renumbered before the clash are back under the old key, so the steps form one
        // transaction.
        EXPECT_EQ(DumpAll(), before);
        EXPECT_EQ(Current(*f), (std::pair{512301, 0}));
    }
    // The deletion meets a refusing trigger.
    Refuse("PREKRYV", "DELETE");
    {
        auto f = List();
        questions.Odpovez(true);
        f->Button5Click();
        EXPECT_NE(ui.LastText().find("refused by the test"), std::string::npos) << ui.LastText();
        EXPECT_EQ(DumpAll(), before);
    }
    if (kind != db::ServerKind::PostgreSQL) return;  // a server connection to lose
    // With the trigger in place the deletion would fail because of it and not because of the lost
    // connection.
    Exec("DROP TRIGGER refuse_PREKRYV_DELETE ON PREKRYV");
    for (int delete_ = 0; delete_ < 2; ++delete_) {
        SCOPED_TRACE(delete_ ? "deletion" : "renumbering");
        auto f = List();
        edit.when = delete_ ? "Mazání řádků LHC 512301*Les Hůrka v tabulce  PREKRYV " : "Přečíslovávám LHC v tabulce PREKRYV";
        // Called after List, because the process number is read from the form's connected
        // component. The connection then ends at the moment the text above appears, between two
        // tables.
        edit.onText = DropConnection("LHP_ORAC");
        if (delete_) {
            questions.Odpovez(true);
            f->Button5Click();
        } else {
            // Another key than before, since 512302/0 still has the category row that caused the
            // clash.
            keys.Answer("512303", "0");
            f->Button3Click();
        }
        EXPECT_EQ(ui.shown.back().message.icon, ui::Icon::Error);
        // The server rolls back an open transaction when its connection ends, so the data is
        // intact even though the form could not undo anything itself.
        EXPECT_EQ(DumpAll(), before);
    }
}

// ---- deletion ----

TEST_P(SqlUnitMaintenance, DeletionAsksFirstAndThenLeavesNoRowOfTheUnit) {
    TwoUnits();
    // With a third unit both outcomes can be seen: a deleted unit that has a successor and a
    // deleted unit that was the last.
    Unit(700000, "Poslední");
    const auto before = DumpAll();
    auto f = List();
    questions.Odpovez(false);
    f->Button5Click();
    ASSERT_EQ(questions.polozene.size(), 1u);
    EXPECT_EQ(questions.polozene[0].Radek1, "LHC_KOD:512301 ID:0  Les Hůrka");
    EXPECT_EQ(questions.polozene[0].Radek2, "bude nenávratně smazán (bez možnosti rollbacku). Mám to opravdu učinit ?");
    // A refused question leaves each table as it was, so nothing is deleted before the answer.
    EXPECT_EQ(DumpAll(), before);

    questions.Odpovez(true);
    f->Button5Click();
    for (const auto& t : sqltest::kAllTables) EXPECT_EQ(Count(t, 512301), 0) << t;
    EXPECT_EQ(Count("POROST", 600000), 1);
    EXPECT_EQ(Current(*f), (std::pair{600000, 0})) << "the unit that followed";
    EXPECT_EQ(edit.texts.back(), "LHC smazáno");
    // The order is now 600000, 700000. Deleting the last one leaves no following unit, and the
    // list falls back to 600000.
    f->NastavNaLHC(700000, 0);
    questions.Odpovez(true);
    f->Button5Click();
    EXPECT_EQ(Current(*f), (std::pair{600000, 0})) << "after the last, the new last";
}

// Creates the runs of the TEST_P cases; the SqlKeyEdit test needs no database and runs once
// without it.
QUIRA_BOTH_BACKENDS(SqlUnitMaintenance);

}  // namespace
