/*
 * Tests the root object of a forest unit: its defaults, the parts it makes on demand, what
 * elements further down obtain through it, and its directory properties. Most parts become child
 * elements of the root, so the element count shows whether a getter created something or returned
 * the existing part. The two SQL data parts are held outside that list and are followed through
 * the session's database names instead.
 */
#include "data_sources/forest_unit.h"

#include <gtest/gtest.h>

#include "code_tables/code_list_container.h"
#include "code_tables/code_tables.h"
#include "data_sources/qvt_source.h"
#include "data_sources/sql_forest_db.h"
#include "forest_model/lhc.h"
#include "framework/core/properties.h"

namespace {

TEST(ForestUnit, NewRoot) {
    TLesniCelek root;
    EXPECT_EQ(root.GetZdrojDat(), 7);
    EXPECT_EQ(root.JakBylNacten, "");
    EXPECT_EQ(root.GetZdrojNazev(), "Pěkná blbost");
    EXPECT_EQ(GetPropertyValueByName(&root, "ZdrojNazev"), "Pěkná blbost");
    EXPECT_EQ(root.GetPHSNazev(), "");
    EXPECT_EQ(root.GetstareOddeleni(), -1);
    EXPECT_TRUE(root.BezBarev());
    EXPECT_EQ(root.GetCount(), 0);
    EXPECT_EQ(root.GetAdresarTabulky_TBSepMaj(), "");
}

TEST(ForestUnit, PartsAreCreatedOnceOnFirstUse) {
    TLesniCelek root;
    TLHC* lhc = root.GetLHC();
    ASSERT_NE(lhc, nullptr);
    EXPECT_EQ(root.GetLHC(), lhc);
    EXPECT_EQ(GetObjectPropertyByName(&root, "LHC"), lhc);
    tciselnik* ciselnik = root.GetCiselnik();
    EXPECT_EQ(root.GetCiselnik(), ciselnik);
    TCiselQuira* container = root.CiselQuira();
    EXPECT_EQ(root.GetciselQuiraOwnEnt(), container);
    EXPECT_EQ(container->GetName(), "CiselQuira");
    // Three elements after repeated calls show that no getter made a second part. Their positions
    // follow the order of first use above, not a fixed layout.
    ASSERT_EQ(root.GetCount(), 3);
    EXPECT_EQ(root.GetElement(0), lhc);
    EXPECT_EQ(root.GetElement(1), ciselnik);
    EXPECT_EQ(root.GetElement(2), container);
}

// The element sits two levels below the root, inside a set inside the unit, so each answer has to
// come from further up the tree.
TEST(ForestUnit, ElementsBelowFindTheRootsPartsAndSourceKind) {
    TLesniCelek root;
    TLHC* lhc = root.GetLHC();
    lhc->LHC_KOD = 512;
    auto* set = new TLesniMnozina();
    lhc->SetNextElement(set);
    auto* e = new TObecnyLesniPrvek();
    set->NastavTypPrvku(ClassOf<TObecnyLesniPrvek>(), "ODD");
    set->SetNextElement(e);

    EXPECT_EQ(e->GetCiselnik(), root.GetCiselnik());
    EXPECT_EQ(e->GetciselQuiraOwnEnt(), root.CiselQuira());
    EXPECT_EQ(e->GetLHCOwnEnt(), lhc);
    EXPECT_EQ(e->GetLHC_KODOwnEnt(), 512);
    EXPECT_EQ(e->GetZdrojDat(), 7);
    // Changing the root after the element was attached shows that the source kind is looked up at
    // each call and not copied into the element.
    root.ZdrojDat = 2;
    EXPECT_EQ(e->GetZdrojDat(), 2);
    EXPECT_EQ(root.GetAdresarTabulky_TBSepMaj(), "Pěkná blbost/TBSepMaj.DB");

    // The previous current compartment's number, from the unit's compartment set.
    TLesniMnozina* oddeleni = lhc->GetOddeleniMN();
    oddeleni->SetNovyPrvek("12");
    oddeleni->SetNovyPrvek("13");
    EXPECT_EQ(root.GetstareOddeleni(), 13);
    oddeleni->SetAktualniPrvek(nullptr);
    oddeleni->SetNovyPrvek("Vzdy");
    EXPECT_EQ(root.GetstareOddeleni(), -1);
}

TEST(ForestUnit, WrittenUnitIsNotAddedAndAFreedOneIsMadeAgain) {
    TLesniCelek root;
    TLHC other;
    // The unit written here is a local object, so the root must not take it among its elements,
    // which it would own. The count of 0 checks this.
    root.SetLHC(&other);
    EXPECT_EQ(root.GetLHC(), &other);
    EXPECT_EQ(root.GetCount(), 0);
    TLHC* lhc = root.GetLHC();
    root.SetLHC(nullptr);
    // Writing null clears the reference, and the next read makes a new unit. This one does become
    // an element, hence the count of 1.
    TLHC* made = root.GetLHC();
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(root.GetCount(), 1);
    EXPECT_EQ(lhc, &other);
    // The code tables freed by someone else are made again rather than answered dangling.
    root.FreeElement(root.GetCiselnik());
    EXPECT_EQ(root.GetCount(), 1);
    EXPECT_NE(root.GetCiselnik(), nullptr);
    EXPECT_EQ(root.GetCount(), 2);
}

TEST(ForestUnit, DirectoryProperties) {
    struct Case {
        const char* iniFile;
        const char* expected;
    };
    // Only the file name QVT.INI adds the suffix, with either kind of path separator; an empty
    // name and another file leave the plain directory.
    const Case cases[] = {
        {"", "C:\\STD\\ISKARN"},
        {"D:\\X\\QVT.INI", "C:\\STD\\ISKARNQVT"},
        {"/data/x/QVT.INI", "C:\\STD\\ISKARNQVT"},
        {"D:\\X\\PHS.INI", "C:\\STD\\ISKARN"},
    };
    for (const Case& c : cases) {
        TLesniCelek root;
        root.AdresarStandardu = "C:\\STD";
        root.AdrStandardIniFile = c.iniFile;
        EXPECT_EQ(root.GetAdresarIsKarnu(), c.expected) << c.iniFile;
    }
    // A new root for each kind, so that no result can depend on the kind set before it.
    for (std::uint8_t kind : {0, 3, 4, 5, 8, 9}) {
        TLesniCelek root;
        root.ZdrojDat = kind;
        EXPECT_EQ(root.GetAdresarTabulky_TBSepMaj(), "") << int(kind);
    }
    TLesniCelek root;
    ASSERT_TRUE(SetPropertyByName(&root, "AdresarMapy", "M:\\MAPY"));
    EXPECT_EQ(root.GetAdresarMapy(), "M:\\MAPY");

    // Only the first entry counts, and only its leading "PATH=" is removed: the later "=" in
    // "LHC=1" belongs to the directory. An entry without the prefix is taken whole, and an empty
    // list gives an empty text.
    EXPECT_EQ(AdresarZParametru({"PATH=C:\\DATA\\LHC=1", "X=y"}), "C:\\DATA\\LHC=1");
    EXPECT_EQ(AdresarZParametru({"C:\\DATA"}), "C:\\DATA");
    EXPECT_EQ(AdresarZParametru({}), "");
}

}  // namespace

