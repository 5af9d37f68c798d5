// The search for a storey's management set in the container's forest-type, species-and-category
// and management-set tables, its report and the run's switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_tables/code_list_container.h"
#include "code_tables/management_sets.h"
#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "forest_model/run_state.h"
#include "framework/core/properties.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"

namespace {

// The forest type "3K" stands in column 1 of the forest-type table.
constexpr int kSloupec3K = 1;

struct StoreySetSearch : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    ui::ScriptedServices ui;
    TLesniCelek celek;
    TLHC* lhc = celek.GetLHC();
    TEtaz* etaz = nullptr;
    TPorost* porost = nullptr;
    TCiselQuira* c = nullptr;

    StoreySetSearch() {
        ObnovStavModelu();
        testsupport::PostavJednotku(*lhc, testsupport::JednaSkupina({}));
        etaz = lhc->AktualniEtazVzdy();
        etaz->VEK = 90;
        etaz->OwnerPorostniSkupina()->LT = "3K1";
        porost = etaz->OwnerPorostniSkupina()->OwnerPorost();
        c = celek.CiselQuira();
        c->GetLesTypPhsMN()->SetNovyPrvekVzdy("1");
        auto* typy = c->GetLesTypPhsMN()->Aktualni<TLesTypPhs>();
        typy->SlLesTyp[0] = "1A";
        typy->SlLesTyp[kSloupec3K] = "3K";
        typy->SlLesTyp[2] = "5B";
    }
    ~StoreySetSearch() override { ObnovStavModelu(); }

    void Kategorie(const std::string& kod) {
        porost->GetKategorie1MN()->SetNovyPrvekVzdy(kod);
        porost->GetKategorie1MN()->Aktualni<TKategorie1>()->KATEGORIE = kod;
    }
    void Status(const std::string& kod) {
        porost->GetZvlStMN()->SetNovyPrvekVzdy(kod);
        porost->GetZvlStMN()->Aktualni<TZvlSt>()->ZVL_STATUT = kod;
    }
    void Drevina(const std::string& zkr, int zast) {
        etaz->GetDrevinaMN()->SetNovyPrvekVzdy(zkr);
        etaz->GetDrevina()->SetDR_ZKR(zkr);
        etaz->GetDrevina()->ZAST = zast;
    }
    void Radek(int cislo, const std::string& ktg, const std::string& hlavni, const std::string& podpurne = "",
               const std::string& podminka = "") {
        TDrKtgPhsMN* radky = c->GetDrKtgPhsMN();
        radky->SetNovyPrvekVzdy(std::to_string(radky->GetCount()));
        auto* r = radky->Aktualni<TDrKtgPhs>();
        r->CisRadku = cislo;
        r->Ktg_ZvlSt = ktg;
        r->ZkrDrev = hlavni;
        r->DrevPodpur = podpurne;
        r->SpecPodminka = podminka;
    }
    // The row's set in the column of "3K"; the columns to its left stay empty.
    void Soubor(int cislo, const std::string& bunka) {
        THospSoubPhsMN* soubory = c->GetHospSoubPhsMN();
        soubory->SetNovyPrvekVzdy(std::to_string(cislo));
        auto* s = soubory->Aktualni<THospSoubPhs>();
        s->CisRad1 = cislo;
        s->SlHospSoub[kSloupec3K] = bunka;
    }
    // Category "10a": SM and JD give 245, BK 301, DB 401, LP an empty cell; JD supports 301.
    void ZakladniTabulky() {
        Kategorie("10a");
        Radek(1, "10a", "SM, JD");
        Radek(2, "10a", "BK");
        Radek(3, "10a", "DB");
        Radek(4, "10a", "", "JD");
        Radek(5, "10a", "LP");
        Soubor(1, "245");
        Soubor(2, "301");
        Soubor(3, "401");
        Soubor(4, "301");
        Soubor(5, "");
    }
    std::string Hlaseni(const std::string& chyba) { return etaz->GetCeleOznaceni() + " : " + chyba; }
    void ZrusDreviny() { etaz->GetDrevinaMN()->ZrusVsechnyPrvky(); }
};

