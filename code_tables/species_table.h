#pragma once
// The built-in table of 82 species codes with their species groups, and the table thinning
// percentage computed from the species group, stocking and age.
#include <string>
#include <string_view>

// Blanks dropped, a..z upper-cased, at most three characters; two characters get a blank.
// Fewer than two characters show "Chybné zadání dřeviny" and keep the short code.
void NormalizujZkratkuDreviny(std::string& kod);

// Position 1..82 of the code in the built-in table, 83 when absent.
int IndexDreviny(std::string_view kod);
// Species group 0..13 of the code, 14 when absent.
int SkupinaDreviny(std::string_view kod);

// Value of thinning table 1..5 for a stocking and a column k (k above 9 counts as 9);
// 0 below stocking 7.
int HodnotaTabulkySkupin(int tabulka, int zakmeneni, int k);

// Thinning percentage of a species row, or 99 when no table applies to its species group.
// lesniTypPismeno is the second character of the stand group's forest type (a blank when
// the forest type is shorter).
int TabulkoveProcentoTV(std::string_view kod, int zakmeneni, int vek, int zastoupeni,
                        int bonitaAbsolutni, char lesniTypPismeno);
// The forest model's call, with the share of the other species and the switch to spare
// valuable admixtures; the table value depends on neither (the proposals halve for the switch).
int TabulkoveProcentoTV(std::string_view kod, int zakmeneni, int vek, int zastoupeni, int zastoupeniOstatnich,
                        int bonitaAbsolutni, char lesniTypPismeno, bool zasetrovatHodnotnePrimesy);

// Number of entries in the built-in table and the code at a position 1..82 (for listings).
constexpr int kPocetDrevinTabulky = 82;
std::string ZkratkaDrevinyTabulky(int index);
