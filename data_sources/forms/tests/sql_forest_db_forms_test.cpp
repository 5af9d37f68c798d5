/*
 * Drives the login dialog and the window listing forest units without a user. A handler given to
 * WhenModal before the modal call plays the user: it inspects the form, fills it in and closes it,
 * and the test then compares what the caller got back. The window tests insert LHC rows, queue
 * scripted logins and open the list either directly or through the loading of a unit. The dialogs
 * are reached through global hooks, which the tests that install them clear again.
 */
#include "data_sources/forms/sql_forest_db_forms.h"

#include <gtest/gtest.h>

#include "data_sources/forest_unit.h"
#include "data_sources/tests/sql_forest_fixture.h"
#include "forest_model/lhc.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"

namespace {

// The login dialog: presets, masked password, OK and Storno.
TEST(SqlForestDbForms, TheLoginDialogAnswersWhatWasTyped) {
    ui::EnsureApplication();
    PripojVybBase();
    // Clears the hook on the way out, also when the ASSERT below returns early, so that later
    // tests do not meet this dialog.
    struct Restore {
        ~Restore() { SetVybBase(nullptr); }
    } restore;
    // The setter hands back the former hook, so taking it out and putting it back is how the
    // installed dialog is read.
    IVybBase* dialog = SetVybBase(nullptr);
    SetVybBase(dialog);
    ASSERT_NE(dialog, nullptr);
    for (bool ok : {true, false}) {
        ui::testing::WhenModal([&](ui::TForm& form) {
            auto& f = dynamic_cast<TFVybBase&>(form);
            EXPECT_EQ(f.Caption(), "Vyběr database LHP :");
            EXPECT_EQ(f.EAlias->Text(), "LHP");
            EXPECT_EQ(f.EUserName->Text(), "LHP");
            EXPECT_EQ(f.EPassword->echoMode(), QLineEdit::Password);
            f.EPassword->SetText("tajne");
            if (ok) ui::testing::SavePng(f, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFVybBase");
            ok ? f.ButOKClick() : f.ButStornoClick();
        });
        TVybBaseUdaje udaje{"LHP", "LHP", ""};
        EXPECT_EQ(dialog->ShowModal(udaje), ok);
        // Checked in both passes: the typed password reaches the caller after Storno too, so a
        // caller has to go by the returned bool.
        EXPECT_EQ(udaje.Password, "tajne");
    }
}

class SqlForestDbWindow : public sqltest::SqlForestTest {
protected:
    // The widgets' application first: the database layer would otherwise make a plain one.
    void SetUp() override {
        ui::EnsureApplication();
        sqltest::SqlForestTest::SetUp();
    }
};

// The list window shows the units of the data part after the login, in its own size.
TEST_P(SqlForestDbWindow, TheListOfUnitsShowsAfterTheLogin) {
    Insert("LHC", {{"LHC_KOD", 100200}, {"LHC_KOD_ID", 0}, {"LHC_NAZ", "Les 'U Buku'"}});
    Insert("LHC", {{"LHC_KOD", 100100}, {"LHC_KOD_ID", 1}, {"LHC_NAZ", "Hájek"}});
    ui::ScriptedServices script;
    script.logins.push_back(GoodLogin());
    TFU_DTB_LES f;
    EXPECT_EQ(f.Caption(), "Seznam LHC");
    EXPECT_EQ(f.ClientWidth(), 791);
    EXPECT_EQ(f.ClientHeight(), 520);
    EXPECT_EQ(f.Button3->Caption(), "Přečísluj  LHC ");
    EXPECT_FALSE(f.Button1->isVisibleTo(&f));
    EXPECT_EQ(f.GU_Tabulky.size(), 12u);
    f.FormShow();
    ASSERT_TRUE(f.Data.QuLHC.Active());
    EXPECT_EQ(f.GU_LHC->RowCount(), 2);
    EXPECT_EQ(f.GU_LHC->width(), 751);
    EXPECT_EQ(f.Edit1->Text(), "Tabulka LHC nastavena.");
    ui::testing::SavePng(f, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFU_DTB_LES");
}

// Kind 5 asks the user for the unit in this window: the row it is closed on is loaded.
TEST_P(SqlForestDbWindow, TheUnitToLoadIsTheRowTheListIsClosedOn) {
    Insert("LHC", {{"LHC_KOD", 100100}, {"LHC_KOD_ID", 0}, {"LHC_NAZ", "Hájek"}});
    Insert("LHC", {{"LHC_KOD", 100200}, {"LHC_KOD_ID", 0}, {"LHC_NAZ", "Les 'U Buku'"}});
    PripojVyberLHCOknem();
    struct Restore {
        ~Restore() { SetVyberLHC(nullptr); }
    } restore;
    ui::ScriptedServices script;
    for (bool picked : {true, false}) {
        // Assigned rather than appended, so a login left over from the first pass cannot slip into
        // the second.
        script.logins = {GoodLogin(), GoodLogin()};
        std::string caption;
        ui::testing::WhenModal([&](ui::TForm& form) {
            auto& f = dynamic_cast<TFU_DTB_LES&>(form);
            caption = f.Caption();
            EXPECT_EQ(f.GU_LHC->RowCount(), 2);
            // The row chosen here was inserted second; a loader that merely took the first
            // inserted row would deliver Hájek and fail below.
            if (picked) f.Data.NastavNaLHC(100200, 0);
            else f.Data.QuLHC.Close();  // nothing left to pick
            f.Close();
        });
        TLesniCelek root;
        root.NactiZacatekDatabazeLHP();
        EXPECT_EQ(caption, "Seznam LHC");
        // With the query closed there is no current row, and the unit keeps an empty name and code
        // 0.
        EXPECT_EQ(root.GetLHC()->LHC_NAZ, picked ? "Les 'U Buku'" : "");
        EXPECT_EQ(root.GetLHC()->LHC_KOD, picked ? 100200 : 0);
    }
}

QUIRA_BOTH_BACKENDS(SqlForestDbWindow);

}  // namespace
