#include "platform/ui/service/ui_service.h"

#include <gtest/gtest.h>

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
