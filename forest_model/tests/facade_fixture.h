#pragma once
// A loaded unit of one storey "1" with spruce and beech (beech current) and a facade bound to
// it, for the tests of the facade's checks and actions, with code tables the test fills,
// scripted message boxes and scripted questions.
//
//   struct MyTest : forest_test::FacadeUnit {};
//   Tabulka("tb_nal", {{"Kod", "POPIS"}, {"1", "naléhavá"}});
//   Spust("PridejDrevinu");                 // writes False to the action
//   EXPECT_EQ(Cti("PosledniDrevina"), 1);
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_tables/code_tables.h"
#include "code_tables/tests/code_table_dir.h"
#include "data_sources/forest_unit.h"
#include "forest_model/cell_properties.h"
#include "forest_model/facade.h"
#include "forest_model/lhc.h"
#include "forest_model/question.h"
#include "forest_model/run_state.h"
#include "framework/core/properties.h"
#include "platform/rtl/convert.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"
#include "test_support/memory_tables.h"

namespace forest_test {

struct FacadeUnit : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    // No code tables but the test's own.
    code_tables_test::TSlozkaProgramu programy{false};
    ui::ScriptedServices ui;
    TSkriptovaneDotazy dotazy;
    testsupport::MemoryDatabase tabulky;
    TLesniCelek celek;
    TLHC* lhc = celek.GetLHC();
    TEtaz* etaz = nullptr;
    TDrevina* sm = nullptr;
    TDrevina* bk = nullptr;
    TLHCPrezCele fasada;
    int vytvoreno = 0;

    FacadeUnit() {
        ObnovStavModelu();
        testsupport::PostavJednotku(*lhc, testsupport::JednaSkupina({"SM", "BK"}));
        etaz = lhc->AktualniEtazVzdy();
        sm = etaz->DrevinaIndexem(0);
        bk = etaz->DrevinaIndexem(1);
        fasada.SetLHC(lhc);
    }
    ~FacadeUnit() override { ObnovStavModelu(); }

    // A code table of text fields; the first row holds the field names.
    void Tabulka(const std::string& nazev, const std::vector<std::vector<std::string>>& radky) {
        std::vector<db::TFieldDef> pole;
        for (const std::string& p : radky[0]) pole.push_back({p, db::ftString, 40});
        std::vector<std::vector<db::Value>> hodnoty;
        for (std::size_t i = 1; i < radky.size(); ++i) hodnoty.emplace_back(radky[i].begin(), radky[i].end());
        celek.GetCiselnik()->NastavTabulku(nazev, tabulky.Table(nazev + std::to_string(++vytvoreno), pole, hodnoty));
    }
    // Gives the element its attribute set and colours the cells.
    static void Obarvi(TObecnyLesniPrvek* prvek, const std::vector<std::string>& bunky, TColor barva = clAqua) {
        ZajistiVlastnosti(prvek);
        for (const std::string& b : bunky) NastavBarvuPolicka(prvek, b, barva);
    }
    // An integer property of the facade.
    int Cti(const char* vlastnost) { return rtl::StrToInt(GetPropertyValueByName(&fasada, vlastnost)); }
    // Writes False to an action: any written value runs it.
    void Spust(const char* akce) { EXPECT_TRUE(SetPropertyByName(&fasada, akce, "False")) << akce; }
    void Aktualni(TDrevina* drevina) { etaz->GetDrevinaMN()->SetAktualniPrvek(drevina); }
    // The storey has no species.
    void BezDrevin() { etaz->GetDrevinaMN()->FreeAll(); }
};

}  // namespace forest_test
