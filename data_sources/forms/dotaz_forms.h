#pragma once
// The two question dialogs of the whole system: yes/no with optional answers for all further
// cases, and a request for one or two lines of text.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

class TdotazF1 : public ui::TForm {
public:
    TdotazF1();
    ui::TBitBtn* OKBtn;
    ui::TBitBtn* CancelBtn;
    ui::TBevel* Bevel1;
    ui::TLabel* Label1;
    ui::TLabel* Label2;
    ui::TLabel* Label3;
    ui::TButton* ButAnoVsem;
    ui::TButton* ButNeVsem;

    bool Odpoved = false;     // true = yes
    bool ProVsechny = false;  // the answer holds for every further case

    void FormShow() override;
    void OKBtnClick();
    void CancelBtnClick();
    void ButAnoVsemClick();
    void ButNeVsemClick();
    void FormClose(ui::TCloseAction& action) override;
};

class TFdotazZad : public ui::TForm {
public:
    TFdotazZad();
    ui::TBitBtn* OKBtn;
    ui::TBitBtn* CancelBtn;
    ui::TBevel* Bevel1;
    ui::TLabel* Label1;
    ui::TLabel* Label2;
    ui::TLabel* Label3;
    ui::TLabel* Label4;
    ui::TEdit* Edit1;
    ui::TEdit* Edit2;
    ui::TCheckBox* CheckBox1;

    bool Odpoved = false;  // true = applied

    void FormShow() override;
    void OKBtnClick();
    void CancelBtnClick();
};
