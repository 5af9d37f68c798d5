#pragma once
// The viewer of table 1: the grid form TFDexa1D over the rows with a stand area, and the
// preview form TFDexa1 with the page image and its print. Each form exists at most once, is
// owned by the application and frees itself when closed.
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "report/shell/forms/page_preview.h"
#include "report/shell/forms/table_grid.h"
#include "report/tables/table1_page.h"

class TFDexa1D : public dexa::TMrizkaTabulky {
public:
    TFDexa1D();
};

class TFDexa1 : public dexa::TNahledStranky {
public:
    TFDexa1();
    ~TFDexa1() override;

    // The table, metrics and rotation the page draws with (Pracovni on TABULKA1.DB).
    TStrankaTabulky1 Stranka;
    db::TQuery Query1;  // the "Cel" row with its 21 fields
    db::TDataSource DataSource1;
    db::TTable TabEtat;

    void FormShow() override;

protected:
    void KresliStranku(gfx::TCanvas& Canvas) override;
};

// "Databáze" > "1. ...": the grid, captioned with the computed unit's name, when table 1 is
// computed for the loaded unit; else "Dosud nebyl proveden výpočet !!!".
void ZobrazDataTabulky1();
// "Sestava" > "1. ...": the preview with a fresh page image, under the same check.
void ZobrazSestavuTabulky1();
// Closes both forms where open.
void ZavriTabulku1();
