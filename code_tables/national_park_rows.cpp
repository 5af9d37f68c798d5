/*
 * Finds the guideline row for a set, forest type and zone, and records on that row which target
 * species reached half or three quarters of their target share. The flags live in the row and
 * outlast one evaluation, so VynulujPriznaky must run before the shares of the next stand group
 * are marked. After that come the OznacPodilDreviny calls and then the questions whether all
 * targets are met.
 */
#include "code_tables/national_park_rows.h"

#include <algorithm>

#include "shared_routines/shared_utils.h"
#include "platform/rtl/strings.h"

void TDunvaRSH::VynulujPriznaky() {
    Nad50.fill(false);
    Nad75.fill(false);
}

// Calls do not add up: each judges its own share, so a species split over several entries must be
// summed first.
void TDunvaRSH::OznacPodilDreviny(const std::string& drevina, double podil) {
    const std::string hledana = BezMezer(drevina);
    for (int n = 0; n < PocetCilovych; ++n) {
        // A target share of 0 has no part to reach.
        if (BezMezer(HL_DR[n]) != hledana || ZAST_DR[n] <= 0) continue;
        const double q = podil / ZAST_DR[n];
        // The limits lie just under 0.75 and 0.5 so that an exact fraction passes despite
        // rounding. For a target of 40, a share of 30 sets both flags and 20 only Nad50.
        if (q > 0.749) Nad75[n] = true;
        if (q > 0.499) Nad50[n] = true;
    }
}

bool TDunvaRSH::JeVSeznamu(const std::string& drevina) const {
    const std::string hledana = BezMezer(drevina);
    return std::any_of(V_DR.begin(), V_DR.end(), [&](const std::string& d) { return BezMezer(d) == hledana; });
}

namespace {

bool VsechnyCiloveMaji(const std::array<std::string, TDunvaRSH::PocetCilovych>& cilove,
                       const std::array<bool, TDunvaRSH::PocetCilovych>& priznaky) {
    for (int n = 0; n < TDunvaRSH::PocetCilovych; ++n)
        if (!BezMezer(cilove[n]).empty() && !priznaky[n]) return false;
    return true;
}

}  // namespace

bool TDunvaRSH::VsechnyNad75() const { return VsechnyCiloveMaji(HL_DR, Nad75); }

bool TDunvaRSH::VsechnyNad50() const { return VsechnyCiloveMaji(HL_DR, Nad50); }

TDunvaRSH* TDunvaRSHMN::NajdiRadekRSH(std::int32_t tvl, const std::string& lesniTyp, std::int32_t zona) {
    const std::string typ = rtl::Copy(lesniTyp, 1, 3);
    // "3K5" is reduced to "3K" and so agrees with a row written for "3K" or "3K9".
    const std::string klic = rtl::Length(typ) < 3 ? typ : rtl::Copy(typ, 1, 2);
    TDunvaRSH* nalezeny = nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        auto* r = As<TDunvaRSH>(GetElement(i));
        if (!r || r->TVL != tvl) continue;
        const bool kazdaZona = std::all_of(r->MNG.begin(), r->MNG.end(), [](std::int32_t z) { return z == 0; });
        if (!kazdaZona && std::find(r->MNG.begin(), r->MNG.end(), zona) == r->MNG.end()) continue;
        if (std::any_of(r->SLT_LT.begin(), r->SLT_LT.end(),
                        [&](const std::string& t) { return rtl::Copy(t, 1, 2) == klic; }))
            nalezeny = r;
    }
    return nalezeny;
}