TEST_F(StoreySetSearch, TheSetOfTheLargestShareOrBelow50OfMainAndSupportingShare) {
    ZakladniTabulky();
    const struct {
        std::vector<std::pair<std::string, int>> dreviny;
        int hs;
    } pripady[] = {
        {{{"SM", 100}}, 245},
        {{{"SM", 60}, {"BK", 40}}, 245},
        {{{"SM", 40}, {"BK", 60}}, 301},
        // 245 at 40 (SM, JD), 301 at 30 + 20 supporting from JD, 401 at 30.
        {{{"SM", 20}, {"JD", 20}, {"BK", 30}, {"DB", 30}}, 301},
        // Equal sums of 301 (30 + 10) and 245 (40): the larger main share, though later.
        {{{"BK", 30}, {"JD", 10}, {"SM", 30}, {"DB", 30}}, 245},
        // Equal in both: the earlier slot.
        {{{"DB", 40}, {"SM", 40}, {"BK", 20}}, 401},
        // A species that finds no row counts for the failure, which loses here.
        {{{"XX", 30}, {"SM", 70}}, 245},
        // LP's empty cell (0) takes the first free slot, which BK then claims with LP's share.
        {{{"LP", 30}, {"BK", 30}, {"SM", 40}}, 301},
    };
    for (const auto& p : pripady) {
        ZrusDreviny();
        std::string popis;
        for (const auto& [zkr, zast] : p.dreviny) {
            Drevina(zkr, zast);
            popis += zkr + " " + std::to_string(zast) + " ";
        }
        EXPECT_EQ(etaz->GetHSdleKLEWinNasStary(), p.hs) << popis;
    }
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    EXPECT_EQ(GetPropertyValueByName(etaz, "HSdleKLEWinNas"), "301");
}

TEST_F(StoreySetSearch, AWinningFailureIsShownWithEveryFailingSpeciesOrKeptForTheCaller) {
    ZakladniTabulky();
    Drevina("SM", 60);
    Drevina("BK", 40);
    etaz->OwnerPorostniSkupina()->LT = "5X1";
    const std::string chyba = "Lesni typ \"5X1\" neni v KLEWin. Lesni typ \"5X1\" neni v KLEWin. ";
    EXPECT_EQ(etaz->GetHSdleKLEWinNasStary(), 0);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{Hlaseni(chyba)});

    ui.shown.clear();
    etaz->ChybaHSDlePhs = "ZAPIS CHYBU";
    EXPECT_EQ(etaz->GetHSdleKLEWinNas(), 0);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(etaz->ChybaHSDlePhs, chyba);

    // A found set leaves the request in place.
    etaz->OwnerPorostniSkupina()->LT = "3K1";
    etaz->ChybaHSDlePhs = "ZAPIS CHYBU";
    EXPECT_EQ(etaz->GetHSdleKLEWinNas(), 245);
    EXPECT_EQ(etaz->ChybaHSDlePhs, "ZAPIS CHYBU");
}

TEST_F(StoreySetSearch, TheFailureTextsOfTheLookUp) {
    ZakladniTabulky();
    Radek(9, "10a", "BO");  // no set row 9
    Drevina("BO", 50);
    Drevina("XX", 50);
    EXPECT_EQ(etaz->GetHSdleKLEWinNasStary(), 0);
    EXPECT_EQ(ui.LastText(),
              Hlaseni("V KleWin neexistuje řádek číslo 9 "
                      "Pro drevinu \"XX\" a kategorii \"10a\" jsem v KleWin nenašel odpovídající řádek. "));
    ASSERT_EQ(ui.shown.size(), 1u);
}

