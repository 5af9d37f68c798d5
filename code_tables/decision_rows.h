#pragma once
// Decision rows: one administrative decision about a stand or stand group, whose type (a kind
// letter and a type number) is described among the decision types of the unit's code-list
// container.
#include <cstdint>
#include <string>

#include "forest_model/forest_set.h"

class TRadekRozhodnuti : public Derive<TRadekRozhodnuti, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::int32_t ODD = 0;
    std::string DIL;
    std::string POR;
    std::string PSK;
    std::string MAJ_KOD;
    std::int32_t MAJ_DRUH = 0;
    std::string CisJedn;
    std::int32_t TypRozh = 0;
    std::string Vec;
    std::string Zadatel;
    std::string Datum_Podani;
    std::string Datum_vydani;
    std::string Datum_Doruceni;
    std::string Datum_Odvolani;
    std::string Datum_Vyrizeni_Odvolani;
    std::string Datum_Pravni_moc;
    std::string Platnost_OD;
    std::string Platnost_DO;
    std::string Poznamka;

    // "S" while nothing is stored.
    std::string GetDruhRozh() const { return druhRozh_.empty() ? "S" : druhRozh_; }
    void SetDruhRozh(const std::string& value) { druhRozh_ = value; }
    // The type's description; "nil" outside a unit, "*0" without decision types, "*" for an
    // unknown type.
    std::string GetTypRozh_nazev();
    // ODD padded on the left to 4 characters, then DIL, POR and PSK.
    std::string GetOddDilPorPsk() const;
    std::string GetOddDilPorPskMinus() const;
    // DruhRozh and TypRozh without blanks: the JedinecnyTyp of the decision type.
    std::string GetJedinecnyTyp() const;

    static void Publish(TPublisher<TRadekRozhodnuti>& p);

private:
    std::string druhRozh_;
};

class TRadekRozhodnutiMN : public TMnozinaPrvku<TRadekRozhodnutiMN, TRadekRozhodnuti, "R_ROZHOD"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
};
