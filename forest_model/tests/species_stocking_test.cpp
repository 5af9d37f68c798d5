// Edit-marking writers, data-entry writers, stocking readers and the storey spreads of the
// species stocking values.
#include <gtest/gtest.h>

#include <string>

#include "forest_model/cell_properties.h"
#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "forest_model/species_stocking.h"
#include "framework/core/properties.h"
#include "framework/registry/class_registry.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"

namespace {

struct SpeciesStocking : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    ui::ScriptedServices ui;
    TLesniCelek celek;
    TLHC* lhc = celek.GetLHC();
    TEtaz* etaz = nullptr;
    TDrevina* sm = nullptr;
    TDrevina* bk = nullptr;
    SpeciesStocking() {
        testsupport::PostavJednotku(*lhc, testsupport::JednaSkupina({"SM", "BK"}));
        etaz = lhc->AktualniEtazVzdy();
        sm = etaz->DrevinaIndexem(0);
        bk = etaz->DrevinaIndexem(1);
        sm->ZAST = bk->ZAST = 50;
        etaz->ETAZ_PS = 2;
        for (TDrevina* d : {sm, bk}) d->VytvorVlastnosti();
    }
};

TEST_F(SpeciesStocking, EditMarkingWritersMarkOnlyAChange) {
    const char* const vlastnosti[] = {"DR_ZAS_TABed", "DR_ZAS_HAed", "DR_ZAS_CELed", "POCET_KMENUed",
                                      "VYCETNI_ZAKLADNAed"};
    for (const char* v : vlastnosti) {
        sm->BylEditovan = false;
        ASSERT_TRUE(SetPropertyByName(sm, v, GetPropertyValueByName(sm, v))) << v;
        EXPECT_FALSE(sm->BylEditovan) << v;
        ASSERT_TRUE(SetPropertyByName(sm, v, "7")) << v;
        EXPECT_TRUE(sm->BylEditovan) << v;
        EXPECT_EQ(GetPropertyValueByName(sm, v), "7") << v;
    }
    EXPECT_EQ(sm->ZAS_TAB_HA, 7);
    EXPECT_EQ(sm->VYCETNI_ZAKLADNA, 7.0);
    // Basal areas compare as reals, exactly.
    sm->BylEditovan = false;
    SetPropertyByName(sm, "VYCETNI_ZAKLADNAed", "7.0001");
    EXPECT_TRUE(sm->BylEditovan);
}

TEST_F(SpeciesStocking, DataEntryWritersStoreWithoutMarkAndLeaveTheRealCellsAlone) {
    NastavBarvuPolicka(sm, "ZAST", clAqua);
    SetPropertyByName(sm, "DR_ZAS_HA_TAX", "120");
    SetPropertyByName(sm, "DR_ZAS_CEL_TAX", "240");
    SetPropertyByName(sm, "POCET_KMENU_TAX", "300");
    SetPropertyByName(sm, "VYCETNI_ZAKLADNA_TAX", "12.5");
    EXPECT_EQ(sm->DR_ZAS_HA, 120);
    EXPECT_EQ(sm->DR_ZAS_CEL, 240);
    EXPECT_EQ(sm->POCET_KMENU, 300);
    EXPECT_EQ(sm->VYCETNI_ZAKLADNA, 12.5);
    EXPECT_FALSE(sm->BylEditovan);
    EXPECT_EQ(BarvaPolicka(sm, "ZAST"), clAqua);
    EXPECT_EQ(GetPropertyValueByName(sm, "MamodrouBarvuVZasobach"), "True");
    EXPECT_EQ(GetPropertyValueByName(bk, "MamodrouBarvuVZasobach"), "False");
    EXPECT_EQ(GetPropertyValueByName(sm, "MamodrouBarvuVProbirkach"), "False");
}

TEST_F(SpeciesStocking, ComputedReaders) {
    sm->GEN_PUVOD_OBLAST = "12a";
    EXPECT_EQ(GetPropertyValueByName(sm, "GEN_PUVOD_OBLAST_ZKR"), "12a");
    sm->GEN_PUVOD_OBLAST = "12ab";
    EXPECT_EQ(GetPropertyValueByName(sm, "GEN_PUVOD_OBLAST_ZKR"), "12a");
    etaz->ZAKM = 8;
    etaz->ETAZ_PP = 2;
    sm->ZAST = 25;
    EXPECT_EQ(GetPropertyValueByName(sm, "RedukovanaPlocha"), "0,4");
    sm->TL8_16 = 1, sm->TL16_24 = 2, sm->TL24_36 = 3, sm->TL36_52 = 4, sm->TL52_72 = 5, sm->TL72_plus = 6;
    sm->TVyb = 100;
    ZasobaZTloustkovychTrid(*sm);
    EXPECT_EQ(sm->DR_ZAS_CEL, 21);
}

TEST_F(SpeciesStocking, StoreyTotalSpreadsBySharesAndTheFirstLargestAbsorbsTheRounding) {
    SetPropertyByName(etaz, "Etaz_ZAS_CELKRozpocit", "101");
    EXPECT_EQ(sm->DR_ZAS_CEL, 51);
    EXPECT_EQ(bk->DR_ZAS_CEL, 50);
    EXPECT_EQ(sm->DR_ZAS_HA, 26);  // 25.5 to even is 26
    EXPECT_EQ(bk->DR_ZAS_HA, 25);
    EXPECT_EQ(BarvaPolicka(sm, "DR_ZAS_CEL"), clAqua);
    EXPECT_EQ(BarvaPolicka(sm, "DR_ZAS_HA"), clInfoBk);
    EXPECT_FALSE(sm->BylEditovan);

    SetPropertyByName(etaz, "Etaz_ZAS_HARozpocit", "30");
    EXPECT_EQ(sm->DR_ZAS_HA, 15);
    EXPECT_EQ(bk->DR_ZAS_CEL, 30);
    EXPECT_EQ(BarvaPolicka(sm, "DR_ZAS_HA"), clAqua);
    EXPECT_EQ(BarvaPolicka(sm, "DR_ZAS_CEL"), clInfoBk);
}

TEST_F(SpeciesStocking, StoreyTotalOverAZeroAreaKeepsThePerHectareVolumes) {
    etaz->ETAZ_PS = 0;
    sm->DR_ZAS_HA = 7;
    RozpocitejZasobuCelkem(*etaz, 100);
    EXPECT_EQ(sm->DR_ZAS_CEL, 50);
    EXPECT_EQ(sm->DR_ZAS_HA, 7);
    TEtaz prazdna;
    RozpocitejZasobuCelkem(prazdna, 100);  // no species: nothing
}

TEST_F(SpeciesStocking, AnEmptySpeciesRowIsAddedOnce) {
    PridejPrazdnouDrevinu(*etaz);
    EXPECT_EQ(etaz->GetDrevinaMN()->GetPocetPrvku(), 3);
    EXPECT_EQ(etaz->GetDrevina()->DR_ZKR, "   ");
    EXPECT_EQ(etaz->GetDrevina()->Vazba, etaz->RId);
    EXPECT_EQ(ui.beeps, 0);
    PridejPrazdnouDrevinu(*etaz);
    EXPECT_EQ(etaz->GetDrevinaMN()->GetPocetPrvku(), 3);
    EXPECT_EQ(ui.beeps, 32);
    ASSERT_FALSE(ui.Texts().empty());
    EXPECT_EQ(ui.Texts().back(), "Prázdný dřevinný řádek existuje. Zobrazuji existujicí dřevinný řádek.");
}

}  // namespace
