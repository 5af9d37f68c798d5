#include "report/shell/forms/table_grid.h"

#include "report/shell/report_state.h"

namespace dexa {

TMrizkaTabulky::TMrizkaTabulky(const std::string& Trida, const TDefiniceTabulky& Definice) : definice_(Definice) {
    ZapisOkno(this, Trida, {}, [this] { Close(); });
    SetClientSize(760, 420);
    Panel1 = Add<ui::TPanel>("Panel1");
    ui::SetAlign(Panel1, ui::TAlign::alTop);
    ui::SetBounds(Panel1, 0, 0, 760, 33);
    DBNavigator1 = AddTo<ui::TDBNavigator>(Panel1, "DBNavigator1");
    ui::SetBounds(DBNavigator1, 4, 4, 400, 25);
    DBNavigator1->SetHints({"Začátek", "Předchozí", "Následující", "Konec", "Vložit řádek", "Zrušit řádek", "Editace",
                            "Uložit", "Zpět", "Obnovit"});
    DBNavigator1->SetDataSource(&DataSource1);
    Panel2 = Add<ui::TPanel>("Panel2");
    ui::SetAlign(Panel2, ui::TAlign::alClient);
    DBGrid1 = AddTo<ui::TDBGrid>(Panel2, "DBGrid1");
    ui::SetAlign(DBGrid1, ui::TAlign::alClient);
    gfx::TFont pismo;
    pismo.Name = "Arial CE";
    pismo.SetHeight(-12);
    ui::SetControlFont(DBGrid1, pismo);

    Query1.Name = "Query1";
    Query1.DatabaseName = "DexaPracovni";
    Query1.RequestLive = true;
    DataSource1.SetDataSet(&Query1);
}

TMrizkaTabulky::~TMrizkaTabulky() {
    BeginDestroy();
    DBGrid1->SetDataSource(nullptr);
    Query1.Close();
    VymazOkno(this);
}

void TMrizkaTabulky::FormShow() {
    if (Query1.Active()) return;
    Query1.Open();
    NastavFormaty(Query1, definice_);
    DBGrid1->SetDataSource(&DataSource1);
}

void TMrizkaTabulky::FormClose(ui::TCloseAction& action) {
    DBGrid1->PostPending();
    DBGrid1->SetDataSource(nullptr);
    Query1.Close();
    action = ui::TCloseAction::caFree;
}

}  // namespace dexa
