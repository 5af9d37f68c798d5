#pragma once
// The computation's two windows: the progress window TFHlaska1, which the run drives through
// the progress seam (report/tables/progress.h), and the options window TFNastVyp over the
// options record FNastVyp.
#include <array>
#include <string>
#include <utility>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "report/shell/report_state.h"
#include "report/tables/progress.h"

class TFHlaska1 : public ui::TForm, public THlaska1 {
public:
    TFHlaska1();
    ui::TPanel* Panel1;
    ui::TLabel* Label1;
    ui::TProgressBar* Gauge1;
    ui::TEdit* Edit1;
    ui::TLabel* LSKurou;
    ui::TBitBtn* BitBtn1;

    void FormShow() override;
    void FormClose(ui::TCloseAction& action) override;
    // "Zruš".
    void BitBtn1Click();

    // The progress seam.
    void Show() override { ui::TForm::Show(); }
    void Close() override { ui::TForm::Close(); }
    void SetText(const std::string& text) override;
    void SetMaxValue(int value) override { Gauge1->setMaximum(value); }
    void SetProgress(int value) override { Gauge1->SetPosition(value); }
    void SetLSKurouVisible(bool visible) override { LSKurou->setVisible(visible); }
    void Repaint() override { repaint(); }
};

class TFNastVyp : public ui::TForm {
public:
    // The boxes take the states of the record.
    explicit TFNastVyp(TNastaveniVypoctu& nastaveni = FNastVyp);
    ui::TCheckBox* CBDoExceku;
    ui::TCheckBox* CBDoRTF;
    ui::TCheckBox* CBOdkor;
    ui::TCheckBox* CB32eInd;
    ui::TCheckBox* CBSouse;
    ui::TCheckBox* CB32gInd;
    ui::TCheckBox* CBPtOInd;
    ui::TBitBtn* BitBtn1;  // OK
    ui::TBitBtn* BitBtn2;  // "&Návrat"

    // The record's states into the boxes.
    void FormShow() override;
    // OK: the boxes' states into the record, the form closed with mrOk.
    void BitBtn1Click();

private:
    // Each box with its option.
    std::array<std::pair<ui::TCheckBox*, TVolba*>, 7> Boxy();
    TNastaveniVypoctu& nastaveni_;
};
