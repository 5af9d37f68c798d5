/*
 * Prints the title page and the seven table routines inside one print job, with HromadnyTiskOK as
 * the shared sign of success that the routines and the loop both look at.
 */
#include "report/tables/forms/batch_print.h"

#include <functional>

#include "report/shell/forms/print_notice.h"
#include "report/shell/lists/output_lists.h"
#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"
#include "report/tables/table0_page.h"
#include "report/tables/table1_page.h"
#include "report/tables/table2_page.h"
#include "report/tables/table3_page.h"
#include "report/tables/table4_page.h"
#include "report/tables/table5_page.h"
#include "report/tables/table7_page.h"

void PrintAllTables(bool Podrobne) {
    dexa::THlaseniTiskuOkno hlaseni;
    // Set anew for each batch, since a failed one leaves it false and the loop below would then
    // print nothing.
    HromadnyTiskOK = true;
    dexa::TiskniUlohu(gfx::TPrinterOrientation::Portrait, &hlaseni, [Podrobne](dexa::TUlohaTisku& uloha) {
        uloha.Platno();
        // Without table 1 the title page would tell the user itself and the job then again:
        // the job is thrown away here and told once below.
        if (JeSpoctenaTabulka1())
            TiskniTitulniList();
        else
            HromadnyTiskOK = false;
        // The order here is the order of the pages. The lambdas fix the arguments of the routines
        // that take some.
        const std::function<void()> tabulky[] = {
            TiskniTabulku1, TiskniTabulku2, [Podrobne] { TiskniTabulku3(Podrobne); },
            TiskniTabulku4, TiskniTabulku5, dexa::TiskniTabulku6,
            [] { TiskniTezebniUkazatele(false, false); },
        };
        for (const auto& tiskni : tabulky) {
            if (HromadnyTiskOK) uloha.NovaStranka();
            if (HromadnyTiskOK) tiskni();
        }
        if (!HromadnyTiskOK) uloha.Zrus();
    });
    // Told only after TiskniUlohu has returned, so the message does not come up inside the job.
    if (!HromadnyTiskOK) HlaseniNeprovedenVypocet();
}
