#pragma once
// TTabulkaForm ("Tabulka"): a label above a data grid, in which the user fills in a code list
// the taxation data module had to create. Leaving a row or closing the form posts it.
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"

class TTabulkaForm : public ui::TForm {
public:
    TTabulkaForm();
    ~TTabulkaForm() override;

    ui::TLabel* Label1;
    ui::TDBGrid* DBGrid1;

    // A pending row that cannot be stored keeps the form open, so the user can correct it.
    void FormCloseQuery(bool& canClose) override;
};

// Shows the form modally over the data source with the label, then frees it.
void ZobrazTabulkaForm(const std::string& popisek, db::TDataSource& zdroj);
// Makes the taxation data module offer its created lists in the form.
void PripojTabulkaForm();
