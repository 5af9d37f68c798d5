/*
 * Builds a grid window with a navigator bar on top, over a query on the working database. The
 * constructor links the navigator and Query1 through DataSource1 but sets no SQL text, which has
 * to be in place before FormShow opens the query and binds the grid.
 */
#include "report/shell/forms/table_grid.h"

#include "report/shell/report_state.h"

namespace dexa {

ui::TDBNavigator* PanelNavigatoru(ui::TForm& Formular, ui::TPanel*& Panel, int Sirka) {
    Panel = Formular.Add<ui::TPanel>("Panel1");
    ui::SetAlign(Panel, ui::TAlign::alTop);
    ui::SetBounds(Panel, 0, 0, Sirka, 33);
    auto* navigator = Formular.AddTo<ui::TDBNavigator>(Panel, "DBNavigator1");
    ui::SetBounds(navigator, 4, 4, 400, 25);
    // The hints go by position, so their order must follow that of the navigator's buttons.
    navigator->SetHints({"Začátek", "Předchozí", "Následující", "Konec", "Vložit řádek", "Zrušit řádek", "Editace",
                         "Uložit", "Zpět", "Obnovit"});
    return navigator;
}

TMrizkaTabulky::TMrizkaTabulky(const std::string& Trida, const TDefiniceTabulky& Definice) : definice_(Definice) {
    ZapisOkno(this, Trida, {}, [this] { Close(); });
    SetClientSize(760, 420);
    DBNavigator1 = PanelNavigatoru(*this, Panel1, 760);
    DBNavigator1->SetDataSource(&DataSource1);
    Panel2 = Add<ui::TPanel>("Panel2");
    ui::SetAlign(Panel2, ui::TAlign::alClient);
    DBGrid1 = AddTo<ui::TDBGrid>(Panel2, "DBGrid1");
    ui::SetAlign(DBGrid1, ui::TAlign::alClient);
    gfx::TFont pismo;
    pismo.Name = "Arial CE";
    // A negative height gives the character height without the internal leading, here 12 pixels.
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
    // Follows Open because no fields are defined beforehand; the columns come with the result.
    NastavFormaty(Query1, definice_);
    DBGrid1->SetDataSource(&DataSource1);
}

void TMrizkaTabulky::FormClose(ui::TCloseAction& action) {
    // Saves a row still being edited while the grid is bound and the query open.
    DBGrid1->PostPending();
    DBGrid1->SetDataSource(nullptr);
    Query1.Close();
    action = ui::TCloseAction::caFree;
}

}  // namespace dexa
