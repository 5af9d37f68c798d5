#pragma once
// TFWordOle ("Nastavení výstupů do dokumentu MS Word"): which items the Word output writes,
// whether it joins them and whether Word works visibly. The window edits the program's Word
// state (FWordOle, report/shell/word/word_output.h) as the user clicks; only "Uložit nastavení"
// writes it to Dexa.ini. Made at start and kept for the run.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "report/shell/word/word_output.h"

class TFWordOle : public ui::TForm {
public:
    explicit TFWordOle(TWordOle& stav = FWordOle);
    ~TFWordOle() override;

    ui::TLabel* LabWVersion;
    ui::TCheckBox* CheckBox1;  // "Ukládat jako jeden dokument"
    ui::TPanel* Panel1;
    ui::TLabel* Label1;
    ui::TCheckListBox* CheckListBox1;
    ui::TBitBtn* BitBtn1;    // "&Všechno"
    ui::TBitBtn* BBTabulky;  // "&Tabulky", the default button
    ui::TBitBtn* BitBtn2;    // "Nic"
    ui::TCheckBox* CBVisible;
    ui::TBitBtn* BBSave;     // "Uložit nastavení"
    ui::TBitBtn* BitBtn3;    // "&Návrat"

    // The controls show the state.
    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BBTabulkyClick();
    // Saves and leaves the window open, with no message.
    void BBSaveClick();
    void BitBtn3Click();

    TWordOle& Stav() { return stav_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The controls anchored as designed: the list and its panel grow, the buttons keep to their
    // corners.
    void Rozmisti();
    TWordOle& stav_;
    bool nastavuji_ = false;  // the controls are being set from the state
};

// The window the program made at start (nil before).
extern TFWordOle* FWordOleOkno;
