/*
 * Checks the forest classes from registration, creation defaults and property names, through child
 * sets and name lookups, to whole units saved to a model file and loaded back. The fixture
 * registers the classes and collects messages to the user; simple tests build a lone element on
 * the stack, while those that need parents take a unit from TJednotka. Values often go in by
 * setter and come out by property name, or the reverse, so published names are tested too.
 * Owner-name sources are shared state and have to be restored after a test, and whole-unit loading
 * needs its extra registrations first.
 */
#include "forest_model/forest_classes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "code_tables/code_list_container.h"
#include "code_tables/code_tables.h"
#include "code_tables/ownerships.h"
#include "forest_model/lhc.h"
#include "forest_model/element_files.h"
#include "framework/core/properties.h"
#include "framework/modelfile/model_reader.h"
#include "framework/modelfile/model_writer.h"
#include "framework/registry/class_registry.h"
#include "framework/world/messages.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"
#include "test_support/memory_tables.h"
#include "test_support/scratch_dir.h"

namespace fs = std::filesystem;

using testsupport::Jmena;
using testsupport::TJednotka;
using testsupport::TRozmery;

namespace {

struct ForestClasses : ::testing::Test {
    // Runs once per suite, and the derived OwnerNames suite calls it again in the same process, so
    // registering has to tolerate repetition.
    static void SetUpTestSuite() { RegisterForestClasses(); }
    ui::ScriptedServices ui;
};

// The two lists are checked for consecutive IDs separately; between them just the order matters,
// so other classes may be registered there.
TEST_F(ForestClasses, RegistrationOrderAndMojeClassesInPlaceOfTheirBases) {
    const std::vector<std::string> first{"TVlastnosti",          "TVlastnostiMN",     "TVlastnostiSloupcu",
                                         "TVlastnostiSloupcuMN", "TObecnyLesniPrvek", "TLesniMnozina"};
    for (std::size_t i = 1; i < first.size(); ++i)
        EXPECT_EQ(ClassRegistry()->FindClassEntry(first[i])->ID, ClassRegistry()->FindClassEntry(first[i - 1])->ID + 1)
            << first[i];
    EXPECT_LT(ClassRegistry()->FindClassEntry("TLesniMnozina")->ID, ClassRegistry()->FindClassEntry("TEtaz")->ID);
    const std::vector<std::string> order{"TEtaz",     "TDrevina",   "TDrevinaMN",           "TPoskozeni",
                                         "TZalesneniMN", "TZalesneni", "TPorostniSkupinaMoje", "TZvlSt",
                                         "TKategorie1", "TDilecMoje", "TPorostMoje",          "TOddeleniMoje",
                                         "TLHCMoje",  "TBezlesi",   "TJinyPozemek",         "TOstatni"};
    // Starts one below the first ID, so the first name passes the same "previous + 1" test as the
    // rest.
    int previous = ClassRegistry()->FindClassEntry(order[0])->ID - 1;
    for (const std::string& name : order) {
        TQuiraClass* entry = ClassRegistry()->FindClassEntry(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->ID, previous + 1) << name;  // registered one right after the other
        previous = entry->ID;
    }
    // The plain bases must not be found as element classes, since their places are taken by the
    // Moje classes or, for the sets, by no element class.
    for (const char* base : {"TLHC", "TOddeleni", "TDilec", "TPorost", "TPorostniSkupina", "TPorostMN", "TEtazMN"})
        EXPECT_EQ(FindElementClass(base), nullptr) << base;

    // Made by class name, an element is of the Moje class and fits the set of its base.
    TPorostMN porosty;
    TElement* porost = CreateElement(GetElementClass("TPorostMoje"));
    // A set typed for the base has to accept the derived element and return it as its current one,
    // without any message to the user.
    porosty.SetNextElement(porost);
    EXPECT_EQ(porosty.GetPorost(), porost);
    EXPECT_TRUE(porost->InheritsFrom(ClassOf<TPorost>()));
    EXPECT_TRUE(ui.shown.empty());
}

// New elements differ in how they start: a sub-compartment and a stand group count as newly
// created, while a compartment begins with designation "-1" and does not.
TEST_F(ForestClasses, CreationDefaults) {
    TPorostniSkupina skupina;
    EXPECT_EQ(skupina.Plocha, 1.0);
    EXPECT_TRUE(skupina.GetBylNoveVytvoren());
    EXPECT_EQ(skupina.RId, -1);
    EXPECT_TRUE(skupina.JeNactenCely);
    TEtaz etaz;
    EXPECT_EQ(etaz.PODIL_ET, 100);
    EXPECT_EQ(etaz.M_TEZ_PROC, -1);
    EXPECT_EQ(etaz.GetZAL_DRUH(), "-");
    TOddeleni oddeleni;
    EXPECT_EQ(oddeleni.Puvodni_oznaceni, "-1");
    EXPECT_FALSE(oddeleni.GetBylNoveVytvoren());
    TDilec dilec;
    EXPECT_TRUE(dilec.GetBylNoveVytvoren());
    TLHC lhc;
    EXPECT_EQ(lhc.ZpusobVyplneniPovinnehoMZD, dleTremsa2011);
    EXPECT_FALSE(lhc.ExportProQVT);
    // The cadastre test depends on this starting size when it makes the table grow past it.
    EXPECT_EQ(TFPole().GetCount(), 40);
    // Sets know their element class and prefix; the compartment set keeps one element.
    TOddeleniMN mn;
    EXPECT_EQ(mn.PredponaName, "ODD");
    // This flag makes a set drop its earlier element when another is added, as the
    // second-compartment test shows.
    EXPECT_TRUE(mn.NechavatJenJedenPrvek);
    EXPECT_EQ(mn.TridaPrvku(), ClassOf<TOddeleni>());
    EXPECT_EQ(TJinyPozemekMN().PredponaName, "JINE");
    EXPECT_EQ(TZvlStMN().PredponaName, "ZVLST");
    EXPECT_EQ(TNasobny_LongIntMN().PredponaName, "NasLongInt");
}

TEST_F(ForestClasses, StoredPropertiesAndTheirSharedNames) {
    TLHC lhc;
    // Writing under the LHO name has to reach the field read under the LHP name, so both names
    // share one value.
    SetPropertyByName(&lhc, "LHO_OD", "1.1.2020");
    EXPECT_EQ(lhc.LHP_OD, "1.1.2020");
    SetPropertyByName(&lhc, "LHO_Z_TAX", "x");
    EXPECT_EQ(GetPropertyValueByName(&lhc, "LHP_Z_TAX"), "x");
    TClass cls = lhc.ClassType();
    EXPECT_EQ(cls->FindProperty("LHO_NEZDAR")->StoredKind(), TStoredKind::Always);
    // LHO_Z_TAX stays out of what is saved, although it can be written and read by name, whereas
    // LHO_NEZDAR is saved.
    EXPECT_EQ(cls->FindProperty("LHO_Z_TAX")->StoredKind(), TStoredKind::Never);
    EXPECT_EQ(cls->FindProperty("KontrolaP0110")->StoredKind(), TStoredKind::Always);

    TPorost porost;
    SetPropertyByName(&porost, "OLH_98n", "7");
    SetPropertyByName(&porost, "EVCISLO_ZONY", "3");
    SetPropertyByName(&porost, "PODZONA", "B");
    EXPECT_EQ(porost.OLH_98, "7");
    EXPECT_EQ(porost.CISLO_ZONY, 3);
    EXPECT_EQ(porost.ZONACE, "B");
    // Forest region codes are normalised as they are written.
    const std::pair<const char*, const char*> kody[] = {{"a", " a"}, {"AB", " ab"}, {"a1", "a1"}, {"XXX", "XXX"}};
    // One or two letters are lowered and get a blank in front, so "AB" becomes " ab". The code
    // with a digit and the one with three letters pass unchanged.
    for (auto [in, out] : kody) {
        SetPropertyByName(&porost, "LES_OBL", in);
        EXPECT_EQ(porost.GetLES_OBL(), out) << in;
    }
    porost.SetLES_PODOBL("c");
    EXPECT_EQ(porost.GetLES_PODOBL(), " c");
}

// A child set is created by its first getter call, becomes a child of the element and is returned
// again by later calls.
TEST_F(ForestClasses, ChildSetsAreMadeOnceAndKeptAsChildren) {
    TEtaz etaz;
    TDrevinaMN* dreviny = etaz.GetDrevinaMN();
    EXPECT_EQ(etaz.GetDrevinaMN(), dreviny);
    EXPECT_EQ(etaz.IndexOf(dreviny), 0);
    // The live and the deleted afforestation rows need separate sets. With the species set that
    // makes the three children counted next.
    EXPECT_NE(etaz.GetZalesneniMN(), etaz.GetSmazanyZalesneniMN());
    EXPECT_EQ(etaz.GetCount(), 3);
    // Unlike the set getters, asking for the current element creates nothing and gives null on an
    // empty set.
    EXPECT_EQ(etaz.GetDrevina(), nullptr);  // no element is made

    // A storey read from a model file brings its species set.
    TEtaz nactena;
    auto* zeSouboru = new TDrevinaMN();
    // Stands in for the loader, which adds children directly. The getter then has to adopt the set
    // it finds instead of adding a second, hence the count of one.
    nactena.SetNextElement(zeSouboru);
    EXPECT_EQ(nactena.GetDrevinaMN(), zeSouboru);
    EXPECT_EQ(nactena.GetCount(), 1);

    // A set freed elsewhere is made again.
    TPorost porost;
    TPorostniSkupinaMN* skupiny = porost.GetPorostniSkupinaMN();
    // After this the old pointer is dangling, so the new set is recognised by its position among
    // the children and not by comparing addresses. The getter must notice that the set it knew has
    // gone.
    porost.FreeElement(skupiny);
    TPorostniSkupinaMN* nove = porost.GetPorostniSkupinaMN();
    ASSERT_NE(nove, nullptr);
    EXPECT_EQ(porost.IndexOf(nove), 0);

    // The compartment's sets and current sub-compartment are published.
    TOddeleni oddeleni;
    TDilecMN* dilce = oddeleni.DilecMN();
    EXPECT_EQ(GetObjectPropertyByName(&oddeleni, "DilecMN"), dilce);
    EXPECT_NE(GetObjectPropertyByName(&oddeleni, "SmazanyDilecMN"), dilce);
    // Adding an element makes it the current one, which the property of the owning compartment
    // then has to return.
    dilce->SetNovyPrvek("a");
    EXPECT_EQ(GetObjectPropertyByName(&oddeleni, "Dilec"), dilce->GetDilec());
    EXPECT_EQ(GetObjectPropertyByName(etaz.GetZalesneniMN(), "Zalesneni"), nullptr);

    // A null owner is allowed here and gives null back.
    EXPECT_EQ(TLesniPrvek::GetKategorie1MN(nullptr), nullptr);
    EXPECT_EQ(porost.GetFPole(), porost.GetFPole());
}

TEST_F(ForestClasses, SecondCompartmentFreesTheFirst) {
    TJednotka j;
    TOddeleniMN* mn = j.lhc->GetOddeleniMN();
    mn->SetNovyPrvek("1");
    // Adding "2" frees compartment "1", so no pointer to the first may be used from here on. Jmena
    // then lists just the prefix and designation of the second.
    mn->SetNovyPrvek("2");
    EXPECT_EQ(Jmena(mn), std::vector<std::string>{"ODD 2"});
    EXPECT_EQ(j.lhc->GetOddeleni(), mn->GetElement(0));
}

TEST_F(ForestClasses, CategoryAndStatusLists) {
    TPorost porost;
    TKategorie1MN* ktg = porost.GetKategorie1MN();
    ktg->SetNovyPrvek("10");
    // The setter replaces the list: "10" disappears and the text is split at the slash into two
    // elements in the given order.
    SetPropertyByName(ktg, "NovaKategorieVcetnePrekryvu", "21/21B");
    EXPECT_EQ(Jmena(ktg), (std::vector<std::string>{"KTG 21", "KTG 21B"}));
    EXPECT_EQ(As<TKategorie1>(ktg->GetElement(1))->KATEGORIE, "21B");
    EXPECT_EQ(GetPropertyValueByName(ktg, "KategorieVcetnePrekryvu"), "21/21B");
    EXPECT_EQ(ktg->GetKategorieVcetnePrekryvuSMezerama(), "21 21B");
    // Commas are accepted as input, but the plain getter joins with slashes.
    ktg->SetNovaKategorieVcetnePrekryvuSCarkama("32,10");
    EXPECT_EQ(ktg->GetKategorieVcetnePrekryvu(), "32/10");

    TZvlStMN* zvl = porost.GetZvlStMN();
    zvl->SetNovaZvlStVcetnePrekryvu("A/B");
    // This variant keeps what is there and puts the new statuses in front, so A/B becomes C/D/A/B
    // and not A/B/C/D.
    zvl->SetZvlStVcetnePrekryvuBezMazani("C/D");
    EXPECT_EQ(zvl->GetZvlStVcetnePrekryvu(), "C/D/A/B");
    EXPECT_EQ(zvl->GetCount(), 4);
    zvl->SetNovaZvlStVcetnePrekryvuSCarkama("E");
    EXPECT_EQ(Jmena(zvl), std::vector<std::string>{"ZVLST E"});

    // The organisational-level set makes a new element even beside one of the same name.
    TOrg_UrovenMN* org = porost.GetOrg_UrovenMN();
    org->SetNovyPrvek("1");
    org->SetNovyPrvek("1");
    EXPECT_EQ(Jmena(org), (std::vector<std::string>{"ORGU 1", "ORGU 1"}));
    // The current element is the one added last, which the equal names alone would not show.
    EXPECT_EQ(org->GetOrg_Uroven(), org->GetElement(1));
}

// Groups are gathered by KU_KOD with their areas summed, one table row for each code. Here code 1
// gets 1.5 + 0.25 = 1.75 and code 2 gets 2.0.
TEST_F(ForestClasses, CadastreTableFromStandGroups) {
    TPorost porost;
    TPorostniSkupinaMN* skupiny = porost.GetPorostniSkupinaMN();
    const std::pair<int, double> data[] = {{1, 1.5}, {2, 2.0}, {1, 0.25}};
    for (int i = 0; i < 3; ++i) {
        skupiny->SetNovyPrvekVzdy(std::to_string(i));
        skupiny->GetPorostniSkupina()->KU_KOD = data[i].first;
        skupiny->GetPorostniSkupina()->Plocha = data[i].second;
    }
    // Reading the count is what fills the table, so it has to come before the rows are looked at.
    // Rows are numbered from 1.
    EXPECT_EQ(GetPropertyValueByName(&porost, "PocetKatastruZeSkupin"), "2");
    TFPole* pole = porost.GetFPole();
    EXPECT_EQ(pole->Radek(1)->GetKlasifikator(), "1");
    EXPECT_DOUBLE_EQ(pole->Radek(1)->ProPlocha, 1.75);
    EXPECT_EQ(pole->Radek(2)->GetKlasifikator(), "2");
    EXPECT_DOUBLE_EQ(pole->Radek(2)->ProPlocha, 2.0);
    // Rebuilding starts again rather than adding to the old sums.
    EXPECT_EQ(porost.GetPocetKatastruZeSkupin(), 2);
    EXPECT_DOUBLE_EQ(pole->Radek(1)->ProPlocha, 1.75);

    // More cadastres than the first rows: the table grows.
    for (int i = 0; i < 45; ++i) {
        // The same designation is used each time, so this call has to make a new group even beside
        // one of that name.
        skupiny->SetNovyPrvekVzdy("k");
        skupiny->GetPorostniSkupina()->KU_KOD = 100 + i;
    }
    EXPECT_EQ(porost.GetPocetKatastruZeSkupin(), 47);
    // Read through the pointer taken before the growth, so the table must be enlarged in place and
    // not replaced by another.
    EXPECT_EQ(pole->GetCount(), 47);
    EXPECT_EQ(pole->Radek(47)->GetKlasifikator(), "144");
    EXPECT_EQ(porost.PocetRadkuFPole, 47);
}

TEST_F(ForestClasses, CadastreKeyIsCutAtThirtyCharacters) {
    TRadekPole radek;
    // Exactly thirty characters is the longest key accepted without a message.
    radek.SetKlasifikator("123456789012345678901234567890");
    EXPECT_TRUE(ui.shown.empty());
    std::string tricet;
    // A letter outside ASCII takes two bytes in UTF-8, so these thirty characters are sixty bytes
    // and a limit in bytes would cut far too early.
    for (int i = 0; i < 30; ++i) tricet += "ř";
    SetPropertyByName(&radek, "Klasifikator", tricet + "X");  // characters count, not bytes
    EXPECT_EQ(ui.LastText(), "Pozor uřezávám Klasifikátor");
    EXPECT_EQ(radek.GetKlasifikator(), tricet);
}

struct OwnerNames : ForestClasses {
    // A copy, not a reference, because the tests change the shared sources directly. The
    // destructor puts it back, so a lookup function installed in one test does not answer in the
    // next.
    TZdrojeNazvu puvodni = ZdrojeNazvu();
    ~OwnerNames() override { ZdrojeNazvu() = puvodni; }
};

TEST_F(OwnerNames, WithoutSourcesTheStandWarnsAndAnswersEmpty) {
    TPorost porost;
    // With a code present there is an owner to look up, and the empty answers come from having no
    // source. The stand has no parent unit here.
    porost.MAJ_KOD = "5";
    EXPECT_EQ(GetPropertyValueByName(&porost, "MAJ_NAZ"), "");
    EXPECT_EQ(ui.LastText(), "Jak muze byt tady nil???");
    EXPECT_EQ(porost.GetMAJ_DR_NAZ(), "");
    EXPECT_EQ(porost.GetSDR_POR_nazev(), "");
    EXPECT_EQ(porost.GetZVL_STATUT_nazev(), "");
    porost.SetMAJ_NAZ_xml("Obec");  // nowhere to keep it: nothing happens
}

// The sources are added from the last asked to the first, so each step shows a newly added one
// taking over: code table, then ownership set, then SQL form.
TEST_F(OwnerNames, SqlFormThenOwnershipSetThenCodeTable) {
    TJednotka j;
    TPorost* porost = j.lhc->AktualniPorostVzdy();
    porost->MAJ_KOD = "5";
    porost->MAJ_DRUH = 2;
    auto* kontejner = new TCiselQuira();
    kontejner->SetName("CiselQuira");
    // The container hangs on the unit above the stand, which is how the ownership set becomes
    // reachable from it. The unit takes it over, so the test does not delete it.
    j.lhc->SetNextElement(kontejner);
    TmajetkyMN* majetky = kontejner->GetmajetkyMN();
    ASSERT_NE(majetky, nullptr);

    // An empty ownership set gives way to the code table, which is not open yet.
    tciselnik ciselnik;
    NastavVychoziCiselnik(&ciselnik);
    // Until a table is supplied, the answer is a marker followed by the owner code 5.
    EXPECT_EQ(porost->GetMAJ_NAZ(), "*zz1*5");
    testsupport::MemoryDatabase tabulky;
    const db::TFieldDef kod{"KOD", db::ftString, 10}, popis{"POPIS", db::ftString, 40};
    ciselnik.NastavTabulku("tb_Majetky", tabulky.Table("Majetky",
                                                          {{"MAJ_KOD", db::ftString, 10},
                                                           {"MAJ_NAZ", db::ftString, 40},
                                                           {"OLH", db::ftString, 10}},
                                                          {{"5", "Obec Lhota", "L1"}}));
    ciselnik.NastavTabulku("tb_Druh_vla", tabulky.Table("DruhVla", {kod, popis}, {{"2", "obecní"}}));
    ciselnik.NastavTabulku("tb_ZVL_StatZkr",
                           tabulky.Table("ZvlStat", {kod, popis}, {{"A", "rezervace"}, {"B", "park"}}));
    // The same call now finds the row whose MAJ_KOD is "5". The next two lines use the kind 2 and
    // the OLH column of that row.
    EXPECT_EQ(porost->GetMAJ_NAZ(), "Obec Lhota");
    EXPECT_EQ(porost->GetMAJ_DR_NAZ(), "obecní");
    EXPECT_EQ(porost->GetOlH_DleTb_Majetky(), "L1");
    porost->GetZvlStMN()->SetNovaZvlStVcetnePrekryvu("A/B");
    // Each status code is looked up in turn, and the names are joined with a blank and a slash.
    EXPECT_EQ(porost->GetZVL_STATUT_nazev(), "rezervace /park");
    // The code table is a local object, so the shared pointer to it has to be cleared before the
    // test ends.
    NastavVychoziCiselnik(nullptr);

    // Writing the name records the owner once.
    SetPropertyByName(porost, "MAJ_NAZ_xml", "Obec Lhota");
    SetPropertyByName(porost, "MAJ_NAZ_xml", "Jiná");
    ASSERT_EQ(majetky->GetCount(), 1);
    auto* zaznam = As<Tmajetky>(majetky->GetElement(0));
    EXPECT_EQ(zaznam->MAJ_KOD_C, "5");
    EXPECT_EQ(zaznam->MAJ_DRUH_C, "2");
    EXPECT_EQ(zaznam->MAJ_NAZ_C, "Obec Lhota");
    EXPECT_EQ(GetPropertyValueByName(porost, "MAJ_NAZ_xml"), "Obec Lhota");

    // The SQL data form, when the container has one, answers first.
    ZdrojeNazvu().VlastnikZSql = [](TOwnerEntity*, const std::string& kod, const std::string& druh, std::string& n) {
        n = "SQL " + kod + "/" + druh;
        return true;
    };
    // The ownership set holds "Obec Lhota" for this owner by now, so this answer proves that the
    // SQL form is asked before it.
    EXPECT_EQ(porost->GetMAJ_NAZ(), "SQL 5/2");
}

}  // namespace

