#pragma once
// The field notebook's windows: the main form TFMenu (compartment list, selection buttons, the
// form-variant check box and the menu), the data-reading form TFRData (progress of a build) and
// the options form TFOptions (never shown: its edit holds the maximum of damage kinds).
#include <memory>
#include <string>
#include <vector>

#include "notebook/read_data.h"
#include "data_sources/forms/read_data_form.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

class TWorld;

namespace trisvan {

// The shared data-reading form with the program's data.
class TFRData : public ::TFRData {
public:
    TFRData();
    ~TFRData() override;

    TRData Data;
};

class TFOptions : public ui::TForm {
public:
    TFOptions();
    ~TFOptions() override;

    ui::TLabel* Label1;
    ui::TLabel* Label2;
    ui::TEdit* EPocPosk;

    // The edit's text as a whole number, 2 when it is none; the edit then shows the number.
    int MaxPocetPoskozeni();
};

class TFMenu : public ui::TForm {
public:
    TFMenu();
    ~TFMenu() override;

    ui::TPanel* Panel1;
    ui::TLabel* StaticText1;
    ui::TLabel* StaticText2;
    ui::TLabel* STLHC;
    ui::TListBox* LBOdd;
    ui::TBitBtn* BitBtn1;
    ui::TBitBtn* BitBtn2;
    ui::TBitBtn* BitBtn3;
    ui::TCheckBox* CheckBoxBsl;
    ui::TMainMenu MainMenu1;
    ui::TMenuItem* Vbr1;
    ui::TMenuItem* Zpracovn1;
    ui::TMenuItem* Tisk1;
    ui::TMenuItem* PrazdnyF;
    ui::TMenuItem* Konec1;
    ui::TMenuItem* Oprogramu1;

    void FormCreate();
    void Vbr1Click();
    void Zpracovn1Click();
    void Tisk1Click();
    void PrazdnyFClick();
    void Konec1Click();
    void Oprogramu1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    // The list's items with their selection, as the build takes them.
    std::vector<TPolozkaSeznamu> SeznamOddeleni() const;

private:
    std::unique_ptr<TWorld> world_;
};

// The program's forms, each set by its constructor; nil before and after.
extern TFMenu* FMenu;
extern TFRData* FRData;
extern TFOptions* FOptions;

}  // namespace trisvan
