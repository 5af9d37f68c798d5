/*
 * Checks the common base of forest elements and some free helpers on small ownership graphs built
 * by hand. Children go to their owners through SetNextElement; a leaf is then asked for its source
 * kind, unit or code tables, and the answer is looked up through its owners. Several tests change
 * the graph between two lookups, to pin down what may be remembered and what has to be looked up
 * again. Elements made through the shared helper belong to its root, so the raw pointers stay
 * usable until the test ends or frees them. Texts shown to the user are recorded by a scripted
 * service created at the start of the test.
 */
#include "forest_model/forest_element.h"

#include <gtest/gtest.h>

#include <memory>

#include "code_tables/code_tables.h"
#include "forest_model/lhc.h"
#include "forest_model/tests/forest_fixtures.h"
#include "framework/core/properties.h"
#include "framework/tools/small_tools.h"
#include "framework/values/type_elements.h"
#include "platform/ui/service/ui_service.h"

using forest_test::TJinyPrvek;
using forest_test::TZkusebniPrvek;

namespace {

// Children are freed with their last owner; a test root frees the whole graph.
struct Graph {
    TOwnerEntity root;
    template <class T>
    T* Make(const std::string& name = {}) {
        auto* e = new T();
        if (!name.empty()) e->SetName(name);
        // The root owns the element from here on; the returned pointer only observes it and must
        // not be deleted by the test.
        root.SetNextElement(e);
        return e;
    }
};

TEST(ForestElement, NewElementState) {
    TObecnyLesniPrvek e;
    // 7 stands for an unknown source kind. Without owners there is nobody to ask, so the getter
    // answers the field as it is.
    EXPECT_EQ(e.ZdrojDat, 7);
    EXPECT_EQ(e.GetZdrojDat(), 7);
    EXPECT_TRUE(e.Zobrazovat);
    EXPECT_FALSE(e.BylEditovan);
    EXPECT_EQ(e.Puvodni_oznaceni, "");
    EXPECT_FALSE(e.GetBylNoveVytvoren());
    // Being newly created is derived from this text: empty reads as false, and writing this marker
    // is enough to make the getter and the published property true.
    e.Puvodni_oznaceni = "+-=+-=";
    EXPECT_TRUE(e.GetBylNoveVytvoren());
    EXPECT_EQ(GetPropertyValueByName(&e, "BylNoveVytvoren"), "True");
    // Only the stored published values travel in model files.
    TClass cls = e.ClassType();
    EXPECT_EQ(cls->FindProperty("RId")->StoredKind(), TStoredKind::Always);
    EXPECT_EQ(cls->FindProperty("Vazba")->StoredKind(), TStoredKind::Always);
    EXPECT_EQ(cls->FindProperty("Puvodni_oznaceni")->StoredKind(), TStoredKind::Never);
    EXPECT_EQ(cls->FindProperty("BylEditovan")->StoredKind(), TStoredKind::Never);
}

TEST(ForestElement, SourceKindComesFromOwnersAndIsCachedOnceKnown) {
    Graph g;
    auto* top = g.Make<TObecnyLesniPrvek>("top");
    auto* mid = g.Make<TObecnyLesniPrvek>("mid");
    auto* leaf = g.Make<TObecnyLesniPrvek>("leaf");
    // All three elements already have the root as their first owner, and it has no source kind to
    // give. The lookup must therefore go on to the owners linked here.
    top->SetNextElement(mid);
    mid->SetNextElement(leaf);
    EXPECT_EQ(leaf->GetZdrojDat(), 7);
    EXPECT_EQ(leaf->ZdrojDat, 7);  // nothing cached while unknown
    top->ZdrojDat = 2;
    // The question climbs from leaf through mid to top, and the 2 is stored in the elements it
    // passes on its way back. That is why mid holds it without having been asked directly.
    EXPECT_EQ(leaf->GetZdrojDat(), 2);
    EXPECT_EQ(leaf->ZdrojDat, 2);
    EXPECT_EQ(mid->ZdrojDat, 2);
    // An element with a known kind no longer asks its owners, so a later change at the top does
    // not reach leaf.
    top->ZdrojDat = 5;
    EXPECT_EQ(leaf->GetZdrojDat(), 2);  // cached

    // An owner whose own kind is known wins over an earlier one that would have to ask.
    auto* other = g.Make<TObecnyLesniPrvek>("other");
    other->ZdrojDat = 4;
    auto* far = g.Make<TObecnyLesniPrvek>("far");
    far->ZdrojDat = 1;
    auto* asks = g.Make<TObecnyLesniPrvek>("asks");
    far->SetNextElement(asks);
    // Made without the helper, so its owners are just the two linked below, in that order.
    auto* e = new TObecnyLesniPrvek();
    asks->SetNextElement(e);
    other->SetNextElement(e);
    // asks comes first and could fetch 1 from far, but other holds 4 in its own field. All the
    // owners' fields are looked at before one of them is made to ask further up.
    EXPECT_EQ(e->GetZdrojDat(), 4);
}

TEST(ForestElement, UnitFoundThroughTheFirstOwnerThatHasOne) {
    Graph g;
    auto* a = g.Make<TObecnyLesniPrvek>("a");
    auto* b = g.Make<TObecnyLesniPrvek>("b");
    auto* none = g.Make<TObecnyLesniPrvek>("none");
    auto* lhcA = new TLHC();
    lhcA->LHC_KOD = 101;
    // The unit is a child of a, just as e will be. It is found among the children of an owner and
    // need not be an owner of e itself.
    a->SetNextElement(lhcA);
    auto* lhcB = new TLHC();
    lhcB->LHC_KOD = 202;
    b->SetNextElement(lhcB);

    auto* e = new TObecnyLesniPrvek();
    none->SetNextElement(e);  // finds nothing, must not hide the later owners
    a->SetNextElement(e);
    b->SetNextElement(e);
    // a was linked before b, so its unit with code 101 wins over the one with 202.
    EXPECT_EQ(e->GetLHCOwnEnt(), lhcA);
    EXPECT_EQ(e->GetLHC_KODOwnEnt(), 101);

    // A child named "TLHC" of the element itself comes first; the last such child wins.
    auto* own = new TLHC();
    own->LHC_KOD = 303;
    // No name was set on this unit; an unnamed element reads as its class name, which is the name
    // searched for.
    e->SetNextElement(own);
    EXPECT_EQ(e->GetLHC_KODOwnEnt(), 303);

    TObecnyLesniPrvek alone;
    EXPECT_EQ(alone.GetLHCOwnEnt(), nullptr);
    // Without a unit the code reader answers -1, so callers need no null check of their own.
    EXPECT_EQ(alone.GetLHC_KODOwnEnt(), -1);
    EXPECT_EQ(GetPropertyValueByName(&alone, "LHC_KODOwnEnt"), "-1");
}

TEST(ForestElement, CodeTablesContainerAndExportList) {
    Graph g;
    auto* root = g.Make<TObecnyLesniPrvek>("root");
    auto* e = new TObecnyLesniPrvek();
    root->SetNextElement(e);

    EXPECT_EQ(e->GetCiselnik(), nullptr);
    tciselnik fallback;
    NastavVychoziCiselnik(&fallback);
    EXPECT_EQ(e->GetCiselnik(), &fallback);
    auto* own = new tciselnik();
    root->SetNextElement(own);
    // A registry among the owner's children goes before the default, which is still set at this
    // point.
    EXPECT_EQ(e->GetCiselnik(), own);
    // The default belongs to the whole program and not to this graph, so the test takes back what
    // it set.
    NastavVychoziCiselnik(nullptr);

    // The container is the child named exactly "CiselQuira"; the export list ignores case.
    auto* wrong = new TOwnerEntity();
    wrong->SetName("ciselquira");
    root->SetNextElement(wrong);
    EXPECT_EQ(e->GetciselQuiraOwnEnt(), nullptr);
    auto* container = new TOwnerEntity();
    // The wrongly spelled child stays in front of this one, so the search has to pass over it and
    // not stop there.
    container->SetName("CiselQuira");
    root->SetNextElement(container);
    EXPECT_EQ(e->GetciselQuiraOwnEnt(), container);
    auto* list = new TLesniStringListElement();
    list->SetName("seznamexportstandard");
    root->SetNextElement(list);
    EXPECT_EQ(e->GetSeznamExportStandard(), list);
    EXPECT_EQ(GetObjectPropertyByName(e, "ciselQuiraOwnEnt"), container);
}

TEST(ForestElement, DefaultCodeTableReadsNilOnceDestroyed) {
    TObecnyLesniPrvek e;
    {
        // This object dies at the closing brace while it is still the default. The lookup
        // afterwards must answer null and not the address of a destroyed object.
        tciselnik fallback;
        NastavVychoziCiselnik(&fallback);
        EXPECT_EQ(e.GetCiselnik(), &fallback);
    }
    EXPECT_EQ(e.GetCiselnik(), nullptr);
}

// The registry found through the owners is kept only while nothing on the way changed.
TEST(ForestElement, CodeTablesFollowChangesOnTheWay) {
    Graph g;
    auto* a = g.Make<TObecnyLesniPrvek>("a");
    auto* b = g.Make<TObecnyLesniPrvek>("b");
    auto* mid = new TObecnyLesniPrvek();
    auto* leaf = new TObecnyLesniPrvek();
    a->SetNextElement(mid);
    mid->SetNextElement(leaf);
    auto* ofA = new tciselnik();
    auto* ofB = new tciselnik();
    a->SetNextElement(ofA);
    b->SetNextElement(ofB);
    EXPECT_EQ(leaf->GetCiselnik(), ofA);
    // Moved under another owner.
    b->SetNextElement(mid);
    // mid gained b before it loses a, so it is never without an owner. leaf itself is not touched:
    // what it remembered must become invalid through a change one level above it.
    a->SetElementToRemove(mid);
    EXPECT_EQ(leaf->GetCiselnik(), ofB);
    // A registry of its own on the way wins; freed, the owner's answers again.
    auto* own = new tciselnik();
    mid->SetNextElement(own);
    EXPECT_EQ(leaf->GetCiselnik(), own);
    // The registry that leaf has just answered is destroyed here, so a remembered pointer would
    // dangle. The next lookup has to climb to b again.
    mid->FreeElement(own);
    EXPECT_EQ(leaf->GetCiselnik(), ofB);
    // None left on the way: the default, and nil once it is unset.
    b->FreeElement(ofB);
    tciselnik fallback;
    NastavVychoziCiselnik(&fallback);
    EXPECT_EQ(leaf->GetCiselnik(), &fallback);
    NastavVychoziCiselnik(nullptr);
    EXPECT_EQ(leaf->GetCiselnik(), nullptr);
}

TEST(ForestElement, CopyIsNewlyCreatedAndUnlinked) {
    Graph g;
    auto* e = g.Make<TZkusebniPrvek>("ODD 5");
    e->RId = 17;
    e->Vazba = 4;
    e->Kod = "A1";
    e->Plocha = 2.5;
    // The copy must not take this text over, since it has to report itself as newly created.
    e->Puvodni_oznaceni = "5";
    auto* copy = As<TZkusebniPrvek>(e->KopiePrvku());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetBylNoveVytvoren());
    // The numbers 17 and 4 belong to the original and are reset to -1, while the name and the
    // plain values are carried over.
    EXPECT_EQ(copy->RId, -1);
    EXPECT_EQ(copy->Vazba, -1);
    EXPECT_EQ(copy->Kod, "A1");
    EXPECT_EQ(copy->Plocha, 2.5);
    EXPECT_EQ(copy->GetName(), "ODD 5");
    EXPECT_EQ(copy->GetOwnersCount(), 0);
    // A copy comes back without an owner, so the caller has to delete it or hand it to one.
    delete copy;
}

