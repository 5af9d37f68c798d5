// The window of a unit's parts of the SQL forest database: selections, copies, moves and
// deletions in one transaction of its own, on SQLite and PostgreSQL.
#include "data_sources/sql_unit_parts.h"

#include <gtest/gtest.h>

#include "data_sources/sql_forest_db.h"
#include "data_sources/tests/sql_maintenance_fixture.h"
#include "framework/core/properties.h"

namespace {

using sqltest::Row;

// Each test gets the rows of TwoUnits() and a shown list window. Answers are queued before the
// click that uses them: keys for the target unit, end for closing the transaction, oddIds for the
// dialog. Texts come back through ui and edit.
class SqlUnitParts : public sqltest::SqlMaintenanceTest {
protected:
    void SetUp() override {
        sqltest::SqlMaintenanceTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // tested here before the rows are inserted.
        if (IsSkipped() || HasFailure()) return;
        TwoUnits();
        list = std::make_unique<TFU_DTB_LES_Data>();
        list->Edit1 = &edit;
        // The login is queued before FormShow, so it is there by the time the list asks for one.
        ui.logins.push_back(GoodLogin());
        list->FormShow();
    }
    void TearDown() override {
        // The list holds a pointer to edit and is declared before it, so left to the destructor it
        // would outlive edit. Resetting it here also drops its windows before the base tears its
        // part down.
        list.reset();
        sqltest::SqlMaintenanceTest::TearDown();
    }
    // The window of a unit, shown.
    TFDtbVyb_Data* Window(int kod = 512301) {
        list->NastavNaLHC(kod, 0);
        // A refused opening shows only in the count of windows not growing. Without the comparison
        // back() would hand out an earlier window as if it were new. The returned pointer stays
        // owned by the list.
        const auto n = list->OknaVyberu.size();
        list->ButLHCVyberyClick();
        if (list->OknaVyberu.size() == n) return nullptr;
        list->OknaVyberu.back()->InfoEdit = &edit;
        return list->OknaVyberu.back().get();
    }
    // Puts the selection on the row whose columns have these texts.
    static void On(TFDtbVyb_Data& w, const std::vector<std::pair<std::string, std::string>>& values) {
        // Returns with the cursor on the first matching row, because copy and move work on the
        // current row. When nothing matches, the failure is not fatal and the test goes on with
        // the query at its end.
        for (w.QuVyber.First(); !w.QuVyber.Eof(); w.QuVyber.Next()) {
            bool all = true;
            for (const auto& [f, v] : values) all = all && w.QuVyber.FieldByName(f).AsString() == v;
            if (all) return;
        }
        ADD_FAILURE() << "no such row";
    }
    // A count through the window's connection, which sees its uncommitted rows.
    static int InWindow(TFDtbVyb_Data& w, const std::string& tableAndCondition) {
        db::TQuery q;
        // The query joins the window's connection by database name and so reads inside its
        // transaction. Count() reads from outside and sees committed rows only.
        q.DatabaseName = w.JmenoDatabaze();
        q.SQL.SetText("select count(*) from " + tableAndCondition);
        q.Open();
        return q.Fields(0).AsInteger();
    }

    std::unique_ptr<TFU_DTB_LES_Data> list;
    sqltest::TRecordingEdit edit;
    sqltest::TScriptedEnd end;
    sqltest::TScriptedOddId oddIds;
};

TEST_P(SqlUnitParts, AWindowTakesTheListsLoginRunsOnItsOwnConnectionAndIsRefusedASecondTime) {
    TFDtbVyb_Data* w = Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption, "Výběry 512301-0 Les Hůrka");
    EXPECT_EQ(w->LHP_DATABASE.Params.Lines,
              (std::vector<std::string>{"SQLPASSTHRU MODE=SHARED NOAUTOCOMMIT", "USER NAME=" + User(), "PASSWORD=" + Password()}));
    // The name is built from the unit's code and id: 512301 and 0 give ORAC512301I0. A component
    // left with another name would work outside this window's transaction.
    for (auto& k : w->Komponenty) EXPECT_EQ(GetPropertyValueByName(k.get(), "DatabaseName"), "ORAC512301I0") << k->GetName();
    EXPECT_TRUE(w->LHP_DATABASE.InTransaction());
    EXPECT_EQ(w->DruhVyberu(), 1);
    EXPECT_EQ(w->QuVyber.RecordCount(), 1);

