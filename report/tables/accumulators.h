#pragma once
// What the computation adds up while it walks the unit for several tables, and the operations
// that add to it or read it: stocking averages by management set, areas by forest office and
// region, rotation groups. Values are Double; areas ha, volumes m3, stocking in tenths. What
// one table family adds up lives in the header beside its builder (report/tables/tableN_data.h).
#include <array>
#include <memory>
#include <string>
#include <type_traits>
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
    void Clear() {
        polozky_.clear();
        posledni_ = -1;
    }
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
    // The set last found and where: sets are only added at the end, so the first match of the
    // same text stays where it was.
    mutable std::string posledniHS_;
    mutable int posledni_ = -1;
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
    // The same, the name asked of Nazev only for a new key: a name is a code-table look-up.
    template <class FNazev>
    int addplo(const std::string& Klic, FNazev&& Nazev, double Plocha)
        requires std::is_invocable_r_v<std::string, FNazev&>
    {
        int i = IndexOf(Klic);
        if (i < 0) {
            polozky_.push_back({Klic, TObPlocha{0, Nazev()}});
            i = Count() - 1;
        }
        polozky_[i].second.Plocha += Plocha;
        return i;
    }
    // Ascending by area, a stable bubble sort.
    void SortPlo();
    void clear() { polozky_.clear(); }
    int Count() const { return static_cast<int>(polozky_.size()); }
    const std::string& Strings(int i) const { return polozky_[i].first; }
    const TObPlocha& Objects(int i) const { return polozky_[i].second; }

private:
    // The key's index, case ignored; -1 for a new key.
    int IndexOf(const std::string& Klic) const;
    std::vector<std::pair<std::string, TObPlocha>> polozky_;
};

// ---- rotation groups -----------------------------------------------------------------------------
struct TSkupinaObmyti {
    int Klic = 0, Obmyti = 0, ObnDoba = 0;
    std::array<double, 51> Plocha{};
    std::array<double, 51> PlochaSkut{};
};
using TSkupinyObmyti = std::vector<std::unique_ptr<TSkupinaObmyti>>;
