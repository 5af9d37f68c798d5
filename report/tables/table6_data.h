#pragma once
// Table 6: the cadastral territories of the unit.
#include <cstdint>
#include <string>

// One cadastral territory of table 6: reduced areas, then measured ones.
struct TZazKat {
    std::string Nazev;  // at most 20 characters
    std::int32_t Kod = 0;
    double Porostni = 0, Bezlesi = 0, Jine_poz = 0;
    double Porostni_v = 0, Bezlesi_v = 0, Jine_poz_v = 0;
};
