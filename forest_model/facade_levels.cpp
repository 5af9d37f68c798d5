// The facade's values of the levels of the current path, with the values it computes from them.
#include <string>
#include <vector>

#include "forest_model/facade_families.h"
#include "forest_model/storey_elements.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "shared_routines/shared_utils.h"

using namespace prez;

namespace {

// Builds the facade's properties for the current path as closures that hold a name and a walk, not
// an element. A read or write asks the facade for its unit, walks to the element that is current
// at that moment and works on it, so moving the current element changes what the next read gives.
// PublikujUrovne registers the levels one after another through small helpers that differ in
// whether a read is guarded, writable or computed. The damage sums start from DrevinyProSoucty,
// and OddDilPorPskEtMinus reads other properties of the facade by name.
constexpr auto kOddeleni = &TLHC::AktualniOddeleniVzdy;
constexpr auto kDilec = &TLHC::AktualniDilecVzdy;
constexpr auto kPorost = &TLHC::AktualniPorostVzdy;
constexpr auto kSkupina = &TLHC::AktualniPorostniSkupinaVzdy;
constexpr auto kEtaz = &TLHC::AktualniEtazVzdy;
constexpr auto kDrevina = &TLHC::AktualniDrevinaVzdy;
// The KdyzJe walks may yield null and serve as guards; the Vzdy walks are dereferenced without a
// test, so the two must not be swapped in the template arguments.
constexpr auto kDrevinaKdyzJe = &TLHC::AktualniDrevinaKdyzJe;
constexpr auto kPoskozeni = &TLHC::AktualniPoskozeniVzdy;
constexpr auto kPoskozeniKdyzJe = &TLHC::AktualniPoskozeniKdyzJe;
constexpr auto kZalesneni = &TLHC::AktualniZalesneniVzdy;
constexpr auto kZalesneniKdyzJe = &TLHC::AktualniZalesneniKdyzJe;
constexpr auto kBezlesi = &TLHC::AktualniBezlesiVzdy;
constexpr auto kJinyPozemek = &TLHC::AktualniJinyPozemekVzdy;
constexpr auto kOstatni = &TLHC::AktualniOstatniVzdy;

// Guarded readers: the level's guard walk first, the default when it yields nothing.
template <auto Guard, auto Walk>
void HlidaneKeCteni(TPrezPublisher& p, std::initializer_list<const char*> names) {
    // The guard runs again at each read, so one published property can give the default now and a
    // real value after a row has been added.
    for (const char* n : names) p.Through(n, Hlidany<Guard, Walk>(n)).ReadOnly();
}
// Guarded readers whose writers reach the element of the never-empty walk.
template <auto Guard, auto Walk>
void Hlidane(TPrezPublisher& p, std::initializer_list<const char*> names) {
    // The first string is the published name, the second the element's property that is read, the
    // last the one that is written. The writer has no guard: with no current row a read gives the
    // default, while a write still goes to the element of the never-empty walk.
    for (const char* n : names) p.Through(n, Hlidany<Guard, Walk>(n), n, Prvek<Walk>(n), n);
}

// A read-only value of one element, computed by Fn from the element Walk gives.
template <auto Walk, class Fn>
void Vypocet(TPrezPublisher& p, std::string name, Fn fn) {
    // The walk, the name and fn are copied into the getter, which outlives this call. The walk's
    // result is dereferenced untested, so Walk has to be a never-empty one.
    auto prvek = Prvek<Walk>(name);
    p.Prop(name, [prvek, fn](TLHCPrezCele& f) { return fn(*prvek(f)); }).Stored(false);
}

// Characters 255 x (Dil - 1) + 1 onwards of the stand's owner name, at most 255 of them.
std::string CastNazvu(TPorost& porost, int dil) { return rtl::Copy(porost.GetMAJ_NAZ(), 255 * (dil - 1) + 1, 255); }

// The compartment element's name (its set prefix and a blank), DIL and PSK, without the prefix
// and without blanks.
std::string CeleOznaceniSkupiny(TPorostniSkupina& skupina) {
    // Either owner may be null; the compartment part is then empty and only PSK is left to cut.
    TPorost* porost = skupina.OwnerPorost();
    TDilec* dilec = porost ? porost->OwnerDilec() : nullptr;
    const std::string cele = (dilec ? dilec->GetCeleOznaceni() : std::string()) + skupina.PSK;
    // Copy counts from 1, so starting at 5 drops four characters: "LHC 12B" with PSK "3" gives
    // "12B3". The length passed exceeds what is left, and Copy stops at the end of the text.
    return BezMezer(rtl::Copy(cele, 5, rtl::Length(cele)));
}

// Both conditions are needed: a storey of age 0 that already has a species row gives 0.
int JeToHolina(TEtaz& etaz) { return etaz.VEK == 0 && etaz.GetDrevinaMN()->GetCount() == 0 ? 1 : 0; }

// The species of the current storey, or none when the current stand has no stand group or the
// storey no species (the damage sums then read 0).
std::vector<TDrevina*> DrevinyProSoucty(TLHC& lhc) {
    std::vector<TDrevina*> dreviny;
    // The count is tested before the storey walk, because that walk yields an element even when
    // the stand has no group.
    if (lhc.AktualniPorostVzdy()->GetPorostniSkupinaMN()->GetCount() == 0) return dreviny;
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    for (int i = 0; i < etaz->GetDrevinaMN()->GetCount(); ++i) dreviny.push_back(etaz->DrevinaIndexem(i));
    return dreviny;
}

// Calls fn for the species' damage rows in their stored order, which PoskozeniR26 relies on to end
// with the last one. An element that is not a TPoskozeni is skipped.
template <class Fn>
void ProPoskozeni(TDrevina& drevina, Fn fn) {
    TPoskozeniMN* poskozeni = drevina.PoskozeniMN();
    for (int i = 0; i < poskozeni->GetCount(); ++i)
        if (auto* radek = As<TPoskozeni>(poskozeni->GetElement(i))) fn(*radek);
}

// The sum of POSKOZ_R x ZAST / 100 over the storey's damage rows of the kinds, rounded.
int PoskozeniZaEtaz(TLHC& lhc, std::initializer_list<int> druhy) {
    // The sum stays a double and is rounded once at the end. Two species with POSKOZ_R 25 and ZAST
    // 50 add 12.5 each and give 25; rounding each half to even first would give 12 + 12 = 24.
    double soucet = 0;
    for (TDrevina* drevina : DrevinyProSoucty(lhc))
        ProPoskozeni(*drevina, [&](TPoskozeni& radek) {
            // A row is added once for each entry of druhy equal to its kind, so a kind listed
            // twice would count twice.
            for (int druh : druhy)
                if (radek.POSKOZ_D == druh) soucet += radek.POSKOZ_R * drevina->ZAST / 100.0;
        });
    return rtl::RoundHalfEvenToInt(soucet);
}

// The last damage row of kind 26 of the current species.
int PoskozeniR26(TLHC& lhc) {
    // The list is built only to learn whether there is a species at all. The result is the row's
    // own POSKOZ_R, not weighted by ZAST as in PoskozeniZaEtaz, and 0 when no row has the kind.
    if (DrevinyProSoucty(lhc).empty()) return 0;
    int r = 0;
    ProPoskozeni(*lhc.AktualniDrevinaVzdy(), [&](TPoskozeni& radek) {
        if (radek.POSKOZ_D == 26) r = radek.POSKOZ_R;
    });
    return r;
}

// The storey total of the current damage kind, shown at the first species that has the kind.
int PoskozeniRZaEtaz(TLHC& lhc) {
    // Meant to be read with each species current in turn, so that the total appears once per kind.
    // If species A and B both have the kind, the read with A current gives the sum of both, and
    // the read with B current gives 0.
    const std::vector<TDrevina*> dreviny = DrevinyProSoucty(lhc);
    if (dreviny.empty()) return 0;
    TPoskozeni* aktualni = lhc.AktualniPoskozeniKdyzJe();
    if (!aktualni) return 0;
    const int druh = aktualni->POSKOZ_D;
    TDrevina* drevina = lhc.AktualniDrevinaVzdy();
    double soucet = 0;
    bool predAktualni = true;
    for (TDrevina* d : dreviny) {
        // The flag falls before the rows of the current species are looked at, so its own damage
        // does not trigger the return of 0 below. Species after it only add to the sum.
        if (d == drevina) predAktualni = false;
        bool ma = false;
        ProPoskozeni(*d, [&](TPoskozeni& radek) {
            if (radek.POSKOZ_D != druh) return;
            ma = true;
            // Both percentages are used as fractions and scaled back at the end: 40 and 50 give
            // 0.4 x 0.5 = 0.2, shown as 20.
            soucet += (radek.POSKOZ_R / 100.0) * (d->ZAST / 100.0);
        });
        if (ma && predAktualni) return 0;
    }
    return rtl::RoundHalfEvenToInt(soucet * 100);
}

// For values that need the whole unit rather than one element. The lambda keeps the bare pointer
// name, so only string literals may be passed; names put together at run time go through Vypocet,
// which copies them.
template <class Fn>
void Soucet(TPrezPublisher& p, const char* name, Fn fn) {
    p.Prop(name, [name, fn](TLHCPrezCele& f) { return fn(f.Jednotka(name)); }).Stored(false);
}

// Publishes the stand's properties, the writable ones first and the read-only and computed ones
// after them.
void PublikujPorost(TPrezPublisher& p) {
    Propust<kPorost>(p, {"POR", "PAS_OHR", "LES_OBL", "ZVL_STATUT", "ZVL_STATUT_XML", "MAJ_KOD", "SDR_POR",
                         "DRUH_POZ"});
    // The published name and the element's name differ: OLH reads and writes OLH_98 of the stand.
    p.Through("OLH", Prvek<kPorost>("OLH"), "OLH_98");
    p.Through("POR_TEXT_string", Prvek<kPorost>("POR_TEXT_string"), "POR_TEXT_Vse");
    Propust<kPorost>(p, {"HIST_ROZD", "HIST_LHPOD", "KATEG_ST", "TER_SK_POR_ST", "ORG_UROVEN1", "ORG_UROVEN2",
                         "ORG_UROVEN3"});
    // The target lies one step past the stand, in its category collection, which Prvek cannot
    // reach because it calls a single member of TLHC. Reading and writing share this target but
    // use two different properties of it.
    auto kategorie = [](TLHCPrezCele& f) {
        return f.Jednotka("KategorieVcetnePrekryvu").AktualniPorostVzdy()->GetKategorie1MN();
    };
    p.Through("KategorieVcetnePrekryvu", kategorie, "KategorieVcetnePrekryvu", kategorie, "NovaKategorieVcetnePrekryvu");
    Propust<kPorost>(p, {"KAT_SPEC", "MAJ_DRUH", "HIST_LHC", "DRUH_UZIV_ST"});

    PropustKeCteni<kPorost>(p, {"MAJ_NAZ"});
    // The parts start at characters 1, 256 and 511, so together they cover the first 765
    // characters of the name. A part that begins past the end is empty.
    for (int dil = 1; dil <= 3; ++dil)
        Vypocet<kPorost>(p, "MAJ_NAZ" + rtl::IntToStr(dil), [dil](TPorost& porost) { return CastNazvu(porost, dil); });
    PropustKeCteni<kPorost>(p, {"HlavniKATEGORIE", "ORG_UROVEN1_nazev", "ORG_UROVEN2_nazev", "OLH_nazev",
                                "DRUH_POZ_nazev", "LES_OBL_nazev", "ZVL_STATUT_nazev"});
    // Only the exact text "A" gives 1; an empty value or a small "a" gives 0.
    Vypocet<kPorost>(p, "Vyberny_LES", [](TPorost& porost) -> std::int32_t { return porost.Vyb_Les == "A" ? 1 : 0; });
    PropustKeCteni<kPorost>(p, {"POR_P", "POR_V"});
    // Publishes ExistujeZVL_ST_1 to ExistujeZVL_ST_62. The number is passed on as text without
    // leading zeros, "7" and not "07", and is captured by value because each getter needs its own.
    for (int n = 1; n <= 62; ++n) {
        const std::string status = rtl::IntToStr(n);
        Vypocet<kPorost>(p, "ExistujeZVL_ST_" + status, [status](TPorost& porost) { return porost.ExistujeZvlSt(status); });
    }
}

void PublikujSkupinu(TPrezPublisher& p) {
    Propust<kSkupina>(p, {"PSK"});
    // Reads come from PSK_XML but writes go to PSK, so a value read back need not be the text that
    // was written.
    p.Through("PSK_XML", Prvek<kSkupina>("PSK_XML"), "PSK_XML", Prvek<kSkupina>("PSK_XML"), "PSK");
    Propust<kSkupina>(p, {"LT", "SLT", "HOSP_TVAR", "TER_TYP", "Terenni_skupina", "DAN", "PSK_TEXT", "SKUPPARC",
                          "EVL_KOD", "NPP_KOD", "NPR_KOD", "PRIB_VZD", "Uzivatel", "HOSP_ZP", "KVAL_P", "KAT_PAR_KOD",
                          "LES_URAD", "KU_KOD", "PO_KOD", "CHKO_KOD", "CHKO_Z_KOD", "NP_KOD", "NP_Z_KOD", "PP_KOD",
                          "PR_KOD", "SCHU_KOD"});
    // Shows the element's Plocha while a write sets PSK_P. The proposals for felling and
    // afforestation take the group's area from Plocha as well.
    p.Through("PSK_P", Prvek<kSkupina>("PSK_P"), "Plocha", Prvek<kSkupina>("PSK_P"), "PSK_P");
    Propust<kSkupina>(p, {"PSK_P0", "PSK_V"});

    PropustKeCteni<kSkupina>(p, {"STAN_RADA", "TER_TYP_Nazev", "HOSP_ZP_Nazev", "DAN_Nazev"});
    Vypocet<kSkupina>(p, "PSK_CELEOZNACENI", CeleOznaceniSkupiny);
    p.Through("Kraj", Prvek<kSkupina>("Kraj"), "KRAJ").ReadOnly();
    PropustKeCteni<kSkupina>(p, {"LES_URAD_Nazev"});
    p.Through("LES_URAD_NazevBezCis", Prvek<kSkupina>("LES_URAD_NazevBezCis"), "LES_URAD_NazevBezCisla").ReadOnly();
    p.Through("KU_NAZ", Prvek<kSkupina>("KU_NAZ"), "NazevKatastru").ReadOnly();
    PropustKeCteni<kSkupina>(p, {"KVAL_P_nazev", "NMD_Text", "DTO_Text"});
}

void PublikujEtaz(TPrezPublisher& p) {
    Propust<kEtaz>(p, {"ETAZ", "MZDs", "HOSP_TV", "PRO_NAL", "TV_NAL", "TO_NAL", "TO_DUVOD", "TO_ZPUSOB", "EKOL_HOD",
                       "TVYB_NAL", "HS", "OBMYTI", "OBN_DOBA", "POC_OBNOVY", "VEK", "ZAKM", "M_Z_ZASOBY", "KVAL_HS",
                       "Rok_zjisteni_zasoby", "MZDi", "PRO_POC", "TV_POC", "ZP_TEZ_ST", "TER_TYP_ST", "NALEH_ST",
                       "ETAZ_PP", "ETAZ_PS", "PRO_P", "TV_P", "TO_P", "TVYB_P", "ZAL_P_ETAZ", "ZAL_P_TAX",
                       "ETAZ_PSMenit", "PRO_PMenit", "TV_PMenit", "TO_PMenit"});

    PropustKeCteni<kEtaz>(p, {"ODVOZ_TEZ", "ZAL_DRUH_ETAZ", "zasahDlePHS", "VsechnyMZDr", "PROC_HS", "MZD", "PRO_NALi",
                              "TV_NALi"});
    // A second name for the value that PROC_HS publishes above, so the two read alike.
    p.Through("ProcentoTODleObmObn", Prvek<kEtaz>("ProcentoTODleObmObn"), "PROC_HS").ReadOnly();
    PropustKeCteni<kEtaz>(p, {"MZDDleHS", "MZDzeZales", "ZastoupeniDrevin", "ZastoupeniDrevinZal", "Etaz_ZAS_CELK",
                              "Etaz_ZAS_HA", "Etaz_OBJ_SOUS", "EtazN_ObjemHaTV", "Etaz_TV", "Etaz_TO",
                              "PocitaneZakmeneniInt", "VekovyStupen", "NejmensiTabulkovaZasoba", "DruhVykonu",
                              "IEtaze"});
    Vypocet<kEtaz>(p, "JeToHolina", JeToHolina);
    // The same requirement as the property MusiBytMZD published below, given as the number 1 or 0.
    Vypocet<kEtaz>(p, "MusiBytMZDi", [](TEtaz& etaz) -> std::int32_t { return etaz.GetMusiBytMZD() ? 1 : 0; });
    // Gives 1 only when both tests hold; when the first fails, the second is not asked.
    Vypocet<kEtaz>(p, "MusiBytDTOi", [](TEtaz& etaz) -> std::int32_t {
        return etaz.GetMusiBytDTO() && etaz.GetHS_JdeDoSestavDTO() ? 1 : 0;
    });
    PropustKeCteni<kEtaz>(p, {"RedukovanaPlochaEtDleZasoby", "PocitaneZakmeneniFlo", "MusiBytMZD", "JeIndex_vxyz"});
}

void PublikujDrevinu(TPrezPublisher& p) {
    // A storey without species reads as an empty species row: three blanks and a conifer.
    p.Prop(
         "DR_ZKR",
         [](TLHCPrezCele& f) -> std::string {
             // Hlidane does not fit here, because a missing species has to read as three blanks
             // and not as an empty text. The writer is unguarded, as in Hlidane.
             TLHC& lhc = f.Jednotka("DR_ZKR");
             return lhc.AktualniDrevinaKdyzJe() ? lhc.AktualniDrevinaVzdy()->GetDR_ZKR() : "   ";
         },
         [](TLHCPrezCele& f, const std::string& v) { f.Jednotka("DR_ZKR").AktualniDrevinaVzdy()->SetDR_ZKR(v); })
        .Stored(false);
    Hlidane<kDrevinaKdyzJe, kDrevina>(
        p, {"GEN_KLAS", "VYB_STR", "DR_PUVOD", "IMISE", "DR_KVAL", "ZPZADZAS", "DR_STAV_ZPRAC", "ZpZadTV", "TV_STAV_ZPRAC",
            "ZpZadTO", "TO_STAV_ZPRAC", "ZAST", "TLOUSTKA", "VYSKA", "BON_A", "ZAS_TAB_HA", "DR_ZAS_HA", "DR_ZAS_CEL",
            "POCET_KMENU", "VYB_STRInt", "PROC_SOUS", "OBJ_SOUS", "BON_R", "BON_RVyhl", "METODA_ZJISTENI_PRIRUSTU",
            "DR_CBP", "POC_JEHL", "N_ProcentoTV", "N_ObjemHaTV", "DR_TV", "DR_TO", "DR_TVYB", "VYCETNI_ZAKLADNA", "Vi"});

    HlidaneKeCteni<kDrevinaKdyzJe, kDrevina>(p, {"DR_PUVOD_nazev", "DR_KOD", "POCET_KMENUVypocteny",
                                                 "KontrolniN_ObjemHaTV", "VypoctenaTabulkovaZasoba",
                                                 "VypoctenaDR_ZAS_HAzTabulek"});
    p.Through("KontrolniDR_ZAS_HA", Hlidany<kDrevinaKdyzJe, kDrevina>("KontrolniDR_ZAS_HA"),
              "KontrolniDR_ZAS_HADleETAZ_PS")
        .ReadOnly();
    p.Through("VypoctenaDR_ZAS_CELzTabulek", Hlidany<kDrevinaKdyzJe, kDrevina>("VypoctenaDR_ZAS_CELzTabulek"),
              "VypoctenaDR_ZAS_CELzTabulekDleETAZ_PS")
        .ReadOnly();
    HlidaneKeCteni<kDrevinaKdyzJe, kDrevina>(p, {"KontrolniDR_ZAS_CEL", "VYCETNI_ZAKLADNATabul", "HMOT",
                                                 "PLOCHA_DREVINY", "RedukovanaPlochaDrDleZasoby"});
    // Unlike its neighbours this one is read without a guard, from the element of the never-empty
    // walk.
    PropustKeCteni<kDrevina>(p, {"StihlKoef"});
    p.Prop("Jehlicnaty", [](TLHCPrezCele& f) {
         TLHC& lhc = f.Jednotka("Jehlicnaty");
         // The guard is tested first, so without a species the result is true and the species is
         // not asked.
         return !lhc.AktualniDrevinaKdyzJe() || lhc.AktualniDrevinaVzdy()->GetJehlicnaty();
     }).Stored(false);
}

void PublikujPoskozeniAZalesneni(TPrezPublisher& p) {
    HlidaneKeCteni<kPoskozeniKdyzJe, kPoskozeni>(p, {"POSKOZ_D", "POSKOZ_R", "POSKOZ_ST", "POSKOZ_R10"});
    Soucet(p, "POSKOZ_RZaEtaz", PoskozeniRZaEtaz);
    // With ZAST 100, POSKOZ_R 10 of kind 26 and 5 of kind 17, this property reads 10 and the next
    // one 15.
    Soucet(p, "POSKOZ_R26ZaEtaz", [](TLHC& lhc) { return PoskozeniZaEtaz(lhc, {26}); });
    Soucet(p, "POSKOZ_R26_17ZaEtaz", [](TLHC& lhc) { return PoskozeniZaEtaz(lhc, {26, 17}); });
    Soucet(p, "POSKOZ_R26", PoskozeniR26);

    HlidaneKeCteni<kZalesneniKdyzJe, kZalesneni>(p, {"ZAL_DRUH", "ZAL_DR", "ZAL_P_st", "ZAL_DR_P", "ZAL_P"});
    // Follows the rule of Jehlicnaty: without a current row the value is true.
    p.Prop("Jehlicnaty_ZAL", [](TLHCPrezCele& f) {
         TLHC& lhc = f.Jednotka("Jehlicnaty_ZAL");
         return !lhc.AktualniZalesneniKdyzJe() || lhc.AktualniZalesneniVzdy()->GetJehlicnaty();
     }).Stored(false);
}

// The three elements share property names such as LES_URAD, KU_KOD and Plocha, so the facade adds
// a suffix or prefix of its own and maps it back to the plain name. All values here are read-only
// and unguarded.
void PublikujPlochy(TPrezPublisher& p) {
    PropustKeCteni<kBezlesi>(p, {"BZL_P_st", "BZL_V_st", "BZL_VYUZ", "BZL_DRUH"});
    p.Through("LES_URAD_BZL_nazev", Prvek<kBezlesi>("LES_URAD_BZL_nazev"), "LES_URAD_Nazev").ReadOnly();
    p.Through("KU_NAZ_BZL", Prvek<kBezlesi>("KU_NAZ_BZL"), "NazevKatastru").ReadOnly();
    PropustKeCteni<kBezlesi>(p, {"SKUPPARC_BZL", "BZL"});
    p.Through("LES_URAD_BZL", Prvek<kBezlesi>("LES_URAD_BZL"), "LES_URAD").ReadOnly();
    p.Through("KU_KOD_BZL", Prvek<kBezlesi>("KU_KOD_BZL"), "KU_KOD").ReadOnly();
    PropustKeCteni<kBezlesi>(p, {"KVAL_P_BZL", "KAT_PAR_KOD_BZL", "BZL_P0"});
    p.Through("BZL_P", Prvek<kBezlesi>("BZL_P"), "Plocha").ReadOnly();
    PropustKeCteni<kBezlesi>(p, {"BZL_V"});

    PropustKeCteni<kJinyPozemek>(p, {"JP_PUPFL", "JP_P_st", "JP_V_st", "DRUH_POZ_JP", "JP_VYUZ", "JP_DRUH",
                                     "MAJ_KOD_JP", "MAJ_NAZ_JP"});
    p.Through("LES_URAD_JP_Nazev", Prvek<kJinyPozemek>("LES_URAD_JP_Nazev"), "LES_URAD_Nazev").ReadOnly();
    PropustKeCteni<kJinyPozemek>(p, {"KU_NAZ_JP", "SKUPPARC_JP", "JP", "MAJ_DRUH_JP"});
    p.Through("LES_URAD_JP", Prvek<kJinyPozemek>("LES_URAD_JP"), "LES_URAD").ReadOnly();
    p.Through("KU_KOD_JP", Prvek<kJinyPozemek>("KU_KOD_JP"), "KU_KOD").ReadOnly();
    PropustKeCteni<kJinyPozemek>(p, {"KVAL_P_JP", "KAT_PAR_KOD_JP", "JP_P0"});
    p.Through("JP_P", Prvek<kJinyPozemek>("JP_P"), "Plocha").ReadOnly();
    PropustKeCteni<kJinyPozemek>(p, {"JP_V"});

    PropustKeCteni<kOstatni>(p, {"OST_P_st", "OST_V_st", "OST_VYUZ", "OP_DRUH", "DRUH_POZ_OST", "SKUPPARC_OST",
                                 "OP_P_XML", "OP_P0_XML", "OP_V_XML", "OP_VYUZ", "OST"});
    p.Through("LES_URAD_OST", Prvek<kOstatni>("LES_URAD_OST"), "LES_URAD").ReadOnly();
    p.Through("KU_KOD_OST", Prvek<kOstatni>("KU_KOD_OST"), "KU_KOD").ReadOnly();
    PropustKeCteni<kOstatni>(p, {"KVAL_P_OST", "POT_VLAST_OST", "OP", "OST_P0"});
    p.Through("OST_P", Prvek<kOstatni>("OST_P"), "Plocha").ReadOnly();
    PropustKeCteni<kOstatni>(p, {"OST_V"});
}

// ODD filled on the left with "-" to 4 characters, then DIL, POR, PSK and ETAZ, each as the
// facade reads it.
std::string OddDilPorPskEtMinus(TLHCPrezCele& f) {
    // Called only for its check: a facade without a unit raises under this property's name, not
    // under that of ODD, which is read next.
    f.Jednotka("OddDilPorPskEtMinus");
    TClass trida = ClassOf<TLHCPrezCele>();
    // Looks the properties up at each read and does not test the result, so ODD, DIL, POR, PSK and
    // ETAZ must stay published under these names. ODD 12, DIL "B", POR "7", PSK "a" and ETAZ "2"
    // give "--12B7a2".
    auto cti = [&](const char* name) { return trida->FindProperty(name)->GetStr(f); };
    return DoplnZleva(rtl::IntToStr(static_cast<int>(trida->FindProperty("ODD")->GetOrd(f))), 4, '-') + cti("DIL") +
           cti("POR") + cti("PSK") + cti("ETAZ");
}

}  // namespace

// Only registers closures, so no unit is needed yet; one is asked for when a property is read or
// written.
void PublikujUrovne(TPrezPublisher& p) {
    Propust<kOddeleni>(p, {"ODD"});
    // ODDEL and ODD reach the same property of the element, so a write through one shows in the
    // other.
    p.Through("ODDEL", Prvek<kOddeleni>("ODDEL"), "ODD");
    Propust<kOddeleni>(p, {"ODD_ID"});
    Propust<kDilec>(p, {"DIL"});
    PublikujPorost(p);
    PublikujSkupinu(p);
    PublikujEtaz(p);
    PublikujDrevinu(p);
    PublikujPoskozeniAZalesneni(p);
    PublikujPlochy(p);
    p.Prop("OddDilPorPskEtMinus", OddDilPorPskEtMinus).Stored(false);
}
