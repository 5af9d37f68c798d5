#pragma once
// The small windows every program shares: a yes/no question, the notice shown while a report
// goes to the printer, and the progress window of long reading.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <string>

class TAnoNeDialog : public ui::TForm {
public:
    TAnoNeDialog();
    ui::TBevel* Bevel1;
    ui::TMemo* Memo;
    ui::TBitBtn* BitBtn1;
    ui::TBitBtn* BitBtn2;
};

// True only when the user answers "&Ano"; Escape and the close box answer False.
bool AskYesNo(const std::string& text);

class TFHlTisk : public ui::TForm {
public:
    TFHlTisk();
    ui::TPanel* Panel1;
    void FormClose(ui::TCloseAction& action) override;
};

class TF_gaugeForm : public ui::TForm {
public:
    TF_gaugeForm();
    ~TF_gaugeForm() override;
    ui::TProgressBar* ProgressBar;

    int MaxValue() const { return ProgressBar->maximum(); }
    void SetMaxValue(int value) { ProgressBar->setMaximum(value); }
    int Progress() const { return ProgressBar->value(); }
    // Moves the bar only while it has a positive maximum.
    void SetProgress(int value);
    bool DoCloseQuery = false;

    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(ui::TCloseAction& action) override;
};
