#pragma once
// Table 4 "Základní údaje dle kategorií lesa a obmýtí": the check that it was computed for the
// loaded unit, and its one page, drawn the same on the preview image and on the printer.
#include "platform/db/table.h"
#include "platform/gfx/canvas.h"
#include "report/shell/page_metrics.h"

// The record of table 4 ("A4") from Dexa.ini into SpoctenyKodLHC ... SpoctenaPlatnostDo and
// JeVybernyLes, whatever the result. True when TABULKA4.DB is there and the record is that of
// the loaded unit (JeSpoctena).
bool JeSpoctenaTabulka4();

// The batch print's part: the page on the printer's canvas in the job the caller has begun.
// When the check fails it draws nothing, shows nothing and leaves HromadnyTiskOK as it is.
void TiskniTabulku4();

// What the page of table 4 draws with: the result table and the page metrics.
class TStrankaTabulky4 {
public:
    // Pracovni on DexaPracovni, "TABULKA4.DB", shared: the grid may hold it open.
    TStrankaTabulky4();

    db::TTable Pracovni;
    dexa::TOMira Mira;

    // The head, the grid's head and a row for every row of Pracovni in its order, the category
    // named on the first row of each; no page break (rows below the page are cut off).
    void KresliTabulku4(gfx::TCanvas& Canvas);
    // The grid's head with the metrics attached and the canvas's font.
    void KresliHlavickuTabulky4(gfx::TCanvas& Canvas);
};
