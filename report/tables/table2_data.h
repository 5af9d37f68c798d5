#pragma once
// Table 2: TABULKA2.DB, per main category and for all of them the clearings, the age stages and
// their total.
#include <vector>

#include "report/shell/table_definition.h"

// The views of TABULKA2.DB: the grids' columns (Vek_st and the shown values), the page's ten
// values of a stage, in the order of their lines.
enum : unsigned { t2Mrizka = 1, t2Stranka = 2 };

extern const dexa::TDefiniceTabulky kTabulka2;

// 4 parts of 272 elements, one per main category c = 0..3: HolinaPP, HolinaPS, then 15 values per
// age stage s = 1..18.
class TTabulka2Data {
public:
    static constexpr int kCast = 272;
    TTabulka2Data() : Prvky(4 * kCast, 0.0) {}
    double& HolinaPP(int c) { return Prvky[kCast * c]; }
    double& HolinaPS(int c) { return Prvky[kCast * c + 1]; }
    // Value k (0 ZasJehl ... 14 EtazPS) of age stage s.
    double& Hodnota(int c, int s, int k) { return Prvky[kCast * c + 15 * s - 13 + k]; }
    std::vector<double> Prvky;
};
// The values k of an age stage; the broadleaved ones follow the conifers' at t2List.
enum THodnotaTab2 : int {
    t2Zas = 0,
    t2TO = 1,
    t2TV = 2,
    t2PlochaPor = 3,
    t2PlochaSkut = 4,
    t2List = 5,  // add to one of the five above for the broadleaved species
    t2PlochaTez = 10,
    t2ZakmPP = 11,
    t2ZakmPS = 12,
    t2EtazPP = 13,
    t2EtazPS = 14,
};
