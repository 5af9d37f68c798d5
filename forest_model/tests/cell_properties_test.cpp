/*
 * Checks the colours and marks kept for an element's cells, and the column descriptors built from
 * a class's published properties. An element gets a child set holding one "VLAS name" attribute
 * for a cell; the colour and mark functions find that set through SadaVlastnosti and then look up
 * the attribute by cell name. Column descriptors are made in one go from a class and afterwards
 * read, changed and renumbered through free functions. The fixture registers the classes first and
 * records the messages shown, so a test can check both the returned value and whether the user was
 * told anything.
 */
#include "forest_model/cell_properties.h"

#include <gtest/gtest.h>

#include <memory>

#include "forest_model/tests/forest_fixtures.h"
#include "platform/ui/service/ui_service.h"

using forest_test::TZkusebniMN;
using forest_test::TZkusebniPrvek;

namespace {

// Five data properties after the framework's own.
class TPetSloupcu : public Derive<TPetSloupcu, TOwnerEntity> {
public:
    using Derive::Derive;
    int A = 0, B = 0, C = 0, D = 0, E = 0;
    // Publication order matters: the descriptor test expects A to E at consecutive property
    // indexes, starting from the index of A.
    static void Publish(TPublisher<TPetSloupcu>& p) {
        p.Prop("A", &TPetSloupcu::A);
        p.Prop("B", &TPetSloupcu::B);
        p.Prop("C", &TPetSloupcu::C);
        p.Prop("D", &TPetSloupcu::D);
        p.Prop("E", &TPetSloupcu::E);
    }
};

class CellProperties : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs before each test in the same process, so both registration functions have to
        // accept being called again.
        RegisterForestBaseClasses();
        RegisterCellPropertyClasses();
    }
    ui::ScriptedServices services;
};

TEST_F(CellProperties, ColourOfEveryCellAfterTheAttributesAreMade) {
    TZkusebniPrvek e;
    // Without an attribute set the colour reads cl3DLight and the mark 0. An unknown cell in an
    // existing set gives the same colour further down, so the colour alone does not tell the two
    // apart.
    EXPECT_EQ(BarvaPolicka(&e, "Kod"), cl3DLight);
    EXPECT_EQ(ZnackaPolicka(&e, "Kod"), 0);
    NastavBarvuPolicka(&e, "Kod", clAqua);  // nothing to set yet
    EXPECT_EQ(e.SadaVlastnosti(), nullptr);

    ZajistiVlastnosti(&e);
    TVlastnostiMN* sada = e.SadaVlastnosti();
    ASSERT_NE(sada, nullptr);
    EXPECT_EQ(sada->GetName(), "TVlastnostiMN");
    // The set is an ordinary child of the element as well as what SadaVlastnosti returns.
    EXPECT_GE(e.IndexOf(sada), 0);
    EXPECT_NE(sada->FindElementByName("VLAS Kod"), nullptr);
    for (const char* name : {"Kod", "Text", "Plocha", "RId", "Vazba"}) EXPECT_EQ(BarvaPolicka(&e, name), clInfoBk) << name;

    // Cell names match regardless of case: written as "plocha", read as "PLOCHA", while the
    // attribute is stored as "VLAS Plocha".
    NastavBarvuPolicka(&e, "plocha", clAqua);
    EXPECT_EQ(BarvaPolicka(&e, "PLOCHA"), clAqua);
    EXPECT_EQ(BarvaPolicka(&e, "Kod"), clInfoBk);
    EXPECT_EQ(BarvaPolicka(&e, "NeniTakova"), cl3DLight);
    NastavBarvuPolicka(&e, "NeniTakova", clAqua);  // no such cell: ignored
    EXPECT_EQ(BarvaPolicka(&e, "NeniTakova"), cl3DLight);

    auto* v = As<TVlastnosti>(sada->FindElementByName("VLAS Plocha"));
    ASSERT_NE(v, nullptr);
    // The published barva_cis gives the colour as its code, so clAqua reads as 5, in step with
    // KodBarvy.
    EXPECT_EQ(v->GetPropertyInteger("barva_cis"), 5);
    v->Znacka = 3;
    EXPECT_EQ(ZnackaPolicka(&e, "plocha"), 3);
    EXPECT_TRUE(services.shown.empty());

    ZajistiVlastnosti(&e);  // already there: nothing happens
    EXPECT_EQ(e.SadaVlastnosti(), sada);
    EXPECT_EQ(BarvaPolicka(&e, "Plocha"), clAqua);
}

