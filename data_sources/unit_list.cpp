/*
 * Publishes the properties of the unit list, its entries, the raster directories and the map
 * rectangles, and defines the accessors that work a value out instead of just holding it.
 * Three-valued switches and the colour are published as text: the raw switch is marked as not
 * stored, and a text twin converts in both directions. The list's two ini sections are read on
 * first request and then held by the list. A rectangle is remembered by reference number and
 * looked up among the children when that number leads nowhere.
 */
#include "data_sources/unit_list.h"

#include "framework/geometry/graphic_elements.h"
#include "framework/registry/class_registry.h"
#include "framework/tools/small_tools.h"
#include "platform/os/paths.h"

namespace {

struct TNazevBarvy {
    std::int32_t barva;
    const char* nazev;
};
// Read in both directions, number to name and name to number, so a colour added here works for the
// getter and the setter at once.
constexpr TNazevBarvy NazvyBarev[] = {
    {TpolozkaSeznamuCelku::Zelena, "zelená"},
    {TpolozkaSeznamuCelku::Zluta, "žlutá"},
    {TpolozkaSeznamuCelku::Seda, "šedá"},
    {TpolozkaSeznamuCelku::Bila, "bílá"},
};

// A three-valued switch published with its text form.
template <TAnoNeRozhodniSeSam TpolozkaSeznamuCelku::*Pole>
auto Text() {
    // The member is a template argument, so the lambda needs no capture and each switch gets a
    // reader of its own.
    return [](TpolozkaSeznamuCelku& p) { return AnoNeRozhodniSeSamToStr(p.*Pole); };
}
template <TAnoNeRozhodniSeSam TpolozkaSeznamuCelku::*Pole>
auto ZText() {
    return [](TpolozkaSeznamuCelku& p, const std::string& text) { p.*Pole = StrToAnoNeRozhodniSeSam(text); };
}

// Reads the section only while nothing is held. The holder owns the result and callers get a
// borrowed pointer; if the read yields nothing, the holder stays empty and the next call tries
// again.
TLesniStringListElement* Sekce(std::unique_ptr<TLesniStringListElement>& drzena, const char* sekce) {
    if (!drzena) {
        TLesniStringListElement* nactena = nullptr;
        // Directory and file name are simply joined, so the directory has to bring its own closing
        // separator.
        NactiSekciIni(nactena, os::ApplicationDir() + "qdl.ini", sekce);
        drzena.reset(nactena);
    }
    return drzena.get();
}

}  // namespace

std::string TpolozkaSeznamuCelku::GetColorStr_SC() const {
    for (const auto& b : NazvyBarev)
        if (b.barva == Barva) return b.nazev;
    // A new entry has Barva 0, which is not in the table, so it reads "neznam"; passing that text
    // to the setter gives Bila, 16777215.
    return "neznam";
}

void TpolozkaSeznamuCelku::SetColorStr_SC(const std::string& nazev) {
    // White is set first and replaced only on a match, which is how an unknown name ends up white.
    Barva = Bila;
    for (const auto& b : NazvyBarev)
        if (nazev == b.nazev) Barva = b.barva;
}

void TpolozkaSeznamuCelku::Publish(TPublisher<TpolozkaSeznamuCelku>& p) {
    using T = TpolozkaSeznamuCelku;
    p.Prop("LHC_KOD_Sc", &T::LHC_KOD_Sc);
    p.Prop("LHC_NAZ_Sc", &T::LHC_NAZ_Sc);
    p.Prop("TypDatLHP_St_SC", &T::TypDatLHP_St_SC);
    p.Prop("TypMapyLHP_St_SC", &T::TypMapyLHP_St_SC);
    p.Prop("adresarObecnychDat_Sc", &T::adresarObecnychDat_Sc);
    p.Prop("AdresarMapy_SC", &T::AdresarMapy_SC);
    p.Prop("AdresarRastru_SC", &T::AdresarRastru_SC);
    p.Prop("AdresarVrstevnic_SC", &T::AdresarVrstevnic_SC);
    p.Prop("AdresarPomDat_SC", &T::AdresarPomDat_SC);
    p.Prop("AdresarSpolecnychPomDat_SC", &T::AdresarSpolecnychPomDat_SC);
    p.Prop("LHP_OD_Sc", &T::LHP_OD_Sc);
    p.Prop("LHP_DO_Sc", &T::LHP_DO_Sc);
    p.Prop("LHC_KOD_ID_Sc", &T::LHC_KOD_ID_Sc);
    p.Prop("ZobrazovatRastry_SC", &T::ZobrazovatRastry_SC);
    p.Prop("ZobrazovatRastryNahore_SC", &T::ZobrazovatRastryNahore_SC);
    p.Prop("ZobrazovatVrstevnice_SC", &T::ZobrazovatVrstevnice_SC);
    p.Prop("NacitatMapuCelLHC_SC", &T::NacitatMapuCelLHC_SC);
    p.Prop("NacitatVrstevnice_SC", &T::NacitatVrstevnice_SC);
    p.Prop("SouvisleZobrazeni_SC", &T::SouvisleZobrazeni_SC);
    p.Prop("VirtualScale_SC", &T::VirtualScale_SC);
    p.Prop("Viditelny", &T::Viditelny);
    // These three are not stored as raw values; their text twins just below carry them instead.
    p.Prop("VychDo40_SC", &T::VychDo40_SC).Stored(false);
    p.Prop("RamcSmern_SC", &T::RamcSmern_SC).Stored(false);
    p.Prop("AdresaNeniSoucastiJmena_SC", &T::AdresaNeniSoucastiJmena_SC).Stored(false);
    p.Prop("VychDo40Str_SC", Text<&T::VychDo40_SC>(), ZText<&T::VychDo40_SC>());
    // The published name is independent of the member: here it lacks the "n" of RamcSmern_SC.
    p.Prop("RamcSmerStr_SC", Text<&T::RamcSmern_SC>(), ZText<&T::RamcSmern_SC>());
    p.Prop("AdresaNeniSoucastiJmenaStr_SC", Text<&T::AdresaNeniSoucastiJmena_SC>(),
           ZText<&T::AdresaNeniSoucastiJmena_SC>());
    // The only published way to Barva, which has no numeric property of its own.
    p.Prop("ColorStr_SC", &T::GetColorStr_SC, &T::SetColorStr_SC);
    p.Prop("Osnovy_SC", &T::Osnovy_SC);
    p.Prop("LHC_KOD_P0110_SC", &T::LHC_KOD_P0110_SC);
    // Derived, so it has no setter and is not stored: with LHC_KOD_P0110_SC 0 and LHC_KOD_Sc
    // 512301 it reads 512301.
    p.Prop("LHC_KOD_nebo_P0110_KOD_SC", &T::GetLHC_KOD_nebo_P0110_KOD_SC).Stored(false);
    p.Prop("Odkornene_SC1", &T::Odkornene_SC1);
    p.Prop("LHEvidence_SC", &T::LHEvidence_SC);
    p.Prop("NasobneRastry_SC", &T::NasobneRastry_SC);
}

