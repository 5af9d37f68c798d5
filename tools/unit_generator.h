#pragma once
// A forest unit in the newer taxation tables, made up from a shape (how many rows of each level)
// and a seed: the same shape and seed give the same rows, byte for byte. Values are plausible
// for a Czech forest: species shares sum to 100 in each storey, heights and diameters follow the
// age, and stocks come from the volume equations of each row's diameter and height.
//
// The bundled sample unit is one such unit with a fixed shape and anchor (TvarUkazky); its rows
// are kept as CSV sources under samples/ and built into Paradox tables by the layouts' build
// step. The synthetic unit of the load benchmark is written straight into tables
// (ZapisTabulky), taking each table's layout and protection from the built sample.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/paradox/values.h"

namespace unitgen {

struct TTvarCelku {
    int kodLHC = 0;
    std::string nazevLHC;
    std::vector<int> oddeleni;  // compartment numbers, in table order
    int dilce = 0, porosty = 0, skupiny = 0, etaze = 0, dreviny = 0, poskozeni = 0, navrhy = 0;
    int bezlesi = 0, jinePozemky = 0, ostatniPlochy = 0, prekryvy = 0, zvlStatuty = 0;
    int poznamkyPorostu = 0, poznamkySkupin = 0, bloky = 0;
    // Stand "12 a 1" gets group " 1 " of 3.25 ha whose storey " 1 " (age 85, management set
    // 245, stocking 9) holds SM 60 % and BK 40 %; the shape must hold compartment 12.
    bool kotva = false;
};

// 512301 "Ukázkový lesní celek Ořechová": compartments 7, 12, 31, 105, 106 with 14
// sub-compartments, 60 stands, 75 groups, 100 storeys, 220 species, 12 damage and 40 proposal
// rows, 6/4/2 areal rows, 8 overlay categories, 3 special statuses, 3 map-block joins.
TTvarCelku TvarUkazky();
// The benchmark's unit: 100 compartments, 1,000 sub-compartments, 5,000 stands, 6,500 groups,
// 10,000 storeys, 30,000 species, 2,000 damage rows, 8,000 proposals, 400 unstocked-land rows.
TTvarCelku TvarSynteticky();

using TRadek = std::vector<std::pair<std::string, paradox::Value>>;  // field name -> value
// Rows per table, keyed by the table's path under the unit's folder ("ZDROJ/ETAZ.DB",
// "PHS/MAJETKY.DB", "MAPY/DET.BLK/P0110.DBF"); a table without rows has no entry.
using TTabulky = std::map<std::string, std::vector<TRadek>>;

TTabulky VytvorCelek(const TTvarCelku& tvar, std::uint64_t seed);
// The seed of the bundled sample's rows.
constexpr std::uint64_t kSemenoUkazky = 2021;

// Makes every table found under vzor (a built sample: its ZDROJ and PHS folders) anew under
// cil with the same layout, key, code page and protection, holding the unit's rows, and copies
// phs.ini. Raises when cil already holds a table or a row names a field the layout lacks.
void ZapisTabulky(const TTabulky& celek, const std::filesystem::path& vzor, const std::filesystem::path& cil);

// The benchmark's unit: VytvorCelek of TvarSynteticky with the seed, written by ZapisTabulky.
void ZapisSyntetickyCelek(const std::filesystem::path& cil, std::uint64_t seed, const std::filesystem::path& vzor);

// Writes each table of tabulky (the lines of a tables.txt) as a UTF-8 CSV under cil, its first
// line the field definitions taken from the first of the layout folders holding a CSV of that
// name; a table without rows gets its definitions only.
void ZapisCsv(const TTabulky& celek, const std::vector<std::string>& tabulky,
              const std::vector<std::filesystem::path>& rozvrzeni, const std::filesystem::path& cil);

}  // namespace unitgen
