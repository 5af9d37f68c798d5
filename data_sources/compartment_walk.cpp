/*
 * Replaces the compartment held by a forest unit with the next one from its source, and builds on
 * that a walk that hands them to a callback one by one. MaCteniDalsihoOddeleni chooses between two
 * ways: a sequential reader that knows its own position, or a search for the held number in the
 * compartment list. Both end in DrzOddeleni, which makes the compartment the held one, so a first
 * compartment must already be loaded before a walk.
 */
#include "data_sources/compartment_walk.h"

#include <algorithm>
#include <optional>

#include "data_sources/forest_unit.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/old_lhp160_driver.h"
#include "data_sources/ovr98.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/unit_sets.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "shared_routines/shared_utils.h"

namespace {

// Kinds whose compartment list can be built without a message.
bool LzeVypsat(std::uint8_t druh) { return druh <= 5 || druh == 8 || druh == 9; }

// The number listed after the compartment; none when it is the last or not listed.
std::optional<std::int32_t> DalsiVSeznamu(TLesniCelek& celek, std::int32_t cislo) {
    if (!LzeVypsat(celek.GetZdrojDat())) return std::nullopt;
    TSeznamRetezcu* seznam = celek.SeznamOddeleni();
    if (!seznam) return std::nullopt;
    // The number is put into the list's own text form, since entries are compared as strings. With
    // 1, 2 and 5 listed, 2 leads to 5, and 5 leads to none.
    const std::string klic = CisloOddeleniDoSeznamu(rtl::IntToStr(cislo));
    auto it = std::find(seznam->Radky.begin(), seznam->Radky.end(), klic);
    if (it == seznam->Radky.end() || ++it == seznam->Radky.end()) return std::nullopt;
    return rtl::StrToIntDef(rtl::Trim(*it), -1);
}

void DrzOddeleni(TLesniCelek& celek, TOddeleni* oddeleni) {
    celek.GetLHC()->GetOddeleniMN()->SetNextElement(oddeleni);
    TOddeleni::TransformujDleMajitele(oddeleni, celek.GetTransforDleMajiteleMN());
    NastavPrvniPrvkyRekurz(oddeleni);
}

}  // namespace

// For kinds 1 to 4 and 8 the answer depends on whether a reader is registered; without one the
// unit falls back to its list.
bool TLesniCelek::MaCteniDalsihoOddeleni() {
    switch (const std::uint8_t druh = GetZdrojDat()) {
        case 0: return true;
        case 2: return static_cast<bool>(ZavadecVym98().NactiOddeleni_db98);
        case 1: case 3: case 4: case 8: return static_cast<bool>(ZavadecZdroje(druh).NactiDalsiOddeleni);
        default: return false;
    }
}

void TLesniCelek::NactiOddeleniTax(bool UkazovatPrubeh) {
    if (!MaCteniDalsihoOddeleni()) {
        // The held compartment is the only record of the position in the list.
        TOddeleni* drzene = GetLHC()->GetOddeleni();
        if (!drzene) return;
        const auto cislo = DalsiVSeznamu(*this, drzene->ODD);
        if (!cislo) return;
        if (TOddeleni* oddeleni = NactiOddeleni(*cislo)) DrzOddeleni(*this, oddeleni);
        return;
    }
    if (JeKonecDat()) return;
    TOddeleni* oddeleni = nullptr;
    switch (const std::uint8_t druh = GetZdrojDat()) {
        case 0:
            CteniLHP160().NactiAktualniOddeleniLHP160(oddeleni);
            break;
        case 2:
            oddeleni = ZavadecVym98().NactiOddeleni_db98(*Ovr98(), BezBarev());
            if (oddeleni) ZobrazPrubeh("Z vymu 98 načteno oddělení " + rtl::IntToStr(oddeleni->ODD), Prubeh);
            break;
        case 1:
            oddeleni = ZavadecZdroje(druh).NactiDalsiOddeleni(*this, UkazovatPrubeh);
            if (oddeleni) ZobrazPrubeh("Z vymu 97 načteno oddělení " + rtl::IntToStr(oddeleni->ODD), Prubeh);
            break;
        // Just kinds 3, 4 and 8 get here; the others without a case have left through the list
        // branch.
        default:
            oddeleni = ZavadecZdroje(druh).NactiDalsiOddeleni(*this, UkazovatPrubeh);
    }
    if (oddeleni) DrzOddeleni(*this, oddeleni);
}

void ProjdiOddeleniTax(TLesniCelek& celek, const std::function<void(TOddeleni&)>& zpracuj,
                       const std::function<bool()>& pokracovat) {
    const bool postupne = celek.MaCteniDalsihoOddeleni();
    for (;;) {
        TOddeleni* drzene = celek.GetLHC()->GetOddeleni();
        if (!drzene) return;
        // Copied before the callback and the load, because the load replaces the compartment.
        const std::int32_t cislo = drzene->ODD;
        zpracuj(*drzene);
        // Asked before the load: a sequential source may reach its end while delivering its last
        // compartment, which must still be handed over in the next round.
        const bool konec = postupne ? celek.JeKonecDat() : !DalsiVSeznamu(celek, cislo);
        celek.NactiOddeleniTax(false);
        if (konec || (pokracovat && !pokracovat())) return;
        // The source could not give the listed compartment: the one held stays, the walk ends.
        TOddeleni* dalsi = celek.GetLHC()->GetOddeleni();
        if (!postupne && (!dalsi || dalsi->ODD == cislo)) return;
    }
}
