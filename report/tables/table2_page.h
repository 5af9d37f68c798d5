#pragma once
// Table 2 "Základní údaje podle kategorií a věkových stupňů": the check that it was computed for
// the loaded unit, and its pages, one per forest category, drawn the same on the preview images
// and on the printer.
#include <string>

#include "platform/db/table.h"
#include "platform/gfx/canvas.h"
#include "report/shell/page_metrics.h"

// The record of table 2 ("A2") from Dexa.ini into SpoctenyKodLHC ... SpoctenaPlatnostDo and
// JeVybernyLes, whatever the result. True when TABULKA2.DB is there and the record is that of
// the loaded unit (JeSpoctena).
bool JeSpoctenaTabulka2();

// The caption of tab 0..3 (commercial, protective, special-purpose forest, all categories) in
// the report language; the page of a category heads with its tab's caption.
std::string ZalozkaTabulky2(int Zalozka);
// The page's category (1, 2, 3; 0 for all) of a tab and back.
int KategorieZalozky2(int Zalozka);

// The batch print's part: the pages of categories 1, 2, 3 and 0 on the printer's canvas in the
// job the caller has begun, a new sheet before each but the first. When the check fails it draws
// nothing, shows nothing and clears HromadnyTiskOK.
void TiskniTabulku2();

// What the pages of table 2 draw with: the result table and the page metrics.
class TStrankaTabulky2 {
public:
    // Pracovni on DexaPracovni, "TABULKA2.DB", shared: a grid may hold it open.
    TStrankaTabulky2();

    db::TTable Pracovni;
    dexa::TOMira Mira;

    // The metrics as a shown form starts them: column and line 1 pixel, origin 0.
    void ObnovMiru();
    // The page of category 0..3 on the canvas: the frame, the three bands of six stages and the
    // rows of Pracovni whose Kateg is that category ("C" for 0), read from its first row.
    void KresliTabulku2(gfx::TCanvas& Canvas, int Kategorie);
};
