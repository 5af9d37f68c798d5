#pragma once
// The management guideline rows of a national park: for a target management set, the zones
// and forest types a row applies to, up to four target species with their target shares and
// up to seven listed species. The forest model marks a stand group's species shares on the row
// that applies and asks whether every target species reached its share.
//
// Species codes compare with every blank removed on both sides, exactly.
#include <array>
#include <cstdint>
#include <string>

#include "forest_model/forest_set.h"

class TDunvaRSH : public Derive<TDunvaRSH, TObecnyLesniPrvek> {
public:
    static constexpr int PocetTypu = 10;
    static constexpr int PocetZon = 3;
    static constexpr int PocetCilovych = 4;
    static constexpr int PocetDalsich = 7;

    using Derive::Derive;
    std::int32_t TVL = 0;
    std::array<std::string, PocetTypu> SLT_LT;
    // All 0: every zone.
    std::array<std::int32_t, PocetZon> MNG{};
    std::array<std::string, PocetCilovych> HL_DR;
    // Target shares in percent.
    std::array<std::int32_t, PocetCilovych> ZAST_DR{};
    std::array<bool, PocetCilovych> Nad50{};
    std::array<bool, PocetCilovych> Nad75{};
    std::array<std::string, PocetDalsich> V_DR;

    void VynulujPriznaky();
    // Sets the flags of the target species the share reaches more than half or three quarters
    // of; never clears one. A target share of 0 or less sets nothing.
    void OznacPodilDreviny(const std::string& drevina, double podil);
    bool JeVSeznamu(const std::string& drevina) const;
    // Every target species reached its flag; true for a row without target species.
    bool VsechnyNad75() const;
    bool VsechnyNad50() const;
};

class TDunvaRSHMN : public TMnozinaPrvku<TDunvaRSHMN, TDunvaRSH, "DunvaRSH"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    // The last row of the set for the zone whose forest types agree with the given one in
    // their first two characters (the whole type when it is shorter than three); nil when none.
    TDunvaRSH* NajdiRadekRSH(std::int32_t tvl, const std::string& lesniTyp, std::int32_t zona);
};