// Defined here because the header only declares TLesniStringListElement, and the held pointers
// need the complete type to delete it.
TpolozkaSeznamuCelkuMN::~TpolozkaSeznamuCelkuMN() = default;

TLesniStringListElement* TpolozkaSeznamuCelkuMN::GetProhledavaneDisky() { return Sekce(disky_, "ProhledavaneDisky"); }

TLesniStringListElement* TpolozkaSeznamuCelkuMN::GetNacitaneFormaty() { return Sekce(formaty_, "NacitaneFormaty"); }

void TpolozkaSeznamuCelkuMN::Publish(TPublisher<TpolozkaSeznamuCelkuMN>& p) {
    using T = TpolozkaSeznamuCelkuMN;
    // None of the list's own settings is stored with it; the two sections come from qdl.ini again.
    p.Prop("ProhledavaneDisky", &T::GetProhledavaneDisky).Stored(false);
    p.Prop("NacitaneFormaty", &T::GetNacitaneFormaty).Stored(false);
    p.Prop("AdresarPomDatu", &T::AdresarPomDatu).Stored(false);
    p.Prop("KontrolovatSdileni", &T::KontrolovatSdileni).Stored(false);
    p.Prop("MistoRozhodnutiDokumenty", &T::MistoRozhodnutiDokumenty).Stored(false);
    p.Prop("TriditLHC", &T::TriditLHC).Stored(false);
    p.Prop("AdresaMojeMapSQL", &T::AdresaMojeMapSQL).Stored(false);
}

std::string TAdresarRastru::GetBarvaRastru() {
    // The getter changes the field itself: "FF0000" becomes "$FF0000" and stays so, and a second
    // call adds nothing. The test for empty must come first, as it guards the look at the first
    // character.
    if (!BarvaRastru.empty() && BarvaRastru[0] != '$') BarvaRastru = "$" + BarvaRastru;
    return BarvaRastru;
}

void TAdresarRastru::Publish(TPublisher<TAdresarRastru>& p) {
    p.Prop("adresarRastru", &TAdresarRastru::adresarRastru);
    // Written straight to the field and completed on reading, so a value without "$" is accepted.
    p.Prop("BarvaRastru", &TAdresarRastru::GetBarvaRastru, &TAdresarRastru::BarvaRastru);
    p.Prop("VrstvaRastru", &TAdresarRastru::VrstvaRastru);
}

TRectEntity* TObdelniky::GetRecEnti() {
    if (auto* r = As<TRectEntity>(ObjectOfReferenceNumber(rect_))) return r;
    TRectEntity* rect = nullptr;
    // The loop ends at the first rectangle, so with several of them the lowest index wins.
    for (int i = 0; i < GetCount() && !rect; ++i) rect = As<TRectEntity>(GetElement(i));
    if (!rect) {
        // The new rectangle becomes a child and is owned by this element; the caller must not
        // delete it.
        rect = new TRectEntity();
        SetNextElement(rect);
    }
    rect_ = ReferenceNumberOf(rect);
    return rect;
}

// Only remembers the number; the rectangle is not made a child here, so its ownership stays as it
// was.
void TObdelniky::SetRecEnti(TRectEntity* rect) { rect_ = ReferenceNumberOf(rect); }

void TObdelniky::Publish(TPublisher<TObdelniky>& p) {
    p.Prop("AdresarMapy1", &TObdelniky::AdresarMapy1);
    p.Prop("RecEnti", &TObdelniky::GetRecEnti, &TObdelniky::SetRecEnti).Stored(false);
}

void RegisterUnitListClasses() {
    // The static initialiser runs once, so repeated calls do not register the classes again.
    static const bool done = [] {
        RegisterElementClass<TpolozkaSeznamuCelku>();
        RegisterElementClass<TpolozkaSeznamuCelkuMN>();
        RegisterElementClass<TAdresarRastru>();
        RegisterElementClass<TAdresarRastruMN>();
        RegisterElementClass<TObdelniky>();
        RegisterElementClass<TObdelnikyMN>();
        return true;
    }();
    (void)done;
}
