/*
 * Shows a whole table file in the inherited grid by pointing DataSource1 at its own Table1 in
 * place of Query1. The constructor only prepares the table and its fields; FormShow opens it and
 * binds the grid, and FormClose undoes both.
 */
#include "report/shell/forms/table_file_grid.h"

#include <exception>

#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"

namespace dexa {

TMrizkaSouboru::TMrizkaSouboru(const std::string& Trida, const TDefiniceTabulky& Definice, unsigned Pohled,
                               bool Vyhradne)
    : TMrizkaTabulky(Trida, Definice) {
    Table1.Name = "Table1";
    Table1.DatabaseName = "DexaPracovni";
    Table1.TableName = Definice.Soubor;
    Table1.Exclusive = Vyhradne;
    for (const TSloupecTabulky* s : Definice.Pohled(Pohled))
        Table1.AddField(s->Jmeno, s->Typ, s->Velikost).DisplayFormat = FormatMrizky(s->Druh);
    DataSource1.SetDataSet(&Table1);
}

TMrizkaSouboru::~TMrizkaSouboru() {
    BeginDestroy();
    DBGrid1->SetDataSource(nullptr);
    // DataSource1 belongs to the base and outlives Table1, so it is turned back to Query1 before
    // Table1 is destroyed.
    DataSource1.SetDataSet(&Query1);
    Table1.Close();
}

void TMrizkaSouboru::FormShow() {
    // OtevriTabulkuNeboZavri calls this ahead of the show event, which then finds the table open
    // and ends here.
    if (Table1.Active()) return;
    Table1.Open();
    DBGrid1->SetDataSource(&DataSource1);
}

void TMrizkaSouboru::FormClose(ui::TCloseAction& action) {
    DBGrid1->PostPending();
    DBGrid1->SetDataSource(nullptr);
    Table1.Close();
    action = ui::TCloseAction::caFree;
}

// Opened here rather than from the show event, so that an engine error is shown as a message.
bool OtevriTabulkuNeboZavri(TMrizkaSouboru& Mrizka) {
    try {
        Mrizka.FormShow();
        return true;
    } catch (const rtl::EProgramExit&) {
        throw;
    } catch (const std::exception& e) {
        ui::ShowError(e.what());
        Mrizka.Close();
        return false;
    }
}

}  // namespace dexa
