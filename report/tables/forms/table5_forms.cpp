/*
 * Opens grids for tables 5 and 6 and a page preview for table 5, and defines a form that keeps the
 * table 6 file together with its totals query. The grids and the preview leave most of their work
 * to base windows and only configure them. Each entry function passes its table's check to one
 * helper, which shows the message on failure, so a window opens only for a computed table.
 */
#include "report/tables/forms/table5_forms.h"

#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"
#include "report/tables/table5_data.h"
#include "report/tables/table6_data.h"

TFDexa5D::TFDexa5D() : TMrizkaSouboru("TFDexa5D", kTabulka5, t5Mrizka, true) {
    SetName("FDexa5D");
    SetClientSize(445, 315);
    CenterOnScreen();
}

TFDexa5::TFDexa5() : TNahledStranky("TFDexa5", gfx::TPrinterOrientation::Portrait) {
    SetName("FDexa5");
    SetClientSize(446, 273);
    ObrazVRadcich(66);
}

TFDexa5::~TFDexa5() {
    BeginDestroy();
    Stranka.Pracovni.Close();
}

void TFDexa5::KresliStranku(gfx::TCanvas& Canvas) { Stranka.KresliTabulku5(Canvas); }

// The final false leaves the file in shared use, while the table 5 grid passes true to hold it
// alone.
TFDexa6D::TFDexa6D() : TMrizkaSouboru("TFDexa6D", kTabulka6, t6Mrizka, false) {
    SetName("FDexa6D");
    SetCaption("Výčet zaujatých katastrálních území");
    SetClientSize(520, 300);
    CenterOnScreen();
    gfx::TFont pismo;
    pismo.Name = "Arial CE";
    pismo.SetSize(8);
    ui::SetControlFont(DBGrid1, pismo);
}

TFDexa6::TFDexa6() {
    SetName("FDexa6");
    ZapisOkno(this, "TFDexa6", {}, [this] { Close(); });
    Pracovni.Name = "Pracovni";
    Pracovni.DatabaseName = "DexaPracovni";
    Pracovni.TableName = kTabulka6.Soubor;
    // Hooked up while the table is still closed, so the formats are in place from the first
    // opening on. The constructor itself opens nothing.
    Pracovni.AfterOpen = [this](db::TDataSet&) { PracovniAfterOpen(); };
    DSPracovni.SetDataSet(&Pracovni);
    Qcelkem.Name = "Qcelkem";
    PripravQcelkem(Qcelkem);
}

TFDexa6::~TFDexa6() {
    BeginDestroy();
    Qcelkem.Close();
    Pracovni.Close();
    VymazOkno(this);
}

// DisplayFormat changes only the shown text: a stored 12.5 appears as 12.50 and keeps its value.
void TFDexa6::PracovniAfterOpen() {
    for (const char* pole : {"Porostni", "Bezlesi", "Jine_poz", "Porostni_v", "Bezlesi_v", "Jine_poz_v"})
        Pracovni.FieldByName(pole).DisplayFormat = "0.00";
}

// Closes the data at once, without waiting for the form to be freed. The destructor repeats it for
// a form destroyed without being closed.
void TFDexa6::FormClose(ui::TCloseAction& action) {
    Qcelkem.Close();
    Pracovni.Close();
    action = ui::TCloseAction::caFree;
}

namespace {

// The check passed, or its message shown.
bool Spoctena(bool (*Kontrola)()) {
    if (Kontrola()) return true;
    HlaseniNeprovedenVypocet();
    return false;
}

}  // namespace

void ZobrazDataTabulky5() {
    if (Spoctena(JeSpoctenaTabulka5)) dexa::OtevriMrizkuSouboru<TFDexa5D>(SpoctenyNazevLHC);
}

void ZobrazDataTabulky6() {
    if (Spoctena(JeSpoctenaTabulka6)) dexa::OtevriMrizkuSouboru<TFDexa6D>(SpoctenyNazevLHC);
}

void ZobrazSestavuTabulky5() {
    if (Spoctena(JeSpoctenaTabulka5)) dexa::OtevriNahled<TFDexa5>(SpoctenyNazevLHC);
}

void ZavriTabulku5() {
    ZavriOkna([](const TOtevreneOkno& o) { return o.Trida == "TFDexa5" || o.Trida == "TFDexa5D"; });
}

void ZavriTabulku6() {
    ZavriOkna([](const TOtevreneOkno& o) { return o.Trida == "TFDexa6" || o.Trida == "TFDexa6D"; });
}
