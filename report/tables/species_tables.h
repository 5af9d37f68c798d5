#pragma once
// The computation's fixed tables and the small pure functions that read them: age stages, the
// year of a validity value, the regeneration share of a stock in the plan decade, the thinning
// percentage of the seven growth models, and the species lists of table 3 with their names in
// both report languages and the species abbreviations by species number.
#include <array>
#include <string>
#include <vector>

namespace db {
class TTable;
}

// 0 for an age of 0 or less, else (age + 9) div 10: 1 for 1..10, 2 for 11..20, ...
int StupenVeku(int Vek);
// The last four characters of the trimmed text (all of it when shorter).
std::string Posledni4Znaky(const std::string& Text);
// Percentage of the stock felled for regeneration in the plan decade. A regeneration period of
// 99 (not defined) is read as 2 x rotation - 20.
double PodilObnovy(int Obmyti, int ObnDoba, int VekSt);
// Thinning percentage of species number n (0..99) at the age, stocking z (tenths) and absolute
// site class; Model gets the name of the growth model used, and stays as it was when z is not
// 6..10 (the result is then 0).
double ProcentoProbirky(int n, int Vek, int z, int BON_A, std::string& Model);

// The species lists of one run (NaplnDreviny).
struct TSeznamyDrevin {
    std::vector<std::string> DrevinyPrumZakm;  // 100 empty texts
    std::vector<std::string> KodyDrevin;       // row codes of the species groups of table 3
    std::vector<std::string> NazvyDrevin;      // their row names in the report language
    // Abbreviations by species number 0..99: [0] Czech, [1] German.
    std::array<std::vector<std::string>, 2> ZkratkyDrevin;
};

// Fills the lists for the report language and the dead-tree option; the abbreviations come
// from the species code table (every record in the table's index order: "CKod" at "NKod", the
// German list taking the German counterpart of a Czech abbreviation). The table is opened for
// the filling and closed after. A record whose "NKod" lies outside 0..99 is passed over with a
// line in the warning log.
void NaplnDreviny(TSeznamyDrevin& Seznamy, db::TTable& TabCisDrev, bool Nemecky, bool Souse);
