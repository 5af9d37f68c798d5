/*
 * Checks the container of code lists: its sixteen named places, emptying and refilling them, the
 * class registration and the way items and the forest model reach data through it. The first tests
 * build a container alone or under a TLesniCelek root; the fixture at the end writes a CisDokum
 * table into a scratch folder and loads decision types from it. A scripted user interface collects
 * the messages there, so a failed load is checked by its text and a good one by the absence of
 * any.
 */
#include "code_tables/code_list_container.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "code_tables/decision_rows.h"
#include "code_tables/management_sets.h"
#include "code_tables/national_park_rows.h"
#include "code_tables/ownerships.h"
#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "framework/registry/class_registry.h"
#include "platform/os/paths.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/memory_tables.h"
#include "test_support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(CodeListContainer, SixteenPlacesInOrderFoundByTheirNames) {
    TCiselQuira c;
    // Three places share TOrgUrMN and the TKodPopisMN set is called katastryMN, so a set is told
    // by its name and not by its class.
    const std::vector<std::pair<TClass, std::string>> expected = {
        {ClassOf<THospSoubPhsMN>(), "THospSoubPhsMN"}, {ClassOf<TLesTypPhsMN>(), "TLesTypPhsMN"},
        {ClassOf<TDrKtgPhsMN>(), "TDrKtgPhsMN"},       {ClassOf<TSpecPodHSPhsMN>(), "TSpecPodHSPhsMN"},
        {ClassOf<TProbirkaPhsMN>(), "TProbirkaPhsMN"}, {ClassOf<TDunvaRSHMN>(), "TDunvaRSHMN"},
        {ClassOf<TCisHsMN>(), "TCisHsMN"},             {ClassOf<TMZDHospSoubMN>(), "TMZDHospSoubMN"},
        {ClassOf<TOrgUrMN>(), "OrgUr1MN"},             {ClassOf<TOrgUrMN>(), "OrgUr2MN"},
        {ClassOf<TOrgUrMN>(), "OrgUr3MN"},             {ClassOf<TCisSCHUMN>(), "CisSCHUMN"},
        {ClassOf<TOLHMN>(), "TOLHMN"},                 {ClassOf<TKodPopisMN>(), "katastryMN"},
        {ClassOf<TmajetkyMN>(), "TmajetkyMN"},         {ClassOf<TTypRozhodnutiMN>(), "TTypRozhodnutiMN"},
    };
    ASSERT_EQ(c.GetCount(), TCiselQuira::PocetMist);
    // Position, name and TMisto value must lead to one and the same object, so a new place has to
    // be put at the same spot in the enum and in the creation order.
    for (int i = 0; i < TCiselQuira::PocetMist; ++i) {
        TElement* child = c.GetElement(i);
        EXPECT_EQ(child->ClassType(), expected[i].first) << i;
        EXPECT_EQ(child->GetName(), expected[i].second) << i;
        EXPECT_EQ(c.FindElementByName(expected[i].second), child) << i;
        EXPECT_EQ(c.Misto(static_cast<TCiselQuira::TMisto>(i)), child) << i;
    }
    EXPECT_EQ(c.GetOrgUrMN(2), c.FindElementByName("OrgUr2MN"));
    // Levels count from 1 to 3; 4 gives null.
    EXPECT_EQ(c.GetOrgUrMN(4), nullptr);
    EXPECT_EQ(c.GetOLHMN()->PredponaName, "CiOLH");
    EXPECT_EQ(c.GetOrgUrMN(1)->PredponaName, "OrgUr");
    EXPECT_EQ(c.GetOrgUrMN(1)->TridaPrvku(), ClassOf<TOrgUr>());
    EXPECT_EQ(c.FormSQL(), nullptr);
}

