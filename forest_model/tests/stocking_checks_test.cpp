// Entry ways, cell marks, control values, genetic class, dead-wood volume, damage texts and the
// storey recomputations of stocking, thinning and final-felling volumes.
#include <gtest/gtest.h>

#include <string>

#include "forest_model/cell_properties.h"
#include "forest_model/question.h"
#include "forest_model/stocking_checks.h"
#include "forest_model/tests/stocking_fixture.h"
#include "framework/core/properties.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/rounding.h"
#include "test_support/model_file.h"
#include "test_support/scratch_dir.h"

namespace {

using forest_test::StockingUnit;

// The cells have no attributes yet in this test, so the stored code alone decides the way. Codes
// are read as text, and one without a way of its own, such as "12", gives dleNevim.
TEST_F(StockingUnit, EntryWaysFromTheStoredCodes) {
    const std::pair<const char*, const char*> zasoby[] = {
        {"", "dleZast"}, {"3", "DleKmenu"}, {"5", "dleZastVolne"}, {"6", "dleNevim"}, {"12", "dleNevim"}};
    for (const auto& [kod, zpusob] : zasoby) {
        sm->ZPZADZAS = kod;
        EXPECT_EQ(GetPropertyValueByName(sm, "ZpZadZasT"), zpusob) << "'" << kod << "'";
    }
    // Setting the way by name goes in the other direction and writes the matching code, here "4"
    // for DleKrZak.
    SetPropertyByName(sm, "ZpZadZasT", "DleKrZak");
    EXPECT_EQ(sm->ZPZADZAS, "4");

    // Thinning codes are read more leniently: blanks around the digit are ignored, and an empty or
    // unknown code falls back to TVDleProc.
    const std::pair<const char*, const char*> probirky[] = {{"", "TVDleProc"}, {"1", "TVDleProc"}, {" 2 ", "TVDleHA"},
                                                            {"3", "TVDleCEL"}, {"4", "TVDleProc"}, {"x", "TVDleProc"}};
    for (const auto& [kod, zpusob] : probirky) {
        sm->ZpZadTV = kod;
        EXPECT_EQ(GetPropertyValueByName(sm, "ZpZadTVT"), zpusob) << "'" << kod << "'";
    }
    SetPropertyByName(sm, "ZpZadTVT", "TVDleCEL");
    EXPECT_EQ(sm->ZpZadTV, "3");

    // Files carry the derived ways, but reading one leaves the stored codes alone.
    sm->ZPZADZAS = "8";
    // An empty code and "1" both read as TVDleProc, so a way written back on reading could not
    // tell which of them had been stored. The empty text must therefore come back empty.
    sm->ZpZadTV = "";
    auto kopie = testsupport::UlozANacti(sm, testsupport::ScratchDir() / "zpusoby.qrm");
    auto* nacteny = As<TDrevina>(kopie.get());
    ASSERT_NE(nacteny, nullptr);
    EXPECT_EQ(nacteny->ZPZADZAS, "8");
    EXPECT_EQ(nacteny->ZpZadTV, "");
}

TEST_F(StockingUnit, EntryWayFromTheCellsAndInASelectionForest) {
    sm->ZPZADZAS = "3";
    // Creating the attributes switches the source of the way from the code to the cell marks.
    // ZPZADZAS is still "3", which gave DleKmenu without cells.
    sm->VytvorVlastnosti();
    EXPECT_EQ(sm->GetZpZadZasT(), dleNevim);  // cells, none marked: the code no longer counts
    const std::pair<const char*, TZpZadZas> poradi[] = {
        {"ZAST", dleZast}, {"DR_ZAS_HA", dleVsHA}, {"DR_ZAS_CEL", dleVsCel}, {"POCET_KMENU", DleKmenu},
        {"VYCETNI_ZAKLADNA", DleKrZak}};
    // The rows run from the lowest rank to the highest and no mark is taken back, so after the
    // last row all five cells are marked and VYCETNI_ZAKLADNA still wins. Reordering the rows
    // would break the test.
    for (const auto& [bunka, zpusob] : poradi) {
        NastavBarvuPolicka(sm, bunka, clAqua);  // each one outranks those marked before
        EXPECT_EQ(sm->GetZpZadZasT(), zpusob) << bunka;
    }
    // The setting belongs to the stand, so it overrides the five marks on spruce and equally
    // reaches beech, which has no cell attributes at all.
    lhc->AktualniPorostVzdy()->Vyb_Les = "A";
    EXPECT_EQ(sm->GetZpZadZasT(), dleVyb_LesMorvec);
    EXPECT_EQ(bk->GetZpZadZasT(), dleVyb_LesMorvec);
}

TEST_F(StockingUnit, CellMarks) {
    EXPECT_FALSE(JeOznacenePolicko(sm, "DR_TO"));  // no attribute set: neither
    EXPECT_FALSE(JeSpoctenePolicko(sm, "DR_TO"));
    sm->VytvorVlastnosti();
    const struct {
        TColor barva;
        bool oznacene, spoctene;
    } pripady[] = {{clAqua, true, false},   {clYellow, false, true}, {clWhite, false, true},
                   {clInfoBk, false, true}, {cl3DLight, false, false}};
    // Aqua is the mark of an entered cell; yellow, white and clInfoBk count as computed. cl3DLight
    // is neither, yet it is a known colour and raises no message.
    for (const auto& p : pripady) {
        NastavBarvuPolicka(sm, "DR_TO", p.barva);
        EXPECT_EQ(JeOznacenePolicko(sm, "DR_TO"), p.oznacene) << std::hex << p.barva;
        EXPECT_EQ(JeSpoctenePolicko(sm, "DR_TO"), p.spoctene) << std::hex << p.barva;
    }
    // Has to come before the red cell, because the texts pile up over the whole test.
    EXPECT_TRUE(ui.Texts().empty());
    NastavBarvuPolicka(sm, "DR_TO", clRed);
    EXPECT_FALSE(JeOznacenePolicko(sm, "DR_TO"));
    EXPECT_FALSE(JeSpoctenePolicko(sm, "DR_TO"));
    // Each of the two questions reports the unknown colour for itself, hence two texts. The size
    // is asserted first so that back() has an element to return.
    ASSERT_EQ(ui.Texts().size(), 2u);
    EXPECT_EQ(ui.Texts().back(), "To je ale divná barva políčka.");
}

struct StockingChecks : StockingUnit {
    // The base constructor has already built the storey and set sm, which SmrkVRovnicich writes
    // to.
    StockingChecks() { SmrkVRovnicich(); }
};

TEST_F(StockingChecks, ControlValuesByTheWayEntered) {
    // The table values are taken from the model instead of being written out, and must be above 0
    // so that the later comparisons mean something.
    const int naHaTab = sm->GetVypoctenaDR_ZAS_HAzTabulek();
    const int celkemTab = sm->GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS();
    ASSERT_GT(naHaTab, 0);
    // The storey has 2 ha, so the total is twice the value per hectare. Each is rounded by itself,
    // which can put them 1 apart.
    EXPECT_NEAR(celkemTab, 2 * naHaTab, 1);
    const std::string naHaChyba = sm->GetCeleOznaceni() + "Chybný zp.zad.zas.-Počítám DR_ZAS_HA z tabulek.";
    const std::string celkemChyba = sm->GetCeleOznaceni() + "Chybný zp.zad.zas.-Počítám DR_ZAS_CEL z tabulek.";
    const struct {
        const char* kod;
        int naHa, celkem;
        bool chybaNaHa, chybaCelkem;
    } pripady[] = {
        {"0", naHaTab, celkemTab, false, false}, {"  ", naHaTab, celkemTab, false, false},
        {"1", 200, 400, false, false},           {"4", 200, 400, false, false},
        {"6", 200, celkemTab, false, true},      {"2", 150, 301, false, false},  // 150.5 to even
        {"3", 150, 301, false, false},           {"5", naHaTab, celkemTab, true, true},
    };
    // The code picks the source of each value. Codes "1" and "4" start from 200 per ha and give
    // 200 x 2 = 400 in all; "2" and "3" start from the total, 301 / 2 = 150.5, which rounds to
    // 150. "0" and blanks use the tables silently, while "5" uses them with a warning for both
    // values. "6" keeps the 200 per ha and warns about the total alone.
    for (const auto& p : pripady) {
        sm->ZPZADZAS = p.kod;
        // Cleared before each reading, so that the last text can come from this reading alone; the
        // test for empty guards back() where no warning is shown.
        ui.shown.clear();
        EXPECT_EQ(GetPropertyValueByName(sm, "KontrolniDR_ZAS_HADleETAZ_PS"), rtl::IntToStr(p.naHa)) << p.kod;
        EXPECT_EQ(!ui.Texts().empty() && ui.Texts().back() == naHaChyba, p.chybaNaHa) << p.kod;
        ui.shown.clear();
        EXPECT_EQ(GetPropertyValueByName(sm, "KontrolniDR_ZAS_CEL"), rtl::IntToStr(p.celkem)) << p.kod;
        EXPECT_EQ(!ui.Texts().empty() && ui.Texts().back() == celkemChyba, p.chybaCelkem) << p.kod;
    }
    // A storey without area gives the table value where the way divides by the area.
    etaz->ETAZ_PS = 0;
    // Code "2" gets the volume per hectare by dividing the total by the storey area, which is now
    // 0.
    sm->ZPZADZAS = "2";
    ui.shown.clear();
    EXPECT_EQ(GetPropertyValueByName(sm, "KontrolniDR_ZAS_HADleETAZ_PS"), rtl::IntToStr(naHaTab));
    ASSERT_FALSE(ui.Texts().empty());
    EXPECT_EQ(ui.Texts().back(), naHaChyba);
    EXPECT_EQ(sm->DR_ZAS_HA, 200);  // control values never change the model
}

TEST_F(StockingChecks, ThinningValuesFromTheTableAndByTheWayEntered) {
    // BK at stocking 9, age 45, share 60: a table percentage of 12.
    etaz->ZAKM = 9;
    etaz->VEK = 45;
    bk->ZAST = 60;
    bk->DR_ZAS_HA = 201;
    bk->DR_ZAS_CEL = 402;
    // The percentage is applied to each volume separately and rounded: 12 % of 201 is 24.12,
    // giving 24, and 12 % of 402 is 48.24, giving 48.
    EXPECT_EQ(GetPropertyValueByName(bk, "SpocteneN_ProcentoTV"), "12");
    EXPECT_EQ(GetPropertyValueByName(bk, "SpocteneN_ObjemHaTV"), "24");
    EXPECT_EQ(GetPropertyValueByName(bk, "SpocteneDR_TV"), "48");

    sm->N_ProcentoTV = 15;
    sm->N_ObjemHaTV = 33;
    sm->DR_TV = 45;
    etaz->TV_P = 1.5;
    // Three sources with different results: code "1" takes 15 % of 200 = 30, "2" returns the
    // entered 33, and "3" divides 45 by the thinning area 1.5 = 30. An empty or unknown code
    // returns the entered 33 here, although the empty code reads as TVDleProc.
    const std::pair<const char*, const char*> pripady[] = {{"1", "30"}, {"2", "33"}, {"3", "30"}, {"", "33"}, {"7", "33"}};
    for (const auto& [kod, objem] : pripady) {
        sm->ZpZadTV = kod;
        EXPECT_EQ(GetPropertyValueByName(sm, "KontrolniN_ObjemHaTV"), objem) << kod;
    }
    // The total of 45 can't be spread over no area; the result is 0 and not a division by zero.
    etaz->TV_P = 0;
    sm->ZpZadTV = "3";
    EXPECT_EQ(GetPropertyValueByName(sm, "KontrolniN_ObjemHaTV"), "0");

    // Shows that the count is above 0 beforehand, so that the 0 below is due to the missing
    // diameter.
    EXPECT_GT(sm->GetPOCET_KMENUVypocteny(), 0);
    sm->TLOUSTKA = 0;  // outside the equations: no stem volume, no stem count
    EXPECT_EQ(sm->GetPOCET_KMENUVypocteny(), 0);
}

TEST_F(StockingUnit, GeneticClass) {
    // Without a stored class the age decides, and the limit itself does not count: OL and TPX need
    // more than 30 years, DG more than 40, SM more than 60. A stored letter outranks the age and
    // is returned in upper case, except "s", which is treated as no class, unlike "S".
    const struct {
        const char* kod;
        int vek;
        const char* ulozena;
        const char* trida;
    } pripady[] = {
        {"OL", 31, "", "C"},  {"OL", 30, "", ""},   {"DG", 41, "", "C"}, {"DG", 40, "", ""},
        {"TPX", 31, "", "C"}, {"SM", 61, "", "C"},  {"SM", 60, "", ""},  {"SM", 61, "s", "C"},
        {"SM", 60, "s", ""},  {"SM", 10, "b", "B"}, {"SM", 10, "S", "S"}, {"SM", 99, "d", "D"},
        {"SM", 99, "a", "A"}, {"SM", 99, "C", "C"},
    };
    for (const auto& p : pripady) {
        sm->SetDR_ZKR(p.kod);
        sm->GEN_KLAS = p.ulozena;
        etaz->VEK = p.vek;
        EXPECT_EQ(GetPropertyValueByName(sm, "GEN_KLAS"), p.trida) << p.kod << " " << p.vek << " '" << p.ulozena << "'";
    }
    // The setter stores the letter as given, and the stored form returns it unchanged. The derived
    // class would be "C" at the age of 99 left by the last case.
    SetPropertyByName(sm, "GEN_KLAS", "s");
    EXPECT_EQ(sm->GEN_KLAS, "s");
    EXPECT_EQ(ClassOf<TDrevina>()->FindProperty("GEN_KLAS")->StoredForm().GetStr(*sm), "s");
    // A species outside any storey has no age to go by, so the class is empty.
    TDrevina samotna;
    EXPECT_EQ(samotna.GetGEN_KLAS(), "");
}

TEST_F(StockingUnit, DeadWoodVolumeAndItsShare) {
    sm->DR_ZAS_CEL = 301;
    sm->PROC_SOUS = 10;
    // 10 % of 301 is 30.1, shown as 30. Writing the volume works backwards: 150 / 301 gives the
    // share, and no volume is stored.
    EXPECT_EQ(GetPropertyValueByName(sm, "OBJ_SOUS"), "30");
    SetPropertyByName(sm, "OBJ_SOUS", "150");
    EXPECT_EQ(sm->PROC_SOUS, 50);  // 49.8
    // With no stock there is nothing to take a share of. The share goes from 50 to 0, so the
    // setter does write it.
    sm->DR_ZAS_CEL = 0;
    SetPropertyByName(sm, "OBJ_SOUS", "150");
    EXPECT_EQ(sm->PROC_SOUS, 0);
    // A file keeps the share even where the volume rounds it away.
    sm->DR_ZAS_CEL = 3;
    // 10 % of 3 m³ is 0.3 and shows as 0. Restoring the share from that volume would turn 10 into
    // 0.
    sm->PROC_SOUS = 10;
    auto kopie = testsupport::UlozANacti(sm, testsupport::ScratchDir() / "souse.qrm");
    auto* nacteny = As<TDrevina>(kopie.get());
    ASSERT_NE(nacteny, nullptr);
    EXPECT_EQ(nacteny->PROC_SOUS, 10);
}

TEST_F(StockingUnit, DamageTexts) {
    for (auto [d, r] : {std::pair{3, 40}, std::pair{5, 60}}) {
        // SetNovyPrvek adds an entry and makes it the current one, which Poskozeni() then returns,
        // so each entry is filled before the next is added.
        sm->PoskozeniMN()->SetNovyPrvek(rtl::IntToStr(d));
        TPoskozeni* p = sm->Poskozeni();
        p->SetPOSKOZ_D(d);
        p->POSKOZ_R = r;
    }
    // The wording is taken from the entries themselves, which leaves only the joining to be
    // tested.
    const std::string slovne0 = sm->PoskozeniIndexem(0)->GetPropertyText("POSKOZ_Slovne");
    const std::string slovne1 = sm->PoskozeniIndexem(1)->GetPropertyText("POSKOZ_Slovne");
    // The separator stands between entries and not after the last; a species without damage gives
    // an empty text.
    EXPECT_EQ(GetPropertyValueByName(sm, "Poskozeni_Ciselne_Prelamane"), "3-40%@$&5-60%");
    EXPECT_EQ(GetPropertyValueByName(sm, "Poskozeni_Ciselne_sMezerou"), "3-40% 5-60%");
    EXPECT_EQ(GetPropertyValueByName(sm, "Poskozeni_Slovne_Prelamane"), slovne0 + "@$&" + slovne1);
    EXPECT_EQ(GetPropertyValueByName(bk, "Poskozeni_Ciselne_sMezerou"), "");
}

TEST_F(StockingUnit, WhoBalancesTheShares) {
    for (auto [m, zpusob] : {std::pair{1, "2"}, std::pair{2, "1"}, std::pair{3, "4"}, std::pair{4, "0"},
                             std::pair{5, "3"}, std::pair{6, "1"}, std::pair{7, "x"}}) {
        etaz->M_Z_ZASOBY = m;
        // The "x" shows what the call writes. For 7, which has no code assigned, both species must
        // keep it.
        sm->ZPZADZAS = bk->ZPZADZAS = "x";
        etaz->NastavZpZadZasDleM_Z_ZASOBY();
        EXPECT_EQ(sm->ZPZADZAS, zpusob) << m;
        EXPECT_EQ(bk->ZPZADZAS, zpusob) << m;
    }
    const struct {
        const char *sm, *bk;
        int stav;
        TDrevina* vyrovnava;
    } pripady[] = {
        {"0", "5", 0, bk},  // the freely entered share first
        {"0", "0", 0, sm},  // then by share, the first of equal shares
        {"1", "0", 2, bk},  //
        {"1", "2", 1, sm},  // then any
    };
    // The state is 0 when both species are entered by share ("0" or "5"), 1 when both are entered
    // by volume, and 2 when the two kinds are mixed.
    for (const auto& p : pripady) {
        sm->ZPZADZAS = p.sm;
        bk->ZPZADZAS = p.bk;
        EXPECT_EQ(etaz->StavZadaniZasob(), p.stav) << p.sm << p.bk;
        EXPECT_EQ(etaz->DrevinaProDorovnani(), p.vyrovnava) << p.sm << p.bk;
    }
    // The codes are still "1" and "2" from the last case, so any species may balance; 51 against
    // 50 now makes the larger share win over the first position.
    bk->ZAST = 51;
    EXPECT_EQ(etaz->DrevinaProDorovnani(), bk);
    // A storey without species has nobody to balance the shares, and callers must expect the null.
    TEtaz prazdna;
    EXPECT_EQ(prazdna.DrevinaProDorovnani(), nullptr);
    EXPECT_EQ(prazdna.StavZadaniZasob(), 0);
}

// Both species entered by volume per hectare (no cells), 2 ha, yield-table volume 400.
struct StoreyRecomputation : StockingChecks {
    // The shares add up to 90, which leaves 10 for the balancing step to hand out. With 400 in the
    // table for both species, a reduced area is simply the total divided by 400.
    StoreyRecomputation() {
        bk->TLOUSTKA = 30;
        bk->VYSKA = 25;
        bk->ZAST = 30;
        for (TDrevina* d : {sm, bk}) {
            d->ZPZADZAS = "1";
            d->ZAS_TAB_HA = 400;
        }
        sm->DR_ZAS_HA = 300;
        bk->DR_ZAS_HA = 100;
    }
};

TEST_F(StoreyRecomputation, AllByVolumeSetStockingAndShares) {
    etaz->PrepocitejZasoby();
    // Entered volumes per hectare are multiplied by the 2 ha first, and the reduced areas 600 /
    // 400 and 200 / 400 come from these totals. Shares follow from them: 1.5 of 2 is 75 %.
    EXPECT_EQ(sm->DR_ZAS_CEL, 600);
    EXPECT_EQ(bk->DR_ZAS_CEL, 200);
    EXPECT_EQ(etaz->ZAKM, 10);  // reduced area 1.5 + 0.5 over 2 ha
    EXPECT_EQ(sm->ZAST, 75);
    EXPECT_EQ(bk->ZAST, 25);
    EXPECT_EQ(sm->POCET_KMENU, sm->GetPOCET_KMENUVypocteny());
    // The table's basal area is scaled by the ratio of actual to table volume, 300 to 400, and
    // rounded half to even.
    EXPECT_EQ(sm->VYCETNI_ZAKLADNA, rtl::RoundHalfEvenToInt(sm->GetVYCETNI_ZAKLADNATabul() * 300 / 400));
    EXPECT_TRUE(sm->BylEditovan && bk->BylEditovan);
}

TEST_F(StoreyRecomputation, ATinyReducedAreaKeepsStockingAndSharesButStillBalances) {
    etaz->ETAZ_PS = 1;
    for (TDrevina* d : {sm, bk}) {
        d->ZAS_TAB_HA = 1000;
        d->DR_ZAS_HA = 1;  // R = 0.002
    }
    // Each species reduces to 1 / 1000 of the 1 ha. Taken at face value the stocking would round
    // to 0 and the shares to 50 each, so the old values are kept.
    etaz->PrepocitejZasoby();
    EXPECT_EQ(etaz->ZAKM, 8);
    EXPECT_EQ(sm->ZAST, 70);  // 60 + the difference of 90 to 100
    EXPECT_EQ(bk->ZAST, 30);
}

TEST_F(StoreyRecomputation, MixedEntriesGiveTheVolumeSharesAndTheRestToAShareSpecies) {
    etaz->M_Z_ZASOBY = 4;  // mixed entries stay mixed
    // Spruce goes by share and beech by volume. Mode 4 alone would assign "0" to both in
    // NastavZpZadZasDleM_Z_ZASOBY, yet beech must keep its "1" here.
    sm->ZPZADZAS = "0";
    // Reduced areas by stock once the volumes follow the entries: spruce from the tables at 60 %,
    // beech 200 m³ of 400 per ha.
    const double r = sm->GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS() / 400.0 + 0.5;
    // The expected r is worked out before this call, because the call changes the share of spruce
    // and with it the table volume.
    etaz->PrepocitejZasoby();
    EXPECT_EQ(bk->ZAST, rtl::RoundHalfEvenToInt(0.5 / r * 100));
    EXPECT_EQ(sm->ZAST + bk->ZAST, 100);
    EXPECT_EQ(sm->DR_ZAS_HA, sm->GetVypoctenaDR_ZAS_HAzTabulek());  // recomputed at its new share
    EXPECT_EQ(sm->DR_ZAS_CEL, sm->GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS());

    // Any other way of the storey makes every species follow it.
    etaz->M_Z_ZASOBY = 1;
    // Starts mixed again, so that both the "0" of spruce and the "1" of beech have to be replaced
    // by the "2" that belongs to mode 1.
    sm->ZPZADZAS = "0";
    etaz->PrepocitejZasoby();
    EXPECT_EQ(sm->ZPZADZAS, "2");
    EXPECT_EQ(bk->ZPZADZAS, "2");
}

TEST_F(StoreyRecomputation, MixedEntriesWithoutStockWarnPerSpeciesAndAStoreyWithoutAreaStaysAsItIs) {
    etaz->M_Z_ZASOBY = 4;
    sm->ZPZADZAS = "0";
    sm->TLOUSTKA = 0;  // no table volumes
    bk->DR_ZAS_HA = 0;
    bk->ZAST = 30;
    // Spruce has no table volume and beech none entered, so the sum the shares would be divided by
    // is 0. The warning names beech, the species whose code is not "0".
    etaz->PrepocitejZasoby();
    ASSERT_FALSE(ui.Texts().empty());
    EXPECT_EQ(ui.Texts().front(),
              "V etáži " + bk->GetCeleOznaceni() + " je zpusob zjištění zasob různý od 0, ale SumaZasoby =0");
    // Beech keeps its share, and spruce, entered by share, takes the missing 10 on top of its 60.
    EXPECT_EQ(bk->ZAST, 30);
    EXPECT_EQ(sm->ZAST, 70);

    // So small an area counts as none. The total would round to 0 in any case (100 x 0.0009), so
    // the edit flags have to show that the storey was left alone; they are cleared because the
    // first run may have set them.
    etaz->ETAZ_PS = 0.0009;
    sm->BylEditovan = bk->BylEditovan = false;
    bk->DR_ZAS_HA = 100;
    etaz->PrepocitejZasoby();
    EXPECT_EQ(bk->DR_ZAS_CEL, 0);
    EXPECT_FALSE(sm->BylEditovan || bk->BylEditovan);
}

TEST_F(StockingChecks, ThinningVolumesByTheMarkedCell) {
    sm->VytvorVlastnosti();
    etaz->TV_P = 1.5;
    const struct {
        const char* bunka;  // marked
        int procento, naHa, celkem;
        const char* zpusob;
    } pripady[] = {
        {nullptr, 15, 0, 0, "1"},         // from the percentage: 30 per ha, 45 in all
        {"N_ObjemHaTV", 0, 30, 0, "2"},   // from the volume per hectare
        {"DR_TV", 0, 0, 45, "3"},         // from the total
        {"N_ProcentoTV", 15, 0, 0, "1"},  // a marked percentage keeps the percentage
    };
    // Each case gives one of the three values and must reach the same three results: 15 % of 200
    // is 30 per ha, and 30 x 1.5 ha is 45; backwards, 45 / 1.5 is 30, and 30 / 200 is 15 %. The
    // marked cell picks the starting value, and without a mark it is the percentage.
    for (const auto& p : pripady) {
        // Marks outlast a case, so all three cells go back to the computed colour before the next
        // one is marked.
        for (const char* b : {"N_ProcentoTV", "N_ObjemHaTV", "DR_TV"}) NastavBarvuPolicka(sm, b, clInfoBk);
        if (p.bunka) NastavBarvuPolicka(sm, p.bunka, clAqua);
        sm->N_ProcentoTV = p.procento;
        sm->N_ObjemHaTV = p.naHa;
        sm->DR_TV = p.celkem;
        sm->BylEditovan = false;
        sm->PrepocitejTezbuTV();
        EXPECT_EQ(sm->ZpZadTV, p.zpusob);
        EXPECT_EQ(sm->N_ProcentoTV, 15) << sm->ZpZadTV;
        EXPECT_EQ(sm->N_ObjemHaTV, 30) << sm->ZpZadTV;
        EXPECT_EQ(sm->DR_TV, 45) << sm->ZpZadTV;
        EXPECT_TRUE(sm->BylEditovan);
        // The second run starts from finished values. The flag must stay down, as it reports a
        // change and not a mere run.
        sm->BylEditovan = false;
        sm->PrepocitejTezbuTV();
        EXPECT_FALSE(sm->BylEditovan) << "nothing changed";
    }
    // Without a thinning area the total gives nothing per hectare.
    NastavBarvuPolicka(sm, "N_ProcentoTV", clInfoBk);
    // The total is now the one marked cell, so both other values depend on dividing it by the
    // thinning area.
    NastavBarvuPolicka(sm, "DR_TV", clAqua);
    etaz->TV_P = 0;
    sm->PrepocitejTezbuTV();
    EXPECT_EQ(sm->N_ObjemHaTV, 0);
    EXPECT_EQ(sm->N_ProcentoTV, 0);
}

// Final felling over the whole group of 1.5 ha; spruce of 300 m³, cells computed.
struct FinalFelling : StockingUnit {
    TSkriptovaneDotazy dotazy;
    FinalFelling() {
        for (TDrevina* d : {sm, bk}) d->VytvorVlastnosti();
        sm->DR_ZAS_CEL = 300;
        bk->DR_ZAS_CEL = 100;
        etaz->TO_P = 1.5;
    }
    // Sets the method and clears both volumes, so that a later 300 can only come from the run that
    // follows.
    void Zpusob(const char* z) {
        etaz->TO_ZPUSOB = z;
        sm->DR_TO = bk->DR_TO = 0;
    }
};

TEST_F(FinalFelling, MethodFiveIsAskedAboutAndNoForAllHoldsForTheRestOfTheRun) {
    Zpusob("5");
    // The answer is queued before the run that asks for it. Its second argument, where given,
    // extends the answer to all later questions about the same method.
    dotazy.Odpovez(true);
    etaz->PrepocitejTezbyTO();
    ASSERT_EQ(dotazy.polozene.size(), 1u);
    const TDotaz& d = dotazy.polozene.front();
    EXPECT_EQ(d.Titulek, "Dotaz na výpočet kubíků těžby .");
    EXPECT_EQ(d.Radek1, "Etaž :" + etaz->GetCeleOznaceni());
    EXPECT_EQ(d.Radek2, "Mají se vypočítat kubíky těžby je-li způsob těžby 5?");
    EXPECT_EQ(d.Radek3, "");
    EXPECT_TRUE(d.AnoVsem && d.NeVsem && d.FokusAno);
    // The felling area equals the group's 1.5 ha, so the whole stock of each species is felled.
    EXPECT_EQ(sm->DR_TO, 300);
    EXPECT_EQ(bk->DR_TO, 100);

    Zpusob("5");
    dotazy.Odpovez(false);
    etaz->PrepocitejTezbyTO();
    EXPECT_EQ(dotazy.polozene.size(), 2u);
    EXPECT_EQ(sm->DR_TO, 0);

    dotazy.Odpovez(false, true);  // "Ne všem"
    // One answer serves two runs: the first asks and the second relies on "no for all", so the
    // count rises by one only.
    etaz->PrepocitejTezbyTO();
    etaz->PrepocitejTezbyTO();
    EXPECT_EQ(dotazy.polozene.size(), 3u);
    EXPECT_EQ(sm->DR_TO, 0);

    // The "no for all" given for method 5 does not cover method 4, which is asked about on its
    // own.
    Zpusob("4");
    dotazy.Odpovez(true, true);  // "Ano všem"
    etaz->PrepocitejTezbyTO();
    EXPECT_EQ(dotazy.polozene.size(), 4u);
    EXPECT_EQ(dotazy.polozene.back().Radek2, "Mají se vypočítat kubíky těžby je-li způsob těžby 4?");
    // Clears the volumes again, so the 300 below proves that the remembered yes led to a
    // calculation without a fourth method question being added.
    Zpusob("4");
    etaz->PrepocitejTezbyTO();
    EXPECT_EQ(dotazy.polozene.size(), 4u);
    EXPECT_EQ(sm->DR_TO, 300);

    Zpusob("1");  // other methods are never asked about
    etaz->PrepocitejTezbyTO();
    EXPECT_EQ(dotazy.polozene.size(), 4u);
    EXPECT_EQ(sm->DR_TO, 300);
}

TEST_F(FinalFelling, PartOfTheGroupAndMarkedCells) {
    Zpusob("1");
    etaz->TO_P = 0.5;
    // A marked cell holds an entered volume. Beech keeps its 7, where the calculation would give
    // 0.5 x 100 / 1.5 = 33, and is not flagged as edited.
    NastavBarvuPolicka(bk, "DR_TO", clAqua);
    bk->DR_TO = 7;
    etaz->PrepocitejTezbyTO();
    EXPECT_EQ(sm->DR_TO, 100);  // 0.5 x 300 / 1.5
    EXPECT_EQ(bk->DR_TO, 7);
    EXPECT_TRUE(sm->BylEditovan);
    EXPECT_FALSE(bk->BylEditovan);

    // Over a group without area the share of the felling area is 0, never infinite.
    lhc->AktualniPorostniSkupinaVzdy()->Plocha = 0;
    sm->ZpZadTO = "3";
    etaz->PrepocitejTezbyTO();
    // Spruce held 100 from the run before, so the 0 is written by this run and not left over.
    EXPECT_EQ(sm->DR_TO, 0);
}

}  // namespace
