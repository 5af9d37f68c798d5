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
    // Overlay categories besides the one PHS/KATEGPOR.DB names for the second compartment, which
    // each of its stands carries; every stand has its main category in a row of its own too.
    // The mix below comes on top of the rows counted above, from a random stream of its own, so
    // that it changes none of them.
    struct TSmes {
        int kategorie = 0;    // stands of each main category but "10" (twice as many of 21a-21c)
        int statuty = 0;      // groups of each special status in stands of each main category kind
        int fenotypy = 0;     // species of phenotype class A or B (and one of class C with selected trees)
        int mzd = 0;          // storeys below the required share of soil-improving species, as many above
        int poznamkyMzd = 0;  // groups of those with a note giving the reason ("NMD:", "DTO:")
        int mladeTezby = 0;   // regeneration-felling rows added to storeys younger than 80 years
        int duvod5 = 0;       // storeys whose regeneration felling has reason 5
        int vychova = 0;      // young storeys of each kind of urgent or repeated tending
        int katastry = 0;     // stands whose last group lies in another cadastral territory
        bool operator==(const TSmes&) const = default;
    } smes;  // a shape without it keeps its overlay rows only, and its values as drawn
    // Stand "12 a 1" gets group " 1 " of 3.25 ha whose storey " 1 " (age 85, management set
    // 245, stocking 9) holds SM 60 % and BK 40 %; the shape must hold compartment 12.
    bool kotva = false;
};

// 512301 "Ukázkový lesní celek Ořechová": compartments 7, 12, 31, 105, 106 with 14
// sub-compartments, 60 stands, 75 groups, 100 storeys, 220 species, 12 damage and 40 proposal
// rows, 6/4/2 areal rows, 3 overlay categories besides those of compartment 12, 3 special
// statuses, 3 map-block joins; every category of table 1 main in some stand, special statuses
// of protected areas, phenotype classes, afforestation of kinds 1 to 6, shares of soil-improving
// species off the required ones, fellings with reason 5 and under 80 years, urgent and repeated
// tending, a stand in two cadastral territories.
TTvarCelku TvarUkazky();
// The benchmark's unit: 100 compartments, 1,000 sub-compartments, 5,000 stands, 6,500 groups,
// 10,000 storeys, 30,000 species, 2,000 damage rows, 8,000 proposals, 400 unstocked-land rows,
// with the sample's mix in proportion.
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
