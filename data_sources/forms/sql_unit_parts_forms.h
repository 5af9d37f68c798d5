#pragma once
// The windows of the SQL forest database maintenance: the key dialog TFVybLHCID ("Zadej LHC"),
// the ending question TFUkonTrans, the ODD_ID choice TFVyODDID and the window of a unit's parts
// TFDtbVyb ("Výběry"), which shows the state of its data part and hands its buttons on.
#include <memory>
#include <string>
#include <vector>

#include "data_sources/forms/sql_forest_db_forms.h"
#include "data_sources/sql_dialogs.h"
#include "data_sources/sql_unit_parts.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"

class TFVybLHCID : public ui::TForm {
public:
    TFVybLHCID();
    ui::TLabel* Label1;
    ui::TLabel* Label2;
    ui::TEdit* ELHC_KOD;
    ui::TEdit* ELHC_KOD_ID;
    ui::TButton* ButOK;
    ui::TButton* ButStorno;
    bool Vysledek = false;

    void FormShow() override;
    // Both edits lose their surrounding blanks; only two whole numbers close the dialog.
    void ButOKClick();
    void ButStornoClick();
};

class TFUkonTrans : public ui::TForm {
public:
    TFUkonTrans();
    ui::TButton* ButOK;
    ui::TButton* ButStorno;
    bool Vysledek = false;

    void FormShow() override;
    void ButOKClick();
    void ButStornoClick();
};

class TFVyODDID : public ui::TForm {
public:
    TFVyODDID();
    ui::TLabel* Label1;
    ui::TLabel* LODD;
    ui::TLabel* Label2;
    ui::TListBox* DBGrid1;  // the ODD_ID values found
    ui::TLabel* Label3;
    ui::TEdit* EODD_IDNove;
    ui::TButton* Button1;

    // Closes only on a whole number; otherwise "Zadání není v pořádku." and the dialog stays.
    void Button1Click();
    void FormCloseQuery(bool& canClose) override;
};

// Makes the maintenance ask through these dialogs, and the list's logins through TFVybBase.
void PripojDialogyUdrzbySql();

class TFDtbVyb : public ui::TForm, public TFDtbVyb_Data {
public:
    TFDtbVyb();
    ~TFDtbVyb() override;

    ui::TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    ui::TLabel *LLHC_KODl, *LLHC_KOD_IDl, *LLHC_NAZl;
    ui::TLabel *LLHC_KODcopyl, *LLHC_KOD_IDCopyl, *LLHC_NAZcopyl;
    ui::TLabel *LOddl, *LODD_IDl, *LMazanol;
    ui::TDBGrid* DBVyber;
    ui::TEdit* InfoEditl;
    ui::TMemo* RichEdit1l;
    ui::TButton *ButODD, *ButPOR, *ButPSK, *Button1, *Button2, *ButCopy, *ButMove, *ButDelete, *ButDeleteBezBZL,
        *ButTrans, *ButDestinLHC;

    void FormShow() override;
    void FormClose(ui::TCloseAction& action) override;
    void Zobraz() override;
    void Ukaz() override;

protected:
    bool event(QEvent* e) override;  // activation runs FormActivate
    std::unique_ptr<TFDtbVyb_Data> NoveOkno() override { return std::make_unique<TFDtbVyb>(); }

private:
    std::unique_ptr<TPrubehVEditu> progress_;
    db::TDataSource SUVyber;
};
