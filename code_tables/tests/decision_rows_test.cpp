/*
 * Checks the texts a decision row derives from its fields: the type key, the type's description
 * and the designation keys. The description is not stored in the row; it is looked up by the type
 * key in the list of types held by a container under the same owner, so the row must be placed in
 * a unit first. Jednotka builds that arrangement, and Typ adds types to it.
 */
#include "code_tables/decision_rows.h"

#include <gtest/gtest.h>

#include "code_tables/code_list_container.h"
#include "framework/core/properties.h"

namespace {

// A unit-like owner holding the container and a set of decision rows.
struct Jednotka {
    Jednotka() {
        kontejner = new TCiselQuira();
        kontejner->SetName("CiselQuira");
        unit.SetNextElement(kontejner);
        auto* radky = new TRadekRozhodnutiMN();
        unit.SetNextElement(radky);
        radky->SetNovyPrvek("1");
        radek = radky->Aktualni<TRadekRozhodnuti>();
    }
    void Typ(const std::string& druh, const std::string& kod, const std::string& popis) {
        TTypRozhodnutiMN* typy = kontejner->GetTypyRozhodnutiMN();
        typy->SetNovyPrvek(druh + "-" + kod);
        auto* t = typy->Aktualni<TTypRozhodnuti>();
        t->Typ_Dokum = druh;
        t->Kod = kod;
        t->Popis = popis;
    }
    TObecnyLesniPrvek unit;
    TCiselQuira* kontejner = nullptr;
    TRadekRozhodnuti* radek = nullptr;
};

TEST(DecisionRows, TypeKeyAndDescription) {
    TRadekRozhodnuti samotny;
    samotny.TypRozh = 12;
    // The kind is "S" until set, and the key joins it with the number: "S" and 12 give "S12".
    EXPECT_EQ(GetPropertyValueByName(&samotny, "DruhRozh"), "S");
    EXPECT_EQ(samotny.GetJedinecnyTyp(), "S12");
    // Without an owner there is no container to search, and the text is "nil".
    EXPECT_EQ(GetPropertyValueByName(&samotny, "TypRozh_nazev"), "nil");

    Jednotka j;
    j.radek->TypRozh = 12;
    // "*0" means the list of types is empty; "*" further down means that it has types but none
    // with the key, as for R13.
    EXPECT_EQ(j.radek->GetTypRozh_nazev(), "*0");
    // Blanks inside the code are ignored, so " 1 2" answers for S12.
    j.Typ("S", " 1 2", "Smlouva");
    j.Typ("R", "12", "Rozhodnutí");
    EXPECT_EQ(j.radek->GetTypRozh_nazev(), "Smlouva");
    SetPropertyByName(j.radek, "DruhRozh", "R");
    EXPECT_EQ(j.radek->GetJedinecnyTyp(), "R12");
    EXPECT_EQ(j.radek->GetTypRozh_nazev(), "Rozhodnutí");
    j.radek->TypRozh = 13;
    EXPECT_EQ(j.radek->GetTypRozh_nazev(), "*");
    j.radek->SetDruhRozh(" X ");
    EXPECT_EQ(j.radek->GetJedinecnyTyp(), "X13");

    // An emptied place holds no types.
    j.kontejner->FreeElement(j.kontejner->GetTypyRozhodnutiMN());
    EXPECT_EQ(j.radek->GetTypRozh_nazev(), "*0");
}

TEST(DecisionRows, DesignationKeys) {
    TRadekRozhodnuti r;
    // The number is padded to four places, with blanks or with minus signs; 12345 is longer and is
    // kept whole, not cut.
    r.ODD = 7;
    r.DIL = "A";
    r.POR = "1";
    r.PSK = "b";
    EXPECT_EQ(GetPropertyValueByName(&r, "OddDilPorPsk"), "   7A1b");
    EXPECT_EQ(GetPropertyValueByName(&r, "OddDilPorPskMinus"), "---7A1b");
    r.ODD = 12345;
    EXPECT_EQ(r.GetOddDilPorPsk(), "12345A1b");
    EXPECT_EQ(r.GetOddDilPorPskMinus(), "12345A1b");
}

}  // namespace