namespace {

// Saving a whole unit, and again once loaded back, writes no computed property as stored.
TEST_F(ForestClasses, SavingALoadedUnitPostsNoReadOrWriteOnlyWarning) {
    RegisterModelFileClasses();
    testsupport::TJednotka j(TRozmery{});
    TLHC& lhc = *j.lhc;
    // These calls are made for their effect: each ensures that an element of its class exists, so
    // more classes take part in the save.
    lhc.AktualniBezlesiVzdy();
    lhc.AktualniJinyPozemekVzdy();
    lhc.AktualniOstatniVzdy();
    lhc.AktualniZvlStVzdy();
    lhc.AktualniPoskozeniVzdy();
    lhc.AktualniZalesneniVzdy();
    lhc.AktualniPorostVzdy()->GetKategorie1MN()->SetNovyPrvek("10");
    lhc.AktualniPorostVzdy()->GetOrg_UrovenMN()->SetNovyPrvek("1");

    const fs::path dir = testsupport::ScratchDir();
    const std::string first = (dir / "unit.qrm").string(), second = (dir / "unit2.qrm").string();
    // Has to exist before the first save, because it collects the warnings of both saves and of
    // the load between them.
    TWarningCapture warnings;
    auto save = [](TElement* root, const std::string& path) {
        std::unique_ptr<TQuiraSaver> saver(TQuiraSaver::Create(path));
        saver->SetInput(root);
        saver->DoIt();
    };
    save(&lhc, first);
    std::unique_ptr<TQuiraLoader> loader(TQuiraLoader::Create(first));
    loader->DoIt();
    // The loaded tree belongs to the test from here on and is freed by this pointer.
    std::unique_ptr<TElement> loaded(loader->GetOutput());
    ASSERT_NE(As<TLHC>(loaded.get()), nullptr);
    // Saving the loaded tree covers elements built by the loader, which may be set up differently
    // from those made by the unit's own calls.
    save(loaded.get(), second);
    for (const std::string& text : warnings.Texts())
        EXPECT_EQ(text.find("is Read or Write Only!"), std::string::npos) << text;
}

// The dump tool knows the registered classes of the forest model by their own names.
TEST_F(ForestClasses, DumpOfAModelFileNamesTheForestClasses) {
    std::unique_ptr<TElement> root(CreateElement(GetElementClass("TEtaz")));
    auto* etaz = As<TEtaz>(root.get());
    ASSERT_NE(etaz, nullptr);
    etaz->GetDrevinaMN()->SetNovyPrvek("SM");
    etaz->GetZalesneniMN()->SetNovyPrvek("BK");
    const fs::path dir = testsupport::ScratchDir();
    const std::string path = (dir / "dump.qrm").string();
    {
        // The block ends the saver's life before the dump opens the file.
        std::unique_ptr<TQuiraSaver> saver(TQuiraSaver::Create(path));
        saver->SetInput(etaz);
        saver->DoIt();
    }
    std::ostringstream out, err;
    EXPECT_EQ(DumpForestModelFile(path, out, err), 0) << err.str();
    // The leading blanks are part of the check: two for each level of depth, so a set must appear
    // below the storey and its element below the set.
    for (const char* line : {"TEtaz #", "  TDrevinaMN #", "    TDrevina \"DREV", "  TZalesneniMN #", "    TZalesneni \"ZAL"})
        EXPECT_NE(out.str().find(line), std::string::npos) << line << "\n" << out.str();
    EXPECT_EQ(out.str().find("Unknown class"), std::string::npos) << out.str();
    // Elements have to be listed under their own class and not under this general one.
    EXPECT_EQ(out.str().find("TOwnerEntity"), std::string::npos) << out.str();
}

// The sets and the loaders make the levels of the classes registered in their place.
TEST_F(ForestClasses, LevelsAreMadeOfTheClassesInTheirPlace) {
    testsupport::TJednotka j(TRozmery{});
    TLHC& lhc = *j.lhc;
    EXPECT_EQ(lhc.GetOddeleni()->ClassType(), ClassOf<TOddeleniMoje>());
    EXPECT_EQ(lhc.AktualniDilecVzdy()->ClassType(), ClassOf<TDilecMoje>());
    EXPECT_EQ(lhc.AktualniPorostVzdy()->ClassType(), ClassOf<TPorostMoje>());
    EXPECT_EQ(lhc.AktualniPorostniSkupinaVzdy()->ClassType(), ClassOf<TPorostniSkupinaMoje>());
    EXPECT_EQ(lhc.AktualniEtazVzdy()->ClassType(), ClassOf<TEtaz>());
    // The earlier groups came with the unit; this one is made by the set, so the next check covers
    // that way of creation as well.
    lhc.AktualniPorostVzdy()->GetPorostniSkupinaMN()->SetNovyPrvekVzdy("9");
    EXPECT_EQ(lhc.AktualniPorostniSkupinaVzdy()->ClassType(), ClassOf<TPorostniSkupinaMoje>());
    std::unique_ptr<TLHC> jednotka(NovyPrvekTridy<TLHC>());
    EXPECT_EQ(jednotka->ClassType(), ClassOf<TLHCMoje>());
    std::unique_ptr<TEtaz> etaz(NovyPrvekTridy<TEtaz>());
    EXPECT_EQ(etaz->ClassType(), ClassOf<TEtaz>());
}

// With the whole-unit classes a unit written to a model file reads back without a warning and
// every element of the same class.
TEST_F(ForestClasses, WholeUnitReadsBackOfTheSameClasses) {
    RegisterModelFileClasses();
    RegisterWholeUnitClasses();
    testsupport::TJednotka j(TRozmery{});
    TLHC& lhc = *j.lhc;
    lhc.AktualniBezlesiVzdy();
    lhc.AktualniJinyPozemekVzdy();
    lhc.AktualniOstatniVzdy();
    lhc.AktualniPoskozeniVzdy();
    lhc.AktualniPorostVzdy()->GetKategorie1MN()->SetNovyPrvek("10");
    lhc.AktualniPorostVzdy()->GetOrg_UrovenMN()->SetNovyPrvek("1");
    const std::string path = (testsupport::ScratchDir() / "unit.qrm").string();
    // Walks the tree with a stack and counts class names in a multiset. Visiting order does not
    // matter, while a lost, doubled or retyped element changes the result.
    auto tridy = [](TElement* koren) {
        std::multiset<std::string> jmena;
        std::vector<TElement*> fronta{koren};
        while (!fronta.empty()) {
            TElement* e = fronta.back();
            fronta.pop_back();
            jmena.insert(e->ClassName());
            // Elements that are not entities have no children to visit.
            if (auto* entita = As<TEntity>(e))
                for (int i = 0; i < entita->GetCount(); ++i) fronta.push_back(entita->GetElement(i));
        }
        return jmena;
    };
    TWarningCapture warnings;
    {
        std::unique_ptr<TQuiraSaver> saver(TQuiraSaver::Create(path));
        saver->SetInput(&lhc);
        saver->DoIt();
    }
    // Taken after saving, so a set that the save itself adds to the unit is counted on this side
    // too.
    const auto ulozene = tridy(&lhc);
    std::unique_ptr<TQuiraLoader> loader(TQuiraLoader::Create(path));
    loader->DoIt();
    std::unique_ptr<TElement> loaded(loader->GetOutput());
    ASSERT_NE(loaded, nullptr);
    for (const std::string& text : warnings.Texts())
        EXPECT_EQ(text.find("Unknown class"), std::string::npos) << text;
    EXPECT_EQ(tridy(loaded.get()), ulozene);
    // Equality alone would also hold if both trees contained such elements, so their absence is
    // checked separately.
    EXPECT_EQ(ulozene.count("TOwnerEntity"), 0u);
}

// Saving makes no level set for a stand without levels, and a stand read back has the levels it
// had, in one set.
TEST_F(ForestClasses, OrganisationLevelsRoundTripInOneSet) {
    RegisterModelFileClasses();
    RegisterWholeUnitClasses();
    testsupport::TJednotka j(TRozmery{});
    // The first two stands below the root, by the children (the sets of elements read from a
    // model file are found by their class, not through their owners' getters).
    auto porosty = [](TElement* koren) {
        std::vector<TPorost*> nalezene;
        std::vector<TElement*> fronta{koren};
        while (!fronta.empty() && nalezene.size() < 2) {
            TElement* e = fronta.front();
            fronta.erase(fronta.begin());
            if (auto* porost = As<TPorost>(e)) nalezene.push_back(porost);
            if (auto* entita = As<TEntity>(e))
                for (int i = 0; i < entita->GetCount(); ++i) fronta.push_back(entita->GetElement(i));
        }
        return nalezene.size() == 2 ? std::pair{nalezene[0], nalezene[1]} : std::pair<TPorost*, TPorost*>{};
    };
    // Counts the sets among the children directly. The stand's own getter creates a missing set
    // and would spoil the expected zero.
    auto sady = [](TPorost* porost) {
        int n = 0;
        for (int i = 0; i < porost->GetCount(); ++i) n += As<TOrg_UrovenMN>(porost->GetElement(i)) ? 1 : 0;
        return n;
    };
    auto [sUrovnemi, bezUrovni] = porosty(j.lhc);
    ASSERT_TRUE(sUrovnemi && bezUrovni);
    // Four levels, of which the model file's stored properties hold the first three.
    sUrovnemi->SetORG_UROVEN("12$$3$4");
    const std::string path = (testsupport::ScratchDir() / "levels.qrm").string();
    TWarningCapture warnings;
    {
        std::unique_ptr<TQuiraSaver> saver(TQuiraSaver::Create(path));
        saver->SetInput(j.lhc);
        saver->DoIt();
    }
    // Saving reads properties of every stand it writes, and that reading must not create a level
    // set where there was none.
    EXPECT_EQ(sady(bezUrovni), 0);
    std::unique_ptr<TQuiraLoader> loader(TQuiraLoader::Create(path));
    loader->DoIt();
    std::unique_ptr<TElement> loaded(loader->GetOutput());
    // Stricter than the other file tests: any warning from saving or loading fails this one,
    // whatever its text.
    for (const std::string& text : warnings.Texts()) ADD_FAILURE() << text;
    auto [s, b] = porosty(loaded.get());
    ASSERT_TRUE(s && b);
    EXPECT_EQ(sady(b), 0);
    EXPECT_EQ(b->GetORG_UROVEN1(), "");
    // The levels kept as stored properties and those kept as child elements have to end in the
    // same set. Two sets would mean that one source did not find the other's.
    EXPECT_EQ(sady(s), 1);
    // The empty second level is read back as "0" in the joined text, although the name of its
    // element below still has an empty designation.
    EXPECT_EQ(s->GetORG_UROVEN(), "12$0$3$4");
    EXPECT_EQ(Jmena(s->GetOrg_UrovenMN()), (std::vector<std::string>{"ORGU 12", "ORGU ", "ORGU 3", "ORGU 4"}));
    // Repeated because the getters used just above could have added a second set.
    EXPECT_EQ(sady(s), 1);
}

}  // namespace
