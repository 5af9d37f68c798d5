#pragma once
// Species numbers of the old LHP 160 data: the two-digit number each row 1..82 of the built-in
// species table (code_tables/species_table.h) has in the old records, where afforestation gives
// its species as a number. Row 0 stands for no species and has the number 0.
#include <cstdint>
#include <string>

// The number of a row 1..82; 0 for row 0 and for any row outside 1..82.
std::int32_t PrevodKodu(std::int32_t radek);
// The first row 0..82 with that number: 0 for the number 0, 83 when no row has it.
std::int32_t IndexDrevinyZCisla(std::int32_t cislo);
// The abbreviation of the number's row as the species table stores it (three characters);
// three blanks for 0 and for a number in no row.
std::string ZkratkaDrevinyZCisla(std::int32_t cislo);
