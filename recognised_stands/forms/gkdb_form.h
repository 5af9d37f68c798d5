#pragma once
// The list grid TFGKDB "Seznam uznaných porostů": the recognised stands table through a live
// query, a read-only grid, the record navigator and the four columns the user completes (tenant,
// old designation, phenotype, vegetation zone); its buttons start the printed and RTF lists.
#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/form.h"

namespace pelgon {

class TFGKDB : public ui::TForm {
public:
    TFGKDB();
    ~TFGKDB() override;

    db::TQuery Query1;
    db::TDataSource DataSource1{&Query1};
    ui::TPanel* Panel1;
    ui::TDBNavigator* DBNavigator1;
    ui::TBitBtn* BitBtn1;
    ui::TBitBtn* BitBtn3;
    ui::TBitBtn* BitBtn2;
    ui::TDBGrid* DBGrid1;
    ui::TPanel* Panel2;
    // The read-only boxes of the unit, the office and the region, then the four editable ones.
    std::vector<ui::TDBEdit*> Pouze;
    ui::TDBEdit* ENajemce;
    ui::TDBEdit* EStaryKod;
    ui::TDBEdit* EFenotyp;
    ui::TDBEdit* ELvs;
    // The output folder, given by the main form when it is first shown.
    std::string AdresarDat;

    // Opens the query on the output folder and shows the form modally.
    void ZobrazSeznamUznanych();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn2Click();
    void FormCloseQuery(bool& canClose) override;
    void FormClose(ui::TCloseAction& action) override;

private:
    void Otevri();
};

extern TFGKDB* FGKDB;

}  // namespace pelgon
