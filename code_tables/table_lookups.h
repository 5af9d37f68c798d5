#pragma once
// Searches with several keys or fall-back levels in the registry's tables: growth-table
// increments, the PLT code and target management set of a forest type, the categories, notes
// and special statuses of a stand from the per-stand category rows, and category numbers.
// Each search sets its own index and range on the table; none relies on the table's state.
#include <cstdint>
#include <string>

namespace db {
class TTable;
}

struct TPrirustky {
    int Bezny = 0;          // current increment (BEZNPRIR)
    int PrumernyObmyti = 0;  // mean increment at rotation (Z_HR_H / period)
    int CelkovyPrumerny = 0; // total mean increment (CELKPROD / period)
};

// Increments from the growth table (RustTab.DB, keyed by position on its primary index: species
// code, site index, age class, fourth value). A key the table lacks gives 0 for what it would
// give; a nil table gives zeros. With BezKury the results are volumes without bark. An error
// while opening the table reaches the caller.
TPrirustky PrirustkyZRustTab(db::TTable* tabulka, const std::string& drevina, int vek, int bonita, int obmyti,
                             bool bezKury);

// The PLT code (and the target management set) of the row that fits the forest type in the
// region and sub-region best; "" (0) when the type or the region is empty, the table is nil or
// cannot be opened, or no row fits.
std::string PLTdleLTaPLO(const std::string& lt, const std::string& oblast, const std::string& podoblast,
                         db::TTable* tabulka);
std::int32_t CIHOdleLTaPLO(const std::string& lt, const std::string& oblast, const std::string& podoblast,
                           db::TTable* tabulka);

// From the rows of the stand, else its sub-compartment, else its compartment, else the unit
// (ODD "0"). Categories default to "10"; notes and statuses to "". A nil table gives the
// defaults; an error while opening the table reaches the caller.
std::string KategorieDleRadkuPorostu(const std::string& odd, const std::string& dil, const std::string& por,
                                     db::TTable* tabulka);
std::string PoznamkaDleRadkuPorostu(const std::string& odd, const std::string& dil, const std::string& por,
                                    db::TTable* tabulka);
std::string ZvlStDleRadkuPorostu(const std::string& odd, const std::string& dil, const std::string& por,
                                 db::TTable* tabulka);

// The first two characters' digits times 10, plus the letter's place in the alphabet of a
// three-character code: 21B 212, 32a 321, 3 30.
std::int32_t KategorieNaCislo(const std::string& kod);
