#pragma once
// The base of a result table's data grid: a top panel with the data navigator (the program's
// hints), the grid (Arial CE, 12 px) over a live query of DexaPracovni and its data source; the
// display formats come from the table's definition. A derived form gives its name, size and
// the query's SQL. The form enters itself in the register of open windows under its class name
// with its close (a computation closes it before it runs); closing posts what the grid holds,
// closes the query and frees the form.
#include <string>

#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/form.h"
#include "report/shell/forms/open_once.h"
#include "report/shell/table_definition.h"

namespace dexa {

// The top panel of a result grid with its data navigator and the program's hints, on the form.
ui::TDBNavigator* PanelNavigatoru(ui::TForm& Formular, ui::TPanel*& Panel, int Sirka);

class TMrizkaTabulky : public ui::TForm {
public:
    TMrizkaTabulky(const std::string& Trida, const TDefiniceTabulky& Definice);
    ~TMrizkaTabulky() override;

    ui::TPanel* Panel1;
    ui::TDBNavigator* DBNavigator1;
    ui::TPanel* Panel2;
    ui::TDBGrid* DBGrid1;
    db::TQuery Query1;
    db::TDataSource DataSource1;

    // Opens Query1 (once), sets the definition's formats and binds the grid.
    void FormShow() override;
    void FormClose(ui::TCloseAction& action) override;

private:
    const TDefiniceTabulky& definice_;
};

}  // namespace dexa
