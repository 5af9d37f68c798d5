#pragma once
// Table 3 "Základní údaje podle dřevin": the check that it was computed for the loaded unit, its
// four pages (3a, 3b the areas by age stage; 3c, 3d the site class, stock and area of the
// clear-felling and the selection forest), drawn the same on the preview images and on the
// printer, and its part of the batch print.
#include <functional>

#include "platform/db/table.h"
#include "platform/gfx/canvas.h"
#include "report/shell/page_metrics.h"

// Reads the record "A3" of Dexa.ini into SpoctenyKodLHC, SpoctenyNazevLHC, SpoctenaPlatnostOd/Do,
// JeVybernyLes (exactly "Ano") and RadkuNaStranceA3 ([Sestavy] "PocetRadkuNaStranceA3", 38 when
// missing or not a number), whatever the result. True when TABULKA3.DB and TABDETA3.DB are both
// there and the loaded unit's code, name and validity equal the record's, both sides trimmed,
// case counting.
bool JeSpoctenaTabulka3();

// The batch print's part, inside the job the caller has begun: pages 3a, 3b and 3c of the
// variant, a new sheet after 3a and after 3b, each page breaking into sheets after
// RadkuNaStranceA3 rows. When the check fails it draws nothing, shows nothing and clears
// HromadnyTiskOK.
void TiskniTabulku3(bool Podrobne);

// What the pages of table 3 draw with: the result table of the variant, its row counts and the
// page metrics.
class TStrankaTabulky3 {
public:
    // Pracovni on DexaPracovni, "TABULKA3.DB"; a new sheet asked of gfx::Printer().
    TStrankaTabulky3();

    db::TTable Pracovni;
    dexa::TOMira Mira;
    bool Podrobne = false;  // TABDETA3.DB, the detailed species
    int PocetRadku = 0;     // rows after the first with Celk above 0
    int PocetRadkuVyb = 0;  // rows after the first, counted only with a selection forest
    // The next sheet of the open print job when a printed page breaks.
    std::function<void()> NovyList;

    // Podrobne and the table Pracovni reads.
    void NastavVariantu(bool Podrobne);
    // PocetRadku and, with a selection forest, PocetRadkuVyb from Pracovni; the preview takes at
    // least one row.
    void SpoctiRadky(bool ProNahled);
    // The metrics as a shown form starts them: column and line 1 pixel, origin 0.
    void ObnovMiru();
    // Page 3a (Strana 0) or 3b (1). ProTisk: the printer's canvas in an open job, which breaks
    // into sheets.
    void KresliStranu3ab(gfx::TCanvas& Canvas, int Strana, bool ProTisk);
    // Page 3c (VyberLes false) or 3d (true).
    void KresliStranu3cd(gfx::TCanvas& Canvas, bool ProTisk, bool VyberLes);
};
