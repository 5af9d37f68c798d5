#pragma once
// Table 3: TABULKA3.DB and TABDETA3.DB, the species rows the computation adds up by age stage.
#include <array>
#include <memory>
#include <string>

#include "report/shell/table_definition.h"

// The views of TABULKA3.DB and TABDETA3.DB: the grid's columns.
enum : unsigned { t3Mrizka = 1 };

// The two tables have the same 59 fields: the species groups and the detailed species.
extern const dexa::TDefiniceTabulky kTabulka3;
extern const dexa::TDefiniceTabulky kTabDeta3;

// One species row of table 3; all zero when made. The age-stage arrays count from 1: [1..17]
// the stages, [18] their total ([0] is not used).
struct TDrevinaTab {
    std::string Nazev;  // at most 30 characters
    std::array<double, 19> VS{};
    std::array<double, 19> VSSkut{};
    double BonitaSuma = 0, BonitaSkutSuma = 0, BonitaVaha = 0, BonitaSkutVaha = 0;
    double BonitrSuma = 0, BonitrSkutSuma = 0, BonitrVaha = 0, BonitrSkutVaha = 0;
    double Zasoba = 0;
    double Plocha_vyb = 0, PlochaSkut_vyb = 0;
    double Bonita_vybSuma = 0, BonitaSkut_vybSuma = 0, Bonita_vybVaha = 0, BonitaSkut_vybVaha = 0;
    double Bonitr_vybSuma = 0, BonitrSkut_vybSuma = 0, Bonitr_vybVaha = 0, BonitrSkut_vybVaha = 0;
    double Zasoba_vyb = 0;
};

// The computation's record of table 3.
class TUdaje {
public:
    static constexpr int PocetSkupin = 27;   // 1..26 species groups, 27 their total
    static constexpr int PocetRadku = 127;   // 27 + n for species number n = 1..99, 127 their total

    // Row i (1..127), nil until the computation makes it; another index raises std::out_of_range.
    std::unique_ptr<TDrevinaTab>& Drevina(int i);
    // Frees every row, the species groups first.
    void Uvolni();

    // Normal area and normal actual area per age stage, counted from 1 as in TDrevinaTab.
    std::array<double, 19> NormPlocha{};
    std::array<double, 19> NormPlochaSkut{};
    double Holina = 0, Holina_vyb = 0, HolinaSkut = 0, HolinaSkut_vyb = 0;

private:
    std::array<std::unique_ptr<TDrevinaTab>, PocetRadku> drevina_;
};
