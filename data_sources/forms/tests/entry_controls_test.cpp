/*
 * Checks the keyboard behaviour of the entry controls and the placing of text on a canvas. The
 * first test sends real key events to whichever widget has the focus and follows it from control
 * to control. The others draw on a recording canvas and compare the stored starting points with
 * ones computed from measured text widths.
 */
#include "data_sources/forms/canvas_text.h"
#include "data_sources/forms/entry_controls.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/testing.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {
struct Entry : ::testing::Test {
    void SetUp() override { ui::EnsureApplication(); }
};
}  // namespace

TEST_F(Entry, EnterMovesOnAsTabDoesOtherKeysAreTyped) {
    ui::TForm form;
    auto* e1 = form.Add<TKEdit>("E1");
    auto* e2 = form.Add<TKMaskEdit>("E2");
    auto* e3 = form.Add<TKDBEdit>("E3");
    auto* c4 = form.Add<TKComboBox>("C4");
    auto* c5 = form.Add<TKDBComboBox>("C5");
    auto* last = form.Add<ui::TEdit>("Last");
    int y = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{e1, e2, e3, c4, c5, last}) ui::SetBounds(w, 8, y += 24, 200, 21);
    form.SetClientSize(220, 170);
    form.Show();
    // Qt reports a focus widget only within the active window, so the window is activated before
    // the focus is set and the events are processed.
    QApplication::setActiveWindow(&form);
    e1->setFocus();
    ui::ProcessEvents();
    ASSERT_EQ(QApplication::focusWidget(), e1);

    ui::testing::PressKey(QApplication::focusWidget(), Qt::Key_A, "a");
    EXPECT_EQ(e1->Text(), "a");
    EXPECT_EQ(QApplication::focusWidget(), e1);

    // The order in which the controls were added, which is also the tab order; e1 has the focus at
    // the start.
    std::vector<QWidget*> order = {e2, e3, c4, c5, last};
    for (QWidget* expected : order) {
        ui::testing::PressKey(QApplication::focusWidget(), Qt::Key_Return);
        ui::ProcessEvents();
        QWidget* f = QApplication::focusWidget();
        // An editable combo box gives the focus to the edit inside it.
        EXPECT_TRUE(f == expected || (f && f->parentWidget() == expected)) << expected->objectName().toStdString();
    }
    // A plain edit keeps the platform's Enter: the focus stays.
    ui::testing::PressKey(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), last);
}

TEST_F(Entry, TextPlacementsOnTheCanvas) {
    gfx::TRecordingCanvas c(96);
    c.Font.Name = "Arial";
    c.Font.SetSize(8);
    // Widths are measured, not written down, because they depend on the fonts of the machine.
    const int w = c.TextWidth("123,45");
    const int i = c.TextWidth("I");
    TextVpravo(c, 100, 7, "123,45");
    TextNaStred(c, 10, 20, "123,45", 9);
    TextNaStred(c, 0, 1, "123,45", 9);
    ASSERT_EQ(c.ops.size(), 3u);
    // Right-aligned text ends one "I" before the given edge: with w = 30 and i = 2 it starts at
    // 68.
    EXPECT_EQ(c.ops[0].points[0], (gfx::TPoint{100 - w - i, 7}));
    EXPECT_EQ(c.ops[1].points[0], (gfx::TPoint{(30 - w) / 2, 9}));
    // With w = 30 the start is (0 + 1 - 30) / 2 = -14; rounding down would give -15.
    EXPECT_EQ(c.ops[2].points[0].x, -((w - 1) / 2));  // the half is truncated toward zero
}

TEST_F(Entry, CentredTextFiveWide) {
    // A text 5 pixels wide between 10 and 20 starts at 12.
    gfx::TRecordingCanvas c(96);
    c.Font.Name = "Arial";
    c.Font.SetSize(8);
    std::string five;
    for (const char* t : {"I", "l", "ii", "r", "t", "f", "j", "1", "!", "il", "rr", "iI"})
        if (c.TextWidth(t) == 5) five = t;
    if (five.empty()) GTEST_SKIP() << "no five-pixel text in this font";
    // (10 + 20 - 5) / 2 is 12.5, cut to 12.
    TextNaStred(c, 10, 20, five, 0);
    EXPECT_EQ(c.ops[0].points[0].x, 12);
}
