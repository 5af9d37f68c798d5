#include "recognised_stands/read_data.h"

#include "data_sources/forest_unit.h"
#include "forest_model/run_state.h"
#include "platform/os/paths.h"
#include "platform/ui/service/ui_service.h"

namespace pelgon {

TStavProgramu& Stav() {
    static TStavProgramu stav;
    return stav;
}

void ObnovStav() { Stav() = {}; }

TRData::TRData() = default;
TRData::~TRData() { TGenkl.Close(); }

TPrubehStavby& TRData::Prubehu() { return Prubeh ? *Prubeh : bezOkna_; }

bool TRData::VyberDataUznane() {
    StavModelu().ObjemyBezKury = true;
    if (!celek_) {
        celek_ = std::make_unique<TLesniCelek>();
        celek_->VyberZdrojDat(false, "", false, false);
    }
    if (celek_->GetZdrojDat() == 7) {
        ui::ShowMessage("Nebyla vybrána žádná databáze.");
        ui::RequestTerminate();
        ui::ProcessMessages();
        return false;
    }
    celek_->NactiLHC();
    return true;
}

bool TRData::NastavCestyUznane() { return ::NastavCesty(Stav().Cesty); }

bool TRData::JeTabulka() const {
    const TCestyProgramu& c = Stav().Cesty;
    // Before the path set-up the folder is only a mark: no table can be found there.
    return c.TabulkyPripraveny && os::FileExists(c.AdresarTabulek + kTabulkaUznanych);
}

void TRData::VytvorTabulkuUznane() {
    TStavbaUznanych(*celek_, TGenkl, Prubehu()).VytvorTabulku(Stav().Cesty.AdresarTabulek);
}

bool TRData::ZpracujUznane() {
    Zpracovano = 0;
    if (!celek_ || !ZajistiTabulky(Stav().Cesty)) return false;
    TStavbaUznanych stavba(*celek_, TGenkl, Prubehu());
    stavba.Zpracuj(Stav().Cesty.AdresarTabulek);
    Zpracovano = stavba.Zpracovano;
    return true;
}

}  // namespace pelgon