TEST(CodeListContainer, EmptiedPlacesAnswerAsEmptySetsAndPlacesTakeLoadedSets) {
    TCiselQuira c;
    c.FreeElement(c.GetCisHsMN());
    c.FreeElement(c.GetOLHMN());
    EXPECT_EQ(c.GetCisHsMN(), nullptr);
    EXPECT_EQ(c.GetOLHMN(), nullptr);
    EXPECT_EQ(c.GetCount(), TCiselQuira::PocetMist - 2);
    std::string kod;
    // Without a management set list the call still fills kod with a text instead of failing on the
    // empty place.
    c.ZasahDleHS(1, 50, kod);
    EXPECT_EQ(kod, "neni soubor");

    // A loaded set takes its place; a set of another class is refused.
    auto* hs = new TCisHsMN();
    // Adding the set to the container does not fill the place: it stays null until NastavMisto is
    // called.
    c.SetNextElement(hs);
    TOLHMN cizi;
    EXPECT_FALSE(c.NastavMisto(TCiselQuira::mCisHs, &cizi));
    EXPECT_EQ(c.GetCisHsMN(), nullptr);
    EXPECT_TRUE(c.NastavMisto(TCiselQuira::mCisHs, hs));
    EXPECT_EQ(c.GetCisHsMN(), hs);
    EXPECT_TRUE(c.NastavMisto(TCiselQuira::mKatastry, nullptr));
    EXPECT_EQ(c.GetKatastryMN(), nullptr);
}

TEST(CodeListContainer, RegistrationOrderAndUnregisteredClasses) {
    RegisterCodeListClasses();
    // The order is irregular: some pairs have the set first, others the item, so keep it as
    // listed.
    const std::vector<std::string> order{
        "Tmajetky",        "TmajetkyMN",   "TMajPoPorostech", "TMajPoPorostechMN", "TTransforDleMajiteleMN",
        "TTransforDleMajitele", "THospSoubPhsMN", "THospSoubPhs", "TLesTypPhsMN", "TLesTypPhs",
        "TDrKtgPhsMN",     "TDrKtgPhs",    "TSpecPodHSPhsMN", "TSpecPodHSPhs",     "TProbirkaPhsMN",
        "TProbirkaPhs",    "TDunvaRSHMN",  "TDunvaRSH",       "TCisHsMN",          "TCisHs",
        "TVybTextMN",      "TVybText",     "TPoznNmdDto",     "TOLH",              "TOLHMN",
        "TRadekRozhodnuti", "TRadekRozhodnutiMN"};
    // Starting one below the first ID lets the loop treat the first name like the rest and leaves
    // classes registered earlier out of it.
    int previous = ClassRegistry()->FindClassEntry(order[0])->ID - 1;
    for (const std::string& name : order) {
        TQuiraClass* entry = ClassRegistry()->FindClassEntry(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->ID, previous + 1) << name;
        previous = entry->ID;
    }
    // Left unregistered: a search by name finds no class, though the container holds sets of some
    // of them.
    for (const char* name : {"TKodPopis", "TKodPopisMN", "TKodPlocha", "TKodPlochaZAST", "TOrgUr", "TCisSCHU",
                             "TTypRozhodnuti", "TMZDHospSoub", "TMZDHospSoubMN", "TCiselQuira"})
        EXPECT_EQ(FindElementClass(name), nullptr) << name;

    // Made by name, a note holder comes with its three lists.
    std::unique_ptr<TElement> pozn(CreateElement(GetElementClass("TPoznNmdDto")));
    auto* holder = As<TPoznNmdDto>(pozn.get());
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->GetCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_NE(As<TVybTextMN>(holder->GetElement(i)), nullptr);
}

TEST(CodeListContainer, CommaListMembership) {
    struct Case {
        const char* list;
        const char* value;
        bool expected;
    };
    // Blanks around an item of the list are dropped, those of the searched value are not. Items
    // match whole and with their case. An empty value is found only where an item is empty, as
    // between two commas or behind the last one; an empty list has no items.
    for (const Case& c : {Case{"SM, BK ,JD", "BK", true}, Case{"SM,BK", "BK ", false}, Case{"", "SM", false},
                          Case{"SM,,BK", "", true}, Case{"SM,BK", "bk", false}, Case{"SM,BK", "SM,BK", false},
                          Case{"SM,BK,", "", true}, Case{"SM", "S", false}})
        EXPECT_EQ(JeVSeznamuCarkou(c.list, c.value), c.expected) << c.list << " / " << c.value;
}

