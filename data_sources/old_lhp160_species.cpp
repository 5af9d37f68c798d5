/*
 * Converts between row numbers of the built-in species table and species numbers, and finds a
 * species' abbreviation through its row. One array serves both directions, so its order has to
 * match the table's rows: row 7 is species 9, since 7 and 8 are not used.
 */
#include "data_sources/old_lhp160_species.h"

#include <array>

#include "code_tables/species_table.h"

namespace {

// The number of rows 1..82 of the built-in species table, in its order (not contiguous).
constexpr std::array<std::int32_t, kPocetDrevinTabulky> kCislaDrevin = {
    1,  2,  3,  4,  5,  6,  9,  10, 11, 12, 13, 14, 16, 18, 20, 21, 22, 23, 24, 25, 27,
    28, 29, 30, 31, 33, 35, 39, 40, 41, 42, 43, 44, 45, 47, 48, 50, 51, 52, 53, 54, 55,
    56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 70, 71, 72, 74, 75, 76, 77, 79,
    80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 97, 98, 99,
};

constexpr std::int32_t kZadnyRadek = kPocetDrevinTabulky + 1;

}  // namespace

std::int32_t PrevodKodu(std::int32_t radek) {
    if (radek < 1 || radek > kPocetDrevinTabulky) return 0;
    return kCislaDrevin[static_cast<std::size_t>(radek - 1)];
}

std::int32_t IndexDrevinyZCisla(std::int32_t cislo) {
    // Starts at row 0, for which PrevodKodu gives 0, so number 0 yields row 0 while an unknown one
    // such as 7 yields 83.
    for (std::int32_t radek = 0; radek <= kPocetDrevinTabulky; ++radek)
        if (PrevodKodu(radek) == cislo) return radek;
    return kZadnyRadek;
}

std::string ZkratkaDrevinyZCisla(std::int32_t cislo) {
    const std::int32_t radek = IndexDrevinyZCisla(cislo);
    if (radek < 1 || radek > kPocetDrevinTabulky) return "   ";
    return ZkratkaDrevinyTabulky(radek);
}
