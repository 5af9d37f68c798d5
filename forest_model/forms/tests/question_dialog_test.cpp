/*
 * Opens the modal question dialog with a handler already waiting, which notes what the dialog
 * shows and then presses a button. The first test compares the returned answer for each way of
 * leaving the dialog. The second checks where the focus starts when the question does not ask for
 * it on yes.
 */
#include "forest_model/forms/question_dialog.h"

#include <gtest/gtest.h>

#include "data_sources/forms/dotaz_forms.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"

namespace {

struct TVidene {
    std::string titulek;
    std::vector<std::string> radky;
    bool anoVsem = false, neVsem = false, fokusAno = false;
};

TEST(QuestionDialog, ShowsTheQuestionAndAnswersWithTheButtonPressed) {
    ui::EnsureApplication();
    TDotaz dotaz{"Dotaz na změnu .", "První", "Druhý", "Třetí"};
    dotaz.AnoVsem = true;
    dotaz.FokusAno = true;
    // The answer pair is yes or no, then whether it holds for all. Closing the window without a
    // button gives the same pair as CancelBtn.
    struct {
        const char* tlacitko;
        TOdpovedDotazu odpoved;
    } const pripady[] = {{"OKBtn", {true, false}},
                         {"CancelBtn", {false, false}},
                         {"ButAnoVsem", {true, true}},
                         {"zavrit", {false, false}}};
    for (const auto& p : pripady) {
        TVidene videne;
        ui::testing::WhenModal([&](ui::TForm& f) {
            auto& d = dynamic_cast<TdotazF1&>(f);
            videne = {d.Caption(), {d.Label1->Caption(), d.Label2->Caption(), d.Label3->Caption()},
                      !d.ButAnoVsem->isHidden(), !d.ButNeVsem->isHidden(), d.focusWidget() == d.OKBtn};
            // "zavrit" names no button: it stands for closing the form itself, while the other
            // names are looked up as child objects.
            if (std::string(p.tlacitko) == "zavrit")
                d.Close();
            else
                d.findChild<QAbstractButton*>(p.tlacitko)->click();
        });
        EXPECT_EQ(OdpovedDialogem(dotaz), p.odpoved) << p.tlacitko;
        EXPECT_EQ(videne.titulek, "Dotaz na změnu .");
        EXPECT_EQ(videne.radky, (std::vector<std::string>{"První", "Druhý", "Třetí"}));
        EXPECT_TRUE(videne.anoVsem);
        EXPECT_FALSE(videne.neVsem);
        EXPECT_TRUE(videne.fokusAno) << p.tlacitko;
    }
}

TEST(QuestionDialog, NoFocusOnAnoLeavesItOnNe) {
    ui::EnsureApplication();
    bool fokusNe = false;
    ui::testing::WhenModal([&](ui::TForm& f) {
        auto& d = dynamic_cast<TdotazF1&>(f);
        fokusNe = d.focusWidget() == d.CancelBtn;
        d.OKBtn->click();
    });
    EXPECT_TRUE(OdpovedDialogem(TDotaz{"t", "a", "b", "c"}).Ano);
    EXPECT_TRUE(fokusNe);
}

}  // namespace
