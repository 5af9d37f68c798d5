#pragma once
// The windows of the SQL forest database: the login dialog TFVybBase and the list of units
// "Seznam LHC" (TFU_DTB_LES), which shows the state of its data part and hands its buttons on.
#include <memory>
#include <string>

#include "data_sources/sql_forest_db.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"

class TFVybBase : public ui::TForm {
public:
    TFVybBase();
    ui::TLabel* Label1;
    ui::TLabel* Label2;
    ui::TLabel* Label3;
    ui::TEdit* EAlias;
    ui::TEdit* EUserName;
    ui::TEdit* EPassword;  // masked
    ui::TButton* ButOK;
    ui::TButton* ButStorno;

    bool Vysledek = false;

    void FormShow() override;
    void ButOKClick();
    void ButStornoClick();
};

// Makes PripojSqlDatabazi ask through TFVybBase.
void PripojVybBase();
// Makes the unit to load from the SQL database be picked in the window "Seznam LHC": the row
// the window is closed on is the unit.
void PripojVyberLHCOknem();

// The progress line of a window: an edit box as the loaders and maintenance write to it.
class TPrubehVEditu : public TPrubehEdit {
public:
    explicit TPrubehVEditu(ui::TEdit* edit) : edit_(edit) {}
    void SetText(const std::string& text) override { edit_->SetText(text); }
    bool Showing() const override { return edit_->isVisible(); }
    void Repaint() override { edit_->repaint(); }

private:
    ui::TEdit* edit_;
};

class TFU_DTB_LES : public ui::TForm {
private:
    std::unique_ptr<TFU_DTB_LES_Data> own_;

public:
    // Over a data part of its own, or over the given one (not owned), as when the unit to load
    // is picked in the root's data part.
    explicit TFU_DTB_LES(TFU_DTB_LES_Data* data = nullptr);
    ~TFU_DTB_LES() override;

    TFU_DTB_LES_Data& Data;  // databases, queries, tables and the operations of the list

    ui::TEdit* Edit1;
    ui::TDBGrid* GU_LHC;
    ui::TDBGrid* DBGrid1;
    ui::TMemo* RichEdit1;
    ui::TButton* ButLHCVybery;
    ui::TButton* ButCopyLHC;
    ui::TButton* Button3;
    ui::TButton* Button5;
    ui::TButton* Button6;
    ui::TButton* Button4;
    ui::TButton* Button7;
    ui::TButton* Button1;
    // The hidden grids of the TU_ tables, in the order of the data part's tables.
    std::vector<ui::TDBGrid*> GU_Tabulky;

    void FormShow() override;
    // Shows what the data part's last operation left.
    void Ukaz();

private:
    std::unique_ptr<TPrubehVEditu> progress_;
    db::TDataSource lhcSource_;
    std::vector<std::unique_ptr<db::TDataSource>> tableSources_;
};