    // The first window still holds that database name, so the second opening is refused with a
    // message and the helper gives null.
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(ui.LastText(), "Nelze připojit databázi. Pravděpodobně se snažíš otevří podruhé stejný LHC.");
    // A closed window gives its name up.
    w->FormClose();
    EXPECT_NE(Window(), nullptr);
}

TEST_P(SqlUnitParts, TheFiveSelectionsGiveTheirKindsAndAClosedOneCopiesNothing) {
    TFDtbVyb_Data& w = *Window();
    // Kinds 1 to 5 are compartments, stands, stand groups, unstocked land and other land. The
    // source unit has one compartment with two stands, 5a1 and 5a2.
    const struct {
        void (TFDtbVyb_Data::*button)();
        int kind, rows;
    } cases[] = {{&TFDtbVyb_Data::ButODDClick, 1, 1}, {&TFDtbVyb_Data::ButPORClick, 2, 2}, {&TFDtbVyb_Data::ButPSKClick, 3, 2},
                 {&TFDtbVyb_Data::Button1Click, 4, 1}, {&TFDtbVyb_Data::Button2Click, 5, 1}};
    for (const auto& c : cases) {
        (w.*c.button)();
        EXPECT_EQ(w.DruhVyberu(), c.kind);
        EXPECT_EQ(w.QuVyber.RecordCount(), c.rows) << c.kind;
    }
    EXPECT_EQ(w.PodminkaProLHC("1", "0", 0, "").Text, "Nic není vybráno.");
    w.QuVyber.Close();
    EXPECT_EQ(w.DruhVyberu(), 0);
    // The target is taken before the selection is looked at: the copy fails, yet LLHC_NAZcopy
    // already holds the target's name.
    keys.Answer("600000", "0");
    w.ButCopyClick();
    EXPECT_EQ(ui.LastText(), "Chyba při výběru pole");
    EXPECT_EQ(w.LLHC_NAZcopy, "Jiný");
}

TEST_P(SqlUnitParts, TheTargetMustExistAndItsCompartmentNumberDecidesTheOddId) {
    TFDtbVyb_Data& w = *Window();
    // The first answer names no unit, so the copy reports it and asks again; the second answer is
    // the one used.
    keys.Answer("999", "0");
    keys.Answer("600000", "0");
    w.ButCopyClick();  // compartment 5, which the target does not hold
    EXPECT_EQ(ui.shown.at(0).message.text, "Nelze zkopírovat. LHC_KOD \"999\", LHC_KOD_ID \"0\" neexistuje. Zadej znovu.");
    EXPECT_EQ(edit.texts.back(), "Hotovo - Kopírování oddělění proběhlo.");
    EXPECT_TRUE(oddIds.asked.empty());
    EXPECT_EQ(w.LOdd, "5");
    // LODD_ID stays empty when the target has no such compartment, and the rows then keep the
    // source's ODD_ID, here 1.
    EXPECT_EQ(w.LODD_ID, "");
    EXPECT_EQ(InWindow(w, "POROST where LHC_KOD=600000 and ODD=5 and ODD_ID=1"), 2);
    EXPECT_EQ(InWindow(w, "SKODY where LHC_KOD=600000 and ODD=5 and ODD_ID=1"), 2);
    // Ending the transaction forgets the target, so the next copy asks for one again and can go to
    // unit 700.
    end.answers.push_back(true);
    w.ButTransClick();

    // Compartment 5 again into a unit that holds a compartment 5: the dialog, and its ODD_ID.
    Unit(700, "S pětkou");
    Stand(700, 5, 3, "b", "1");
    keys.Answer("700", "0");
    // The target holds compartment 5 under id 3. The dialog gets that id as taken and offered, and
    // the answer 8 is what the copied rows carry.
    oddIds.answer = "8";
    w.ButCopyClick();
    ASSERT_EQ(oddIds.asked.size(), 1u);
    EXPECT_EQ(oddIds.asked[0].odd, 5);
    EXPECT_EQ(oddIds.asked[0].ids, std::vector<int>{3});
    EXPECT_EQ(oddIds.asked[0].offered, "3");
    EXPECT_EQ(w.LODD_ID, "8");
    EXPECT_EQ(InWindow(w, "ETAZ where LHC_KOD=700 and ODD=5 and ODD_ID=8"), 2);
}

