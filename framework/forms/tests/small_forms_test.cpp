/*
 * Google Test cases that open the small forms as real windows and check their results, the screen
 * cursor and when they are freed. The fixture makes sure the application exists before each test.
 * A modal dialog is driven by a callback registered beforehand, and a QPointer shows when a form
 * that frees itself is gone. Some tests also save a picture under kOut.
 */
#include "framework/forms/small_forms.h"

#include "platform/ui/application.h"
#include "platform/ui/testing.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace {
const std::string kOut = std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms";

class SmallForms : public ::testing::Test {
protected:
    void SetUp() override { ui::EnsureApplication(); }
};
}  // namespace

TEST_F(SmallForms, AskYesNoIsTrueOnlyForAno) {
    struct Case {
        const char* name;
        std::function<void(TAnoNeDialog&)> act;
        bool expected;
    } cases[] = {
        {"Ano", [](TAnoNeDialog& d) { d.BitBtn1->click(); }, true},
        {"Ne", [](TAnoNeDialog& d) { d.BitBtn2->click(); }, false},
        {"Escape", [](TAnoNeDialog& d) { ui::testing::PressKey(&d, Qt::Key_Escape); }, false},
        {"close box", [](TAnoNeDialog& d) { d.close(); }, false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        // The callback must be registered before AskYesNo, which does not return until the dialog
        // is closed. It copies the memo lines while the dialog is alive, because AskYesNo has
        // freed it by the time they are compared.
        ui::testing::WhenModal([&](ui::TForm& f) {
            auto& d = dynamic_cast<TAnoNeDialog&>(f);
            lines = d.Memo->Lines();
            if (std::string(c.name) == "Ano") ui::testing::SavePng(d, kOut, "TAnoNeDialog");
            c.act(d);
        });
        EXPECT_EQ(AskYesNo("Přejete si uložit změny v dílci 12A?"), c.expected) << c.name;
        // The memo starts with one empty line; the question is added below it.
        EXPECT_EQ(lines, (std::vector<std::string>{"", "Přejete si uložit změny v dílci 12A?"})) << c.name;
    }
    EXPECT_TRUE(ui::Components().empty());  // each dialog was freed
}

TEST_F(SmallForms, GaugeMovesOnlyWithAPositiveMaximum) {
    TF_gaugeForm g;
    EXPECT_EQ(g.MaxValue(), 100);
    g.SetMaxValue(0);
    // With a maximum of 0 the value 5 is dropped; once the maximum is 40, the value 30 gets
    // through.
    g.SetProgress(5);
    EXPECT_EQ(g.Progress(), 0);
    g.SetMaxValue(40);
    g.SetProgress(30);
    EXPECT_EQ(g.Progress(), 30);
    EXPECT_EQ(g.MaxValue(), 40);
}

TEST_F(SmallForms, GaugeShowsTheHourglassUntilClosedOrDestroyed) {
    {
        auto* g = ui::CreateForm<TF_gaugeForm>();
        QPointer<TF_gaugeForm> alive(g);
        g->SetCaption("Načítám tabulku ETAZ.DB");
        g->SetMaxValue(200);
        g->Show();
        g->SetProgress(130);
        ui::ProcessEvents();
        EXPECT_EQ(ui::ScreenCursor(), ui::TCursor::crHourGlass);
        ui::testing::SavePng(*g, kOut, "TF_gaugeForm");
        g->Close();
        EXPECT_TRUE(g->DoCloseQuery);
        EXPECT_EQ(ui::ScreenCursor(), ui::TCursor::crDefault);
        // Close leaves the object alive for the moment, which is why DoCloseQuery could still be
        // read; the deletion happens when events are processed.
        ui::ProcessEvents();
        EXPECT_TRUE(alive.isNull());  // closing frees it
    }
    {
        // Here the test owns the form through unique_ptr, so reset runs the destructor directly
        // and the cursor has to be restored from there.
        auto g = std::make_unique<TF_gaugeForm>();
        g->Show();
        EXPECT_EQ(ui::ScreenCursor(), ui::TCursor::crHourGlass);
        g.reset();  // destroyed without a close
        EXPECT_EQ(ui::ScreenCursor(), ui::TCursor::crDefault);
    }
}

TEST_F(SmallForms, PrintNoticeShowsItsTextAndFreesItselfOnClose) {
    auto* n = ui::CreateForm<TFHlTisk>();
    QPointer<TFHlTisk> alive(n);
    EXPECT_EQ(n->Panel1->Caption(), "Posílám sestavu na tiskárnu");
    n->Show();
    ui::ProcessEvents();
    EXPECT_EQ(n->Panel1->geometry(), n->Client()->rect());  // the panel fills the window
    ui::testing::SavePng(*n, kOut, "TFHlTisk");
    n->Close();
    EXPECT_FALSE(n->isVisible());
    ui::ProcessEvents();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(ui::Components().empty());
}
