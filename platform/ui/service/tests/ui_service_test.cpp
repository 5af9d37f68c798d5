/*
 * Checks that the free UI functions reach the installed service and that scripted answers are used
 * in order. ScriptedServices installs itself for the scope of a test and records what was asked,
 * so the tests need no screen. The console service is installed by hand and checked for cancelling
 * file choices.
 */
#include "platform/ui/service/ui_service.h"

#include <gtest/gtest.h>

// Only "a?" has a scripted reply. "b?" then falls to its default button, index 1 of Yes and No,
// and "c?" to index 0, which is Yes.
TEST(UiService, ScriptedAnswersInOrderThenDefault) {
    ui::ScriptedServices s;
    s.Reply(ui::Answer::No);
    EXPECT_EQ(ui::MessageBox("a?", "", ui::Icon::Question, ui::Buttons::YesNo), ui::Answer::No);
    EXPECT_EQ(ui::MessageBox("b?", "", ui::Icon::Question, ui::Buttons::YesNo, 1), ui::Answer::No);
    EXPECT_EQ(ui::MessageBox("c?", "", ui::Icon::Question, ui::Buttons::YesNoCancel), ui::Answer::Yes);
    ui::ShowMessage("d");
    ui::Beep();
    EXPECT_EQ(s.Texts(), (std::vector<std::string>{"a?", "b?", "c?", "d"}));
    EXPECT_TRUE(s.shown.back().plain);
    EXPECT_EQ(s.beeps, 1);
}

// Nested scripts work as a stack: each one leaving its scope puts back the service it found.
TEST(UiService, ScriptedRestoresPrevious) {
    ui::IServices* outer = &ui::Services();
    {
        ui::ScriptedServices s;
        EXPECT_EQ(&ui::Services(), &s);
        {
            ui::ScriptedServices inner;
            EXPECT_EQ(&ui::Services(), &inner);
        }
        EXPECT_EQ(&ui::Services(), &s);
    }
    EXPECT_EQ(&ui::Services(), outer);
}

TEST(UiService, ScriptedFileChoicesAnswerInOrderThenCancel) {
    ui::ScriptedServices s;
    s.ReplyPath("/data/a.fst");
    // A scripted nullopt is a cancel and uses up one entry, so the directory request after it gets
    // "/data/dir".
    s.ReplyPath(std::nullopt);
    s.ReplyPath("/data/dir");
    EXPECT_EQ(ui::OpenFileName("Otevřít", "Soubory FST|*.fst", "/data"), "/data/a.fst");
    EXPECT_EQ(ui::SaveFileName("Uložit", "RTF|*.rtf", "/out", "S.rtf", "rtf"), std::nullopt);
    EXPECT_EQ(ui::SelectDirectory("Adresář s daty", "/"), "/data/dir");
    EXPECT_EQ(ui::OpenFileName("Znovu", ""), std::nullopt);  // empty script cancels
    ASSERT_EQ(s.choices.size(), 4u);
    EXPECT_EQ(s.choices[0].kind, ui::ChoiceKind::OpenFile);
    EXPECT_EQ(s.choices[0].initialDir, "/data");
    EXPECT_EQ(s.choices[1].kind, ui::ChoiceKind::SaveFile);
    EXPECT_EQ(s.choices[1].defaultExt, "rtf");
    EXPECT_EQ(s.choices[2].kind, ui::ChoiceKind::Directory);
    EXPECT_EQ(s.choices[2].title, "Adresář s daty");
}

// Without a script the setup is confirmed unchanged. The final cancel must leave the landscape
// choice from the step before in place.
TEST(UiService, ScriptedPrinterSetupConfirmsReplacesOrCancels) {
    ui::ScriptedServices s;
    ui::PrinterChoice c{"", "/tmp/a.pdf", ui::Orientation::Portrait};
    EXPECT_TRUE(ui::PrinterSetup(c));
    EXPECT_EQ(c.pdfFile, "/tmp/a.pdf");
    s.printerAnswers.push_back(ui::PrinterChoice{"", "/tmp/b.pdf", ui::Orientation::Landscape});
    s.printerAnswers.push_back(std::nullopt);
    EXPECT_TRUE(ui::PrinterSetup(c));
    EXPECT_EQ(c.pdfFile, "/tmp/b.pdf");
    EXPECT_FALSE(ui::PrinterSetup(c));
    EXPECT_EQ(c.orientation, ui::Orientation::Landscape);
}

TEST(UiService, ConsoleCancelsFileChoices) {
    ui::ConsoleServices console;
    ui::IServices* before = ui::SetServices(&console);
    EXPECT_EQ(ui::OpenFileName("x", ""), std::nullopt);
    EXPECT_EQ(ui::SelectDirectory("x"), std::nullopt);
    // The earlier service goes back before console leaves its scope, so no pointer to a dead
    // object remains installed.
    ui::SetServices(before);
}
