#pragma once
// Table 6: TABULKA6.DB, the cadastral territories of the unit with their land in three kinds.
#include <cstdint>
#include <map>
#include <string>

#include "report/shell/table_definition.h"

// The views of TABULKA6.DB: the grid shows every column.
enum : unsigned { t6Mrizka = 1 };

extern const dexa::TDefiniceTabulky kTabulka6;

// One cadastral territory of table 6: reduced areas, then measured ones.
struct TZazKat {
    std::string Nazev;  // at most 20 characters
    std::int32_t Kod = 0;
    double Porostni = 0, Bezlesi = 0, Jine_poz = 0;
    double Porostni_v = 0, Bezlesi_v = 0, Jine_poz_v = 0;
};

// The territories of a run keyed by the code as "%9d", so that byte order is ascending code
// order for codes 0 to 999999999; each key once.
struct TSeznamKatastruTab6 : std::map<std::string, TZazKat> {};
