// Deleted children kept for the data writer, and the cells each class gives its elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forest_model/cell_properties.h"
#include "forest_model/cell_sets.h"
#include "forest_model/deleted_children.h"
#include "forest_model/lhc.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"

namespace {

struct DeletedChildren : ::testing::Test {
    // Registration runs once per suite rather than per test. The Cells alias below forms a second
    // suite, so it runs again there.
    static void SetUpTestSuite() { RegisterForestClasses(); }
    ui::ScriptedServices ui;
    testsupport::TJednotka j;
    // Must stay declared after j: members are initialised in declaration order and this one reads
    // j.lhc.
    TLHC* lhc = j.lhc;
    // Gives the plan a compartment with number 3, which the tests then fetch with GetOddeleni
    // without a nil check.
    DeletedChildren() { lhc->AktualniOddeleniVzdy()->SetODD(3); }
    // As a loader marks an element it read.
    static void ZDat(TObecnyLesniPrvek* prvek) { prvek->Puvodni_oznaceni = "12"; }
};

TEST_F(DeletedChildren, ACompartmentKeepsItsDeletedSubCompartments) {
    TOddeleni* oddeleni = lhc->GetOddeleni();
    ASSERT_FALSE(oddeleni->GetBylNoveVytvoren());  // a compartment never counts as new
    EXPECT_FALSE(oddeleni->GetMaSmazany());
    // Asking whether anything was deleted must not create a set as a side effect, so the
    // compartment still has no child of this class.
    EXPECT_EQ(oddeleni->FindElementByClass(ClassOf<TDilecMN>()), nullptr);  // the test made no set
    TDilec* dilec = lhc->AktualniDilecVzdy();
    // The child is moved, not copied: the same pointer leaves the live set and turns up in the
    // deleted one, where the data writer can find it.
    SmazDite(*oddeleni, *oddeleni->DilecMN(), *oddeleni->SmazanyDilecMN(), dilec);
    EXPECT_EQ(oddeleni->DilecMN()->GetCount(), 0);
    ASSERT_EQ(oddeleni->SmazanyDilecMN()->GetCount(), 1);
    EXPECT_EQ(oddeleni->SmazanyDilecMN()->GetElement(0), dilec);
    EXPECT_TRUE(oddeleni->GetMaSmazany());
    EXPECT_TRUE(oddeleni->GetMaSmazanyRekurz());
}

TEST_F(DeletedChildren, ANewOwnerFreesWhatIsDeleted) {
    TPorostniSkupina* skupina = lhc->AktualniPorostniSkupinaVzdy();
    ASSERT_TRUE(skupina->GetBylNoveVytvoren());
    skupina->GetKategorie1MN()->SetNovyPrvek("10");
    // The category is freed in this call, so the test checks the counts of both sets and does not
    // touch the pointer again.
    SmazKategorii(*skupina, skupina->GetKategorie1MN()->Aktualni<TKategorie1>());
    EXPECT_EQ(skupina->GetKategorie1MN()->GetCount(), 0);
    EXPECT_FALSE(skupina->GetMaSmazany());
    EXPECT_EQ(skupina->GetSmazaneKategorie1MN()->GetCount(), 0);
}

TEST_F(DeletedChildren, AnOwnerFromTheDataKeepsWhatIsDeleted) {
    TPorost* porost = lhc->AktualniPorostVzdy();
    TPorostniSkupina* skupina = lhc->AktualniPorostniSkupinaVzdy();
    ZDat(porost);
    ZDat(skupina);
    // Read before the deletion, so that the later true can come only from the group below the
    // stand.
    EXPECT_FALSE(porost->GetMaSmazanyRekurz());
    skupina->GetKategorie1MN()->SetNovyPrvek("10");
    auto* kategorie = skupina->GetKategorie1MN()->Aktualni<TKategorie1>();
    SmazKategorii(*skupina, kategorie);
    EXPECT_EQ(skupina->GetKategorie1MN()->GetCount(), 0);
    ASSERT_EQ(skupina->GetSmazaneKategorie1MN()->GetCount(), 1);
    EXPECT_EQ(skupina->GetSmazaneKategorie1MN()->GetElement(0), kategorie);
    EXPECT_TRUE(skupina->GetMaSmazany());
    // GetMaSmazany looks at the owner's own children, GetMaSmazanyRekurz also at what lies below.
    // The category was deleted from the group, so the stand answers false to the first and true to
    // the second.
    EXPECT_FALSE(porost->GetMaSmazany());
    EXPECT_TRUE(porost->GetMaSmazanyRekurz());

    // The same for each kind the model keeps.
    porost->GetZvlStMN()->SetNovyPrvek("4");
    // This time the stand itself loses a child, so its own flag turns true as well.
    SmazZvlSt(*porost, porost->GetZvlStMN()->Aktualni<TZvlSt>());
    EXPECT_EQ(porost->GetSmazaneZvlStMN()->GetCount(), 1);
    EXPECT_TRUE(porost->GetMaSmazany());

    TEtaz* etaz = lhc->AktualniEtazVzdy();
    ZDat(etaz);
    EXPECT_FALSE(etaz->GetMaSmazany());
    SmazZalesneni(*etaz, lhc->AktualniZalesneniVzdy());
    EXPECT_EQ(etaz->GetZalesneniMN()->GetCount(), 0);
    EXPECT_TRUE(etaz->GetMaSmazany());

    TDrevina* drevina = lhc->AktualniDrevinaVzdy();
    ZDat(drevina);
    TPoskozeni* poskozeni = lhc->AktualniPoskozeniVzdy();
    // The general form takes the live set and the deleted set from the caller; both must belong to
    // the owner given first and hold the same kind of child.
    SmazDite(*drevina, *drevina->PoskozeniMN(), *drevina->SmazanyPoskozeniMN(), poskozeni);
    EXPECT_TRUE(drevina->GetMaSmazany());
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
}

// Names of the attributes in set order. An element without a set gives an empty list, because the
// loop condition tests the pointer before asking for the count.
std::vector<std::string> Bunky(TObecnyLesniPrvek* prvek) {
    std::vector<std::string> bunky;
    TVlastnostiMN* sada = prvek->SadaVlastnosti();
    for (int i = 0; sada && i < sada->GetCount(); ++i) bunky.push_back(sada->GetElement(i)->GetName());
    return bunky;
}

using Cells = DeletedChildren;

TEST_F(Cells, EachClassGetsTheCellsOfItsList) {
    struct TPripad {
        TObecnyLesniPrvek* prvek;
        std::size_t pocet;
        const char* prvni;
        const char* posledni;
    };
    // The number of cells with the first and last name catches a lost, added or moved end of a
    // list; changes in the middle are compared only for the group, further down.
    const TPripad pripady[] = {
        {lhc->AktualniEtazVzdy(), 36, "VLAS ETAZ", "VLAS MZDs"},
        {lhc->AktualniPorostniSkupinaVzdy(), 40, "VLAS PSK", "VLAS MNG_REZIM"},
        {lhc->AktualniBezlesiVzdy(), 29, "VLAS BZL", "VLAS MNG_REZIM"},
        {lhc->AktualniJinyPozemekVzdy(), 27, "VLAS JP", "VLAS MNG_REZIM"},
        {lhc->AktualniOstatniVzdy(), 26, "VLAS OST", "VLAS MNG_REZIM"},
        {lhc->AktualniDrevinaVzdy(), 24, "VLAS DR_ZKR", "VLAS RS_KLON"},
        {lhc->AktualniPorostVzdy(), 18, "VLAS POR", "VLAS POR_TEXT_Vse"},
        {lhc->AktualniDilecVzdy(), 1, "VLAS DIL", "VLAS DIL"},
        {lhc->AktualniZalesneniVzdy(), 3, "VLAS ZAL_DR", "VLAS ZAL_P_st"},
        {lhc->AktualniPoskozeniVzdy(), 2, "VLAS POSKOZ_D", "VLAS POSKOZ_R"},
        {lhc->AktualniZvlStVzdy(), 1, "VLAS ZVL_STATUT", "VLAS ZVL_STATUT"},
    };
    for (const TPripad& p : pripady) {
        // Called once on each element, so the double-creation warning must not appear; the check
        // at the end of the test relies on that.
        p.prvek->VytvorVlastnosti();
        const std::vector<std::string> bunky = Bunky(p.prvek);
        // A fatal check, since front and back on an empty list would be undefined behaviour.
        ASSERT_EQ(bunky.size(), p.pocet) << p.prvek->ClassName();
        EXPECT_EQ(bunky.front(), p.prvni) << p.prvek->ClassName();
        EXPECT_EQ(bunky.back(), p.posledni) << p.prvek->ClassName();
    }
    // The group's 28 cells, then the 12 nature-protection cells in their order.
    const std::vector<std::string> skupiny = Bunky(lhc->AktualniPorostniSkupinaVzdy());
    // Index 27 is the last of the group's own 28 cells; the protection cells fill indexes 28 to
    // 39, which makes the 40 in the table above.
    EXPECT_EQ(skupiny[27], "VLAS LVS");
    std::vector<std::string> ochrana;
    for (const std::string& b : BunkyOchranyPrirody()) ochrana.push_back("VLAS " + b);
    EXPECT_EQ(std::vector<std::string>(skupiny.begin() + 28, skupiny.end()), ochrana);
    EXPECT_EQ(ochrana.front(), "VLAS EVL_KOD");
    // A registered subclass uses its base's list.
    TPorostniSkupinaMoje moje;
    moje.VytvorVlastnosti();
    // The whole list is compared, so the subclass has to match in order as well as in number.
    EXPECT_EQ(Bunky(&moje), skupiny);
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
}

TEST_F(Cells, ClassesWithoutAListGetEveryDataProperty) {
    TOddeleni* oddeleni = lhc->GetOddeleni();
    oddeleni->VytvorVlastnosti();
    const std::vector<std::string> bunky = Bunky(oddeleni);
    TClass trida = oddeleni->ClassType();
    // Without a list the cells come from the published properties, less those before the first
    // data property. For instance, 12 properties with the first data one at index 4 would give 8
    // cells.
    ASSERT_EQ(bunky.size(), static_cast<std::size_t>(trida->PropCount() - PrvniDatovaVlastnost(trida)));
    EXPECT_EQ(BunkyTridy(ClassOf<TLHC>()), nullptr);
}

TEST_F(Cells, ASecondSetWarnsAndReplacesTheFirst) {
    TEtaz* etaz = lhc->AktualniEtazVzdy();
    etaz->VytvorVlastnosti();
    TVlastnostiMN* prvni = etaz->SadaVlastnosti();
    NastavBarvuPolicka(etaz, "VEK", clAqua);
    etaz->VytvorVlastnosti();
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Pozor, Vlastnosti už jsou vytvořené"});
    EXPECT_NE(etaz->SadaVlastnosti(), prvni);
    // Still 36 and not 72: the second call builds a fresh set instead of adding to the first,
    // which is also why the aqua cell is back to clInfoBk.
    EXPECT_EQ(Bunky(etaz).size(), 36u);
    EXPECT_EQ(BarvaPolicka(etaz, "VEK"), clInfoBk);
}

TEST_F(Cells, NatureProtectionCellsNeedAnAttributeSet) {
    TBezlesi* bezlesi = lhc->AktualniBezlesiVzdy();
    // The protection cells are added to an existing set. Without one the call warns and returns,
    // and it does not make a set of its own.
    bezlesi->DoplnVlastnostiOchranyPrirody();
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Pozor, vlastnosti nejdou doplnit, protože jsou nil"});
    EXPECT_EQ(bezlesi->SadaVlastnosti(), nullptr);
}

}  // namespace
