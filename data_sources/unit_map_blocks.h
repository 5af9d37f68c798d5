#pragma once
// The map block (a directory of map sheets) of each stand group of a unit, as the map-block
// tables "P0110.DBF" under the unit's map directory give it (TLesniCelek::OddDilPorSkABlokMapy).
// The tables lie in "<map-block directory>/DET.BLK/"; they are found without regard to case
// and queried by their folder and the fixed table name, so no path becomes query text.
#include <cstdint>
#include <string>
#include <vector>

#include "forest_model/forest_set.h"

class TOddDilPorSkABlokMapy : public Derive<TOddDilPorSkABlokMapy, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::int32_t SOdd = 0;
    std::string SDil;
    std::string SPor;
    std::string SPsk;
    std::string SDirKalveu;
    // Kept for the stored files; never filled.
    std::string SDirQrmu;
    static void Publish(TPublisher<TOddDilPorSkABlokMapy>& p);
};

class TOddDilPorSkABlokMapyMN
    : public TMnozinaPrvku<TOddDilPorSkABlokMapyMN, TOddDilPorSkABlokMapy, "OddSkBlMap"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
};

// A map-block table found under the map directory, and its map-block directory (two levels
// above the file).
struct TTabulkaBlokuMapy {
    std::string soubor;
    std::string adresarBloku;
};
// Every "P0110.DBF" (any letter case) in the tree under the directory, depth first with the
// entries of each folder in name order. Nothing for a directory that does not exist.
std::vector<TTabulkaBlokuMapy> TabulkyBlokuMapy(const std::string& adresarMapy);

// Registers TOddDilPorSkABlokMapy and TOddDilPorSkABlokMapyMN, once.
void RegisterMapBlockClasses();
