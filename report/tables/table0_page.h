#pragma once
// Table 0, the title page of the plan or outline: the unit, the kind of document and its
// validity, the forest offices and regions, the forest land by ownership and the summary row of
// table 1's totals with the unit head's maximum fellings. Guarded by table 1's check; drawn the
// same on the preview image and on the printer, upright on a portrait page.
#include "platform/db/query.h"
#include "platform/gfx/canvas.h"
#include "report/shell/page_metrics.h"

class TTitulniList {
public:
    // Query1 on DexaPracovni: the "Cel" row of TABULKA1.DB.
    TTitulniList();

    db::TQuery Query1;
    // Its own metrics: cells of Arial 10 points, margins -0.2 inch.
    dexa::TOMira Mira;

    // The page on the canvas. Reads the unit head of LesniCelek anew (a unit is chosen from
    // AdresarDat when none is loaded) and the "Cel" row (zeros when it has none); the offices,
    // regions, name and validity are those the last check of table 1 read. Errors of the table
    // reach the caller.
    void KresliTitulniList(gfx::TCanvas& Canvas);
};

// The print's part: the title page on the printer's open document. When table 1 is not computed
// for the loaded unit it shows "Dosud nebyl proveden výpočet !!!" and draws nothing;
// HromadnyTiskOK is left as it is.
void TiskniTitulniList();
