/*
 * Sets up the title-page preview, with the inherited print button also reachable as BBTisk, and
 * opens it only when table 1 is computed.
 */
#include "report/tables/forms/table0_forms.h"

#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"
#include "report/tables/table1_page.h"

TFDexa0::TFDexa0() : TNahledStranky("TFDexa0", gfx::TPrinterOrientation::Portrait) {
    SetName("FDexa0");
    BBTisk = BTisk;
    BBTisk->setObjectName("BBTisk");
    BitBtn1->SetCaption("&Návrat");
}

void ZobrazTitulniList() {
    if (!JeSpoctenaTabulka1()) {
        HlaseniNeprovedenVypocet();
        return;
    }
    dexa::OtevriNahled<TFDexa0>(SpoctenyNazevLHC);
}
