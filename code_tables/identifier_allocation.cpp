/*
 * Gives out row numbers from a counter row per table name, creating that row at 0 on first use, so
 * the first identifier is 1. The counter is raised first and the data row is written after it.
 */
#include "code_tables/identifier_allocation.h"

#include "platform/ui/service/ui_service.h"

void UlozTabulku(db::TDataSet& tabulka) {
    if (tabulka.State() == db::dsEdit || tabulka.State() == db::dsInsert) tabulka.Post();
}

void DalsiIDTabulky(db::TTable& tabulkaID, db::TTable& tabulkaDat, const std::string& jmenoTabulky) {
    if (!tabulkaID.Active()) tabulkaID.Open();
    tabulkaID.SetRange({db::Value(jmenoTabulky)}, {db::Value(jmenoTabulky)});
    if (tabulkaID.IsEmpty()) {
        tabulkaID.Insert();
        tabulkaID.FieldByName("Tabulka").SetAsString(jmenoTabulky);
        UlozTabulku(tabulkaDat);
        tabulkaID.FieldByName("ID").SetAsFloat(0);
        tabulkaID.Post();
    }
    const int n = tabulkaID.FieldByName("ID").AsInteger() + 1;

    // The raised counter is posted and flushed before the data row is touched; if writing that row
    // then fails, the number is skipped rather than given out again.
    tabulkaID.Edit();
    tabulkaID.FieldByName("ID").SetAsFloat(n);
    tabulkaID.Post();
    tabulkaID.FlushBuffers();

    // A row still being inserted must stay in insert state to take the identifier; otherwise the
    // current row is opened for editing.
    if (tabulkaDat.State() != db::dsInsert) tabulkaDat.Edit();
    tabulkaDat.FieldByName("ID").SetAsFloat(n);
    tabulkaDat.Post();
    tabulkaDat.FlushBuffers();

    if (tabulkaDat.IsEmpty())
        ui::ShowMessage("Po přidání ID nejsou v tabulce \"" + tabulkaDat.Name + "\" žádné řádky.");
    else
        tabulkaDat.Edit();
}
