// The progress window through the computation's seam and the options window over its record.
#include <gtest/gtest.h>

#include "platform/ui/testing.h"
#include "report/shell/report_state.h"
#include "report/tables/forms/computation_forms.h"

namespace {

// Tries the progress window and the options window without a real computation. SetFHlaska1 puts a
// TFHlaska1 behind the seam, so that calls through FHlaska1 reach its widgets, and a press of its
// button comes back through the global Zrusit. The first test restores both the seam and the flag;
// TFNastVyp works only on the record it is given.
TEST(OknaVypoctu, TheProgressWindowShowsWhatTheRunSetsAndCancels) {
    TFHlaska1 f;
    EXPECT_EQ(f.ClientWidth(), 381);
    EXPECT_EQ(f.ClientHeight(), 106);
    EXPECT_EQ(f.Label1->Caption(), "Načítání dat prostřednictvím QUIRA modelu");
    EXPECT_EQ(f.BitBtn1->Caption(), "Zruš");
    EXPECT_TRUE(f.Edit1->isReadOnly());
    THlaska1* predchozi = SetFHlaska1(&f);
    THlaska1& h = FHlaska1();
    Zrusit = true;
    h.SetLSKurouVisible(true);
    h.SetMaxValue(4);
    h.SetText("Probíhá výpočet - 1. fáze");
    h.Show();
    EXPECT_FALSE(Zrusit);
    h.SetProgress(3);
    EXPECT_EQ(f.Gauge1->Position(), 3);
    EXPECT_EQ(f.Gauge1->maximum(), 4);
    EXPECT_TRUE(f.LSKurou->isVisible());
    ui::testing::SavePng(f, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFHlaska1");
    f.BitBtn1->click();
    EXPECT_TRUE(Zrusit);
    h.Close();
    EXPECT_EQ(ui::S(f.Edit1->text()), "");
    SetFHlaska1(predchozi);
    Zrusit = false;
}

TEST(OknaVypoctu, TheOptionsWindowEditsTheRecordOnlyOnOK) {
    TNastaveniVypoctu n;
    n.CB32eInd.Checked = true;
    TFNastVyp f(n);
    EXPECT_EQ(f.Caption(), "Volitelná nastavení výpočtu");
    EXPECT_EQ(ui::S(f.CBDoRTF->text()), " Výsledné sestavy ukládat do dokumentů RTF");
    EXPECT_EQ(ui::S(f.CBPtOInd->text()), "Při výskytu ptačí oblasti počítat induktivní etát");
    EXPECT_EQ(f.BitBtn2->Caption(), "&Návrat");
    EXPECT_TRUE(f.CB32eInd->Checked());
    EXPECT_TRUE(f.CBOdkor->Checked());
    EXPECT_FALSE(f.CBPtOInd->Checked());
    ui::testing::SavePng(f, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFNastVyp");
    f.CBPtOInd->SetChecked(true);
    f.CBOdkor->SetChecked(false);
    // Changed boxes stay in the window until BitBtn1Click, so leaving it in another way keeps the
    // record as it was.
    EXPECT_FALSE(n.CBPtOInd.Checked);
    f.BitBtn1Click();
    EXPECT_TRUE(n.CBPtOInd.Checked);
    EXPECT_FALSE(n.CBOdkor.Checked);
    EXPECT_EQ(f.ModalResult(), ui::mrOk);
    // The record is changed behind the window to prove that FormShow reads it again and does not
    // keep the old ticks.
    n.CBSouse.Checked = false;
    f.FormShow();
    EXPECT_FALSE(f.CBSouse->Checked());
}

}  // namespace
