/*
 * Drives the two question dialogs as a user would and checks the answers they leave in their
 * fields. The modal tests register a callback with WhenModal, then call ShowModal; the callback
 * records the focus and presses something that closes the form. Afterwards the form object still
 * exists, so its flags and edits can be read. The callback must close the dialog, or ShowModal
 * would not return.
 */
#include "data_sources/forms/dotaz_forms.h"

#include "platform/ui/application.h"
#include "platform/ui/testing.h"

#include <gtest/gtest.h>

namespace {
const std::string kOut = std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms";

struct Dotaz : ::testing::Test {
    void SetUp() override { ui::EnsureApplication(); }
};
}  // namespace

// Odpoved is true for the two yes buttons, ProVsechny for the two buttons that answer for all.
// Closing by the frame or Escape equals a plain "Ne", and Enter follows the focus rather than a
// fixed button.
TEST_F(Dotaz, EachButtonGivesItsAnswerAndForAllFlag) {
    struct Case {
        const char* name;
        std::function<void(TdotazF1&)> act;
        bool answer, forAll;
    } cases[] = {
        {"Ano", [](TdotazF1& d) { d.OKBtn->click(); }, true, false},
        {"Ne", [](TdotazF1& d) { d.CancelBtn->click(); }, false, false},
        {"Ano všem", [](TdotazF1& d) { d.ButAnoVsem->click(); }, true, true},
        {"Ne všem", [](TdotazF1& d) { d.ButNeVsem->click(); }, false, true},
        {"close box", [](TdotazF1& d) { d.close(); }, false, false},
        {"Escape", [](TdotazF1& d) { ui::testing::PressKey(&d, Qt::Key_Escape); }, false, false},
        {"Enter on the focused Ne", [](TdotazF1& d) { ui::testing::PressKey(d.focusWidget(), Qt::Key_Return); }, false, false},
        {"Enter on Ano", [](TdotazF1& d) { d.OKBtn->setFocus(); ui::testing::PressKey(d.OKBtn, Qt::Key_Return); }, true, false},
    };
    // A fresh dialog for each case, so no answer carries over to the next one.
    for (const auto& c : cases) {
        TdotazF1 d;
        d.SetCaption("Dotaz");
        d.Label1->SetCaption("Porost 12A1 má zadanou zásobu, která neodpovídá výpočtu.");
        d.Label2->SetCaption("Přepsat zásobu hodnotou spočtenou z tabulek?");
        d.Label3->SetCaption("Dřevina: SM, věk 85 let");
        d.ButAnoVsem->show();
        d.ButNeVsem->show();
        d.Odpoved = true;  // what a previous question left; showing resets it
        d.ProVsechny = true;
        QWidget* focused = nullptr;
        ui::testing::WhenModal([&](ui::TForm& f) {
            focused = f.focusWidget();
            // The picture is taken in one case only, and before the action closes the form.
            if (std::string(c.name) == "Ano") ui::testing::SavePng(f, kOut, "TdotazF1");
            // A cast to a reference throws if some other form turns out to be the modal one.
            c.act(dynamic_cast<TdotazF1&>(f));
        });
        d.ShowModal();
        EXPECT_EQ(d.Odpoved, c.answer) << c.name;
        EXPECT_EQ(d.ProVsechny, c.forAll) << c.name;
        EXPECT_EQ(focused, d.CancelBtn) << c.name;  // "Ne" has the focus when shown
        EXPECT_FALSE(d.isVisible());
    }
}

TEST_F(Dotaz, ForAllButtonsAreHiddenUntilTheCallerShowsThem) {
    TdotazF1 d;
    // isHidden is asked because a child of a form that is not shown is not visible in either case.
    EXPECT_TRUE(d.ButAnoVsem->isHidden());
    EXPECT_TRUE(d.ButNeVsem->isHidden());
    EXPECT_EQ(d.ButAnoVsem->Caption(), "Ano všem");
    EXPECT_EQ(d.ButNeVsem->Caption(), "Ne všem");
    EXPECT_EQ(d.Label3->Caption(), "");  // a line the caller does not set shows nothing
    EXPECT_EQ(d.ClientWidth(), 499);
    EXPECT_EQ(d.ClientHeight(), 91);
    d.SetCaption("Dotaz");
    d.Label1->SetCaption("Smazat vybrané dílce?");
    ui::testing::SavePng(d, kOut, "TdotazF1_bez_pro_vsechny");
}

// Both runs press a button after typing into Edit2: OKBtn must give true and CancelBtn false.
TEST_F(Dotaz, TextRequestAppliesOrCancelsAndKeepsTheEdits) {
    for (bool apply : {true, false}) {
        TFdotazZad d;
        d.SetCaption("Zadání hesla databáze");
        d.Label1->SetCaption("Uživatel:");
        d.Label2->SetCaption("(jméno podle správce databáze)");
        d.Label3->SetCaption("Heslo:");
        d.Label4->SetCaption("");
        d.Edit1->SetText("lesnik");
        QWidget* focused = nullptr;
        ui::testing::WhenModal([&](ui::TForm& f) {
            auto& z = dynamic_cast<TFdotazZad&>(f);
            focused = z.focusWidget();
            z.Edit2->SetText("Žluťoučký kůň");
            if (apply) ui::testing::SavePng(z, kOut, "TFdotazZad");
            (apply ? z.OKBtn : z.CancelBtn)->click();
        });
        d.ShowModal();
        EXPECT_EQ(d.Odpoved, apply);
        // Cancelling neither clears nor restores the edits, so a caller has to go by Odpoved and
        // not by the text.
        EXPECT_EQ(d.Edit1->Text(), "lesnik");
        EXPECT_EQ(d.Edit2->Text(), "Žluťoučký kůň");
        EXPECT_EQ(focused, d.CancelBtn);  // "Storno" has the focus when shown
        EXPECT_TRUE(d.CheckBox1->isHidden());
    }
}
