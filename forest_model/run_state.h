#pragma once
// The forest model's state for one run of a program: the process-wide switches that the newer
// taxation data module sets from phs.ini, and the answers a user gave "for all" that hold until
// the program ends. One instance per process; tests start from the initial values with
// ObnovStavModelu.
#include <array>
#include <cstdint>
#include <string>

// What to do about the final-felling volumes of a storey felled by one of the methods "4", "5"
// and "6" when they are recomputed.
enum class TVypocetTezbyTO { PtatSeAPocitat, PtatSeANepocitat, VzdyPocitat, NikdyNepocitat };

struct TStavModelu {
    // Switches (start values as at program start) -----------------------------------------------
    // Nature protection, categories and statuses from the per-code tables; else from the
    // combined per-stand table.
    bool DoplnovatKtgZvlOchrZeSamostTabulek = true;
    // The multi-valued codes, categories, statuses and texts collect the rows of every level.
    bool CelOddZahrn = false;
    // Cadastre-code mode of office codes ("dleDat" when phs.ini says nothing).
    std::string Katastr6mist9Mist;
    bool PouzitODVOZ_TEZzHS = false;
    bool VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt = false;
    bool probirky_Z_Tabulky = false;
    bool ZasetrovatHodnotnePrimesy = false;
    bool PocitatHSdleKLEWinPostaru = true;
    bool triditKategoriePredHSdleKLEWIN = false;
    bool CiselnikZvlStBezOchrPrir = true;
    // Volumes are read without bark and written with it.
    bool ObjemyBezKury = false;
    // The flat facade's switches, shared by every facade of the program: whether leaving a
    // species row runs its exit rules, whether damage rows are shown, whether a new species
    // row is offered the share left to 100, and whether the management-set texts stay hidden.
    std::int32_t ProvadetDrevinaExit = 1;
    std::int32_t ZobrazovatPoskozeni = 0;
    std::int32_t NabizetZast100 = 0;
    bool NezobrazovatNMD_DTO = false;
    // The year of the facade's bark-beetle balance.
    std::int32_t RokKurovce = 0;

    // Answers for the rest of the run -----------------------------------------------------------
    // "Ano všem" to changing nature protection to the computed value.
    bool OchrPrirAnoVsem = false;
    // By final-felling method "4", "5", "6".
    std::array<TVypocetTezbyTO, 3> VypocetTezbyTO{};
    // A stand group whose old area is 0 is announced until the user declines.
    bool OznamovatNulovouPlochu = true;
    // Whether a marked final-felling area follows an area change, and whether that answer
    // holds for every further storey.
    bool ZmenitPlochuTO = false;
    bool ZmenitPlochuTOProVsechny = false;
};

TStavModelu& StavModelu();
// Back to the start values.
void ObnovStavModelu();
