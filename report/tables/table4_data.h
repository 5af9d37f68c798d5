#pragma once
// Table 4: the areas and stocks by main category and rotation.
#include <map>
#include <string>

#include "report/shell/table_definition.h"

// The views of TABULKA4.DB: the grid's columns (all but Skut_Plo), the page's four values.
enum : unsigned { t4Mrizka = 1, t4Stranka = 2 };

extern const dexa::TDefiniceTabulky kTabulka4;

// One row of table 4 (category by rotation); the computation keys its rows by the category
// character followed by the three-character rotation.
struct TZaznam4 {
    double Por_Plo = 0, Skut_Plo = 0, Zas_Jehl = 0, Zas_List = 0, Zas_Cel = 0;
};

// Sorted case-blind, byte order otherwise ("1 90" before "1100").
struct TPodleTextu {
    bool operator()(const std::string& a, const std::string& b) const;
};
// Keys: the main category digit followed by the rotation as Format "%3d".
struct TSeznamObmytiKat : std::map<std::string, TZaznam4, TPodleTextu> {};
