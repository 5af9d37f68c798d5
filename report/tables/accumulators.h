#pragma once
// What the computation adds up while it walks the unit, and the operations that add to it or
// read it: stocking averages by management set, areas by forest office and region, category
// records, the felling indicators, the table 2 block, rotation groups and rotation by main
// category. Values are Double; areas ha, volumes m3, stocking in tenths.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "report/shell/report_state.h"

namespace db {
class TTable;
struct TFieldDef;
}

// ---- stocking averages by management set ---------------------------------------------------------
// One block of [species 0..99][kind 0..1][sum 0..7][age stage 0..20]; kind 1 deductive etat.
class TDrevPrIntVek {
public:
    static constexpr int kDreviny = 100, kDruhy = 2, kSumy = 8, kStupne = 21;
    static constexpr int kVelikost = kDreviny * kDruhy * kSumy * kStupne;  // 33,600

    TDrevPrIntVek() : Hodnoty(kVelikost, 0.0) {}
    double& Hodnota(int drevina, int druh, int suma, int vekSt) {
        return Hodnoty[((drevina * kDruhy + druh) * kSumy + suma) * kStupne + vekSt];
    }
    std::vector<double> Hodnoty;
};

// The management sets (decimal text) in the order first added, each with its block. Lookups
// are linear and case-blind. Sums 5..7 are the means, valid while PrumeryHotove.
class THSDrevPrIntVek {
public:
    bool PrumeryHotove = false;

    // The caller keeps Drevina in 0..99 and VekSt in 0..20.
    void Pricti(const std::string& HS, int Drevina, int VekSt, bool Druh, double Plocha, double PlochaSkut,
                int ZakmPSK, int ZakmEt);
    void SpoctiPrumery();
    // Sums 5, 6, 7 of the cell (the means computed first when needed); 0 for a set never added.
    double PrumZakm(const std::string& HS, int Drevina, int VekSt, bool Druh);
    double PrumZakmSkut(const std::string& HS, int Drevina, int VekSt, bool Druh);
    double PrumZakmEt(const std::string& HS, int Drevina, int VekSt, bool Druh);
    void Clear() { polozky_.clear(); }
    int Count() const { return static_cast<int>(polozky_.size()); }
    const std::string& Strings(int i) const { return polozky_[i].first; }
    int IndexOf(const std::string& HS) const;

    // PRUMZAKM.DB in the folder prumzakm of the program's directory when that folder exists:
    // made anew through tabulka, one row per set, species and age stage whose deductive area
    // is above 0; DR_ZKR from Zkratky by species number. Nothing without the folder.
    void UlozPrumZakm(const std::vector<std::string>& Zkratky, db::TTable& tabulka, const std::string& LhcKod);

private:
    double Prumer(const std::string& HS, int Drevina, int VekSt, bool Druh, int suma);
    std::vector<std::pair<std::string, std::unique_ptr<TDrevPrIntVek>>> polozky_;
};

// The computation's check-output folder "prumzakm" of the program's directory, when it exists.
bool JeAdresarPrumZakm();
std::string AdresarPrumZakm();
// Points the table at a new, empty Paradox table of the name (without ending) in that folder,
// which exists, the old one deleted first, and opens it exclusively.
void ZalozTabulkuPrumZakm(db::TTable& tabulka, const std::string& jmeno, const std::vector<db::TFieldDef>& pole);

// ---- areas by forest office and by region -----------------------------------------------------
struct TObPlocha {
    double Plocha = 0;
    std::string Nazev;
};

// Keys in the order first added, case-blind and linear lookups.
class TSeznPlo {
public:
    // Adds the area to the key's item (made with the name when the key is new; an existing
    // item keeps its name); the item's index.
    int addplo(const std::string& Klic, const std::string& Nazev, double Plocha);
    // Ascending by area, a stable bubble sort.
    void SortPlo();
    void clear() { polozky_.clear(); }
    int Count() const { return static_cast<int>(polozky_.size()); }
    const std::string& Strings(int i) const { return polozky_[i].first; }
    const TObPlocha& Objects(int i) const { return polozky_[i].second; }

private:
    std::vector<std::pair<std::string, TObPlocha>> polozky_;
};

