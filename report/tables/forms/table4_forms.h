#pragma once
// The viewer of table 4: the grid form TFDexa4D over TABULKA4.DB (its stand areas and stocks,
// the actual area left out) and the preview form TFDexa4 with the page image and its print.
// Each form exists at most once, is owned by the application and frees itself when closed.
#include "report/shell/forms/page_preview.h"
#include "report/shell/forms/table_grid.h"
#include "report/tables/table4_page.h"

class TFDexa4D : public dexa::TMrizkaTabulky {
public:
    TFDexa4D();
};

class TFDexa4 : public dexa::TNahledStranky {
public:
    TFDexa4();
    ~TFDexa4() override;

    // Pracovni on TABULKA4.DB and the page metrics.
    TStrankaTabulky4 Stranka;

protected:
    void KresliStranku(gfx::TCanvas& Canvas) override;
    // 52 text heights of "A" in the form's font high, and the height times the square root of
    // 2 wide.
    gfx::TPoint RozmerNahledu(int PixelyNaPalec) const override;
};

// "Databáze" > "4. ...": the grid, captioned with the computed unit's name, when table 4 is
// computed for the loaded unit; else "Dosud nebyl proveden výpočet !!!".
void ZobrazDataTabulky4();
// "Sestava" > "4. ...": the preview with the page drawn anew, under the same check.
void ZobrazSestavuTabulky4();
// Closes both forms where open.
void ZavriTabulku4();
