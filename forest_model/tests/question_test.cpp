/*
 * Checks how PolozDotaz gets an answer: from a scripted message box, or from a TSkriptovaneDotazy
 * while one exists. The box joins the three lines with line breaks and can't give the "to all"
 * half of the answer. The script also records the questions put to it.
 */
#include "forest_model/question.h"

#include <gtest/gtest.h>

#include "platform/ui/service/ui_service.h"

namespace {

TEST(Question, WithoutTheDialogItIsAYesNoBox) {
    ui::ScriptedServices ui;
    TDotaz dotaz{"Titulek", "a", "b", "c"};
    dotaz.AnoVsem = true;
    ui.Reply(ui::Answer::Yes);
    EXPECT_EQ(PolozDotaz(dotaz), (TOdpovedDotazu{true, false}));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].message.text, "a\nb\nc");
    EXPECT_EQ(ui.shown[0].message.caption, "Titulek");
    EXPECT_EQ(ui.shown[0].message.defaultButton, 1);  // "Ne" unless "Ano" has the focus
    dotaz.FokusAno = true;
    EXPECT_TRUE(PolozDotaz(dotaz).Ano);
}

TEST(Question, ScriptAnswersInTurnThenWithTheFocusedButton) {
    ui::ScriptedServices ui;
    {
        TSkriptovaneDotazy dotazy;
        dotazy.Odpovez(true, true);
        TDotaz dotaz{"t", "1", "2", "3"};
        EXPECT_EQ(PolozDotaz(dotaz), (TOdpovedDotazu{true, true}));
        // The one scripted answer is used up, so FokusAno decides: false gives "Ne", true gives
        // "Ano".
        EXPECT_EQ(PolozDotaz(dotaz), (TOdpovedDotazu{false, false}));
        dotaz.FokusAno = true;
        EXPECT_EQ(PolozDotaz(dotaz), (TOdpovedDotazu{true, false}));
        EXPECT_EQ(dotazy.polozene.size(), 3u);
        EXPECT_EQ(dotazy.polozene[0].Radek3, "3");
    }
    // Gone with the script: the box asks again.
    PolozDotaz(TDotaz{"t", "1", "2", "3"});
    EXPECT_EQ(ui.shown.size(), 1u);
}

}  // namespace