// ---- category records ---------------------------------------------------------------------------
struct TZaznam {
    double Stat = 0, Obec = 0, Prav_os = 0, Fyz_os = 0, LesniP = 0, Plocha = 0, Zasoba = 0, EtatTO = 0;
    double Tez_Mytni = 0, TOzProc = 0, Tez_Predmyt = 0, TVzProcV = 0, TVzProcEt = 0, TVzProcVEt = 0;
    double TVzProcVEtSkut = 0, TVzProc = 0;
    double Plo_Prob = 0, Plo_Prob_Ma = 0, Plo_Prob_N = 0, Plo_Prob_NMa = 0;
    double Plo_Pro_40 = 0, Plo_Pro_40_Ma = 0, Plo_Pro_40_N = 0, Plo_Pro_40_NMa = 0;
    double Plo_Pror = 0, Plo_Pror_Ma = 0, Plo_Pror_N = 0, Plo_Pror_NMa = 0;
    double Plo_Sku_Pro_40N = 0, Plo_Sku_Pror_N = 0, Zal_hol = 0, Zal_tez = 0;
};

// The 17 category codes in their order, each with its record; entry 0 ("  ") takes the codes
// not listed, the last ("Cel") the non-stocked land and the totals.
using TSeznamKategorii = std::vector<std::pair<std::string, std::unique_ptr<TZaznam>>>;
std::unique_ptr<TSeznamKategorii> VytvorSeznamKategorii();

// ---- felling indicators ---------------------------------------------------------------------------
// 11 rows of 104 elements: 0 "Hospodarsky" ... 10 "NprVOchr".
using TUkazateleTezby = std::array<std::array<double, 104>, 11>;
// Elements of a row; the three stage blocks are indexed by age stage 0..20 from their start.
enum TPrvekUkazatele : int {
    uzPlochaVS = 0,
    uzPlochaSkutVS = 21,
    uzZasobaVS = 42,
    uzSumaObmPP = 63,
    uzSumaObmPS = 64,
    uzSumaObnDPP = 66,
    uzSumaObnDPS = 67,
    uzTVzProcV = 75,
    uzTVzProcVEt = 76,
    uzTVzProcVEtSkut = 77,
    uzTVzProc = 78,
    uzTVzProcEt = 79,
    uzTVUmis = 80,
    uzTOzProc = 81,
    uzTOUmis = 82,
    uzPloMyt = 83,
    uzPloSkutMyt = 84,
    uzZasMyt = 85,
    uzNPasHa = 92,
    uzNPasHaSkut = 93,
    uzVybPlocha = 98,
    uzVybPlochaSkut = 99,
    uzVybZasoba = 100,
    uzVybTVyb = 101,
    uzVybTO = 102,
    uzVybTV = 103,
};

// ---- table 2 --------------------------------------------------------------------------------------
// 4 parts of 272 elements, one per main category c = 0..3: HolinaPP, HolinaPS, then 15 values per
// age stage s = 1..18.
class TTabulka2Data {
public:
    static constexpr int kCast = 272;
    TTabulka2Data() : Prvky(4 * kCast, 0.0) {}
    double& HolinaPP(int c) { return Prvky[kCast * c]; }
    double& HolinaPS(int c) { return Prvky[kCast * c + 1]; }
    // Value k (0 ZasJehl ... 14 EtazPS) of age stage s.
    double& Hodnota(int c, int s, int k) { return Prvky[kCast * c + 15 * s - 13 + k]; }
    std::vector<double> Prvky;
};
// The values k of an age stage; the broadleaved ones follow the conifers' at t2List.
enum THodnotaTab2 : int {
    t2Zas = 0,
    t2TO = 1,
    t2TV = 2,
    t2PlochaPor = 3,
    t2PlochaSkut = 4,
    t2List = 5,  // add to one of the five above for the broadleaved species
    t2PlochaTez = 10,
    t2ZakmPP = 11,
    t2ZakmPS = 12,
    t2EtazPP = 13,
    t2EtazPS = 14,
};

// ---- rotation groups and rotation by main category ------------------------------------------------
struct TSkupinaObmyti {
    int Klic = 0, Obmyti = 0, ObnDoba = 0;
    std::array<double, 51> Plocha{};
    std::array<double, 51> PlochaSkut{};
};
using TSkupinyObmyti = std::vector<std::unique_ptr<TSkupinaObmyti>>;

// Sorted case-blind, byte order otherwise ("1 90" before "1100").
struct TPodleTextu {
    bool operator()(const std::string& a, const std::string& b) const;
};
// Keys: the main category digit followed by the rotation as Format "%3d".
using TSeznamObmytiKat = std::map<std::string, TZaznam4, TPodleTextu>;
