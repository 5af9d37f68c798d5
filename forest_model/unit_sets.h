#pragma once
// The sets that hold each level of a management unit, with their name prefixes.
#include <cstdint>
#include <string>

#include "forest_model/attribute_elements.h"
#include "forest_model/storey_elements.h"

// The compartment set of a unit keeps a single element: the compartment being worked on.
class TOddeleniMN : public TMnozinaPrvku<TOddeleniMN, TOddeleni, "ODD"> {
public:
    TOddeleniMN() { NechavatJenJedenPrvek = true; }
    explicit TOddeleniMN(TEnvelopeTag t) : TMnozinaPrvku(t) {}
    TOddeleni* GetOddeleni() const { return Aktualni<TOddeleni>(); }
};

class TDilecMN : public TMnozinaPrvku<TDilecMN, TDilec, "DIL"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    TDilec* GetDilec() const { return Aktualni<TDilec>(); }
};

class TPorostMN : public TMnozinaPrvku<TPorostMN, TPorost, "POR"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    TPorost* GetPorost() const { return Aktualni<TPorost>(); }
    // The designation offered for a new stand: the first character from "a" on that no stand
    // holds as its whole POR.
    std::string PrvniVolneOznaceni();
};

// Stand-group designations are normalised on select and create.
class TPorostniSkupinaMN : public TMnozinaPrvku<TPorostniSkupinaMN, TPorostniSkupina, "SKUP"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    TPorostniSkupina* GetPorostniSkupina() const { return Aktualni<TPorostniSkupina>(); }
    void SetNovyPrvek(const std::string& jmeno) override;
    void SetJmenoAktualnihoPrvku(const std::string& jmeno) override;
};

class TBezlesiMN : public TMnozinaPrvku<TBezlesiMN, TBezlesi, "BZL"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    TBezlesi* GetBezlesi() const { return Aktualni<TBezlesi>(); }
};

class TJinyPozemekMN : public TMnozinaPrvku<TJinyPozemekMN, TJinyPozemek, "JINE"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    TJinyPozemek* GetJinyPozemek() const { return Aktualni<TJinyPozemek>(); }
};

class TOstatniMN : public TMnozinaPrvku<TOstatniMN, TOstatni, "OST"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    TOstatni* GetOstatni() const { return Aktualni<TOstatni>(); }
};

// Storey designations are normalised on select and create.
class TEtazMN : public TMnozinaPrvku<TEtazMN, TEtaz, "ETAZ"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    TEtaz* GetEtaz() const { return Aktualni<TEtaz>(); }
    void SetNovyPrvek(const std::string& jmeno) override;
    void SetJmenoAktualnihoPrvku(const std::string& jmeno) override;
};

class TDrevinaMN : public TMnozinaPrvku<TDrevinaMN, TDrevina, "DREV"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    TDrevina* GetDrevina() const { return Aktualni<TDrevina>(); }
    // Stored data and totals (element_data.cpp, totals.cpp) ------------------------------------
    int GetTV_jehlicnata() { return SumaDleJehlicnatosti("DR_TV", true); }
    int GetTO_jehlicnata() { return SumaDleJehlicnatosti("DR_TO", true); }
    int GetTV_listnata() { return SumaDleJehlicnatosti("DR_TV", false); }
    int GetTO_listnata() { return SumaDleJehlicnatosti("DR_TO", false); }
    int SumaDleJehlicnatosti(const std::string& properta, bool jehlicnate);
    static void Publish(TPublisher<TDrevinaMN>& p) {
        p.Prop("TV_jehlicnata", &TDrevinaMN::GetTV_jehlicnata).Stored(false);
        p.Prop("TO_jehlicnata", &TDrevinaMN::GetTO_jehlicnata).Stored(false);
        p.Prop("TV_listnata", &TDrevinaMN::GetTV_listnata).Stored(false);
        p.Prop("TO_listnata", &TDrevinaMN::GetTO_listnata).Stored(false);
    }
    // ------------------------------------------------------------------------------------------
};

class TPoskozeniMN : public TMnozinaPrvku<TPoskozeniMN, TPoskozeni, "POSK"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    TPoskozeni* GetPoskozeni() const { return Aktualni<TPoskozeni>(); }
};

class TZalesneniMN : public TMnozinaPrvku<TZalesneniMN, TZalesneni, "ZAL"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    TZalesneni* GetZalesneni() const { return Aktualni<TZalesneni>(); }
    // Stored data and totals (element_data.cpp, totals.cpp) ------------------------------------
    double GetPlochaZalesneni() { return SumaProperty("ZAL_P"); }
    // Spreads the area over the rows by their shares; the largest share takes the remainder.
    void SetPlochaZalesneni(double plocha);
    int GetProcentoZalesneni();
    double GetPl_Jehlicnata() { return PlochaDleJehlicnatosti(true); }
    double GetPl_Listnata() { return PlochaDleJehlicnatosti(false); }
    double PlochaDleJehlicnatosti(bool jehlicnate);
    // Shares from the areas, adding up to 100.
    void ProcentaZPloch();
    static void Publish(TPublisher<TZalesneniMN>& p) {
        using T = TZalesneniMN;
        p.Prop("Zalesneni", &T::GetZalesneni).Stored(false);
        p.Prop("PlochaZalesneni", &T::GetPlochaZalesneni, &T::SetPlochaZalesneni).Stored(false);
        p.Prop("ProcentoZalesneni", &T::GetProcentoZalesneni).Stored(false);
        p.Prop("Pl_Jehlicnata", &T::GetPl_Jehlicnata).Stored(false);
        p.Prop("Pl_Listnata", &T::GetPl_Listnata).Stored(false);
        p.Write("ProcentaZPloch", [](T& mnozina, bool) { mnozina.ProcentaZPloch(); }).Stored(false);
    }
    // ------------------------------------------------------------------------------------------
};