TEST(CodeListContainer, ItemsReadTheUnitCodeThroughTheirOwners) {
    TOLH samotny;
    EXPECT_EQ(samotny.GetPropertyInteger("LHC_KOD"), -1);

    // Declared before root, so it is there while root is built and until root is destroyed.
    ui::ScriptedServices ui;
    TLesniCelek root;
    root.GetLHC()->LHC_KOD = 4711;
    TCiselQuira* c = root.CiselQuira();
    // SetNovyPrvek also makes the new item the current one, which the loop below reads.
    c->GetOLHMN()->SetNovyPrvek("7");
    c->GetOrgUrMN(3)->SetNovyPrvek("1");
    c->GetCisSCHUMN()->SetNovyPrvek("2");
    c->GetCisHsMN()->SetNovyPrvek("3");
    for (TLesniMnozina* set : std::initializer_list<TLesniMnozina*>{c->GetOLHMN(), c->GetOrgUrMN(3),
                                                                    c->GetCisSCHUMN(), c->GetCisHsMN()})
        EXPECT_EQ(set->GetAktualniPrvek()->GetPropertyInteger("LHC_KOD"), 4711) << set->GetName();
}

TEST(CodeListContainer, ForestModelFindsItsListsInTheContainer) {
    RegisterCodeListClasses();
    ui::ScriptedServices ui;
    TLesniCelek root;
    TLHC* lhc = root.GetLHC();
    TCiselQuira* c = root.CiselQuira();

    TPorost* porost = lhc->AktualniPorostVzdy();
    porost->MAJ_KOD = "00123";
    porost->MAJ_DRUH = 1;
    // The item is created as the current one and its fields are set afterwards; stand and item
    // carry the same code, 00123.
    c->GetmajetkyMN()->SetNovyPrvek("00123");
    auto* majetek = c->GetmajetkyMN()->Aktualni<Tmajetky>();
    majetek->MAJ_KOD_C = "00123";
    majetek->MAJ_NAZ_C = "Obec Lhota";
    EXPECT_EQ(porost->GetMAJ_NAZ(), "Obec Lhota");

    TPorostniSkupina* skupina = lhc->AktualniPorostniSkupinaVzdy();
    // The group holds the area as a number, the list item its code as text.
    skupina->KU_KOD = 10000002;
    c->GetKatastryMN()->SetNovyPrvek("10000002");
    auto* katastr = c->GetKatastryMN()->Aktualni<TKodPopis>();
    katastr->Kod = "10000002";
    katastr->Popis = "Nová Ves";
    EXPECT_EQ(skupina->GetNazevKatastru(), "Nová Ves");

    TEtaz* etaz = lhc->AktualniEtazVzdy();
    etaz->HS = 245;
    c->GetCisHsMN()->SetNovyPrvek("245");
    auto* hs = c->GetCisHsMN()->Aktualni<TCisHs>();
    hs->CISLO_HS = 245;
    hs->NAZEV_HS = "kyselá stanoviště";
    hs->SetJdeDoSestavDTO("N");
    EXPECT_EQ(etaz->GetHS_nazev(), "kyselá stanoviště");
    EXPECT_FALSE(etaz->GetHS_JdeDoSestavDTO());

    // An emptied place is no list: the stand's owner name goes on to the code tables.
    c->FreeElement(c->GetmajetkyMN());
    // Only a difference is checked, because the name now depends on tables this test does not set
    // up.
    EXPECT_NE(porost->GetMAJ_NAZ(), "Obec Lhota");
}

// Decision types ---------------------------------------------------------------------------------

class DecisionTypes : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::ScratchDir();
        // Only the folder is made here; a test that writes no table meets a missing file.
        fs::create_directories(dir / "ciselnik");
        soubor = (dir / "ciselnik" / "CisDokum.DB").string();
    }
    void Tabulka(const std::vector<db::TFieldDef>& pole, const std::vector<std::vector<db::Value>>& radky) {
        // No index is defined, so the rows are read in the order written, which the first-row-wins
        // test relies on.
        testsupport::MakeTable("", soubor, pole, {}, radky);
    }
    std::vector<std::string> Typy(TCiselQuira& c, const std::string& property) {
        std::vector<std::string> out;
        TTypRozhodnutiMN* typy = c.GetTypyRozhodnutiMN();
        for (int i = 0; i < typy->GetCount(); ++i) out.push_back(typy->GetElement(i)->GetPropertyText(property));
        return out;
    }

    ui::ScriptedServices ui;
    fs::path dir;
    std::string soubor;
};

