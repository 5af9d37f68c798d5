// Walking a unit one compartment at a time: the newer taxation tables through the loader's
// reader (a stand-in here that reads the fixture's compartment table), and the kinds without a
// sequential reader by their compartment list.
#include <gtest/gtest.h>

#include <fstream>

#include "code_tables/mzd_table.h"
#include "data_sources/compartment_walk.h"
#include "data_sources/forest_unit.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/ovr98.h"
#include "data_sources/source_choice.h"
#include "data_sources/tests/ovr98_fixture.h"
#include "data_sources/tests/progress_fixture.h"
#include "forest_model/lhc.h"
#include "forest_model/run_state.h"
#include "forest_model/stand_elements.h"
#include "forest_model/unit_sets.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

using namespace ovr98_test;
using Strs = std::vector<std::string>;
using Cisla = std::vector<int>;

namespace {

// A compartment with two sub-compartments, the second one current as a loader leaves it.
TOddeleni* Oddeleni(int cislo) {
    auto* o = new TOddeleni();
    o->SetODD(cislo);
    o->DilecMN()->SetNovyPrvek("a");
    o->DilecMN()->SetNovyPrvek("b");
    return o;
}

std::string AktualniDilec(TOddeleni& o) {
    TElement* d = o.DilecMN()->GetAktualniPrvek();
    return d ? d->GetName() : "";
}

struct Pruchod : ::testing::Test {
    ui::ScriptedServices sluzby;
    TAdresareOvr98 adr;
    TZaznamPrubehu prubeh;

    void SetUp() override {
        ObnovStavModelu();
        ObnovNahradniTabulkuMZD();
        ZdrojUzVybran = false;
        adr.Ciselniky();
        std::ofstream(adr.koren / "prog" / "qdl.ini", std::ios::binary)
            << "[DATABASE]\nDATA=PATH=" << adr.Data().parent_path().string() << "\nMANAGER=NE\n";
        ZavadecVym98().NactiOddeleni_db98 = [](TOvr98& m, bool) {
            TOddeleni* o = Oddeleni(m.TB_ODD.FieldByName("ODD").AsInteger());
            m.TB_ODD.Next();
            return o;
        };
    }
    void TearDown() override {
        ZavadecVym98() = {};
        ZavadecZdroje(5) = {};
        ZdrojUzVybran = false;
        ObnovStavModelu();
        ObnovNahradniTabulkuMZD();
    }
    void Tabulka(const Cisla& cisla) const {
        std::vector<TRadek> radky;
        for (int c : cisla) radky.push_back({{"ID", C(double(radky.size() + 1))}, {"ODD", C(c)}});
        adr.Radky(adr.Data("ODDELENI.DB"), radky);
    }
};

TEST_F(Pruchod, EveryCompartmentOfTheTablesIsHeldAloneOnceWithItsSetsOnTheirFirstElement) {
    Tabulka({7, 12, 105});
    TLesniCelek celek;
    celek.ZdrojDat = 2;
    celek.Prubeh = &prubeh;
    celek.ObnovANactiVse();
    Cisla zpracovana;
    Strs dilce;
    ProjdiOddeleniTax(celek, [&](TOddeleni& o) {
        zpracovana.push_back(o.ODD);
        dilce.push_back(AktualniDilec(o));
        EXPECT_EQ(celek.GetLHC()->GetOddeleniMN()->GetCount(), 1);
    });
    EXPECT_EQ(zpracovana, (Cisla{7, 12, 105}));
    // The first compartment is as the start left it; the next ones are set to their first.
    EXPECT_EQ(dilce, (Strs{"DIL b", "DIL a", "DIL a"}));
    EXPECT_EQ(prubeh.radky, (Strs{"Z ziri 98 načteno oddělení 7", "Z vymu 98 načteno oddělení 12",
                                  "Z vymu 98 načteno oddělení 105"}));
    EXPECT_TRUE(sluzby.Texts().empty());
}

// One compartment: the start reads it, the first JeKonecDat already answers true, and the one
// more call that the caller makes reads nothing and keeps the compartment held.
TEST_F(Pruchod, WithOneCompartmentTheCallAfterTheEndChangesNothing) {
    Tabulka({7});
    TLesniCelek celek;
    celek.ZdrojDat = 2;
    celek.Prubeh = &prubeh;
    celek.ObnovANactiVse();
    TOddeleni* drzene = celek.GetLHC()->GetOddeleni();
    ASSERT_NE(drzene, nullptr);
    EXPECT_TRUE(celek.JeKonecDat());
    celek.NactiOddeleniTax(false);
    EXPECT_EQ(celek.GetLHC()->GetOddeleni(), drzene);
    EXPECT_EQ(drzene->ODD, 7);
    EXPECT_EQ(prubeh.radky, Strs{"Z ziri 98 načteno oddělení 7"});
    int zpracovano = 0;
    ProjdiOddeleniTax(celek, [&](TOddeleni&) { ++zpracovano; });
    EXPECT_EQ(zpracovano, 1);
}

// A kind without a sequential reader goes on by its list and ends after the last listed
// compartment or at one its source cannot give, keeping the one held.
TEST_F(Pruchod, AKindWithoutASequentialReaderIsWalkedByItsList) {
    struct Pripad {
        const char* nazev;
        Cisla chybi;
        Cisla zpracovana;
    };
    const Pripad pripady[] = {
        {"all read", {}, {3, 7, 12}},
        {"a listed one missing", {12}, {3, 7}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        auto& z = ZavadecZdroje(5);
        z.NactiZacatek = [](TLesniCelek& c) { c.GetLHC()->GetOddeleniMN()->SetNextElement(Oddeleni(3)); };
        z.NactiSeznamOddeleni = [](TLesniCelek&, TSeznamRetezcu& s) {
            for (const char* c : {"  7", " 12", "  3"}) s.Pridej(c);
        };
        z.NactiOddeleni = [&p](TLesniCelek&, std::int32_t cislo) -> TOddeleni* {
            for (int c : p.chybi)
                if (c == cislo) return nullptr;
            return Oddeleni(cislo);
        };
        TLesniCelek celek;
        celek.ZdrojDat = 5;
        celek.ObnovANactiVse();
        Cisla zpracovana;
        Strs dilce;
        ProjdiOddeleniTax(celek, [&](TOddeleni& o) {
            zpracovana.push_back(o.ODD);
            dilce.push_back(AktualniDilec(o));
        });
        EXPECT_EQ(zpracovana, p.zpracovana);
        EXPECT_EQ(dilce.back(), "DIL a");
        EXPECT_EQ(celek.GetLHC()->GetOddeleni()->ODD, p.zpracovana.back());
        EXPECT_EQ(celek.GetLHC()->GetOddeleniMN()->GetCount(), 1);
    }
    // Nothing chosen: the compartment held is handed over once, nothing is listed or shown.
    TLesniCelek celek;
    celek.ZdrojDat = 7;
    celek.GetLHC()->GetOddeleniMN()->SetNextElement(Oddeleni(4));
    int zpracovano = 0;
    ProjdiOddeleniTax(celek, [&](TOddeleni&) { ++zpracovano; });
    EXPECT_EQ(zpracovano, 1);
    EXPECT_TRUE(sluzby.Texts().empty());
}

}  // namespace
