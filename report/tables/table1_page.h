#pragma once
// Table 1 "Základní údaje podle kategorií lesa": the check that it was computed for the loaded
// unit, and its page, drawn the same on the preview image and on the printer.
#include "platform/db/table.h"
#include "platform/gfx/canvas.h"
#include "report/shell/page_metrics.h"

// Reads the record of table 1 from Dexa.ini in AdresarTabulek into SpoctenyKodLHC,
// SpoctenyNazevLHC, SpoctenaPlatnostOd/Do, SpoctenyTypDat, the office and region values and
// JeVybernyLes (exactly "Ano"), whatever the result. True when TABULKA1.DB is there and the
// loaded unit's code, name and validity equal the record's, both sides trimmed, case counting.
bool JeSpoctenaTabulka1();

// The batch print's part: table 1 turned a quarter turn onto the portrait sheet the caller has
// begun on the printer, in Courier New 10 points. When the check fails it draws nothing, shows
// nothing and clears HromadnyTiskOK.
void TiskniTabulku1();

// What the page of table 1 draws with: the result table, the page metrics and the rotation of
// the page (0 upright, pi/2 turned onto a portrait sheet).
class TStrankaTabulky1 {
public:
    // Pracovni on DexaPracovni, "TABULKA1.DB", exclusive.
    TStrankaTabulky1();

    db::TTable Pracovni;
    dexa::TOMira Mira;
    double Uhel = 0;

    // The metrics as a shown form starts them: column and line 1 pixel, origin 0.
    void ObnovMiru();
    // Attaches the canvas's current font and sets the program's margins.
    void PripojCanvas(gfx::TCanvas& Canvas);
    // The page on the canvas, its layout turned by Uhel about the canvas's centre. Reads
    // Pracovni from its first row (passing over it) and the unit head of LesniCelek, read anew
    // (a unit is chosen from AdresarDat when none is loaded). NazvyKategorii must be filled.
    void KresliTabulku1(gfx::TCanvas& Canvas);
};
