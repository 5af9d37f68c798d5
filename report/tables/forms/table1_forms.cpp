/*
 * Builds the grid and the page preview of table 1 and opens either only when that table is
 * computed. Both forms query TABULKA1: the grid takes rows with an area above zero, the preview
 * the row of category 'Cel', while Stranka draws the page itself.
 */
#include "report/tables/forms/table1_forms.h"

#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"
#include "report/tables/table1_data.h"

TFDexa1D::TFDexa1D() : TMrizkaTabulky("TFDexa1D", kTabulka1) {
    SetName("FDexa1D");
    CenterOnScreen();
    Query1.SQL.Add("SELECT " + kTabulka1.SeznamPoli(t1Mrizka) + " FROM TABULKA1 WHERE Plocha > 0");
}

TFDexa1::TFDexa1() : TNahledStranky("TFDexa1", gfx::TPrinterOrientation::Landscape) {
    SetName("FDexa1");
    Query1.Name = "Query1";
    Query1.DatabaseName = "DexaPracovni";
    Query1.SQL.Add("SELECT " + kTabulka1.SeznamPoli(t1Celkem) + " FROM TABULKA1 WHERE Kateg = 'Cel'");
    DataSource1.SetDataSet(&Query1);
    TabEtat.DatabaseName = "DexaPracovni";
    TabEtat.TableName = "TabulkaE.DB";
}

TFDexa1::~TFDexa1() {
    BeginDestroy();
    Query1.Close();
    TabEtat.Close();
    Stranka.Pracovni.Close();
}

void TFDexa1::FormShow() { Stranka.ObnovMiru(); }

void TFDexa1::KresliStranku(gfx::TCanvas& Canvas) {
    // Set before every drawing, so an angle left in Stranka does not carry over.
    Stranka.Uhel = 0;
    Stranka.KresliTabulku1(Canvas);
}

void ZobrazDataTabulky1() {
    if (!JeSpoctenaTabulka1()) {
        HlaseniNeprovedenVypocet();
        return;
    }
    dexa::OtevriJednou<TFDexa1D>(SpoctenyNazevLHC);
}

void ZobrazSestavuTabulky1() {
    if (!JeSpoctenaTabulka1()) {
        HlaseniNeprovedenVypocet();
        return;
    }
    NaplnNazvyKategorii();
    dexa::OtevriNahled<TFDexa1>(SpoctenyNazevLHC);
}

void ZavriTabulku1() {
    // Finds both windows by registered class name, without needing pointers to them.
    ZavriOkna([](const TOtevreneOkno& o) { return o.Trida == "TFDexa1" || o.Trida == "TFDexa1D"; });
}