namespace {

// A silent progress display; the test needs only its address, to see that the root hands it on.
class NoEdit : public TPrubehEdit {
public:
    void SetText(const std::string&) override {}
    bool Showing() const override { return false; }
    void Repaint() override {}
};

TEST(ForestUnit, SqlDataPartsAreCreatedOnceAndGoWithTheRoot) {
    // Declared outside the inner block so that it outlives the root that points to it.
    NoEdit edit;
    {
        TLesniCelek root;
        root.Prubeh = &edit;
        TFU_DTB_LES_Data* dtb = root.DtbLes();
        EXPECT_EQ(root.DtbLes(), dtb);
        EXPECT_EQ(dtb->Prubeh, &edit);
        TFOraQVT* qvt = root.OraQVT();
        EXPECT_EQ(root.OraQVT(), qvt);
        // The session finds the database under this name while the root lives. The same lookup
        // after the block gives null, which shows that destroying the root also removed the
        // registration.
        EXPECT_EQ(db::Session().FindDatabase("QVT_ORAC"), &qvt->QVT_Database);
        EXPECT_EQ(root.GetCount(), 0);  // neither is an element of the unit
    }
    EXPECT_EQ(db::Session().FindDatabase("QVT_ORAC"), nullptr);
    EXPECT_EQ(db::Session().FindDatabase("LHP_ORAC"), nullptr);
}

}  // namespace
