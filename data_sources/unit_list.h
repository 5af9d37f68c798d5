#pragma once
// The list of forest units found on the searched disks, as model files of the product family
// hold it: one entry per unit with the places of its data, maps, rasters and contour lines and
// a few display switches, the raster directories and the map rectangles. The programs create
// no list of their own; an entry can be attached to a forest unit root as its directory item.
#include <cstdint>
#include <memory>
#include <string>

#include "forest_model/forest_set.h"
#include "forest_model/print_options.h"

class TLesniStringListElement;
class TRectEntity;

class TpolozkaSeznamuCelku : public Derive<TpolozkaSeznamuCelku, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    static constexpr std::int32_t Zelena = 32768;
    static constexpr std::int32_t Zluta = 65535;
    static constexpr std::int32_t Seda = 12632256;
    static constexpr std::int32_t Bila = 16777215;

    std::int32_t LHC_KOD_Sc = 0;
    std::string LHC_NAZ_Sc;
    std::string TypDatLHP_St_SC;
    std::string TypMapyLHP_St_SC;
    std::string adresarObecnychDat_Sc;
    std::string AdresarMapy_SC;
    std::string AdresarRastru_SC;
    std::string AdresarVrstevnic_SC;
    std::string AdresarPomDat_SC;
    std::string AdresarSpolecnychPomDat_SC;
    std::string LHP_OD_Sc;
    std::string LHP_DO_Sc;
    std::int32_t LHC_KOD_ID_Sc = 0;
    bool ZobrazovatRastry_SC = false;
    bool ZobrazovatRastryNahore_SC = false;
    bool ZobrazovatVrstevnice_SC = false;
    bool NacitatMapuCelLHC_SC = false;
    bool NacitatVrstevnice_SC = false;
    bool SouvisleZobrazeni_SC = false;
    std::int32_t VirtualScale_SC = 0;
    bool Viditelny = false;
    TAnoNeRozhodniSeSam VychDo40_SC = Ano;
    TAnoNeRozhodniSeSam RamcSmern_SC = Ano;
    TAnoNeRozhodniSeSam AdresaNeniSoucastiJmena_SC = Ano;
    bool Osnovy_SC = false;
    std::int32_t LHC_KOD_P0110_SC = 0;
    std::string Odkornene_SC1;
    bool LHEvidence_SC = false;
    bool NasobneRastry_SC = false;
    // A 24-bit colour number, read and written only as its Czech name.
    std::int32_t Barva = 0;

    // "zelená", "žlutá", "šedá", "bílá"; any other colour "neznam".
    std::string GetColorStr_SC() const;
    // Those names exactly; any other text gives white.
    void SetColorStr_SC(const std::string& nazev);
    std::int32_t GetLHC_KOD_nebo_P0110_KOD_SC() const { return LHC_KOD_P0110_SC != 0 ? LHC_KOD_P0110_SC : LHC_KOD_Sc; }

    static void Publish(TPublisher<TpolozkaSeznamuCelku>& p);
};

class TpolozkaSeznamuCelkuMN : public TMnozinaPrvku<TpolozkaSeznamuCelkuMN, TpolozkaSeznamuCelku, "POL_LHC"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    ~TpolozkaSeznamuCelkuMN() override;

    std::string AdresarPomDatu;
    bool KontrolovatSdileni = false;
    bool MistoRozhodnutiDokumenty = false;
    std::string TriditLHC;
    std::string AdresaMojeMapSQL;

    // The sections "ProhledavaneDisky" and "NacitaneFormaty" of qdl.ini in the programs'
    // directory, read on first use and held.
    TLesniStringListElement* GetProhledavaneDisky();
    TLesniStringListElement* GetNacitaneFormaty();

    static void Publish(TPublisher<TpolozkaSeznamuCelkuMN>& p);

private:
    std::unique_ptr<TLesniStringListElement> disky_;
    std::unique_ptr<TLesniStringListElement> formaty_;
};

class TAdresarRastru : public Derive<TAdresarRastru, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::string adresarRastru;
    std::string BarvaRastru;
    std::string VrstvaRastru;

    // The stored colour, given a leading "$" first when it is not empty and has none.
    std::string GetBarvaRastru();

    static void Publish(TPublisher<TAdresarRastru>& p);
};

class TAdresarRastruMN : public TMnozinaPrvku<TAdresarRastruMN, TAdresarRastru, "AdrRastr"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
};

class TObdelniky : public Derive<TObdelniky, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::string AdresarMapy1;

    // The rectangle held, else the first child of class TRectEntity, else a new child.
    TRectEntity* GetRecEnti();
    void SetRecEnti(TRectEntity* rect);

    static void Publish(TPublisher<TObdelniky>& p);

private:
    std::int32_t rect_ = 0;
};

class TObdelnikyMN : public TMnozinaPrvku<TObdelnikyMN, TObdelniky, "OBDEL"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
};

void RegisterUnitListClasses();
