#pragma once
// Tables 5 and 6: the checks that they were computed for the loaded unit, the page of table 5
// (drawn the same on the preview image and on the printer) and the totals query of table 6.
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/gfx/canvas.h"
#include "report/shell/page_metrics.h"
#include "report/tables/table5_data.h"

// Each reads its record ("A5", "A6") from Dexa.ini into SpoctenyKodLHC, SpoctenyNazevLHC,
// SpoctenaPlatnostOd/Do whatever the result; true when the table's file is there and the loaded
// unit's code, name and validity equal the record's, both sides trimmed, case counting.
bool JeSpoctenaTabulka5();
bool JeSpoctenaTabulka6();

// The batch print's part: the page of table 5 on the printer page the caller has begun, in
// Courier New 10 points. When the check fails it draws nothing and shows nothing.
void TiskniTabulku5();

// What the page of table 5 draws with: the result table, the block it reads the table into and
// the page metrics.
class TStrankaTabulky5 {
public:
    // Pracovni on DexaPracovni, "TABULKA5.DB".
    TStrankaTabulky5();

    db::TTable Pracovni;
    TTabulka5 Tabulka5Data;
    dexa::TOMira Mira;

    // The page on the canvas, upright. Reads Pracovni anew into Tabulka5Data (a row whose
    // category has no place in the block is left out and told once in the warning log) and
    // draws the values above 0; the "Cel" rows are not drawn.
    void KresliTabulku5(gfx::TCanvas& Canvas);
};

// The six sums of TABULKA6.DB, one row under the columns' names (nulls over an empty table);
// the Word output opens the same text on its own query.
inline constexpr const char* kQcelkem[8] = {"select ",
                                            "  sum(porostni) porostni, ",
                                            "  sum(bezlesi) bezlesi, ",
                                            "  sum(jine_poz) jine_poz, ",
                                            "  sum(porostni_v) porostni_v, ",
                                            "  sum(bezlesi_v) bezlesi_v, ",
                                            "  sum(jine_poz_v) jine_poz_v ",
                                            "from TABULKA6"};
// The query on DexaPracovni with that text (closed first).
void PripravQcelkem(db::TQuery& Query);
