#include <string>

#include "forest_model/areal_elements.h"
#include "forest_model/stand_elements.h"
#include "forest_model/unit_sets.h"
#include "shared_routines/shared_utils.h"

namespace {

// Moves the storeys of source behind those of target, last first, and frees source; the
// storeys live on in the target's set.
void PresunEtaze(TPorostniSkupinaMN& skupiny, TPorostniSkupina& cil, TPorostniSkupina& zdroj) {
    TEtazMN* etaze = zdroj.GetEtazMN();
    for (int i = etaze->GetCount() - 1; i >= 0; --i) cil.GetEtazMN()->SetNextElement(etaze->GetElement(i));
    skupiny.FreeElement(&zdroj);
}

// One stand; the text is left as it is when the stand has no group named like its first part.
void SlucVPorostu(TPorost& porost, std::string& text) {
    TPorostniSkupinaMN* skupiny = porost.GetPorostniSkupinaMN();
    skupiny->SetJmenoAktualnihoPrvku(UpraveneJmenoSkupiny(text.substr(0, text.find('/'))));
    TPorostniSkupina* cil = skupiny->GetPorostniSkupina();
    if (!cil) return;
    for (auto lomitko = text.find('/'); lomitko != std::string::npos; lomitko = text.find('/')) {
        text.erase(0, lomitko + 1);
        skupiny->SetJmenoAktualnihoPrvku(UpraveneJmenoSkupiny(text.substr(0, text.find('/'))));
        TPorostniSkupina* zdroj = skupiny->GetPorostniSkupina();
        // A part naming the target itself would free the group being filled.
        if (zdroj && zdroj != cil) {
            PresunEtaze(*skupiny, *cil, *zdroj);
            skupiny->SetAktualniPrvek(cil);
        }
        cil->SetPSK(cil->GetPSKzEtazi3());
        cil->SetName("SKUP " + cil->PSK);
    }
}

}  // namespace

void TDilec::SlucSkupiny(std::string text) {
    const int pocet = GetPorostMN()->GetCount();
    for (int i = 0; i < pocet; ++i) {
        if (text.find('/') == std::string::npos) return;
        if (TPorost* porost = PorostIndexem(i)) SlucVPorostu(*porost, text);
    }
}