class TKategorie1MN : public TMnozinaPrvku<TKategorie1MN, TKategorie1, "KTG"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    TKategorie1* GetKategorie1() const { return Aktualni<TKategorie1>(); }
    std::string GetKategorieVcetnePrekryvu() { return SpojHodnotyProperty("KATEGORIE", "/"); }
    std::string GetKategorieVcetnePrekryvuSMezerama() { return SpojHodnotyProperty("KATEGORIE", " "); }
    // Replaces every category by one element per item of the list.
    void SetNovaKategorieVcetnePrekryvu(const std::string& seznam) { Nahrad(seznam, "/"); }
    void SetNovaKategorieVcetnePrekryvuSCarkama(const std::string& seznam) { Nahrad(seznam, ","); }

    static void Publish(TPublisher<TKategorie1MN>& p) {
        p.Prop("Kategorie1", &TKategorie1MN::GetKategorie1).Stored(false);
        p.Prop("KategorieVcetnePrekryvu", &TKategorie1MN::GetKategorieVcetnePrekryvu).Stored(false);
        p.Prop("KategorieVcetnePrekryvuSMezerama", &TKategorie1MN::GetKategorieVcetnePrekryvuSMezerama).Stored(false);
        p.Write("NovaKategorieVcetnePrekryvu", &TKategorie1MN::SetNovaKategorieVcetnePrekryvu).Stored(false);
        p.Write("NovaKategorieVcetnePrekryvuSCarkama", &TKategorie1MN::SetNovaKategorieVcetnePrekryvuSCarkama)
            .Stored(false);
    }

private:
    void Nahrad(const std::string& seznam, const std::string& oddelovac);
};

class TZvlStMN : public TMnozinaPrvku<TZvlStMN, TZvlSt, "ZVLST"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    TZvlSt* GetZvlSt() const { return Aktualni<TZvlSt>(); }
    std::string GetZvlStVcetnePrekryvu() { return SpojHodnotyProperty("ZVL_STATUT", "/"); }
    void SetNovaZvlStVcetnePrekryvu(const std::string& seznam) { Nahrad(seznam, "/"); }
    void SetNovaZvlStVcetnePrekryvuSCarkama(const std::string& seznam) { Nahrad(seznam, ","); }
    // The new statuses come first, the ones held before follow in their old order.
    void SetZvlStVcetnePrekryvuBezMazani(const std::string& seznam);

    static void Publish(TPublisher<TZvlStMN>& p) {
        p.Prop("ZvlSt", &TZvlStMN::GetZvlSt).Stored(false);
        p.Prop("ZvlStVcetnePrekryvu", &TZvlStMN::GetZvlStVcetnePrekryvu).Stored(false);
        p.Write("NovaZvlStVcetnePrekryvu", &TZvlStMN::SetNovaZvlStVcetnePrekryvu).Stored(false);
        p.Write("NovaZvlStVcetnePrekryvuSCarkama", &TZvlStMN::SetNovaZvlStVcetnePrekryvuSCarkama).Stored(false);
        p.Write("ZvlStVcetnePrekryvuBezMazani", &TZvlStMN::SetZvlStVcetnePrekryvuBezMazani).Stored(false);
    }

private:
    void Nahrad(const std::string& seznam, const std::string& oddelovac);
};

// NovyPrvek always creates, even beside an element of the same name.
class TOrg_UrovenMN : public TMnozinaPrvku<TOrg_UrovenMN, TOrg_Uroven, "ORGU"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    TOrg_Uroven* GetOrg_Uroven() const { return Aktualni<TOrg_Uroven>(); }
    void SetNovyPrvek(const std::string& jmeno) override;
};

// The values of a multi-valued attribute (multi_valued.cpp).
class TNasobny_VlastnikMN : public TMnozinaPrvku<TNasobny_VlastnikMN, TNasobny_Vlastnik, "NasVlast"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    // Always rebuilt: one owner number per item, blanks kept.
    void Nahrad(const std::string& seznam, const std::string& oddelovac);
    // "VymazVse" frees every owner number; another text adds its number unless it is held.
    void PridejCislo(const std::string& cislo);
};

class TNasobny_LongIntMN : public TMnozinaPrvku<TNasobny_LongIntMN, TNasobny_LongInt, "NasLongInt"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    // Blanks removed; the elements stay as they are when the list is the set's already.
    void Nahrad(const std::string& seznam, const std::string& oddelovac);
    // "VymazVse" frees every code; another text adds its number (0 for "") unless it is held.
    void PridejCislo(const std::string& cislo);
    std::string Spojene(const std::string& oddelovac) { return SpojHodnotyProperty("CISLO_LongInt", oddelovac); }
    // Frees every element of the value, looking again after each removal.
    void OdstranCislo(std::int32_t cislo);
};
