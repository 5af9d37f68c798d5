// Stand and compartment attributes: organisational levels, main category, text lines, owners,
// identifiers and children by position.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "framework/core/properties.h"
#include "framework/registry/class_registry.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"
#include "test_support/model_file.h"
#include "test_support/scratch_dir.h"

namespace {

testsupport::TRozmery MalaJednotka() { return testsupport::JednaSkupina({"SM"}); }

// The values of the stand's level elements, in order.
std::vector<int> Urovne(TPorost& porost) {
    // Levels are read by position, because two of them may carry the same name and a look-up by
    // name could not tell them apart.
    std::vector<int> hodnoty;
    TOrg_UrovenMN* urovne = porost.GetOrg_UrovenMN();
    for (int i = 0; i < urovne->GetCount(); ++i) hodnoty.push_back(As<TOrg_Uroven>(urovne->GetElement(i))->ORG_UROVEN);
    return hodnoty;
}

struct StandAttributes : ::testing::Test {
    // GoogleTest runs this once before the first fixture object is made, so the classes are
    // registered by the time j builds its unit.
    static void SetUpTestSuite() { RegisterForestClasses(); }
    ui::ScriptedServices ui;
    // Members are initialised in the order they are declared: lhc needs j, and porost needs lhc.
    // Keep that order when adding to them.
    testsupport::TJednotka j{MalaJednotka()};
    TLHC* lhc = j.lhc;
    TPorost* porost = lhc->AktualniPorostVzdy();
};

TEST_F(StandAttributes, LevelListIsSplitAtEachDollarAndJoinedAgain) {
    // An empty part between dollars or before the first counts as 0, but a trailing dollar adds no
    // level. Characters that are not digits are dropped, so "a7" is 7 and "x" is 0. A blank text
    // means no levels at all.
    const struct {
        const char* zapsano;
        std::vector<int> urovne;
        const char* cteno;
    } pripady[] = {
        {"12$$3", {12, 0, 3}, "12$0$3"}, {"12$", {12}, "12"}, {"$3", {0, 3}, "0$3"},
        {"a7$x", {7, 0}, "7$0"},         {"", {}, ""},         {"  ", {}, ""},
    };
    for (const auto& c : pripady) {
        // Starting from four levels shows that a shorter list replaces the old one and leaves no 9
        // behind.
        porost->SetORG_UROVEN("9$9$9$9");
        ASSERT_TRUE(SetPropertyByName(porost, "ORG_UROVEN", c.zapsano));
        EXPECT_EQ(Urovne(*porost), c.urovne) << c.zapsano;
        EXPECT_EQ(GetPropertyValueByName(porost, "ORG_UROVEN"), c.cteno) << c.zapsano;
    }
    porost->SetORG_UROVEN("12$$3");
    EXPECT_EQ(porost->GetORG_UROVEN1(), "12");
    EXPECT_EQ(porost->GetORG_UROVEN2(), "0");
    EXPECT_EQ(porost->GetORG_UROVEN3(), "3");
}

TEST_F(StandAttributes, SingleLevelsFillTheLevelsBefore) {
    EXPECT_EQ(porost->GetORG_UROVEN1(), "");
    // Level 2 can't stand without level 1, so the writer first fills in a 0 for it. A level past
    // the end reads as an empty text, not "0".
    porost->SetORG_UROVEN2("5");
    EXPECT_EQ(Urovne(*porost), (std::vector<int>{0, 5}));
    EXPECT_EQ(porost->GetORG_UROVEN1(), "0");
    EXPECT_EQ(porost->GetORG_UROVEN3(), "");
    porost->SetORG_UROVEN1(" ");
    // An existing level is changed in place: level 1 becomes 7, level 2 keeps its 5, and no
    // element is added.
    porost->SetORG_UROVEN1("7");
    EXPECT_EQ(Urovne(*porost), (std::vector<int>{7, 5}));

    TPorost druhy;
    druhy.SetORG_UROVEN3("4");
    EXPECT_EQ(Urovne(druhy), (std::vector<int>{0, 0, 4}));

    // Writers always create, also beside an element of the same name.
    porost->SetORG_UROVEN("");
    porost->SetORG_UROVEN1("8");
    porost->SetORG_UROVEN2("8");
    TOrg_UrovenMN* urovne = porost->GetOrg_UrovenMN();
    ASSERT_EQ(urovne->GetCount(), 2);
    EXPECT_EQ(urovne->GetElement(0)->GetName(), urovne->GetElement(1)->GetName());
}

TEST_F(StandAttributes, MainCategoryAndItsNumber) {
    // Two digits are followed by a third for the letter: 0 for none, 1 for a, 2 for b. Blanks
    // around the code don't matter. One digit or three give an empty text.
    const std::pair<const char*, const char*> cisla[] = {
        {"10", "100"}, {"31b", "312"}, {" 31a ", "311"}, {"1", ""}, {"101a", ""}, {"", ""}};
    for (const auto& [kategorie, cislo] : cisla) {
        porost->GetKategorie1MN()->SetNovaKategorieVcetnePrekryvu(kategorie);
        EXPECT_EQ(porost->GetCisHlKATEG(), cislo) << kategorie;
    }
    porost->GetKategorie1MN()->SetNovaKategorieVcetnePrekryvu("31a/31C");
    EXPECT_EQ(porost->GetHlavniKATEGORIE(), "31a");
    // The switch changes which overlapping category is the main one: 31a gives way to 31c, which
    // is returned in lower case. It doesn't always pick the second, as 32a stays ahead of 31c
    // below.
    lhc->VerzeProBrodv = true;
    EXPECT_EQ(porost->GetHlavniKATEGORIE(), "31c");
    EXPECT_EQ(porost->GetCisHlKATEG(), "313");
    porost->GetKategorie1MN()->SetNovaKategorieVcetnePrekryvu("32a/31c");
    EXPECT_EQ(porost->GetHlavniKATEGORIE(), "32a");

    EXPECT_EQ(porost->GetHlavniZVL_STATUT(), "");
    porost->GetZvlStMN()->SetNovaZvlStVcetnePrekryvu("6/2");
    EXPECT_EQ(GetPropertyValueByName(porost, "HlavniZVL_STATUT"), "6");
}

TEST_F(StandAttributes, TextLines) {
    // Both calls have to return the same list, or lines added through one call would be missing
    // from the next.
    EXPECT_EQ(porost->GetPOR_TEXT(), porost->GetPOR_TEXT());
    EXPECT_EQ(porost->GetPOR_TEXT_1Radek(), "");
    EXPECT_EQ(porost->GetPOR_TEXT_Vse_BezZavin(), "");
    for (const char* radek : {" první ", "", "třetí "}) porost->GetPOR_TEXT()->SetNextValue(radek);
    EXPECT_EQ(GetPropertyValueByName(porost, "POR_TEXT_1Radek"), " první ");
    // The first-line reader keeps the blanks around the text, while the joined one trims both
    // ends. The empty middle line still leaves its gap.
    EXPECT_EQ(GetPropertyValueByName(porost, "POR_TEXT_Vse_BezZavin"), "první    třetí");
}

TEST_F(StandAttributes, OwnersUnitValuesAndIdentifier) {
    porost->MAJ_KOD = "123";
    porost->MAJ_DRUH = 4;
    TPorostniSkupina* skupina = lhc->AktualniPorostniSkupinaVzdy();
    // Nothing was set on the group itself; it reads the owner from its stand.
    EXPECT_EQ(GetPropertyValueByName(skupina, "MAJ_KOD"), "123");
    EXPECT_EQ(skupina->GetMAJ_DRUH(), 4);

    EXPECT_EQ(GetPropertyValueByName(lhc, "KARN_KOD"), "0");
    lhc->KARN_KOD = "K1";
    EXPECT_EQ(GetPropertyValueByName(lhc, "KARN_KOD"), "K1");

    TOddeleni* oddeleni = lhc->GetOddeleni();
    lhc->LHC_NAZ = "Hory";
    EXPECT_EQ(oddeleni->GetOwnerLHC_KOD(), 101);
    EXPECT_EQ(GetPropertyValueByName(oddeleni, "OwnerLHC_NAZ"), "Hory");
    // A compartment that belongs to no unit has to answer with 0 and an empty text instead of
    // reaching for an owner.
    TOddeleni samotne;
    EXPECT_EQ(samotne.GetOwnerLHC_KOD(), 0);
    EXPECT_EQ(samotne.GetOwnerLHC_NAZ(), "");
    EXPECT_EQ(samotne.Id_z_Orgur(), 0);

    // The first stand of the first sub-compartment gives the levels.
    EXPECT_EQ(oddeleni->Id_z_Orgur(), 0);
    oddeleni->DilecIndexem(0)->PorostIndexem(0)->SetORG_UROVEN("1$2$3");
    // Each level takes three decimal places: 1 x 1000000 + 2 x 1000 + 3 = 1002003. A missing third
    // level counts as 0, so "4$5" gives 4005000.
    EXPECT_EQ(oddeleni->Id_z_Orgur(), 1002003);
    oddeleni->DilecIndexem(0)->PorostIndexem(0)->SetORG_UROVEN("4$5");
    EXPECT_EQ(oddeleni->Id_z_Orgur(), 4005000);
    // With this PUVOD_DAT the identifier is the first level alone, 4.
    lhc->PUVOD_DAT = "LHP 160";
    EXPECT_EQ(oddeleni->Id_z_Orgur(), 4);
}

TEST_F(StandAttributes, ContainerChildrenByPositionAndFreeDesignation) {
    EXPECT_EQ(porost->GetciselQuira(), nullptr);
    // The stand gets this object from the TLesniCelek above it. The fixture's unit has none, hence
    // the null before.
    TLesniCelek celek;
    EXPECT_EQ(celek.GetLHC()->AktualniPorostVzdy()->GetciselQuira(), celek.CiselQuira());

    TEtaz* etaz = lhc->AktualniEtazVzdy();
    EXPECT_EQ(porost->PorostniSkupinaIndexem(0), lhc->AktualniPorostniSkupinaVzdy());
    EXPECT_EQ(lhc->AktualniPorostniSkupinaVzdy()->EtazIndexem(0), etaz);
    EXPECT_EQ(etaz->DrevinaIndexem(0), lhc->AktualniDrevinaVzdy());
    // The "always" readers make what is missing: asked first, whatever order the compiler takes.
    TPoskozeni* poskozeni = lhc->AktualniPoskozeniVzdy();
    EXPECT_EQ(lhc->AktualniDrevinaVzdy()->PoskozeniIndexem(0), poskozeni);
    TBezlesi* bezlesi = lhc->AktualniBezlesiVzdy();
    EXPECT_EQ(porost->BezlesiIndexem(0), bezlesi);
    porost->GetKategorie1MN()->SetNovaKategorieVcetnePrekryvu("10/20");
    porost->GetZvlStMN()->SetNovaZvlStVcetnePrekryvu("3");
    EXPECT_EQ(porost->Kategorie1Indexem(1)->KATEGORIE, "20");
    EXPECT_EQ(porost->ZvlStIndexem(0)->ZVL_STATUT, "3");

    TPorostMN* porosty = lhc->AktualniDilecVzdy()->GetPorostMN();
    // Emptied first, so that the search starts from nothing and offers "a". With a, b and d taken
    // it then returns the gap, "c", not the letter after the last one.
    porosty->ZrusVsechnyPrvky();
    EXPECT_EQ(porosty->PrvniVolneOznaceni(), "a");
    for (const char* por : {"a", "b", "d"}) {
        porosty->SetNovyPrvek(por);
        porosty->GetPorost()->SetPOR(por);
    }
    EXPECT_EQ(porosty->PrvniVolneOznaceni(), "c");
}

TEST_F(StandAttributes, ZeroCodesLeaveEveryAreaOfTheCompartment) {
    TPorostniSkupina* skupina = lhc->AktualniPorostniSkupinaVzdy();
    TBezlesi* bezlesi = lhc->AktualniBezlesiVzdy();
    ASSERT_TRUE(SetPropertyByName(skupina, "NPR_KOD", "0$5$0"));
    ASSERT_TRUE(SetPropertyByName(bezlesi, "EVL_KOD", "0$7"));
    // One call on the compartment reaches both the stand group and the bezlesi below it, and takes
    // out just the zero parts of each list.
    lhc->GetOddeleni()->OdstranNuloveKody();
    EXPECT_EQ(GetPropertyValueByName(skupina, "NPR_KOD"), "5");
    EXPECT_EQ(GetPropertyValueByName(bezlesi, "EVL_KOD"), "7");
}

// A stand and a storey written to a model file and read back keep their levels, kinds of
// afforestation and an MZD not filled in. The level set itself is not read back (its class is
// not registered): the levels come from their stored single forms.
TEST_F(StandAttributes, ModelFilesKeepLevelsAndStoreyKinds) {
    RegisterModelFileClasses();
    const auto ulozANacti = [](TElement* prvek, const char* jmeno) {
        return testsupport::UlozANacti(prvek, testsupport::ScratchDir() / jmeno);
    };
    std::unique_ptr<TElement> stand(CreateElement(GetElementClass("TPorostMoje")));
    As<TPorost>(stand.get())->SetORG_UROVEN("12$$3");
    std::unique_ptr<TElement> nacteny = ulozANacti(stand.get(), "porost.qrm");
    ASSERT_NE(As<TPorost>(nacteny.get()), nullptr);
    EXPECT_EQ(Urovne(*As<TPorost>(nacteny.get())), (std::vector<int>{12, 0, 3}));

    // The kind of a storey with rows comes from its first row; without rows, its own.
    for (const bool sRadkem : {true, false}) {
        // The element is created by its registered class name, the same name-based registry that
        // the model file classes are entered in.
        std::unique_ptr<TElement> prvek(CreateElement(GetElementClass("TEtaz")));
        auto* etaz = As<TEtaz>(prvek.get());
        if (sRadkem) etaz->GetZalesneniMN()->SetNovyPrvek("BK");
        etaz->SetZAL_DRUH(sRadkem ? "2" : "1");
        etaz->MZD = -1;
        std::unique_ptr<TElement> kopie = ulozANacti(etaz, "etaz.qrm");
        auto* etaz2 = As<TEtaz>(kopie.get());
        ASSERT_NE(etaz2, nullptr);
        EXPECT_EQ(etaz2->GetZAL_DRUH(), sRadkem ? "2" : "1");
        EXPECT_EQ(etaz2->MZD, -1);
        // 0 is a value of its own and must not come back as -1, or the other way round.
        etaz->MZD = 0;
        // The loaded element is a temporary that lives until the end of this statement, so its MZD
        // has to be read here and the pointer must not be kept.
        EXPECT_EQ(As<TEtaz>(ulozANacti(etaz, "etaz0.qrm").get())->MZD, 0);
    }
}

}  // namespace
