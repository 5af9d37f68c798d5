#pragma once
// The categories, special statuses and organisational levels of an element, and the values of
// multi-valued attributes.
#include <cstdint>
#include <string>

#include "forest_model/print_descriptions.h"
#include "forest_model/stand_elements.h"

// Categories, special statuses, organisational levels ---------------------------------------------

class TKategorie1 : public Derive<TKategorie1, TLesniPrvek> {
public:
    using Derive::Derive;
    std::string KATEGORIE;
    TPorost* OwnerPorost() { return OwnerOfClass<TPorost>(); }
    std::string GetCeleOznaceni();

    static void Publish(TPublisher<TKategorie1>& p) {
        p.Prop("KATEGORIE", &TKategorie1::KATEGORIE);
        p.Prop("CeleOznaceni", &TKategorie1::GetCeleOznaceni).Stored(false);
        PublikujPopisyProTisk(p);
    }
};

class TZvlSt : public Derive<TZvlSt, TLesniPrvek> {
public:
    using Derive::Derive;
    std::string ZVL_STATUT;
    bool Z_Porostu = false;
    // Also renames the element "<set prefix> <value>" in a set.
    void SetZVL_STATUT(const std::string& value);
    TPorost* OwnerPorost() { return OwnerOfClass<TPorost>(); }
    std::string GetCeleOznaceni();
    std::string GetZVL_STATUT_nazev();
    std::string GetZVL_STATUT_nazevZkr();
    // "29" reads "53" unless the unit is exported for the customer.
    std::string GetZVL_STATUT_P();
    // The statuses 2, 6, 10 and 11 count 50 less, so that they sort before the others.
    std::int32_t GetCisloZvlStInduktDopredu();

    static void Publish(TPublisher<TZvlSt>& p) {
        p.Prop("ZVL_STATUT", &TZvlSt::ZVL_STATUT, &TZvlSt::SetZVL_STATUT);
        p.Prop("Z_Porostu", &TZvlSt::Z_Porostu);
        p.Prop("CeleOznaceni", &TZvlSt::GetCeleOznaceni).Stored(false);
        p.Prop("ZVL_STATUT_nazev", &TZvlSt::GetZVL_STATUT_nazev).Stored(false);
        p.Prop("ZVL_STATUT_nazevZkr", &TZvlSt::GetZVL_STATUT_nazevZkr).Stored(false);
        p.Prop("ZVL_STATUT_P", &TZvlSt::GetZVL_STATUT_P).Stored(false);
        p.Prop("CisloZvlStInduktDopredu", &TZvlSt::GetCisloZvlStInduktDopredu).Stored(false);
        PublikujVymenneTexty(p);
    }
};

class TOrg_Uroven : public Derive<TOrg_Uroven, TLesniPrvek> {
public:
    using Derive::Derive;
    std::int32_t ORG_UROVEN = 0;
    TPorost* OwnerPorost() { return OwnerOfClass<TPorost>(); }
    std::string GetCeleOznaceni();

    static void Publish(TPublisher<TOrg_Uroven>& p) {
        p.Prop("ORG_UROVEN", &TOrg_Uroven::ORG_UROVEN);
        p.Prop("CeleOznaceni", &TOrg_Uroven::GetCeleOznaceni).Stored(false);
    }
};

// One value of a multi-valued attribute. In a set the writer also renames the element
// "<set prefix> <value>".
class TNasobny_LongInt : public Derive<TNasobny_LongInt, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::int32_t CISLO_LongInt = 0;
    void SetCISLO_LongInt(std::int32_t value);
    static void Publish(TPublisher<TNasobny_LongInt>& p) {
        p.Prop("CISLO_LongInt", &TNasobny_LongInt::CISLO_LongInt, &TNasobny_LongInt::SetCISLO_LongInt);
    }
};

class TNasobny_Vlastnik : public Derive<TNasobny_Vlastnik, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::int32_t CISLO_TEL = 0;
    void SetCISLO_TEL(std::int32_t value);
    static void Publish(TPublisher<TNasobny_Vlastnik>& p) {
        p.Prop("CISLO_TEL", &TNasobny_Vlastnik::CISLO_TEL, &TNasobny_Vlastnik::SetCISLO_TEL);
    }
};
