#pragma once
// The table of minimum shares of soil-improving and stabilising species (MZD) by forest type
// and dominant species, with the owner's replacement table, and the regeneration felling
// percentages by age, rotation period and regeneration period.
#include <array>
#include <string>
#include <string_view>

struct strlt_MZD {
    int oHS = 0;          // management set of the row; no lookup reads it
    std::string LT;       // forest types and groups, each followed by ","
    std::string hDR;      // dominant species, empty for any
    int p = 0;            // minimum share in percent
    std::string DR;       // MZD species, each enclosed in ","
};

constexpr int kPocetRadkuMZD = 89;
// Row 1 of the replacement table holds this text in LT while no replacement is in force.
inline constexpr const char* kZnackaPrazdneTabulkyMZD = "PRAZDNY";

// The owner's replacement table; the loader of the owner's data writes its rows 1..89
// (index 0..88) or stores the marker in row 1 again.
std::array<strlt_MZD, kPocetRadkuMZD>& NahradniTabulkaMZD();
// Back to the start-of-program state: all rows empty, the marker in row 1.
void ObnovNahradniTabulkuMZD();

// A copy of row 1..89 of the table in force; an empty row for other numbers.
void RadekTabulkyMZD(int cislo, strlt_MZD& radek);
// MZD species and minimum share for a forest type and dominant species; '' and -1 when no
// row applies.
void MZDDleLTaHS(std::string_view lesniTyp, std::string_view hlavniDrevina, std::string& drevinyMZD,
                 int& podil);
bool JeDrevinaMZD(std::string_view drevina, std::string_view lesniTyp, std::string_view hlavniDrevina);

int ProcentoTODleObmytiObnovy(int vek, int obmyti, int obnovniDoba);