TEST_F(StoreySetSearch, ASetOf10000OrMoreIsCappedAndNotReported) {
    Kategorie("10a");
    Radek(1, "10a", "SM");
    Soubor(1, "12345");
    Drevina("SM", 100);
    etaz->ChybaHSDlePhs = "ZAPIS CHYBU";
    EXPECT_EQ(etaz->GetHSdleKLEWinNasStary(), 9999);
    EXPECT_EQ(etaz->ChybaHSDlePhs, "ZAPIS CHYBU");
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(StoreySetSearch, RowConditionsAreEvaluatedOnTheStoreysUnit) {
    ZakladniTabulky();
    Drevina("SM", 100);
    // The last row that counts wins.
    Radek(6, "10a", "SM", "", "VEK > 80");
    Soubor(6, "601");
    EXPECT_EQ(etaz->GetHSdleKLEWinNasStary(), 601);
    etaz->VEK = 80;
    EXPECT_EQ(etaz->GetHSdleKLEWinNasStary(), 245);
    EXPECT_TRUE(ui.shown.empty());
    // A condition that does not parse ends the search with 0.
    Radek(7, "10a", "SM", "", "VEK >");
    Soubor(7, "701");
    EXPECT_EQ(etaz->GetHSdleKLEWinNasStary(), 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.LastText().rfind(Hlaseni(""), 0), 0u) << ui.LastText();
}

TEST_F(StoreySetSearch, EveryDistinctResultKeepsItsOwnSlot) {
    Kategorie("10a");
    // 24 species of their own sets at 2 % each, and a 25th at 52 % that must still win.
    for (int i = 1; i <= 25; ++i) {
        const std::string zkr = "D" + std::to_string(10 + i);
        Radek(i, "10a", zkr);
        Soubor(i, std::to_string(1000 + i));
        Drevina(zkr, i == 25 ? 52 : 2);
    }
    EXPECT_EQ(etaz->GetHSdleKLEWinNasStary(), 1025);
}

TEST_F(StoreySetSearch, AfforestationRowsStandInForMissingSpecies) {
    ZakladniTabulky();
    etaz->GetZalesneniMN()->SetNovyPrvekVzdy("BK");
    etaz->GetZalesneni()->SetZAL_DR("BK");
    etaz->GetZalesneni()->ZAL_DR_P = 100;
    EXPECT_EQ(etaz->GetHSdleKLEWinNasStary(), 301);
    Drevina("SM", 100);
    EXPECT_EQ(etaz->GetHSdleKLEWinNasStary(), 245);

    // Nothing to group: 0, reported with an empty text.
    etaz->GetZalesneniMN()->ZrusVsechnyPrvky();
    ZrusDreviny();
    EXPECT_EQ(etaz->GetHSdleKLEWinNasStary(), 0);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{Hlaseni("")});
}

TEST_F(StoreySetSearch, AMissingTableIsShownAtEachLookUpAndGivesNoSet) {
    const struct {
        TCiselQuira::TMisto misto;
        const char* text;
        int kolikrat;  // per look-up that reaches it: main and supporting, 4 texts of "10a"
    } pripady[] = {
        {TCiselQuira::mLesTypPhs, "Chybí údaje v KLEWIN(LesTypPhsMN).", 8},
        {TCiselQuira::mDrKtgPhs, "Chybí údaje v KLEWIN(DrKtgPhsMN).", 8},
        // Only SM's main row counts.
        {TCiselQuira::mHospSoubPhs, "Chybí údaje v KLEWIN(HospSoubPhsMN).", 4},
    };
    ZakladniTabulky();
    Drevina("SM", 100);
    for (const auto& p : pripady) {
        TLesniMnozina* mnozina = c->Misto(p.misto);
        c->NastavMisto(p.misto, nullptr);
        ui.shown.clear();
        EXPECT_EQ(etaz->GetHSdleKLEWinNasStary(), 0) << p.text;
        std::vector<std::string> ocekavane(p.kolikrat, p.text);
        ocekavane.push_back(Hlaseni(""));
        EXPECT_EQ(ui.Texts(), ocekavane);
        c->NastavMisto(p.misto, mnozina);
    }
}

