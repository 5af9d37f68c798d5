#pragma once
// Table 0, the title page: the preview TFDexa0 with its print. It exists at most once, is owned
// by the application, closes through the register of open windows and frees itself when closed.
#include "report/shell/forms/page_preview.h"
#include "report/tables/table0_page.h"

class TFDexa0 : public dexa::TNahledStranky {
public:
    TFDexa0();

    ui::TBitBtn* BBTisk;  // the preview's print button, "Tisk"
    // The query and metrics the page draws with.
    TTitulniList List;

    // The page upright on a portrait sheet, through the print job.
    void BBTiskClick() { BTiskClick(); }

protected:
    void KresliStranku(gfx::TCanvas& Canvas) override { List.KresliTitulniList(Canvas); }
};

// "Sestava" > "0. Titulní list": the preview with a fresh page, captioned with the computed
// unit's name, when table 1 is computed for the loaded unit; else "Dosud nebyl proveden výpočet !!!".
void ZobrazTitulniList();