TEST_F(CellProperties, MakingTheAttributesTwiceWarnsAndKeepsTheLaterSet) {
    TZkusebniPrvek e;
    e.VytvorVlastnosti();
    TVlastnostiMN* first = e.SadaVlastnosti();
    NastavBarvuPolicka(&e, "Kod", clYellow);
    // The second call warns but still goes on. The element then has two sets among its children,
    // and SadaVlastnosti returns the later one, so the yellow given to the first set no longer
    // shows.
    e.VytvorVlastnosti();
    EXPECT_EQ(services.Texts(), std::vector<std::string>{"Pozor, Vlastnosti už jsou vytvořené"});
    EXPECT_NE(e.SadaVlastnosti(), first);
    EXPECT_GE(e.IndexOf(first), 0);
    EXPECT_EQ(BarvaPolicka(&e, "Kod"), clInfoBk);
}

TEST_F(CellProperties, SetsKeepTheirAttributesBesideTheirElements) {
    TZkusebniMN set;
    set.SetNovyPrvek("1");
    set.VytvorVlastnosti();
    EXPECT_TRUE(services.shown.empty());  // not refused as a foreign element
    EXPECT_NE(set.SadaVlastnosti(), nullptr);
    // The attribute set hangs under the same parent as the elements but is left out of their
    // count: one element plus one attribute set still counts as 1.
    EXPECT_EQ(set.GetPocetPrvku(), 1);
}

TEST_F(CellProperties, AttributeSetFoundAmongTheChildrenWhenNoneIsKept) {
    // As after a model file load: the set is a child, nothing remembers it.
    TZkusebniPrvek e;
    auto* sada = new TVlastnostiMN();
    sada->SetNovyPrvek("KOD");
    As<TVlastnosti>(sada->GetAktualniPrvek())->UklBarva = clWhite;
    // From here the element owns the set, so the test must not delete it.
    e.SetNextElement(sada);
    EXPECT_EQ(e.SadaVlastnosti(), sada);
    EXPECT_EQ(BarvaPolicka(&e, "Kod"), clWhite);

    // A kept set that is freed is forgotten.
    e.FreeElement(sada);
    // The pointer sada is dangling now. The element has to drop its remembered pointer when the
    // child is freed, or this read would return freed memory.
    EXPECT_EQ(e.SadaVlastnosti(), nullptr);
    EXPECT_EQ(BarvaPolicka(&e, "Kod"), cl3DLight);
}

TEST_F(CellProperties, CopyCarriesTheCellColours) {
    TZkusebniPrvek e;
    ZajistiVlastnosti(&e);
    NastavBarvuPolicka(&e, "Text", clAqua);
    // The caller owns the copy. Its attribute set must be a separate object, since the original
    // and the copy are each destroyed with their own children.
    std::unique_ptr<TObecnyLesniPrvek> copy(e.KopiePrvku());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->SadaVlastnosti(), nullptr);
    EXPECT_NE(copy->SadaVlastnosti(), e.SadaVlastnosti());
    EXPECT_EQ(BarvaPolicka(copy.get(), "Text"), clAqua);
    EXPECT_EQ(BarvaPolicka(copy.get(), "Kod"), clInfoBk);
}

TEST_F(CellProperties, ColourCodes) {
    struct Case {
        int kod;
        TColor barva;
    };
    // These four codes convert both ways without loss. Codes 3 and 4 do not: both give clBlack.
    for (const Case& c : {Case{0, clInfoBk}, Case{1, clWhite}, Case{2, clYellow}, Case{5, clAqua}}) {
        EXPECT_EQ(BarvaZKodu(c.kod), c.barva) << c.kod;
        EXPECT_EQ(KodBarvy(c.barva), c.kod) << c.kod;
    }
    // Code -1 stands for "no code" in both directions, but clRed also gives -1, so turning a
    // colour into a code and back can end in cl3DLight.
    EXPECT_EQ(BarvaZKodu(-1), cl3DLight);
    EXPECT_EQ(KodBarvy(cl3DLight), -1);
    EXPECT_EQ(KodBarvy(clRed), -1);
    EXPECT_EQ(BarvaZKodu(3), clBlack);
    EXPECT_EQ(BarvaZKodu(4), clBlack);
    // System colours are not their resolved values.
    EXPECT_EQ(static_cast<std::uint32_t>(clInfoBk), 0xFF000018u);
    EXPECT_EQ(static_cast<std::uint32_t>(cl3DLight), 0xFF000016u);
}

