#pragma once
// The viewers of tables 5 and 6: the grids TFDexa5D and TFDexa6D, the preview TFDexa5 with its
// print, and TFDexa6, the never shown holder of TABULKA6.DB and its totals query. Each exists
// at most once, is owned by the application and frees itself when closed.
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/form.h"
#include "report/shell/forms/page_preview.h"
#include "report/shell/forms/table_file_grid.h"
#include "report/tables/table5_page.h"

// TABULKA5.DB held for the grid alone while it is shown; the actual area not shown.
class TFDexa5D : public dexa::TMrizkaSouboru {
public:
    TFDexa5D();
};

class TFDexa5 : public dexa::TNahledStranky {
public:
    TFDexa5();
    ~TFDexa5() override;

    // The table, block and metrics the page draws with (Pracovni on TABULKA5.DB).
    TStrankaTabulky5 Stranka;

protected:
    void KresliStranku(gfx::TCanvas& Canvas) override;
};

// TABULKA6.DB in shared use, its areas as "0.00".
class TFDexa6D : public dexa::TMrizkaSouboru {
public:
    TFDexa6D();
};

class TFDexa6 : public ui::TForm {
public:
    TFDexa6();
    ~TFDexa6() override;

    db::TTable Pracovni;  // "TABULKA6.DB" on DexaPracovni, every column
    db::TDataSource DSPracovni;
    db::TQuery Qcelkem;   // the six sums (kQcelkem)

    // The six areas of Pracovni shown as "0.00", each time it opens.
    void PracovniAfterOpen();
    void FormClose(ui::TCloseAction& action) override;
};

// "Databáze" > "5. ..." and "6. ...": the grid, captioned with the computed unit's name, when the
// table is computed for the loaded unit; else "Dosud nebyl proveden výpočet !!!".
void ZobrazDataTabulky5();
void ZobrazDataTabulky6();
// "Sestava" > "5. ...": the preview with a fresh page image, under the same check.
void ZobrazSestavuTabulky5();
// Close the forms of each table where open.
void ZavriTabulku5();
void ZavriTabulku6();