TEST_P(SqlUnitParts, StandsGroupsAndLandCopyOnlyWhatTheTargetLacks) {
    TFDtbVyb_Data& w = *Window();
    keys.Answer("600000", "0");
    // The target is chosen once here and stays for all the copies below, so no further key answers
    // are queued.
    ASSERT_TRUE(w.VyberCilovyLHC());
    // A stand the target holds.
    Insert("POROST", Key(600000, 5, 1, "a", "1"));
    w.ButPORClick();
    On(w, {{"POR", "1"}});
    w.ButCopyClick();
    EXPECT_EQ(ui.LastText(), "Nelze kopírovat, porost už existuje.");
    EXPECT_EQ(Count("POROST_SKUP", 600000), 1);

    // A group whose stand the target lacks: the stand's row first, then the group's rows.
    w.ButPSKClick();
    On(w, {{"POR", "2"}});
    w.ButCopyClick();
    EXPECT_EQ(edit.texts.back(), "Hotovo - Kopírování porostní skupiny proběhlo.");
    // Nothing is committed in this test, so the copied rows can be counted only through the
    // window.
    auto in = [&](const std::string& t) { return InWindow(w, t + " where LHC_KOD=600000 and ODD=5 and POR='2'"); };
    for (const char* t : {"POROST", "POROST_SKUP", "PS_V_KU", "ETAZ", "DREV_ZALES", "DREVINA", "SKODY"}) EXPECT_EQ(in(t), 1) << t;
    EXPECT_EQ(in("PREKRYV"), 0);
    w.ButCopyClick();
    EXPECT_EQ(ui.LastText(), "Nelze kopírovat, PSK už existuje.");

    const struct {
        void (TFDtbVyb_Data::*button)();
        const char* table;
        const char* done;
        const char* again;
    } land[] = {{&TFDtbVyb_Data::Button1Click, "BEZLESI", "Hotovo - Kopírování bezlesí proběhlo.", "Nelze kopírovat, BZL už existuje."},
                {&TFDtbVyb_Data::Button2Click, "JINE_POZ", "Hotovo - Kopírování jiného pozemku proběhlo.",
                 "Nelze kopírovat, JP už existuje."}};
    // Each kind of land is copied twice: the first copy adds its row, the second is refused
    // because the row is there.
    for (const auto& l : land) {
        (w.*l.button)();
        w.ButCopyClick();
        EXPECT_EQ(edit.texts.back(), l.done);
        EXPECT_EQ(in(l.table), 1);
        w.ButCopyClick();
        EXPECT_EQ(ui.LastText(), l.again);
    }
    // The group's copy had already brought the stand's row, and the two land copies reuse it
    // instead of adding another.
    EXPECT_EQ(in("POROST"), 1);
}

TEST_P(SqlUnitParts, ARefusedCopyIsUndoneWholeAndAMoveAfterItDeletesNothing) {
    // The target holds a storey of stand 5a1 without its stand: the copy of 5a1 meets it.
    Insert("ETAZ", Key(600000, 5, 1, "a", "1", {{"PSK", "1"}, {"ETAZ", "1"}}));
    // Taken after the blocking storey is inserted, so that row belongs to the expected state.
    const auto before = DumpAll();
    TFDtbVyb_Data& w = *Window();
    keys.Answer("600000", "0");
    w.ButPORClick();
    On(w, {{"POR", "1"}});
    w.ButMoveClick();
    EXPECT_EQ(ui.LastText(), "Nelze kopírovat, cílový LHC odmítl 1 řádků. Nic nebylo zkopírováno.");
    ASSERT_EQ(w.RichEdit1.size(), 1u);
    EXPECT_TRUE(w.RichEdit1[0].starts_with("Nelze provést 'INSERT into ETAZ VALUES (600000,0,5,1, 'a' , '1' ,")) << w.RichEdit1[0];
    EXPECT_EQ(ui.beeps, 1);
    // A move copies first and deletes only after the copy succeeded; the flag shows that the
    // second half never ran.
    EXPECT_FALSE(w.LMazano);
    // The window's transaction goes on: both units as they were, seen through it.
    EXPECT_TRUE(w.LHP_DATABASE.InTransaction());
    // Committing makes the comparison strict: any row of the failed copy left in the transaction
    // would be written now and show up in the dump.
    end.answers.push_back(true);
    w.ButTransClick();
    EXPECT_EQ(DumpAll(), before);
}