TEST_F(CellProperties, KindOfCellByColour) {
    struct Case {
        TColor barva;
        bool modre;
        bool bezne;
    };
    // cl3DLight is neither kind, yet it is a known colour: it answers false to both questions
    // without a message.
    for (const Case& c : {Case{clAqua, true, false}, Case{clYellow, false, true}, Case{clWhite, false, true},
                          Case{clInfoBk, false, true}, Case{cl3DLight, false, false}}) {
        EXPECT_EQ(JeModrePolicko(c.barva), c.modre) << c.barva;
        EXPECT_EQ(JeBeznePolicko(c.barva), c.bezne) << c.barva;
    }
    EXPECT_TRUE(services.shown.empty());
    // A colour outside the known ones answers false and shows a message on each call, hence two
    // texts for two calls.
    EXPECT_FALSE(JeModrePolicko(clRed));
    EXPECT_FALSE(JeBeznePolicko(clBlack));
    EXPECT_EQ(services.Texts(),
              (std::vector<std::string>{"To je ale divná barva políčka.", "To je ale divná barva políčka."}));
}

TEST_F(CellProperties, DescriptorsOfAClassAndRenumbering) {
    // Create1 hands over ownership, so the descriptors live as long as sloupce.
    std::unique_ptr<TVlastnostiSloupcuMN> sloupce(TVlastnostiSloupcuMN::Create1(ClassOf<TPetSloupcu>()));
    ASSERT_EQ(sloupce->GetCount(), 5);
    const int prvni = ClassOf<TPetSloupcu>()->IndexOfProperty("A");
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i) {
        auto* s = sloupce->ElementAs<TVlastnostiSloupcu>(i);
        EXPECT_EQ(s->GetName(), std::string("SLOUP ") + names[i]);
        EXPECT_EQ(NadpisSloupce(s), names[i]);
        EXPECT_EQ(VlastnostSloupce(s), names[i]);
        EXPECT_EQ(PoradiSloupce(s), i);
        // The column order counts from 0 within the set, while the property index counts from the
        // start of the class, framework properties included; they differ by prvni.
        EXPECT_EQ(IndexVlastnosti(s), prvni + i);
        EXPECT_EQ(SirkaSloupce(s), 80);
        EXPECT_TRUE(ZobrazenSloupec(s));
        EXPECT_FALSE(s->DruhyPriznak);
        // What the grid checks starts unlimited.
        EXPECT_EQ(ZarovnaniSloupce(s), 0);
        EXPECT_EQ(MaxDelkaSloupce(s), 0);
        EXPECT_EQ(MaxDesetinSloupce(s), 0);
        EXPECT_EQ(TypSloupce(s), "");
    }

    NastavZobrazeniSloupce(sloupce->ElementAs<TVlastnostiSloupcu>(1), false);
    // Hiding a column does not close the gap by itself; renumbering does. With B hidden, A keeps
    // 0, B gets -1, and C, D and E move from 2, 3, 4 to 1, 2, 3.
    PrecislujSloupce(sloupce.get());
    std::vector<int> poradi;
    for (int i = 0; i < 5; ++i) poradi.push_back(PoradiSloupce(sloupce->ElementAs<TVlastnostiSloupcu>(i)));
    EXPECT_EQ(poradi, (std::vector<int>{0, -1, 1, 2, 3}));
    EXPECT_EQ(sloupce->PocetZobrazenychSloupcu, 4);
}

TEST_F(CellProperties, NilDescriptorReadsDefaultsAndTakesNoWrites) {
    // These are free functions taking a pointer, so nil is a permitted argument: writes do
    // nothing, texts read "neni", numbers -1 and visibility false.
    TVlastnostiSloupcu* nic = nullptr;
    NastavNadpisSloupce(nic, "x");
    NastavSirkuSloupce(nic, 5);
    NastavZobrazeniSloupce(nic, true);
    EXPECT_EQ(NadpisSloupce(nic), "neni");
    EXPECT_EQ(VlastnostSloupce(nic), "neni");
    EXPECT_EQ(TypSloupce(nic), "neni");
    EXPECT_EQ(PoradiSloupce(nic), -1);
    EXPECT_EQ(IndexVlastnosti(nic), -1);
    EXPECT_EQ(SirkaSloupce(nic), -1);
    EXPECT_EQ(MaxDelkaSloupce(nic), -1);
    EXPECT_FALSE(ZobrazenSloupec(nic));

    // A descriptor made on its own, outside a set and without a class, still keeps what is written
    // to it.
    TVlastnostiSloupcu s;
    NastavTypSloupce(&s, "F");
    NastavMaxDesetinSloupce(&s, 2);
    NastavZarovnaniSloupce(&s, 1);
    EXPECT_EQ(TypSloupce(&s), "F");
    EXPECT_EQ(MaxDesetinSloupce(&s), 2);
    EXPECT_EQ(ZarovnaniSloupce(&s), 1);
}

}  // namespace
