/*
 * Holds the program's single state and drives the build of the table of recognised stands. A
 * source has to be chosen first; ZpracujUznane then makes sure of the output folder and hands the
 * unit, the table and the progress to TStavbaUznanych.
 */
#include "recognised_stands/read_data.h"

#include "data_sources/forest_unit.h"
#include "platform/os/paths.h"

namespace pelgon {

TStavProgramu& Stav() {
    static TStavProgramu stav;
    return stav;
}

// The values are assigned into the same object, so references from Stav() stay valid.
void ObnovStav() { Stav() = {}; }

TRData::TRData() : TCteniDat(Stav().Cesty) {}
TRData::~TRData() { TGenkl.Close(); }

bool TRData::VyberDataUznane() {
    if (!VyberZdroj(true, false)) return false;
    celek_->NactiLHC();
    return true;
}

bool TRData::JeTabulka() const {
    const TCestyProgramu& c = Stav().Cesty;
    // Before the path set-up the folder is only a mark: no table can be found there.
    return c.TabulkyPripraveny && os::FileExists(c.AdresarTabulek + kTabulkaUznanych);
}

void TRData::VytvorTabulkuUznane() {
    TStavbaUznanych(*celek_, TGenkl, Prubehu()).VytvorTabulku(Stav().Cesty.AdresarTabulek);
}

bool TRData::ZpracujUznane() {
    // Cleared before the checks, so a refused build reports 0.
    Zpracovano = 0;
    if (!celek_ || !ZajistiTabulky(Stav().Cesty)) return false;
    TStavbaUznanych stavba(*celek_, TGenkl, Prubehu());
    stavba.Zpracuj(Stav().Cesty.AdresarTabulek);
    Zpracovano = stavba.Zpracovano;
    return true;
}

}  // namespace pelgon
