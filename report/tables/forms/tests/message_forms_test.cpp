// The version window and the Word output's wait window: through the wait-window seam, a stop
// asked for in one window does not carry over to the next, and closing frees the window.
#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "report/shell/report_state.h"
#include "report/tables/forms/message_forms.h"

namespace {

// Checks the version window and the two forms of wait window behind FInfo: TInfoOknem, which shows
// a TFInfo, and the headless TInfoBezOkna. Callers set texts through FInfo, and a stop comes back
// through the global ZapisPrerusen, which BitBtn1 sets and the next Show clears. The version
// window outlives its closing and is freed by the test, while a closed wait window is gone once
// events are processed and FInfoOkno is null.
TEST(MaleOkno, TheVersionWindowShowsTheVersionAndOnlyHidesOnClose) {
    ui::EnsureApplication();
    TextVerze = "17.0.0.1";
    auto* f = ui::CreateForm<TFTabVer>();
    EXPECT_EQ(f->Caption(), "Dexa");
    EXPECT_EQ(f->ClientWidth(), 287);
    EXPECT_EQ(f->ClientHeight(), 83);
    f->Show();
    EXPECT_EQ(f->Label2->Caption(), "17.0.0.1");
    ui::testing::SavePng(*f, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFTabVer");
    f->BitBtn1->click();
    ui::ProcessEvents();
    EXPECT_FALSE(f->isVisible());
    ASSERT_NO_FATAL_FAILURE(f->Show());  // still there
    ui::FreeForm(f);
    TextVerze.clear();
}

TEST(MaleOkno, TheWaitWindowStopsOnceAndANewWindowStartsAfresh) {
    ui::EnsureApplication();
    TInfoOknem okna;
    // The seam keeps the address of this local object, so the previous one has to be put back
    // before the test ends.
    TInfo* predchozi = SetFInfo(&okna);
    ZapisPrerusen = true;  // a stop of a run before
    FInfo().Show();
    ASSERT_NE(FInfoOkno, nullptr);
    // Good only until the window is closed and events are processed; after that the test goes
    // through FInfoOkno again.
    TFInfo* f = FInfoOkno;
    EXPECT_FALSE(ZapisPrerusen);
    EXPECT_EQ(f->Caption(), "MS Word");
    EXPECT_EQ(f->ClientWidth(), 431);
    EXPECT_EQ(f->ClientHeight(), 123);
    EXPECT_EQ(f->Label3->Caption(), "Čekejte ! Nezasahujte do práce MS Wordu!");
    EXPECT_EQ(f->BitBtn1->Caption(), "Přeruš");
    EXPECT_TRUE(f->BitBtn1->Cancel);
    EXPECT_EQ(f->Label4->Caption(), "");
    FInfo().SetLabel1("Probíhá zápis do dokumentu Word.");
    FInfo().SetLabel2("Zapisuji tabulku 3.");
    EXPECT_EQ(f->Label1->Caption(), "Probíhá zápis do dokumentu Word.");
    EXPECT_EQ(f->Label2->Caption(), "Zapisuji tabulku 3.");
    ui::testing::SavePng(*f, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFInfo");

    // Esc presses "Přeruš"; a second press changes nothing; the window stays.
    ui::testing::PressKey(f, Qt::Key_Escape);
    ui::ProcessEvents();
    EXPECT_TRUE(ZapisPrerusen);
    EXPECT_EQ(f->Label4->Caption(), "Zápis do Wordu bude ukončen !");
    f->BitBtn1->click();
    ui::ProcessEvents();
    EXPECT_TRUE(ZapisPrerusen);
    EXPECT_EQ(f->Label4->Caption(), "Zápis do Wordu bude ukončen !");
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(FInfoOkno, f);

    FInfo().Close();
    ui::ProcessEvents();
    EXPECT_EQ(FInfoOkno, nullptr);  // freed
    FInfo().Show();
    ASSERT_NE(FInfoOkno, nullptr);
    // The stop pressed in the first window was still a live request until now; left set, it would
    // end the new output at its start.
    EXPECT_FALSE(ZapisPrerusen);
    EXPECT_EQ(FInfoOkno->Label4->Caption(), "");
    FInfo().Close();
    ui::ProcessEvents();
    EXPECT_EQ(FInfoOkno, nullptr);
    SetFInfo(predchozi);
}

TEST(MaleOkno, TheHeadlessWaitWindowKeepsTheSameRules) {
    TInfoBezOkna& h = FInfoBezOkna();
    // Holds only if the tests before have put the seam back, as the headless object is what it
    // starts with.
    ASSERT_EQ(&FInfo(), &h);
    FInfo().Show();
    h.BitBtn1Click();
    EXPECT_TRUE(ZapisPrerusen);
    EXPECT_EQ(h.Label4, "Zápis do Wordu bude ukončen !");
    FInfo().Close();
    FInfo().Show();
    EXPECT_FALSE(ZapisPrerusen);
    EXPECT_EQ(h.Label4, "");
    FInfo().Close();
    EXPECT_FALSE(h.Visible);
}

}  // namespace
