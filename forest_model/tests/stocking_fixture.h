#pragma once
// One storey of the landed unit fixture for the stocking tests, with an in-memory growth table
// when a test gives one.
//
//   struct MyTest : forest_test::StockingUnit {};   // storey of 2 ha, SM and BK at 50 % each
//   RustTab({{"SM", 28, 30, 35, 9, 0, 0}});
#include <gtest/gtest.h>

#include <vector>

#include "code_tables/tests/code_table_dir.h"
#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "forest_model/run_state.h"
#include "forest_model/tests/stand_table_fixture.h"
#include "framework/registry/class_registry.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"

namespace forest_test {

// One storey of 2 ha with spruce and beech at 50 % each.
struct StockingUnit : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    // No code tables but the test's own (the build's shipped ones lie beside the test program).
    code_tables_test::TSlozkaProgramu programy{false};
    ui::ScriptedServices ui;
    forest_test::TTabulkyPorostu tabulky;
    TLesniCelek celek;
    TLHC* lhc = celek.GetLHC();
    TEtaz* etaz = nullptr;
    TDrevina* sm = nullptr;
    TDrevina* bk = nullptr;
    StockingUnit() {
        ObnovStavModelu();
        testsupport::PostavJednotku(*lhc, testsupport::JednaSkupina({"SM", "BK"}));
        etaz = lhc->AktualniEtazVzdy();
        sm = etaz->DrevinaIndexem(0);
        bk = etaz->DrevinaIndexem(1);
        sm->ZAST = bk->ZAST = 50;
        etaz->ETAZ_PS = 2;
        tabulky.ciselnik = celek.GetCiselnik();
    }
    ~StockingUnit() override { ObnovStavModelu(); }
    // Spruce of 30 cm and 25 m, in the volume equations' domain, at 60 % in a storey of stocking
    // 8, with 200 m³ per ha and 301 m³ in all.
    void SmrkVRovnicich() {
        etaz->ZAKM = 8;
        sm->TLOUSTKA = 30;
        sm->VYSKA = 25;
        sm->ZAST = 60;
        sm->DR_ZAS_HA = 200;
        sm->DR_ZAS_CEL = 301;
    }
    // The growth table with one row per key (species, site index, age class, fourth value).
    void RustTab(const std::vector<std::vector<db::Value>>& radky) {
        tabulky.Predej("Tb_RustTab",
                       {{"DR", db::ftString, 3}, {"BON", db::ftInteger}, {"VEKT", db::ftInteger}, {"OBD", db::ftInteger},
                        {"BEZNPRIR", db::ftInteger}, {"Z_HR_H", db::ftInteger}, {"CELKPROD", db::ftInteger}},
                       radky, "DR;BON;VEKT;OBD");
    }
};

// The same group with a younger second storey "2" holding one spruce; the group has 1.5 ha.
struct TwoStoreyUnit : StockingUnit {
    TPorostniSkupina* skupina = lhc->AktualniPorostniSkupinaVzdy();
    TEtaz* druha = nullptr;
    TwoStoreyUnit() {
        skupina->GetEtazMN()->SetNovyPrvek("2");
        druha = skupina->GetEtazMN()->GetEtaz();
        druha->SetETAZ("2");
        druha->GetDrevinaMN()->SetNovyPrvek("SM");
        druha->GetDrevina()->SetDR_ZKR("SM");
        etaz->VEK = 80;
        druha->VEK = 40;
    }
};

}  // namespace forest_test