TEST(ForestElement, RecursiveFlags) {
    Graph g;
    auto* top = g.Make<TObecnyLesniPrvek>("top");
    auto* child = new TObecnyLesniPrvek();
    top->SetNextElement(child);
    auto* grandchild = new TObecnyLesniPrvek();
    child->SetNextElement(grandchild);
    EXPECT_FALSE(top->GetBylEditovanNeboNoveVytvorenRekurz());
    // The flag sits two levels below top, so looking at the direct children alone would miss it.
    grandchild->BylEditovan = true;
    EXPECT_TRUE(top->GetBylEditovanNeboNoveVytvorenRekurz());
    EXPECT_FALSE(top->GetMaSmazanyRekurz());
}

TEST(ForestElement, FreeChildrenOfOneClassKeepsTheOthersInOrder) {
    Graph g;
    auto* e = g.Make<TObecnyLesniPrvek>("e");
    for (const char* name : {"a", "x", "b", "y", "c"}) {
        // a, b and c become the class that stays, x and y the class to be freed, so the gaps arise
        // between kept children. The casts give both branches of the conditional one common
        // pointer type.
        TObecnyLesniPrvek* child = (name[0] < 'x') ? static_cast<TObecnyLesniPrvek*>(new TZkusebniPrvek())
                                                   : static_cast<TObecnyLesniPrvek*>(new TJinyPrvek());
        child->SetName(name);
        e->SetNextElement(child);
    }
    // A child also held elsewhere only leaves this element.
    auto* shared = e->GetElement(1);
    g.root.SetNextElement(shared);
    e->UvolniPrvkyTridy(ClassOf<TJinyPrvek>());
    ASSERT_EQ(e->GetCount(), 3);
    EXPECT_EQ(e->GetElement(0)->GetName(), "a");
    EXPECT_EQ(e->GetElement(1)->GetName(), "b");
    EXPECT_EQ(e->GetElement(2)->GetName(), "c");
    // Reading shared is valid only because the root took it above: x lost one of its two owners,
    // while y had no other and was freed.
    EXPECT_EQ(shared->GetOwnersCount(), 1);
}

