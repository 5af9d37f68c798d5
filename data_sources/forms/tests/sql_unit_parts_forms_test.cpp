/*
 * Exercises the dialogs and windows used for copying, moving and deleting parts of a unit in the
 * SQL data. The small dialogs are called through their hooks while a WhenModal handler types into
 * them and presses their buttons; messages land in the scripted services, where the test reads the
 * last one. The window test goes the user's way instead: login, list of units, selection window,
 * and from there the check window of another unit.
 */
#include "data_sources/forms/sql_unit_parts_forms.h"

#include <gtest/gtest.h>

#include "data_sources/forms/sql_forest_db_forms.h"
#include "data_sources/tests/sql_maintenance_fixture.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"

namespace {

const std::string kForms = std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms";

// Keeps the dialogs installed for one test. The destructor empties four hooks, also when a failed
// ASSERT leaves the test early, so the next test starts without them.
struct Installed {
    Installed() { PripojDialogyUdrzbySql(); }
    ~Installed() {
        SetVybLHCID(nullptr);
        SetUkonTrans(nullptr);
        SetVyODDID(nullptr);
        SetVybBase(nullptr);
    }
};

TEST(SqlUnitPartsForms, TheKeyDialogTakesTrimmedWholeNumbersAndOtherwiseStaysOpen) {
    ui::EnsureApplication();
    // The object may share its name with the namespace: before :: the language looks only for
    // namespaces, types and templates, so ui::testing below still resolves.
    ui::ScriptedServices ui;
    Installed installed;
    // Both attempts happen in one handler call; a count of 1 afterwards shows that the refused
    // input did not close and reopen the dialog.
    int shows = 0;
    ui::testing::WhenModal([&](ui::TForm& form) {
        auto& f = dynamic_cast<TFVybLHCID&>(form);
        ++shows;
        EXPECT_EQ(f.Caption(), "Zadej LHC");
        EXPECT_EQ(f.ELHC_KOD->Text(), "1");
        // A digit run with a letter inside is refused as a whole, not cut down to 12.
        f.ELHC_KOD->SetText("12a4");
        f.ButOKClick();
        EXPECT_EQ(ui.LastText(), "Zadání není v pořádku.");
        EXPECT_FALSE(f.Vysledek);
        EXPECT_TRUE(f.isVisible()) << "the dialog stays";
        f.ELHC_KOD->SetText(" 512301 ");
        f.ELHC_KOD_ID->SetText(" 0");
        ui::testing::SavePng(f, kForms, "TFVybLHCID");
        f.ButOKClick();
        // The trimmed text is written back into the field, so the caller receives 512301 without
        // the blanks.
        EXPECT_EQ(f.ELHC_KOD->Text(), "512301");
    });
    TVybLHCIDUdaje u{"1", "2"};
    EXPECT_TRUE(VybLHCID().ShowModal(u));
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(u.ELHC_KOD, "512301");
    EXPECT_EQ(u.ELHC_KOD_ID, "0");

    ui::testing::WhenModal([](ui::TForm& form) { dynamic_cast<TFVybLHCID&>(form).ButStornoClick(); });
    EXPECT_FALSE(VybLHCID().ShowModal(u));
}

TEST(SqlUnitPartsForms, TheOddIdDialogClosesOnlyOnAWholeNumberAndTheEndingDialogAnswers) {
    ui::EnsureApplication();
    ui::ScriptedServices ui;
    Installed installed;
    ui::testing::WhenModal([&](ui::TForm& form) {
        auto& f = dynamic_cast<TFVyODDID&>(form);
        EXPECT_EQ(f.Caption(), "Výběr ODD_ID");
        EXPECT_EQ(f.LODD->Caption(), "5");
        EXPECT_EQ(f.DBGrid1->Items(), (std::vector<std::string>{"1", "3"}));
        EXPECT_EQ(f.EODD_IDNove->Text(), "1");
        f.EODD_IDNove->SetText("1; drop");
        f.Button1Click();
        EXPECT_EQ(ui.LastText(), "Zadání není v pořádku.");
        EXPECT_TRUE(f.isVisible());
        f.EODD_IDNove->SetText("8");
        ui::testing::SavePng(f, kForms, "TFVyODDID");
        f.Button1Click();
    });
    // The 5 becomes the label, 1 and 3 the list and "1" the preset; the answer 8 shows that a
    // number outside the list is accepted.
    EXPECT_EQ(VyODDID().ShowModal(5, {1, 3}, "1"), "8");

    for (bool ano : {true, false}) {
        ui::testing::WhenModal([&](ui::TForm& form) {
            auto& f = dynamic_cast<TFUkonTrans&>(form);
            EXPECT_EQ(f.Caption(), "Ukončení transakce");
            if (ano) ui::testing::SavePng(f, kForms, "TFUkonTrans");
            ano ? f.ButOKClick() : f.ButStornoClick();
        });
        EXPECT_EQ(UkonTrans().ShowModal(), ano);
    }
}

class SqlUnitPartsWindow : public sqltest::SqlMaintenanceTest {
protected:
    void SetUp() override {
        ui::EnsureApplication();
        sqltest::SqlMaintenanceTest::SetUp();
    }
};

TEST_P(SqlUnitPartsWindow, TheListOpensTheWindowAndItsCheckWindowShowsNoChangingButtons) {
    TwoUnits();
    TFU_DTB_LES list;
    ui.logins.push_back(GoodLogin());
    list.FormShow();
    list.ButLHCVybery->click();
    ASSERT_EQ(list.Data.OknaVyberu.size(), 1u);
    auto& w = dynamic_cast<TFDtbVyb&>(*list.Data.OknaVyberu[0]);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.ClientWidth(), 599);
    EXPECT_EQ(w.ClientHeight(), 499);
    EXPECT_EQ(w.ui::TForm::Caption(), "Výběry 512301-0 Les Hůrka");
    EXPECT_EQ(w.DBVyber->RowCount() > 0, true);
    EXPECT_FALSE(w.LMazanol->isVisible());
    ui::testing::SavePng(w, kForms, "TFDtbVyb");

    // The key has to be queued before the click, because the click itself asks for the target
    // unit.
    keys.Answer("600000", "0");
    w.ButDestinLHC->click();
    auto* check = dynamic_cast<TFDtbVyb*>(w.Kontrola());
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isVisible());
    EXPECT_EQ(check->ui::TForm::Caption(), "Kontrola 600000-0 Jiný");
    // The check window is of the same class as the selection window, so the buttons that change
    // data must be hidden explicitly.
    for (auto* b : {check->ButDelete, check->ButDeleteBezBZL, check->ButCopy, check->ButMove, check->ButTrans, check->ButDestinLHC})
        EXPECT_FALSE(b->isVisible()) << b->Caption();
    EXPECT_TRUE(check->ButPOR->isVisible());
    EXPECT_EQ(w.LLHC_NAZcopyl->Caption(), "Jiný");
}

QUIRA_BOTH_BACKENDS(SqlUnitPartsWindow);

}  // namespace
