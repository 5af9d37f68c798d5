// The Word settings window: its design, its buttons over the program's Word state, the marks
// the user sets taken at once, saving without a message, and how it grows.
#include "report/shell/word/forms/word_ole_form.h"

#include <gtest/gtest.h>

#include "platform/os/ini_file.h"
#include "platform/ui/application.h"
#include "platform/ui/service/ui_service.h"
#include "platform/ui/testing.h"
#include "report/shell/report_state.h"
#include "test_support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Widgets need the application object, so the constructor provides it before a test creates a
// window. AdresarTabulek points into a scratch directory, so a saved Dexa.ini stays out of the
// real settings.
struct OknoWordu : ::testing::Test {
    OknoWordu() { ui::EnsureApplication(); }
    ui::ScriptedServices ui;
    TWordOle stav;
    fs::path tabulky = testsupport::ScratchDir() / "Tabulky";
    void SetUp() override {
        ObnovStavSestav();
        fs::create_directories(tabulky);
        AdresarTabulek = tabulky.string() + "/";
    }
    void TearDown() override { ObnovStavSestav(); }
};

TEST_F(OknoWordu, TheDesignShowsTheStateAndTheButtonsMarkTheItems) {
    // Set before the window is created, as its constructor copies the state into the controls.
    stav.LabWVersion = "Veze Wordu: 9.0";
    stav.CheckBox1 = true;
    stav.Checked[3] = false;
    TFWordOle okno(stav);
    EXPECT_EQ(FWordOleOkno, &okno);
    EXPECT_EQ(okno.Caption(), "Nastavení výstupů do dokumentu MS Word");
    EXPECT_EQ(okno.ClientWidth(), 493);
    EXPECT_EQ(okno.ClientHeight(), 376);
    EXPECT_EQ(okno.minimumSize(), QSize(460, 240));
    EXPECT_EQ(okno.LabWVersion->Caption(), "Veze Wordu: 9.0");
    EXPECT_TRUE(okno.CheckBox1->Checked());
    EXPECT_FALSE(okno.CBVisible->Checked());
    EXPECT_EQ(okno.CheckBox1->text().toStdString(), "Ukládat jako jeden dokument");
    EXPECT_EQ(okno.CBVisible->text().toStdString(), "Zviditelnit zápis do  MS Word");
    EXPECT_EQ(okno.Label1->Caption(), "Výběr výstupních sestavy");
    EXPECT_TRUE(okno.BBTabulky->isDefault());
    std::vector<std::string> tlacitka;
    for (auto* b : {okno.BitBtn1, okno.BBTabulky, okno.BitBtn2, okno.BBSave, okno.BitBtn3}) tlacitka.push_back(b->Caption());
    EXPECT_EQ(tlacitka, (std::vector<std::string>{"&Všechno", "&Tabulky", "Nic", "Uložit nastavení", "&Návrat"}));
    ASSERT_EQ(okno.CheckListBox1->count(), kPolozekWordu);
    for (int i = 0; i < kPolozekWordu; ++i) {
        EXPECT_EQ(okno.CheckListBox1->Items()[i], kPopisyPolozekWordu[i]);
        // Only item 3 was switched off in the state; the others start marked.
        EXPECT_EQ(okno.CheckListBox1->Checked(i), i != 3) << i;
    }
    ui::testing::SavePng(okno, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFWordOle");

    // All marks as one string of 0 and 1, so a failed comparison shows the whole list at once.
    auto znacky = [&] {
        std::string s;
        for (int i = 0; i < kPolozekWordu; ++i) s += okno.CheckListBox1->Checked(i) ? '1' : '0';
        return s;
    };
    okno.BBTabulkyClick();
    // The tables are the first 8 of the 19 items, indexes 0 to 7.
    EXPECT_EQ(znacky(), std::string(8, '1') + std::string(11, '0'));
    // The state must change with the list, checked on both sides of the border between 7 and 8.
    EXPECT_TRUE(stav.Checked[7] && !stav.Checked[8]);
    okno.BitBtn2Click();
    EXPECT_EQ(znacky(), std::string(19, '0'));
    okno.BitBtn1Click();
    EXPECT_EQ(znacky(), std::string(19, '1'));

    // What the user marks is the run's state at once, saved or not.
    okno.CheckListBox1->SetChecked(12, false);
    EXPECT_FALSE(stav.Checked[12]);
    // A click flips the box: this one started off and the next one started on.
    okno.CBVisible->click();
    EXPECT_TRUE(stav.CBVisible);
    okno.CheckBox1->click();
    EXPECT_FALSE(stav.CheckBox1);
    // Changing marks alters the state in memory only; the file appears when the user saves.
    EXPECT_FALSE(fs::exists(tabulky / "Dexa.ini"));
}

TEST_F(OknoWordu, SavingWritesDexaIniWithNoMessageAndTheWindowStays) {
    TFWordOle okno(stav);
    okno.Show();
    okno.BitBtn2Click();
    // After everything is cleared, one mark is left, so the saved section must hold exactly this
    // one item.
    okno.CheckListBox1->SetChecked(0, true);
    okno.BBSave->click();
    EXPECT_TRUE(okno.isVisible());
    EXPECT_TRUE(ui.shown.empty());
    const os::TIniFile dexa((tabulky / "Dexa.ini").string());
    EXPECT_EQ(dexa.ReadSection("Word seznam"), std::vector<std::string>{kPopisyPolozekWordu[0]});
    // The visibility box was never ticked, so the hidden mode is written.
    EXPECT_EQ(dexa.ReadString("Word nastaveni", "Generovani dokumentu", ""), "Skryte");
    okno.BitBtn3->click();
    EXPECT_FALSE(okno.isVisible());
}

TEST_F(OknoWordu, TheListGrowsWithTheWindowAndTheButtonsKeepToTheirCorners) {
    TFWordOle okno(stav);
    okno.Show();
    // Pending layout events are handled first; otherwise the geometry taken as the starting point
    // might not be final.
    ui::ProcessEvents();
    const QRect seznam = okno.CheckListBox1->geometry();
    const QRect navrat = okno.BitBtn3->geometry();
    const QRect vse = okno.BitBtn1->geometry();
    okno.resize(okno.width() + 100, okno.height() + 50);
    ui::ProcessEvents();
    // The list takes up the whole growth, 100 wide and 50 high.
    EXPECT_EQ(okno.CheckListBox1->geometry().size(), seznam.size() + QSize(100, 50));
    // The close button follows the lower right corner, so it moves both ways. The button beside
    // the list follows only the right edge, and the version label does not move at all.
    EXPECT_EQ(okno.BitBtn3->geometry().topLeft(), navrat.topLeft() + QPoint(100, 50));
    EXPECT_EQ(okno.BitBtn1->geometry().topLeft(), vse.topLeft() + QPoint(100, 0));
    EXPECT_EQ(okno.LabWVersion->geometry().topLeft(), QPoint(8, 10));
}

}  // namespace