TEST(ForestElement, OwnerOfClass) {
    ui::ScriptedServices ui;
    Graph g;
    auto* lhc = g.Make<TLHC>();
    auto* mid = new TZkusebniPrvek();
    lhc->SetNextElement(mid);
    auto* leaf = new TObecnyLesniPrvek();
    mid->SetNextElement(leaf);
    EXPECT_EQ(leaf->OwnerOfClass<TZkusebniPrvek>(), mid);
    // The search goes on above mid, which is not of the wanted class; a class met nowhere on the
    // way gives null.
    EXPECT_EQ(leaf->OwnerOfClass<TLHC>(), lhc);
    EXPECT_EQ(leaf->OwnerOfClass<TJinyPrvek>(), nullptr);
    EXPECT_EQ(TObecnyLesniPrvek::OwnerOfClass(nullptr, ClassOf<TLHC>()), nullptr);
    EXPECT_EQ(ui.LastText(), "cau");
}

TEST(ForestElement, SubtreeSumAndJoin) {
    Graph g;
    auto* top = g.Make<TZkusebniPrvek>("top");
    top->Plocha = 0.25;
    top->Kod = "a";
    // These values and the 0.25 of top are exact in binary, so the sum lies exactly halfway
    // between two integers and only the rounding rule decides.
    const std::pair<double, const char*> children[] = {{1.25, "b"}, {1.0, "a"}, {0.0, "c"}};
    for (const auto& [plocha, kod] : children) {
        auto* child = new TZkusebniPrvek();
        child->Plocha = plocha;
        child->Kod = kod;
        top->SetNextElement(child);
    }
    top->SetNextElement(new TJinyPrvek());  // has neither property
    // The element's own value takes part: 0.25 + 1.25 + 1.0 + 0.0 = 2.5.
    EXPECT_EQ(top->SumaPropertyPodstromu("Plocha"), 2);  // 2.5 rounds to even
    // The walk starts at top and reads a, b, a, c; the repeated a is left out.
    EXPECT_EQ(top->SpojPropertyPodstromu("Kod", "/"), "a/b/c");
}