const std::vector<db::TFieldDef> kPole{
    {"Typ_Dokum", db::ftString, 1}, {"Kod", db::ftString, 10}, {"Popis", db::ftString, 80}};

TEST_F(DecisionTypes, FirstRowOfATypeWinsAndNamesJoinKindAndCode) {
    // Four rows give three types: the third repeats S with 12 and is dropped, while R with 12
    // differs by its kind.
    Tabulka(kPole, {{"S", "12", "Smlouva"}, {"R", "12", "Rozhodnutí"}, {"S", "12", "Druhá"}, {"S", " 1 0", "Deset"}});
    TCiselQuira c;
    c.NactiTypyRozhodnuti(soubor);
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    EXPECT_EQ(Typy(c, "Name"), (std::vector<std::string>{"TypRozh S-12", "TypRozh R-12", "TypRozh S- 1 0"}));
    EXPECT_EQ(Typy(c, "Popis"), (std::vector<std::string>{"Smlouva", "Rozhodnutí", "Deset"}));
    // Here the blanks of the code are gone: " 1 0" gives S10, while the name keeps them.
    EXPECT_EQ(Typy(c, "JedinecnyTyp"), (std::vector<std::string>{"S12", "R12", "S10"}));
}

TEST_F(DecisionTypes, MissingPopisGivesEmptyDescriptions) {
    // A missing Popis column is tolerated, unlike a missing Kod, which ends the load at step 3.
    Tabulka({{"Typ_Dokum", db::ftString, 1}, {"Kod", db::ftString, 10}}, {{"S", "1"}, {"R", "2"}});
    TCiselQuira c;
    c.NactiTypyRozhodnuti(soubor);
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    EXPECT_EQ(Typy(c, "Popis"), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Typy(c, "Kod"), (std::vector<std::string>{"1", "2"}));
}

TEST_F(DecisionTypes, FailuresAreShownWithTheStepReached) {
    const std::string prefix = "Problémy v tabulce \"" + soubor + "\". Volejte horkou linku. Pkod=";
    {
        TCiselQuira c;
        c.NactiTypyRozhodnuti(soubor);  // no table at all
        EXPECT_EQ(ui.LastText(), prefix + " Krok=1");
        EXPECT_EQ(c.GetTypyRozhodnutiMN()->GetCount(), 0);
    }
    // The file now exists but lacks Kod, so the load gets further and reports step 3 instead of 1.
    Tabulka({{"Typ_Dokum", db::ftString, 1}, {"Popis", db::ftString, 80}}, {{"S", "Smlouva"}});
    TCiselQuira c;
    c.NactiTypyRozhodnuti(soubor);
    EXPECT_EQ(ui.LastText(), prefix + " Krok=3");
    EXPECT_EQ(c.GetTypyRozhodnutiMN()->GetCount(), 0);
    EXPECT_EQ(ui.shown.size(), 2u);
}

TEST_F(DecisionTypes, ForestUnitReadsThemFromTheProgramsCodeTableFolder) {
    Tabulka(kPole, {{"S", "12", "Smlouva"}});
    // Must be set before the first CiselQuira call, which makes the container and reads the table.
    os::SetApplicationDir(dir.string() + "/");
    TLesniCelek root;
    TTypRozhodnutiMN* typy = root.CiselQuira()->GetTypyRozhodnutiMN();
    // Cleared at once, ahead of the checks, so that a failed ASSERT cannot leave the scratch
    // folder set for later tests.
    os::SetApplicationDir("");
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    ASSERT_EQ(typy->GetCount(), 1);
    EXPECT_EQ(typy->GetElement(0)->GetPropertyText("JedinecnyTyp"), "S12");
    root.CiselQuira();
    EXPECT_EQ(typy->GetCount(), 1);  // read once, when the container is made
}

}  // namespace
