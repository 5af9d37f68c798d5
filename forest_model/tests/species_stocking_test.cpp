// Edit-marking writers, data-entry writers, stocking readers and the storey spreads of the
// species stocking values.
#include <gtest/gtest.h>

#include <string>

#include "code_tables/growth_species.h"
#include "forest_model/cell_properties.h"
#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "forest_model/question.h"
#include "forest_model/run_state.h"
#include "forest_model/species_stocking.h"
#include "forest_model/tests/stocking_fixture.h"
#include "framework/core/properties.h"
#include "framework/registry/class_registry.h"
#include "platform/rtl/rounding.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"
#include "test_support/model_file.h"
#include "test_support/scratch_dir.h"

namespace {

using forest_test::StockingUnit;

// The same species with cell attributes.
struct SpeciesStocking : StockingUnit {
    // Runs before the test body, so tests can set and read cell colours at once. Tests built
    // directly on StockingUnit have to call VytvorVlastnosti themselves when they need it.
    SpeciesStocking() {
        for (TDrevina* d : {sm, bk}) d->VytvorVlastnosti();
    }
};

TEST_F(SpeciesStocking, EditMarkingWritersMarkOnlyAChange) {
    const char* const vlastnosti[] = {"DR_ZAS_TABed", "DR_ZAS_HAed", "DR_ZAS_CELed", "POCET_KMENUed",
                                      "VYCETNI_ZAKLADNAed"};
    for (const char* v : vlastnosti) {
        // The mark is cleared on each pass, since the previous property left it set. Writing back
        // the value just read must then leave it clear, and only the different value "7" may set
        // it.
        sm->BylEditovan = false;
        ASSERT_TRUE(SetPropertyByName(sm, v, GetPropertyValueByName(sm, v))) << v;
        EXPECT_FALSE(sm->BylEditovan) << v;
        ASSERT_TRUE(SetPropertyByName(sm, v, "7")) << v;
        EXPECT_TRUE(sm->BylEditovan) << v;
        EXPECT_EQ(GetPropertyValueByName(sm, v), "7") << v;
    }
    // The writer named DR_ZAS_TABed stores into ZAS_TAB_HA, so the field is checked directly as
    // well as through the property.
    EXPECT_EQ(sm->ZAS_TAB_HA, 7);
    EXPECT_EQ(sm->VYCETNI_ZAKLADNA, 7.0);
    // Basal areas compare as reals, exactly.
    sm->BylEditovan = false;
    SetPropertyByName(sm, "VYCETNI_ZAKLADNAed", "7.0001");
    EXPECT_TRUE(sm->BylEditovan);
}

TEST_F(SpeciesStocking, DataEntryWritersStoreWithoutMarkAndLeaveTheRealCellsAlone) {
    // A colour is put on the ZAST cell first, so that the check after the four writes can show
    // they did not disturb it.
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
    // A fourth character is cut off: "12ab" reads as "12a", while the three characters of "12a"
    // come back whole.
    sm->GEN_PUVOD_OBLAST = "12ab";
    EXPECT_EQ(GetPropertyValueByName(sm, "GEN_PUVOD_OBLAST_ZKR"), "12a");
    etaz->ZAKM = 8;
    etaz->ETAZ_PP = 2;
    sm->ZAST = 25;
    // The reduced area is stocking x area x share: 8/10 x 2 x 25/100 = 0.4. The property text has
    // a decimal comma.
    EXPECT_EQ(GetPropertyValueByName(sm, "RedukovanaPlocha"), "0,4");
    sm->TL8_16 = 1, sm->TL16_24 = 2, sm->TL24_36 = 3, sm->TL36_52 = 4, sm->TL52_72 = 5, sm->TL72_plus = 6;
    sm->TVyb = 100;
    // The six diameter classes add up to 1 + 2 + 3 + 4 + 5 + 6 = 21, which becomes the total
    // volume. TVyb is set to 100 to show that it stays out of the sum.
    ZasobaZTloustkovychTrid(*sm);
    EXPECT_EQ(sm->DR_ZAS_CEL, 21);
}

TEST_F(SpeciesStocking, StoreyTotalSpreadsBySharesAndTheFirstLargestAbsorbsTheRounding) {
    // Half of 101 is 50.5, which rounds to the even 50 for bk. The first of the largest shares,
    // sm, takes what is left, 101 - 50 = 51, so the species still add up to the storey total.
    // Per-hectare volumes follow by dividing by the area of 2.
    SetPropertyByName(etaz, "Etaz_ZAS_CELKRozpocit", "101");
    EXPECT_EQ(sm->DR_ZAS_CEL, 51);
    EXPECT_EQ(bk->DR_ZAS_CEL, 50);
    EXPECT_EQ(sm->DR_ZAS_HA, 26);  // 25.5 to even is 26
    EXPECT_EQ(bk->DR_ZAS_HA, 25);
    EXPECT_EQ(BarvaPolicka(sm, "DR_ZAS_CEL"), clAqua);
    EXPECT_EQ(BarvaPolicka(sm, "DR_ZAS_HA"), clInfoBk);
    EXPECT_FALSE(sm->BylEditovan);

    // The opposite direction: 30 per hectare splits into 15 and 15, and the totals follow as 15 x
    // 2 = 30. The colours change places too, since clAqua marks the value that was entered and
    // clInfoBk the one derived from it.
    SetPropertyByName(etaz, "Etaz_ZAS_HARozpocit", "30");
    EXPECT_EQ(sm->DR_ZAS_HA, 15);
    EXPECT_EQ(bk->DR_ZAS_CEL, 30);
    EXPECT_EQ(BarvaPolicka(sm, "DR_ZAS_HA"), clAqua);
    EXPECT_EQ(BarvaPolicka(sm, "DR_ZAS_CEL"), clInfoBk);
}

TEST_F(SpeciesStocking, StoreyTotalOverAZeroAreaKeepsThePerHectareVolumes) {
    // With no area there is nothing to divide the total by, so only DR_ZAS_CEL is spread (100 into
    // 50 and 50) and the 7 set below has to survive.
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
    // Vazba ties the new row to its storey by the storey's RId.
    EXPECT_EQ(etaz->GetDrevina()->Vazba, etaz->RId);
    EXPECT_EQ(ui.beeps, 0);
    // The blank row from the first call is still there, so the second call adds nothing. The count
    // stays at 3, and the user gets a sound and a message instead.
    PridejPrazdnouDrevinu(*etaz);
    EXPECT_EQ(etaz->GetDrevinaMN()->GetPocetPrvku(), 3);
    EXPECT_EQ(ui.beeps, 32);
    ASSERT_FALSE(ui.Texts().empty());
    EXPECT_EQ(ui.Texts().back(), "Prázdný dřevinný řádek existuje. Zobrazuji existujicí dřevinný řádek.");
}

TEST_F(SpeciesStocking, WhollyDeadSpeciesReadAsDeadWoodWhileEverythingElseKeepsTheStoredCode) {
    // Only a full 100 percent changes the code that is read, and the code substituted depends on
    // the species: SOJ for SM, SOL for BK. At 99 the species reads as itself again.
    sm->PROC_SOUS = bk->PROC_SOUS = 100;
    EXPECT_EQ(GetPropertyValueByName(sm, "DR_ZKR"), "SOJ");
    EXPECT_EQ(GetPropertyValueByName(bk, "DR_ZKR"), "SOL");
    bk->PROC_SOUS = 99;
    EXPECT_EQ(GetPropertyValueByName(bk, "DR_ZKR"), "BK");
    // Model files keep the stored code, and loading it names the element as before.
    const TPropInfo* dr = ClassOf<TDrevina>()->FindProperty("DR_ZKR");
    // StoredForm goes past the substituting reader to the field itself, where the code is padded
    // to three characters. Saving through the ordinary reader would write SOJ and lose the
    // species.
    EXPECT_EQ(dr->StoredForm().GetStr(*sm), "SM ");
    auto kopie = testsupport::UlozANacti(sm, testsupport::ScratchDir() / "drevina.qrm");
    auto* nacteny = As<TDrevina>(kopie.get());
    ASSERT_NE(nacteny, nullptr);
    EXPECT_EQ(nacteny->DR_ZKR, "SM ");
    EXPECT_EQ(nacteny->PROC_SOUS, 100);
    std::unique_ptr<TObecnyLesniPrvek> kopieDreviny(sm->KopiePrvku());
    ASSERT_NE(kopieDreviny, nullptr);
    EXPECT_EQ(As<TDrevina>(kopieDreviny.get())->DR_ZKR, "SM ");
    // Look-ups by code still compare the code (trimmed) of a living species.
    EXPECT_EQ(etaz->GetDrevinaMN()->PrvekPodleHodnotyProperty("DR_ZKR", "BK"), bk);
}

TEST_F(SpeciesStocking, UnderBarkSwitchConvertsTheSevenVolumesBothWays) {
    const char* const objemy[] = {"ZAS_TAB_HA", "DR_ZAS_TAB", "DR_ZAS_HA", "DR_ZAS_CEL", "DR_TV", "DR_TO", "N_ObjemHaTV", "TVyb"};
    for (const char* v : objemy) {
        // The switch has to be off while the 100s are written. With it on, the writer would take
        // 100 as a volume without bark and store a larger one.
        StavModelu().ObjemyBezKury = false;
        SetPropertyByName(sm, v, "100");
        SetPropertyByName(bk, v, "100");
        EXPECT_EQ(GetPropertyValueByName(sm, v), "100") << v;
        StavModelu().ObjemyBezKury = true;
        EXPECT_EQ(GetPropertyValueByName(sm, v), "91") << v;
        EXPECT_EQ(GetPropertyValueByName(bk, v), "87") << v;
        SetPropertyByName(sm, v, "5");
        EXPECT_EQ(GetPropertyValueByName(sm, v), "5") << v;  // 5 is stored as 6 with bark
        // A value written under the switch counts as being without bark, so 91 is turned back into
        // the stored 100. The read after the switch goes off confirms it.
        SetPropertyByName(sm, v, "91");
        EXPECT_EQ(GetPropertyValueByName(sm, v), "91") << v;
        StavModelu().ObjemyBezKury = false;
        EXPECT_EQ(GetPropertyValueByName(sm, v), "100") << v;
    }
    // Other volumes stay as stored; the storey totals follow the species.
    StavModelu().ObjemyBezKury = true;
    sm->TL8_16 = 100;
    EXPECT_EQ(GetPropertyValueByName(sm, "TL8_16"), "100");
    // The total adds the species as they read under the switch, 91 + 87 = 178, although 100 is
    // stored for each of them.
    EXPECT_EQ(GetPropertyValueByName(etaz, "Etaz_ZAS_CELK"), "178");
    // A model file saved under the switch, and a copy, keep the volumes as stored: 5 with bark
    // reads 5 without it, which would be written back as 6.
    sm->N_ObjemHaTV = 5;
    std::unique_ptr<TObecnyLesniPrvek> kopieDreviny(sm->KopiePrvku());
    EXPECT_EQ(As<TDrevina>(kopieDreviny.get())->N_ObjemHaTV, 5);
    auto kopie = testsupport::UlozANacti(sm, testsupport::ScratchDir() / "bezkury.qrm");
    StavModelu().ObjemyBezKury = false;
    auto* nacteny = As<TDrevina>(kopie.get());
    ASSERT_NE(nacteny, nullptr);
    EXPECT_EQ(nacteny->DR_ZAS_CEL, 100);
    EXPECT_EQ(nacteny->N_ObjemHaTV, 5);
}

TEST_F(SpeciesStocking, TheBarkFactorFollowsACodeChangedAfterAReading) {
    StavModelu().ObjemyBezKury = true;
    sm->DR_ZAS_CEL = 100;
    EXPECT_EQ(sm->GetDR_ZAS_CEL(), 91);
    // The field is assigned directly, not through SetDR_ZKR, so no writer can announce the change.
    // The reader itself has to notice the new code; a factor kept from the previous reading would
    // still give 91 here.
    sm->DR_ZKR = "BK";
    EXPECT_EQ(sm->GetDR_ZAS_CEL(), 87);
    sm->DR_ZKR = "SM ";
    EXPECT_EQ(sm->GetDR_ZAS_CEL(), 91);
    StavModelu().ObjemyBezKury = false;
}

TEST_F(SpeciesStocking, IncrementsFromTheGrowthTable) {
    etaz->VEK = 37;
    etaz->OBMYTI = 112;
    etaz->ZAKM = 10;
    etaz->ETAZ_PP = 2;
    sm->BON_A = 28;
    sm->DR_ZAS_CEL = 10;
    // Increments 9 (current, age class 30), 605/110 and 1155/110 (means at rotation 110).
    EXPECT_EQ(GetPropertyValueByName(sm, "BeznyPrirTab"), "0");  // no growth table yet
    // Age 37 falls in class 30, so the current increment is 9; the 98 in the row for 40 would show
    // up if the wrong class were taken. The means round half to even: 605/110 = 5.5 gives 6, and
    // 1155/110 = 10.5 gives 10, not 11.
    RustTab({{"SM", 28, 30, 35, 9, 0, 0}, {"SM", 28, 40, 110, 98, 605, 1155}});
    struct Pripad {
        const char* vlastnost;
        const char* hodnota;
    };
    // Reduced area 10/10 x 2 x 50/100 = 1.
    for (const Pripad& p : {Pripad{"BeznyPrirTab", "9"}, Pripad{"PMPTab", "6"}, Pripad{"CPPTab", "10"},
                            Pripad{"BeznyPrirSkut", "9"}, Pripad{"PMPSkut", "6"}, Pripad{"DR_PMP", "6"},
                            Pripad{"CPPSkut", "10"}, Pripad{"DR_CPP", "10"}, Pripad{"DR_CBP", "9"}})
        EXPECT_EQ(GetPropertyValueByName(sm, p.vlastnost), p.hodnota) << p.vlastnost;
    // The actual current increment depends on there being a stock and drops to 0 without one. The
    // mean increment rests on the reduced area and stays at 6.
    sm->DR_ZAS_CEL = 0;
    EXPECT_EQ(GetPropertyValueByName(sm, "BeznyPrirSkut"), "0");
    EXPECT_EQ(GetPropertyValueByName(sm, "PMPSkut"), "6");
    // Under the switch the growth table is asked for values without bark.
    StavModelu().ObjemyBezKury = true;
    EXPECT_EQ(GetPropertyValueByName(sm, "BeznyPrirTab"), "8");
}

TEST_F(SpeciesStocking, IncrementOf1000OrMoreIsCappedWithAMessageOnEveryRead) {
    sm->DR_CBP = 1000;
    // The second pass shows that the cap applies only to the value returned. The field keeps 1000,
    // so reading it again caps it again and adds another message.
    for (int cteni = 1; cteni <= 2; ++cteni) {
        EXPECT_EQ(GetPropertyValueByName(sm, "DR_CBP"), "999");
        EXPECT_EQ(ui.Texts().size(), static_cast<std::size_t>(cteni));
    }
    EXPECT_EQ(ui.Texts().back(), "Ve dřevině " + sm->GetCeleOznaceni() + " příliš velký CBP.");
    // 999 is the highest value that passes unchanged; the message count stays at the 2 from the
    // loop.
    sm->DR_CBP = 999;
    EXPECT_EQ(GetPropertyValueByName(sm, "DR_CBP"), "999");
    EXPECT_EQ(ui.Texts().size(), 2u);
    // Files keep the stored value.
    sm->DR_CBP = 1000;
    EXPECT_EQ(ClassOf<TDrevina>()->FindProperty("DR_CBP")->StoredForm().GetOrd(*sm), 1000);
}

TEST_F(SpeciesStocking, SiteIndexFromHeightAndWhetherHeightFitsAge) {
    etaz->VEK = 80;
    double odchylka = 0;
    sm->VYSKA = 28;
    // The expected values come from the same table function, which also fills odchylka, so the
    // test holds no curve figures of its own. The assertion that follows makes sure a curve was
    // found, since 0 stands for none.
    const int bonita = BonitaAbsolutniZVysky("SM", 80, 28, odchylka);
    ASSERT_GT(bonita, 0);
    EXPECT_EQ(sm->GetBON_AVypoctena(), bonita);
    EXPECT_EQ(sm->GetVyskaAVekVPoradku(), odchylka < 2);
    sm->VYSKA = 70;  // far above every curve
    EXPECT_FALSE(sm->GetVyskaAVekVPoradku());
    // Without a curve (age up to 7, a species outside the growth tables) nothing is wrong.
    etaz->VEK = 7;
    EXPECT_EQ(sm->GetBON_AVypoctena(), 0);
    EXPECT_TRUE(sm->GetVyskaAVekVPoradku());
    etaz->VEK = 80;
    sm->SetDR_ZKR("XY");
    EXPECT_EQ(sm->GetBON_AVypoctena(), 0);
    EXPECT_TRUE(sm->GetVyskaAVekVPoradku());
}

TEST_F(SpeciesStocking, MeanDiameterOfThinnedTrees) {
    sm->TLOUSTKA = 30;
    sm->DR_ZAS_CEL = 100;
    sm->DR_TV = 30;
    EXPECT_EQ(sm->GetPrumerTloustTV(), 24);  // (0.3 x 0.3 + 0.7) x 30 = 23.7
    // Nothing thinned gives 0, although the formula alone would still yield 0.7 x 30 = 21.
    sm->DR_TV = 0;
    EXPECT_EQ(sm->GetPrumerTloustTV(), 0);
    // BK at stocking 9, age 45, share 60: a table percentage of 12.
    etaz->ZAKM = 9;
    etaz->VEK = 45;
    bk->ZAST = 60;
    bk->TLOUSTKA = 30;
    bk->DR_ZAS_CEL = 100;
    // This variant takes the share of thinned volume from the table percentage instead of DR_TV /
    // DR_ZAS_CEL, so DR_TV is not set for bk. A stock of 0 still makes the diameter 0.
    EXPECT_EQ(bk->GetSpocteneN_ProcentoTV(), 12);
    EXPECT_EQ(bk->GetPrumerTloustTVzeSpoctenehoProcentaTV(), 22);  // (0.12 x 0.3 + 0.7) x 30 = 22.08
    bk->DR_ZAS_CEL = 0;
    EXPECT_EQ(bk->GetPrumerTloustTVzeSpoctenehoProcentaTV(), 0);
}

struct StockRecomputation : SpeciesStocking {
    StockRecomputation() {
        SmrkVRovnicich();
        sm->ZAS_TAB_HA = 400;
        sm->POCET_KMENU = 500;
        sm->VYCETNI_ZAKLADNA = 20;
    }
    // Makes a cell look entered by the user, which is how PrepocitejZasobuDreviny knows what to
    // start from, and clears the edit mark so that a later one comes from the recomputation. Cells
    // marked earlier keep their colour, so a test moving to another source first sets the old one
    // to clInfoBk.
    void Zadano(const char* bunka) {
        NastavBarvuPolicka(sm, bunka, clAqua);
        sm->BylEditovan = false;
    }
};

TEST_F(StockRecomputation, FromTheStockFormEntered) {
    ASSERT_GT(sm->GetVypoctenaTabulkovaZasoba(), 0);
    ASSERT_GT(sm->GetVYCETNI_ZAKLADNATabul(), 0);
    const int tabulkova = sm->GetVypoctenaTabulkovaZasoba();
    const double zakladnaTab = sm->GetVYCETNI_ZAKLADNATabul();

    // Starting from the per-hectare volume of 200, the total is 200 x 2 = 400, and the basal area
    // is the table one scaled by 200 / table volume.
    Zadano("DR_ZAS_HA");
    sm->PrepocitejZasobuDreviny();
    EXPECT_EQ(sm->ZAS_TAB_HA, tabulkova);
    EXPECT_EQ(sm->DR_ZAS_CEL, 400);
    EXPECT_EQ(sm->VYCETNI_ZAKLADNA, rtl::RoundHalfEvenToInt(200.0 / tabulkova * zakladnaTab));
    EXPECT_EQ(sm->POCET_KMENU, sm->GetPOCET_KMENUVypocteny());
    EXPECT_TRUE(sm->BylEditovan);

    NastavBarvuPolicka(sm, "DR_ZAS_HA", clInfoBk);
    Zadano("DR_ZAS_CEL");
    sm->DR_ZAS_CEL = 301;
    sm->PrepocitejZasobuDreviny();
    EXPECT_EQ(sm->DR_ZAS_HA, 150);  // 150.5 to even

    NastavBarvuPolicka(sm, "DR_ZAS_CEL", clInfoBk);
    Zadano("VYCETNI_ZAKLADNA");
    // Half the table basal area has to give half the table volume. The total is then made from the
    // already rounded per-hectare figure, so it can differ from doubling the exact value.
    sm->VYCETNI_ZAKLADNA = zakladnaTab / 2;
    sm->PrepocitejZasobuDreviny();
    EXPECT_EQ(sm->DR_ZAS_HA, rtl::RoundHalfEvenToInt(tabulkova / 2.0));
    EXPECT_EQ(sm->DR_ZAS_CEL, rtl::RoundHalfEvenToInt(sm->DR_ZAS_HA * 2.0));

    NastavBarvuPolicka(sm, "VYCETNI_ZAKLADNA", clInfoBk);
    Zadano("ZAST");
    sm->PrepocitejZasobuDreviny();
    EXPECT_EQ(sm->DR_ZAS_HA, sm->GetVypoctenaDR_ZAS_HAzTabulek());
    EXPECT_EQ(sm->DR_ZAS_CEL, sm->GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS());
    // Area 2, stocking 0.8 and share 0.6 applied to the table volume. The tolerance of 1 allows
    // for rounding at a different step.
    EXPECT_NEAR(sm->DR_ZAS_CEL, 2 * 0.8 * 0.6 * tabulkova, 1);
    EXPECT_EQ(sm->VYCETNI_ZAKLADNA, rtl::RoundHalfEvenToInt(0.8 * zakladnaTab * 0.6));

    // Recomputing what is already in place marks nothing.
    sm->BylEditovan = false;
    sm->PrepocitejZasobuDreviny();
    EXPECT_FALSE(sm->BylEditovan);
}

// The stem count gives the total directly, as HMOT x 500 stems. The per-hectare volume and the
// basal area would need an area to divide by, so they keep their 200 and 20.
TEST_F(StockRecomputation, StemCountOverAStoreyWithoutAreaSetsOnlyTheTotalVolume) {
    etaz->ETAZ_PS = 0;
    Zadano("POCET_KMENU");
    sm->PrepocitejZasobuDreviny();
    EXPECT_EQ(sm->DR_ZAS_CEL, rtl::RoundHalfEvenToInt(sm->GetHMOT() * 500));
    EXPECT_NE(sm->DR_ZAS_CEL, 301);
    EXPECT_EQ(sm->DR_ZAS_HA, 200);
    EXPECT_EQ(sm->VYCETNI_ZAKLADNA, 20);
}

TEST_F(StockRecomputation, SelectionForestAndUnknownWay) {
    // In a stand with Vyb_Les "A" the per-hectare volume comes from the total without a marked
    // cell: 301 / 2 = 150.5, to even 150. When the area is 0, the total is taken over undivided.
    lhc->AktualniPorostVzdy()->Vyb_Les = "A";
    sm->PrepocitejZasobuDreviny();
    EXPECT_EQ(sm->DR_ZAS_HA, 150);
    etaz->ETAZ_PS = 0;
    sm->PrepocitejZasobuDreviny();
    EXPECT_EQ(sm->DR_ZAS_HA, 301);

    lhc->AktualniPorostVzdy()->Vyb_Les = "";
    etaz->ETAZ_PS = 2;
    sm->PrepocitejZasobuDreviny();  // no cell marked: no way known
    EXPECT_EQ(sm->DR_ZAS_HA, 301);
    EXPECT_EQ(sm->DR_ZAS_CEL, 301);
    EXPECT_EQ(sm->ZAS_TAB_HA, sm->GetVypoctenaTabulkovaZasoba());
}

// Without a reduced area the shares stay as they are set, so that their sum is given directly.
struct ShareCorrection : StockingUnit {
    // Lives as long as the fixture, so questions raised inside UpravZastoupeniDleZasoby are
    // answered and recorded here instead of reaching the message box.
    TSkriptovaneDotazy dotazy;
    ShareCorrection() { etaz->ETAZ_PP = 0; }
};

TEST_F(ShareCorrection, ASmallDifferenceGoesToTheFreelyEnteredSpeciesWithoutAQuestion) {
    // The shares add up to 97, and the missing 3 goes to sm although bk has the larger share,
    // because sm is the one free to change.
    sm->ZAST = 20;
    sm->ZPZADZAS = "5";  // entered by share, free to change
    bk->ZAST = 77;
    etaz->UpravZastoupeniDleZasoby();
    EXPECT_TRUE(dotazy.polozene.empty());
    EXPECT_EQ(sm->ZAST, 23);
    EXPECT_EQ(bk->ZAST, 77);
    EXPECT_TRUE(sm->BylEditovan);
    EXPECT_FALSE(bk->BylEditovan);
}

TEST_F(ShareCorrection, ALargeDifferenceIsAskedAbout) {
    sm->ZAST = bk->ZAST = 20;
    dotazy.Odpovez(true);
    etaz->UpravZastoupeniDleZasoby();
    ASSERT_EQ(dotazy.polozene.size(), 1u);
    const TDotaz& d = dotazy.polozene.front();
    EXPECT_EQ(d.Titulek, "Dotaz na změnu zastoupení.");
    EXPECT_EQ(d.Radek1, "Součet zastoupení jednotlivých dřevin je roven 40, a měl by být 100");
    EXPECT_EQ(d.Radek2, "Má se zastoupení přesto změnit?");
    EXPECT_EQ(d.Radek3, "");
    EXPECT_TRUE(d.FokusAno);
    EXPECT_FALSE(d.AnoVsem || d.NeVsem);
    EXPECT_GE(ui.turns, 1);
    // 100 - 40 = 60 is missing, and all of it goes to one species: 20 + 60 = 80.
    EXPECT_EQ(sm->ZAST, 80);  // the first of the equal shares
    EXPECT_EQ(bk->ZAST, 20);
}

TEST_F(ShareCorrection, NoRestoresEveryRecomputedShareAndMarksNothing) {
    // Shares from the stocks: 50 and 50, plus a hand-entered 20 that is to take the difference.
    etaz->ETAZ_PP = 2;
    TDrevina* jd = nullptr;
    etaz->GetDrevinaMN()->SetNovyPrvek("JD");
    jd = etaz->GetDrevina();
    jd->SetDR_ZKR("JD");
    for (TDrevina* d : {sm, bk, jd}) {
        d->VytvorVlastnosti();
        d->ZAS_TAB_HA = 100;
    }
    sm->ZAST = 30;
    bk->ZAST = 45;
    jd->ZAST = 20;
    // The aqua cell marks the share of jd as entered by hand. The recomputed 50 + 50 and this 20
    // make 120, so jd would have to give up 20, and that needs the user's consent.
    NastavBarvuPolicka(jd, "ZAST", clAqua);
    sm->DR_ZAS_CEL = bk->DR_ZAS_CEL = 50;
    dotazy.Odpovez(false);
    etaz->UpravZastoupeniDleZasoby();
    ASSERT_EQ(dotazy.polozene.size(), 1u);
    EXPECT_EQ(dotazy.polozene.front().Radek1, "U dřeviny JD se bude měnit zastoupení, přestože byla zadána ručně.");
    // sm and bk were due to become 50 and 50, so a refusal has to undo their new shares as well as
    // leave jd alone.
    EXPECT_EQ(sm->ZAST, 30);
    EXPECT_EQ(bk->ZAST, 45);
    EXPECT_EQ(jd->ZAST, 20);
    for (TDrevina* d : {sm, bk, jd}) EXPECT_FALSE(d->BylEditovan);

    // "Ano": the hand-entered share takes the difference and turns yellow.
    dotazy.Odpovez(true);
    etaz->UpravZastoupeniDleZasoby();
    EXPECT_EQ(sm->ZAST, 50);
    EXPECT_EQ(bk->ZAST, 50);
    EXPECT_EQ(jd->ZAST, 0);
    EXPECT_EQ(BarvaPolicka(jd, "ZAST"), clYellow);
    for (TDrevina* d : {sm, bk, jd}) EXPECT_TRUE(d->BylEditovan);
}

TEST_F(ShareCorrection, ANegativeResultIsAskedAboutAndAnEmptyRowIsLeftAlone) {
    // 10 + 130 is 40 too much, which would leave the freely entered sm at 10 - 40 = -30.
    sm->ZAST = 10;
    sm->ZPZADZAS = "5";
    bk->ZAST = 130;
    dotazy.Odpovez(false);
    etaz->UpravZastoupeniDleZasoby();
    ASSERT_EQ(dotazy.polozene.size(), 1u);
    EXPECT_EQ(dotazy.polozene.front().Radek1, "Po přepočtu bude zastoupení dřeviny SM záporné.");
    EXPECT_EQ(sm->ZAST, 10);
    EXPECT_EQ(bk->ZAST, 130);

    TEtaz prazdna;
    // A row with a blank code is not a species yet. Its 40 is neither raised to 100 nor asked
    // about, so the question count stays at 1.
    prazdna.GetDrevinaMN()->SetNovyPrvek("   ");
    prazdna.GetDrevina()->ZAST = 40;
    prazdna.UpravZastoupeniDleZasoby();
    EXPECT_EQ(prazdna.GetDrevina()->ZAST, 40);
    EXPECT_EQ(dotazy.polozene.size(), 1u);
}

TEST_F(StockingUnit, AnEmptyRowIsOfferedTheShareLeftWhenTheFacadeAsksForIt) {
    // With the offer switched on, the new row starts with what the others leave, 100 - 60 - 25 =
    // 15, coloured as an entered value.
    StavModelu().NabizetZast100 = 1;
    sm->ZAST = 60;
    bk->ZAST = 25;
    PridejPrazdnouDrevinu(*etaz);
    TDrevina* nova = etaz->GetDrevina();
    ASSERT_EQ(etaz->GetDrevinaMN()->GetPocetPrvku(), 3);
    EXPECT_EQ(nova->ZAST, 15);
    EXPECT_EQ(BarvaPolicka(nova, "ZAST"), clAqua);
    EXPECT_TRUE(ui.Texts().empty());
}

}  // namespace