TEST(ForestElement, StringListFromLines) {
    EXPECT_EQ(StringListElementZeSeznamu(nullptr), nullptr);
    const std::vector<std::string> lines = {"SM", "A=1", ""};
    std::unique_ptr<TStringListElement> list(StringListElementZeSeznamu(&lines));
    ASSERT_EQ(list->GetCount(), 3);
    // The line is not split at the equals sign: the whole of it serves as both name and value. An
    // empty line still makes an item.
    EXPECT_EQ(list->GetItemName(1), "A=1");
    EXPECT_EQ(list->GetValue(1), "A=1");
    EXPECT_EQ(list->GetValue(2), "");
}

TEST(ForestElement, NameHelpers) {
    Graph g;
    auto* e = g.Make<TObecnyLesniPrvek>("e");
    auto* inner = new TObecnyLesniPrvek();
    inner->SetName("ddd čá");
    e->SetNextElement(inner);
    auto* leaf = new TObecnyLesniPrvek();
    leaf->SetName("leaf");
    inner->SetNextElement(leaf);
    // Only the descendants are renamed, so e keeps its small letter. Letters outside ASCII are
    // raised too.
    JmenaVelkymiPismenyRekurz(e);
    EXPECT_EQ(inner->GetName(), "DDD ČÁ");
    EXPECT_EQ(leaf->GetName(), "LEAF");
    EXPECT_EQ(e->GetName(), "e");

    std::vector<std::string> list;
    PridejRetezecJednou(list, "a");
    PridejRetezecJednou(list, "a");
    PridejRetezecJednou(list, "A");
    EXPECT_EQ(list, (std::vector<std::string>{"a", "A"}));
    std::vector<std::string> pairs;
    PridejJmenoHodnotuJednou(pairs, "7", "x");
    // The key is padded on the left to three characters, so "7" and "  7" are the same key and the
    // first value x stays. A longer key such as 1234 is not cut.
    PridejJmenoHodnotuJednou(pairs, "  7", "y");
    PridejJmenoHodnotuJednou(pairs, "1234", "z");
    EXPECT_EQ(pairs, (std::vector<std::string>{"  7=x", "1234=z"}));
}

TEST(ForestElement, KindsOfChange) {
    ui::ScriptedServices ui;
    const std::pair<TTypZmeny, const char*> kinds[] = {
        {nezmenilse, "nezmenilse"}, {bylNoveZaveden, "bylNoveZaveden"}, {BudeSmazan, "BudeSmazan"}};
    for (const auto& [kind, text] : kinds) {
        EXPECT_EQ(TypZmenyToStr(kind), text);
        EXPECT_EQ(StrToTypZmeny(text), kind);
    }
    EXPECT_EQ(StrToTypZmeny("BYLNOVEZAVEDEN"), bylNoveZaveden);
    // A value outside the enumeration gives an empty text and no message, whereas an unknown text
    // is reported, in small letters.
    EXPECT_EQ(TypZmenyToStr(static_cast<TTypZmeny>(9)), "");
    EXPECT_TRUE(ui.shown.empty());
    StrToTypZmeny("Jiny");
    EXPECT_EQ(ui.LastText(), "Neznám typZmeny =\"jiny\"");
}

}  // namespace