TEST_P(SqlUnitParts, AMoveUndoneByNoRestoresBothUnitsAndAnoCommits) {
    const auto before = DumpAll();
    TFDtbVyb_Data& w = *Window();
    keys.Answer("600000", "0");
    w.ButPORClick();
    On(w, {{"POR", "2"}});
    w.ButMoveClick();
    EXPECT_EQ(edit.texts.back(), "Hotovo - Mazání porostu proběhlo.");
    EXPECT_TRUE(w.LMazano);
    EXPECT_EQ(Count("POROST", 600000), 1) << "nothing committed yet";

    // The check window sees the target with the uncommitted copy, and offers no deletion.
    w.ButDestinLHCClick();
    TFDtbVyb_Data* check = w.Kontrola();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->Caption, "Kontrola 600000-0 Jiný");
    EXPECT_EQ(check->Otvirajici(), &w);
    check->ButPORClick();
    // The target's own stand and the uncommitted copy of 5a2.
    EXPECT_EQ(check->QuVyber.RecordCount(), 2);
    EXPECT_FALSE(check->Tlacitka.ButDelete || check->Tlacitka.ButDeleteBezBZL || check->Tlacitka.ButCopy ||
                 check->Tlacitka.ButMove || check->Tlacitka.ButTrans || check->Tlacitka.ButDestinLHC);
    // The check window never connects itself; it reads through its opener's connection, which is
    // why it sees uncommitted rows.
    EXPECT_FALSE(check->LHP_DATABASE.Connected());

    // A false answer rolls back. It also closes the check window and forgets the target, so the
    // second move below has to queue the key again.
    end.answers.push_back(false);
    w.ButTransClick();
    EXPECT_EQ(end.asked, 1);
    EXPECT_EQ(edit.texts.back(), "Změny z poslední transakce byly opět smazány.");
    EXPECT_EQ(w.Kontrola(), nullptr);
    EXPECT_EQ(w.LLHC_KODcopy, "");
    EXPECT_EQ(DumpAll(), before);

    keys.Answer("600000", "0");
    w.ButPORClick();
    On(w, {{"POR", "2"}});
    w.ButMoveClick();
    end.answers.push_back(true);
    w.ButTransClick();
    EXPECT_TRUE(ui.LastText().starts_with("Bude provedeno definitvní zapsání změn z poslední transakce."));
    // Read from outside after the commit: the target has its own stand and the moved one, the
    // source keeps 5a1, and the other land went along with 5a2.
    EXPECT_EQ(Count("POROST", 600000), 2);
    EXPECT_EQ(Count("POROST", 512301), 1);
    EXPECT_EQ(Count("JINE_POZ", 600000), 1);

    // Nothing chosen and nothing deleted: committed without asking.
    w.ButTransClick();
    // Still two, the rollback and the commit above; the third click asked nothing.
    EXPECT_EQ(end.asked, 2);
    EXPECT_FALSE(w.LHP_DATABASE.InTransaction());
}

TEST_P(SqlUnitParts, DeletingOnlyTheStockedLandAsksForEveryEmptiedStand) {
    TFDtbVyb_Data& w = *Window();
    const auto before = DumpAll();
    // Unstocked and other land are refused by kind before anything is deleted, so LMazano stays
    // false.
    w.Button1Click();
    w.ButDeleteBezBZLClick();
    EXPECT_EQ(ui.LastText(), "Bezlesí není porostní půda.");
    w.Button2Click();
    w.ButDeleteBezBZLClick();
    EXPECT_EQ(ui.LastText(), "Jiný pozemek není porostní půda.");
    EXPECT_FALSE(w.LMazano);

    w.ButODDClick();
    questions.Odpovez(true);
    w.ButDeleteBezBZLClick();
    // Stand 5a2 keeps its unstocked and other land, so only 5a1 is asked for.
    ASSERT_EQ(questions.polozene.size(), 1u);
    EXPECT_EQ(questions.polozene[0].Radek1, "Porost  5a1  neobsahuje žádnou POROST_SKUP,BEZLESI ani JINY_POZ.");
    EXPECT_EQ(questions.polozene[0].Radek2, "Mám jej smazat ?");
    end.answers.push_back(true);
    w.ButTransClick();
    for (const char* t : {"POROST_SKUP", "PS_V_KU", "ETAZ", "DREV_ZALES", "DREVINA", "SKODY"}) EXPECT_EQ(Count(t, 512301), 0) << t;
    // The yes removed 5a1.
    EXPECT_EQ(Dump("POROST", "POR").size(), 2u) << "5a2 and the other unit's stand";
    // Overlaps and unstocked land are not part of the stocked land and stay.
    EXPECT_EQ(Count("PREKRYV", 512301), 1);
    EXPECT_EQ(Count("BEZLESI", 512301), 1);
    EXPECT_EQ(DumpAll()["PARC_PL_JP"], before.at("PARC_PL_JP"));
}

// TEST_P bodies run only for the parameters instantiated here.
QUIRA_BOTH_BACKENDS(SqlUnitParts);

}  // namespace
