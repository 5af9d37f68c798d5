#pragma once
// Table 7, the felling indicators: the window TFDexaEt with the page of the variant chosen, its
// print and the felling maxima dialog TFDexaTez over the loaded unit's head. TFDexaEt exists at
// most once, is owned by the application, closes through the register of open windows and frees
// itself when closed; the dialog is modal and frees itself when closed.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "report/shell/forms/page_preview.h"
#include "report/tables/table7_page.h"

class TFDexaEt : public dexa::TNahledStranky {
public:
    TFDexaEt();

    ui::TBitBtn* Tisk;      // the preview's print button, "Tisk"
    ui::TBitBtn* ZaznEtat;  // "Výše těžeb a ukazatelé ZU"

    // The variant the page shows and prints.
    void NastavVariantu(bool VyclenitRezervace, bool VyclenitNPR);
    bool Rezervace() const { return vyclenitRezervace_; }
    bool NPR() const { return vyclenitNPR_; }

    // The page of the variant on a landscape sheet, through the print job. When table 1 turns
    // out not computed for the loaded unit the job is thrown away and "Dosud nebyl proveden
    // výpočet !!!" shown.
    void TiskClick();
    // The felling maxima dialog, offering the allocated pre-final felling of the page drawn last.
    void ZaznEtatClick();
    void BitBtn1Click() { Close(); }

protected:
    void KresliStranku(gfx::TCanvas& Canvas) override;

private:
    bool vyclenitRezervace_ = false;
    bool vyclenitNPR_ = false;
};

// "Vstupní dialog pro záznam maximální výše těžeb": the unit head's felling indicators, the
// maximum final and pre-final fellings entered (and the selection forest's with one), the two
// maximum totals derived on OK and the head saved to its data source.
class TFDexaTez : public ui::TForm {
public:
    TFDexaTez();

    // The pre-final felling allocated to stands, set by the caller.
    double TVUmistena = 0;

    ui::TLabel* Label1;  // the heading
    ui::TEdit* Edit3;    // LHC_KOD
    ui::TEdit* Edit4;    // LHC_NAZ
    ui::TEdit* E_Tez_Proc;
    ui::TEdit* E_Norm_Pas;
    ui::TEdit* E_LHC_IND_TO;
    ui::TEdit* Edit1;    // ETAT_TO, entered
    ui::TEdit* E_LHC_IND_TV;
    ui::TEdit* Edit2;    // ETAT_TV, entered
    ui::TPanel* Panel1;
    ui::TButton* Button1;  // "TV umístěná"
    ui::TMemo* MTVPopis;
    ui::TEdit* E_LHC_Ind;
    ui::TEdit* E_LHC_Max;
    ui::TEdit* Edit5;    // ETAT_TVYB, entered with a selection forest only
    ui::TEdit* E_Etat;
    ui::TEdit* E_MVYCH_DO40;
    ui::TBitBtn* OKBtn;
    ui::TBitBtn* BitBtn1;  // Cancel

    // The head into the edits; the ETAT_TVYB edit open for entry only with a selection forest.
    void FormShow() override;
    void FormClose(ui::TCloseAction& action) override { action = ui::TCloseAction::caFree; }
    // The ETAT_TV edit := TVUmistena rounded (halves to even); nothing is stored.
    void Button1Click();
    // The entered values into the head, LHC_MAX and ETAT derived and the head saved. A text
    // that is no whole number is shown and focused and the dialog stays open with nothing
    // changed; a save that fails shows the reason, puts the head back and keeps the dialog open.
    void OKBtnClick();
};

// "Sestava" > "Těžební ukazatelé": the page of the variant in the one TFDexaEt, redrawn when it
// is open, captioned with the computed unit's name; else "Dosud nebyl proveden výpočet !!!".
void ZobrazTezebniUkazatele(bool VyclenitRezervace, bool VyclenitNPR);
