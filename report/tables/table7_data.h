#pragma once
// Table 7, the felling indicators: TABULKAE.DB, written by table 1's builder from the rows the
// walk adds up.
#include <array>

#include "report/shell/table_definition.h"

extern const dexa::TDefiniceTabulky kTabulkaE;

// ---- felling indicators ---------------------------------------------------------------------------
// 11 rows of 104 elements: 0 "Hospodarsky" ... 10 "NprVOchr".
using TUkazateleTezby = std::array<std::array<double, 104>, 11>;
// Elements of a row; the three stage blocks are indexed by age stage 0..20 from their start.
enum TPrvekUkazatele : int {
    uzPlochaVS = 0,
    uzPlochaSkutVS = 21,
    uzZasobaVS = 42,
    uzSumaObmPP = 63,
    uzSumaObmPS = 64,
    uzSumaObnDPP = 66,
    uzSumaObnDPS = 67,
    uzPrumObm = 69,  // the averages and mature quantities are formed by the table-1 builder
    uzPrumObmSkut = 70,
    uzPrumObnD = 72,
    uzPrumObnDSkut = 73,
    uzTVzProcV = 75,
    uzTVzProcVEt = 76,
    uzTVzProcVEtSkut = 77,
    uzTVzProc = 78,
    uzTVzProcEt = 79,
    uzTVUmis = 80,
    uzTOzProc = 81,
    uzTOUmis = 82,
    uzPloMyt = 83,
    uzPloSkutMyt = 84,
    uzZasMyt = 85,
    uzPloMytV = 86,
    uzPloSkutMytV = 87,
    uzZasMytV = 89,
    uzZasSkutMytV = 90,
    uzNPasHa = 92,
    uzNPasHaSkut = 93,
    uzVybPlocha = 98,
    uzVybPlochaSkut = 99,
    uzVybZasoba = 100,
    uzVybTVyb = 101,
    uzVybTO = 102,
    uzVybTV = 103,
};
