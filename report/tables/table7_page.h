#pragma once
// Table 7, the felling indicators page "Údaje potřebné pro stanovení etátu celkové těžby": the
// rows of TABULKAE.DB drawn on a landscape page with the metrics and the rotation of the table 1
// page, in three variants (the protective forest as it is, without its reserves and first zones,
// without its national nature reserves). The same drawing serves the preview and the printer.
#include <array>

#include "platform/db/table.h"
#include "platform/gfx/canvas.h"
#include "report/tables/table1_page.h"

// One indicator row as the page reads it from TABULKAE.DB.
struct TRadekUkazatelu {
    double PLocha = 0, PrumObm = 0, PrumObnD = 0, PloMytV = 0, ZasMytV = 0, TVzProcVEt = 0, TVUmis = 0,
           TOzProc = 0, TOUmis = 0, NPasHaV = 0;
    // The selection forest's; 0 when the table has no such columns.
    double VybPlocha = 0, VybZasoba = 0, VybTVyb = 0;
};

// The rows of the page drawn last: 0 "Hospodarsky" ... 10 "NprVOchr" (row 6 "Celkem" offers its
// allocated pre-final felling to the felling maxima dialog). Cleared before each reading, so
// that a row the table lacks reads 0.
extern std::array<TRadekUkazatelu, 11> UkazateleEtatu;

// The suffix of the protective-forest captions from the record in Dexa.ini: which of the
// subcategories 32e and 32g were computed with the inductive felling ("Etat_32e", "Etat_32g"
// equal to "induktivni").
std::string PriponaSubkategorii();

// What the page draws with: TABULKAE.DB, and the table 1 page's metrics and rotation
// (Tabulka1.Uhel: 0 upright, pi/2 turned onto a portrait sheet).
class TStrankaUkazatelu {
public:
    // TabEtat on DexaPracovni, "TabulkaE.DB".
    TStrankaUkazatelu();

    db::TTable TabEtat;
    TStrankaTabulky1 Tabulka1;

    // Reads TabEtat into UkazateleEtatu and draws the page. A table too short for the variant
    // (fewer than 10 rows with VyclenitNPR, fewer than 8 with VyclenitRezervace) draws nothing.
    // Errors of the table reach the caller.
    void KresliTezebniUkazatele(gfx::TCanvas& Canvas, bool VyclenitRezervace, bool VyclenitNPR);
};

// The print's part: the page on the printer's open document in Courier New 10 points, upright
// on a landscape sheet and turned a quarter turn onto a portrait one. When table 1 is not
// computed for the loaded unit it draws nothing, shows nothing and clears HromadnyTiskOK.
void TiskniTezebniUkazatele(bool VyclenitRezervace, bool VyclenitNPR);
