/*
 * Builds the fill-in form for a code list and hands the function that shows it to the taxation
 * data module.
 */
#include "data_sources/forms/tabulka_form.h"

#include "data_sources/ovr98.h"

TTabulkaForm::TTabulkaForm() {
    SetName("TabulkaForm");
    SetCaption("Tabulka");
    SetClientSize(420, 300);
    Label1 = Add<ui::TLabel>("Label1");
    ui::SetBounds(Label1, 8, 8, 400, 16);
    DBGrid1 = Add<ui::TDBGrid>("DBGrid1");
    ui::SetBounds(DBGrid1, 8, 32, 404, 260);
}

TTabulkaForm::~TTabulkaForm() { BeginDestroy(); }

void TTabulkaForm::FormCloseQuery(bool& canClose) { canClose = DBGrid1->PostPending(); }

void ZobrazTabulkaForm(const std::string& popisek, db::TDataSource& zdroj) {
    TTabulkaForm f;
    f.Label1->SetCaption(popisek);
    f.DBGrid1->SetDataSource(&zdroj);
    f.ShowModal();
    // The source belongs to the caller and outlives the form, so the grid lets go of it before f
    // is destroyed.
    f.DBGrid1->SetDataSource(nullptr);
}

void PripojTabulkaForm() { ZobrazTabulkuKVyplneni() = ZobrazTabulkaForm; }