TEST_F(StoreySetSearch, CategoryTextsAreTriedInTheirOrder) {
    Kategorie("10a");
    Kategorie("32c");
    Status("6");
    Status("11");
    Drevina("SM", 100);
    // The texts in the order they are tried; each row gives the set 100 + its position.
    const std::vector<std::string> texty = {"10a/32c:6/11", "10a/32c:6", "10a/32c:11", "10a/32c", "10a:6", "10a:11",
                                            "10a",          "32c:6",     "32c:11",     "32c"};
    for (std::size_t i = 0; i < texty.size(); ++i) Soubor(static_cast<int>(i + 1), std::to_string(101 + i));
    // With only the rows from position k onwards, position k's set is found.
    for (std::size_t k = texty.size(); k-- > 0;) {
        Radek(static_cast<int>(k + 1), texty[k], "SM");
        EXPECT_EQ(etaz->GetHSdleKLEWinNasStary(), static_cast<int>(101 + k)) << texty[k];
    }
    EXPECT_TRUE(ui.shown.empty());
    // The failure reported is that of the first text.
    c->GetDrKtgPhsMN()->ZrusVsechnyPrvky();
    EXPECT_EQ(etaz->GetHSdleKLEWinNasStary(), 0);
    EXPECT_EQ(ui.LastText(),
              Hlaseni("Pro drevinu \"SM\" a kategorii \"10a/32c:6/11\" jsem v KleWin nenašel odpovídající řádek. "));
}

TEST_F(StoreySetSearch, AStandWithoutCategoriesTriesOnlyTheJoinedTexts) {
    Status("6");
    Drevina("SM", 100);
    Radek(1, ":6", "SM");
    Soubor(1, "111");
    EXPECT_EQ(etaz->GetHSdleKLEWinNasStary(), 111);
    EXPECT_TRUE(ui.shown.empty());
    c->GetDrKtgPhsMN()->ZrusVsechnyPrvky();
    EXPECT_EQ(etaz->GetHSdleKLEWinNasStary(), 0);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{Hlaseni(
                              "Pro drevinu \"SM\" a kategorii \":6\" jsem v KleWin nenašel odpovídající řádek. ")});
}

TEST_F(StoreySetSearch, TheSwitchesOfTheRun) {
    Kategorie("32c");
    Kategorie("10a");
    Radek(1, "10a/32c", "SM");
    Soubor(1, "245");
    Drevina("SM", 100);
    // Unsorted, "32c/10a" and each category alone find nothing, whichever way it is computed.
    for (bool postaru : {true, false}) {
        StavModelu().PocitatHSdleKLEWinPostaru = postaru;
        EXPECT_EQ(etaz->GetHSdleKLEWinNas(), 0) << postaru;
    }
    EXPECT_EQ(ui.shown.size(), 2u);
    ui.shown.clear();
    StavModelu().triditKategoriePredHSdleKLEWIN = true;
    for (bool postaru : {false, true}) {
        StavModelu().PocitatHSdleKLEWinPostaru = postaru;
        EXPECT_EQ(etaz->GetHSdleKLEWinNas(), 245) << postaru;
    }
    EXPECT_EQ(porost->GetKategorie1MN()->GetKategorieVcetnePrekryvu(), "10a/32c");
    EXPECT_TRUE(ui.shown.empty());
}

TEST(StoreySetSearchNoContainer, AStoreyOutsideAForestUnitHasNoSet) {
    RegisterForestClasses();
    ui::ScriptedServices ui;
    testsupport::TJednotka j{testsupport::JednaSkupina({"SM"})};
    TEtaz* etaz = j.lhc->AktualniEtazVzdy();
    EXPECT_EQ(etaz->GetHSdleKLEWinNas(), 0);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{etaz->GetCeleOznaceni() + " : "});
}

}  // namespace
