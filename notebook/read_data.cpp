/*
 * Holds the program's one state object and builds the notebook table from the unit in celek_, with
 * Stav().Cesty giving the folder. VyberData has to succeed first, since VytvorTabulku uses celek_
 * at once and ZpracujOddeleni does nothing without it.
 */
#include "notebook/read_data.h"

#include "data_sources/forest_unit.h"
#include "forest_model/run_state.h"
#include "platform/rtl/convert.h"
#include "platform/ui/service/ui_service.h"

namespace trisvan {

TStavProgramu& Stav() {
    static TStavProgramu stav;
    return stav;
}

void ObnovStav() { Stav() = {}; }

TRData::TRData() : TCteniDat(Stav().Cesty) {}
TRData::~TRData() { THKVypis.Close(); }

bool TRData::VyberData() {
    // Cleared before the chooser opens, so a cancelled choice does not leave the flag of an
    // earlier one set.
    Stav().DataVybrana = false;
    if (!VyberZdroj(false, true)) return false;
    Stav().DataVybrana = true;
    celek_->NactiLHC();
    return true;
}

void TRData::VytvorTabulku() {
    TStavbaZapisniku(*celek_, THKVypis, Prubehu()).VytvorTabulku(Stav().Cesty.AdresarTabulek);
}

void TRData::ZpracujOddeleni(const std::vector<TPolozkaSeznamu>& seznam, int maxPoskozeni) {
    if (!celek_ || !ZajistiTabulky(Stav().Cesty)) return;
    TStavbaZapisniku stavba(*celek_, THKVypis, Prubehu());
    stavba.ZpracujOddeleni(seznam, Stav().Cesty.AdresarTabulek, maxPoskozeni);
    if (!stavba.Nenactena.empty()) {
        std::string cisla;
        for (int c : stavba.Nenactena) cisla += (cisla.empty() ? "" : ", ") + rtl::IntToStr(c);
        ui::ShowMessage("Nepodařilo se načíst oddělení: " + cisla);
    }
}

}  // namespace trisvan
