/*
 * Checks the typed set of forest elements: how it names, selects, replaces, searches and sorts its
 * children. Adding an element puts the set's prefix before its name unless it is there already and
 * makes the element current; selection then works with the short name, without the prefix. Nearly
 * all operations meet in two pieces of state, the current element and the short name of the one
 * that was current before, so the tests check both after a change. Lookups, sums, joins and
 * sorting reach the elements' values through property names given as text.
 */
#include "forest_model/forest_set.h"

#include <gtest/gtest.h>

#include <memory>

#include "forest_model/tests/forest_fixtures.h"
#include "framework/core/properties.h"
#include "framework/registry/class_registry.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"

using forest_test::TJinyPrvek;
using forest_test::TZkusebniMN;
using forest_test::TZkusebniPrvek;

namespace {

std::vector<std::string> Names(TEntity& e) {
    std::vector<std::string> names;
    for (int i = 0; i < e.GetCount(); ++i) names.push_back(e.GetElement(i)->GetName());
    return names;
}

TZkusebniPrvek* Add(TLesniMnozina& set, const std::string& name, const std::string& kod = {}, double plocha = 0) {
    auto* e = new TZkusebniPrvek();
    e->SetName(name);
    e->Kod = kod;
    e->Plocha = plocha;
    // The set owns the element from here, may change its name and makes it current. A test that
    // needs another current element has to choose it after its last Add.
    set.SetNextElement(e);
    return e;
}

TEST(ForestSet, NewSet) {
    TZkusebniMN set;
    EXPECT_EQ(set.PredponaName, "ODD");
    EXPECT_EQ(set.TridaPrvku(), ClassOf<TZkusebniPrvek>());
    EXPECT_EQ(set.Historie, "h");
    EXPECT_EQ(set.GetAktualniPrvek(), nullptr);
    EXPECT_EQ(set.GetJmenoAktualnihoPrvku(), "PrvekNeni");
    // Positions count from 0, and 0 is also the answer when nothing is current, so the two can be
    // told apart only by asking for the element.
    EXPECT_EQ(set.GetPoradiAktualnihoPrvku(), 0);
    EXPECT_EQ(set.GetZdrojDat(), 7);
    // A set made by class name knows its element class.
    std::unique_ptr<TElement> byClass(CreateElement(ClassOf<TZkusebniMN>()));
    EXPECT_EQ(static_cast<TLesniMnozina*>(byClass.get())->TridaPrvku(), ClassOf<TZkusebniPrvek>());
}

TEST(ForestSet, CreateAndSelectByShortName) {
    TZkusebniMN set;
    // Writing the property is the call: it makes an element of the set's class, adds it under the
    // prefixed name and makes it current.
    ASSERT_TRUE(SetPropertyByName(&set, "NovyPrvek", "12"));
    auto* odd12 = set.GetAktualniPrvek();
    ASSERT_NE(odd12, nullptr);
    EXPECT_EQ(odd12->GetName(), "ODD 12");
    EXPECT_EQ(set.GetJmenoAktualnihoPrvku(), "12");
    EXPECT_TRUE(odd12->InheritsFrom(ClassOf<TZkusebniPrvek>()));

    // An existing name: nothing created, no current element.
    SetPropertyByName(&set, "NovyPrvek", "12");
    EXPECT_EQ(set.GetCount(), 1);
    EXPECT_EQ(set.GetAktualniPrvek(), nullptr);
    // The old-element name takes the short name of whatever was current until now. The failed
    // creation cleared the current element, so 12 moved here.
    EXPECT_EQ(set.JmenoStarehoPrvku, "12");

    SetPropertyByName(&set, "NovyNeboAktualniPrvek", "12");
    EXPECT_EQ(set.GetAktualniPrvek(), odd12);
    SetPropertyByName(&set, "NovyNeboAktualniPrvek", "13");
    EXPECT_EQ(set.GetCount(), 2);
    EXPECT_EQ(set.GetJmenoAktualnihoPrvku(), "13");
    // Becoming current a second time, 13 replaces itself, so the old name is 13 and not 12.
    EXPECT_EQ(set.JmenoStarehoPrvku, "13");  // a new element is current twice on the way in

    // Selection ignores case; a missing name leaves no current element.
    set.SetJmenoAktualnihoPrvku("12");
    EXPECT_EQ(set.GetAktualniPrvek(), odd12);
    EXPECT_EQ(GetPropertyValueByName(&set, "JmenoStarehoPrvku"), "13");
    set.SetJmenoAktualnihoPrvku("99");
    EXPECT_EQ(set.GetAktualniPrvek(), nullptr);

    // This property does not look for an existing name, so two more elements called ODD 12 arise.
    SetPropertyByName(&set, "NovyPrvekVzdy", "12");
    SetPropertyByName(&set, "NovyPrvekVzdy", "12");
    EXPECT_EQ(Names(set), (std::vector<std::string>{"ODD 12", "ODD 13", "ODD 12", "ODD 12"}));
    EXPECT_EQ(set.GetPoradiAktualnihoPrvku(), 3);
    EXPECT_EQ(set.GetPocetPrvku(), 4);
}

TEST(ForestSet, AddingNamesWithThePrefix) {
    TZkusebniMN set;
    // The bare prefix is enough and no space is required after it, so this name stays as it is; X
    // and "odd 3" get the prefix and a space.
    Add(set, "ODDx");
    Add(set, "X");
    Add(set, "odd 3");  // the prefix is compared with case
    EXPECT_EQ(Names(set), (std::vector<std::string>{"ODDx", "ODD X", "ODD odd 3"}));
    EXPECT_EQ(set.JmenoStarehoPrvku, "odd 3");
}

// The prefix and the short name are counted in characters: letters outside ASCII in either,
// and names the element takes afterwards, shorter than the prefix or ending in it.
TEST(ForestSet, PrefixesAndShortNamesInCharacters) {
    struct Pripad {
        const char* predpona;
        const char* jmeno;
        const char* pridane;   // the element's name once added
        const char* kratke;    // JmenoAktualnihoPrvku
        const char* pozdeji;   // renamed afterwards ('' keeps it)
        const char* kratkePozdeji;
    };
    // The short name drops as many characters as the prefix has plus one, whatever they are: with
    // ODD, "Ož ab" loses "Ož a" and leaves b. An empty prefix still drops one, so "ab" gives b.
    // Names too short give an empty text. Counting bytes would fail on ŘÁD, which has three
    // characters but five bytes in UTF-8.
    const Pripad pripady[] = {
        {"ODD", "ž1", "ODD ž1", "ž1", "", ""},
        {"ODD", "ODD č", "ODD č", "č", "ODDž", ""},
        {"ODD", "ODDžx", "ODDžx", "x", "ODD", ""},
        {"ODD", "OD", "ODD OD", "OD", "Ož ab", "b"},
        {"ŘÁD", "5ž", "ŘÁD 5ž", "5ž", "ŘÁ", ""},
        {"ŘÁD", "ŘÁD 7", "ŘÁD 7", "7", "ŘÁDx78", "78"},
        {"ŘÁD", "řád 7", "ŘÁD řád 7", "řád 7", "ABCDE", "E"},
        {"", "x", "x", "", "ab", "b"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(std::string(p.predpona) + " / " + p.jmeno);
        TZkusebniMN set;
        // Replaces the prefix ODD that the set's constructor gave.
        set.NastavTypPrvku(ClassOf<TZkusebniPrvek>(), p.predpona);
        auto* e = Add(set, p.jmeno);
        EXPECT_EQ(e->GetName(), p.pridane);
        EXPECT_EQ(set.GetJmenoAktualnihoPrvku(), p.kratke);
        EXPECT_EQ(set.JmenoStarehoPrvku, p.kratke);
        // The short name is worked out from the present name on each request, so a renamed element
        // shows its new one without being selected again.
        if (*p.pozdeji) {
            e->SetName(p.pozdeji);
            EXPECT_EQ(set.GetJmenoAktualnihoPrvku(), p.kratkePozdeji);
        }
        // NovyPrvekVzdy names the element itself, and must end where adding it does.
        TZkusebniMN vzdy;
        vzdy.NastavTypPrvku(ClassOf<TZkusebniPrvek>(), p.predpona);
        vzdy.SetNovyPrvekVzdy(p.jmeno);
        ASSERT_NE(vzdy.GetAktualniPrvek(), nullptr);
        EXPECT_EQ(vzdy.GetAktualniPrvek()->GetName(), p.pridane);
        EXPECT_EQ(vzdy.JmenoStarehoPrvku, p.kratke);
    }
}

// Selecting or creating with one search leaves the set as the general steps leave it: the
// elements, their names, the current element and the old-element name.
TEST(ForestSet, SelectOrAddWithOneSearchEndsAsTheGeneralSteps) {
    struct Pripad {
        const char* popis;
        std::vector<std::string> drzene;  // names added first; the last is current
        int aktualni;                     // index of the current element then, -1 for none
        bool jedenPrvek;
        const char* jmeno;
    };
    const Pripad pripady[] = {
        {"new after another", {"1", "2"}, 1, false, "3"},
        {"held, not current", {"1", "2"}, 1, false, "1"},
        {"held in another case", {"a"}, 0, false, "A"},
        {"new, nothing current", {"1"}, -1, false, "2"},
        {"new into an empty set", {}, -1, false, "x"},
        {"current removed", {"1"}, 0, false, "5"},
        {"single-element set", {"1"}, 0, true, "2"},
        {"non-ASCII name", {"č"}, 0, false, "ž"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.popis);
        // Holds an element taken out of a set.
        TOwnerEntity drzak;
        // Both sets are brought to the same state by this one function, so a difference at the end
        // can come only from the two calls compared.
        auto priprav = [&p, &drzak](TZkusebniMN& set) {
            set.NechavatJenJedenPrvek = p.jedenPrvek;
            for (const std::string& n : p.drzene) Add(set, n);
            // Add has left the last element current; this sets the wanted one, or none for -1.
            set.SetAktualniPrvek(p.aktualni < 0 ? nullptr : set.GetElement(p.aktualni));
            // No element bears this name, so a path that forgets to update the old-element name
            // shows in the comparison.
            set.JmenoStarehoPrvku = "stare";
            if (std::string(p.popis) == "current removed") {
                // The holder takes the element before the set lets go of it, so the element
                // outlives its removal.
                drzak.SetNextElement(set.GetElement(0));
                set.SetElementToRemove(set.GetElement(0));
            }
        };
        TZkusebniMN obecne, jednou;
        priprav(obecne);
        priprav(jednou);
        // The outcome of the general way is the expected value for the other, so a change in one
        // of them has to be matched in the other.
        obecne.SetNovyNeboAktualniPrvek(p.jmeno);
        jednou.VyberNeboPridejPrvek(p.jmeno);
        EXPECT_EQ(Names(jednou), Names(obecne));
        EXPECT_EQ(jednou.GetPoradiAktualnihoPrvku(), obecne.GetPoradiAktualnihoPrvku());
        EXPECT_EQ(jednou.GetJmenoAktualnihoPrvku(), obecne.GetJmenoAktualnihoPrvku());
        EXPECT_EQ(jednou.JmenoStarehoPrvku, obecne.JmenoStarehoPrvku);
    }
}

// An empty name reads as the class name, which is what gets the prefix.
TEST(ForestSet, NewElementAlwaysWithoutName) {
    TZkusebniMN set;
    set.SetNovyPrvekVzdy("");
    TElement* e = set.GetAktualniPrvek();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetName(), "ODD " + e->ClassName());
    EXPECT_EQ(set.JmenoStarehoPrvku, e->ClassName());
}

TEST(ForestSet, ElementOfAnotherClassIsRefused) {
    ui::ScriptedServices ui;
    TZkusebniMN set;
    set.SetName("DilecMN");
    Add(set, "ODD 1");
    // A refused element is not taken over: it stays with the caller, here the unique_ptr, and its
    // name gets no prefix.
    auto other = std::make_unique<TJinyPrvek>();
    other->SetName("cizi");
    set.SetNextElement(other.get());
    EXPECT_EQ(ui.LastText(), "Prvek \"cizi\" neni typem pro mnozinu \"DilecMN\"");
    EXPECT_EQ(set.GetCount(), 1);
    EXPECT_EQ(other->GetName(), "cizi");
    // The refusal must not disturb the current element either.
    EXPECT_EQ(set.GetJmenoAktualnihoPrvku(), "1");
}

TEST(ForestSet, SingleElementSet) {
    TZkusebniMN set;
    set.NechavatJenJedenPrvek = true;
    auto* first = Add(set, "1");
    // A child of another class stays.
    auto* side = new TJinyPrvek();
    // Naming the base class bypasses the set's own check, which would refuse this class.
    set.TEntity::SetNextElement(side);
    // The set was the only owner of the first element, which is therefore freed here; its pointer
    // must not be used afterwards.
    auto* second = Add(set, "2");
    EXPECT_EQ(Names(set), (std::vector<std::string>{"TJinyPrvek", "ODD 2"}));
    EXPECT_EQ(set.GetAktualniPrvek(), second);
    (void)first;

    // Adding the element it already holds only makes it current.
    set.SetAktualniPrvek(nullptr);
    set.SetNextElement(second);
    // Only elements of the set's class are counted: the set has two children here, but side is not
    // one of its elements.
    EXPECT_EQ(set.GetPocetPrvku(), 1);
    EXPECT_EQ(set.GetAktualniPrvek(), second);
    // The prefix is already there and is not added a second time.
    EXPECT_EQ(second->GetName(), "ODD 2");
}

TEST(ForestSet, SingleElementSetNeverFreesTheElementBeingAdded) {
    // The new element is held only by the element it replaces.
    TZkusebniMN set;
    set.NechavatJenJedenPrvek = true;
    auto* old = Add(set, "1");
    auto* next = new TZkusebniPrvek();
    next->SetName("2");
    old->SetNextElement(next);
    // Letting go of old first would free next along with its only owner, so the set must hold the
    // new element before it drops the former one.
    set.SetNextElement(next);
    ASSERT_EQ(set.GetCount(), 1);
    EXPECT_EQ(set.GetElement(0), next);
    // old is gone and the set is the one owner left.
    EXPECT_EQ(next->GetOwnersCount(), 1);
    EXPECT_EQ(set.GetJmenoAktualnihoPrvku(), "2");
}

TEST(ForestSet, CurrentElementReaders) {
    TZkusebniMN set;
    // This reader answers null for an empty set and makes nothing, while the next one makes an
    // element named Vzdy and finds it again on the second call.
    EXPECT_EQ(set.GetAktualniPrvekKdyzJe(), nullptr);
    EXPECT_EQ(set.GetCount(), 0);
    auto* vzdy = set.GetAktualniPrvekVzdy();
    EXPECT_EQ(vzdy->GetName(), "ODD Vzdy");
    EXPECT_EQ(set.GetAktualniPrvekVzdy(), vzdy);

    auto* a = Add(set, "a");
    auto* b = Add(set, "b");
    set.SetAktualniPrvek(nullptr);
    // With nothing current this reader falls back to the last element.
    EXPECT_EQ(set.GetAktualniPrvekKdyzJe(), b);
    set.SetAktualniPrvek(nullptr);
    // This one falls back to the first element, and makes one only in an empty set.
    EXPECT_EQ(set.GetAktualniPrvekVzdyN(), vzdy);
    EXPECT_EQ(set.GetCount(), 3);

    TZkusebniMN empty;
    EXPECT_EQ(empty.GetAktualniPrvekVzdyN()->GetName(), "ODD Vzdy");

    // Stepping on; a current element outside the set starts from the first.
    set.SetAktualniPrvek(a);
    set.DalsiPrvek();
    EXPECT_EQ(set.GetAktualniPrvek(), b);
    set.DalsiPrvek();
    // Stepping on from the last element stays there and does not wrap round.
    EXPECT_EQ(set.GetAktualniPrvek(), b);
    TZkusebniPrvek outside;
    // An element the set does not hold is accepted as current, but the readers by name treat it as
    // none.
    set.SetAktualniPrvek(&outside);
    EXPECT_FALSE(set.AktualniJePrvkem());
    EXPECT_EQ(set.GetJmenoAktualnihoPrvku(), "PrvekNeni");
    set.DalsiPrvek();
    EXPECT_EQ(set.GetAktualniPrvek(), vzdy);
}

TEST(ForestSet, CurrentElementRemovedOrFreed) {
    TZkusebniMN set;
    auto* a = Add(set, "a");
    auto keep = std::make_unique<TOwnerEntity>();
    // The second owner keeps the element alive after its removal, so that it can still be asked
    // about below.
    keep->SetNextElement(a);
    set.SetElementToRemove(a);
    EXPECT_EQ(set.GetJmenoAktualnihoPrvku(), "PrvekNeni");
    EXPECT_FALSE(set.PrvekJeVMnozine(a));
    Add(set, "b");
    set.SetAktualniPrvek(set.GetElement(0));
    // The current element itself is destroyed here, so the set must forget it or the next reader
    // would return a dangling pointer.
    set.FreeElementAt(0);
    EXPECT_EQ(set.GetAktualniPrvek(), nullptr);
    EXPECT_EQ(set.GetJmenoAktualnihoPrvku(), "PrvekNeni");
    Add(set, "c");
    Add(set, "d");
    set.ZrusVsechnyPrvky();
    EXPECT_EQ(set.GetCount(), 0);
    EXPECT_EQ(set.GetAktualniPrvek(), nullptr);
}

TEST(ForestSet, LookUpsByPropertyText) {
    ui::ScriptedServices ui;
    TZkusebniMN set;
    EXPECT_EQ(set.PrvekPodleHodnotyProperty("Kod", "x"), nullptr);
    std::string result;
    set.PropertyPodleHodnotyProperty("Kod", "x", result, "Name");
    // The two misses differ: an empty set writes "*0", a set with elements but no match writes
    // "*".
    EXPECT_EQ(result, "*0");

    auto* a = Add(set, "1", " ab ", 3);
    auto* b = Add(set, "2", "AB", 5);
    auto* c = Add(set, "3", "cd", 5);
    set.SetAktualniPrvek(a);
    // Both a and b match once blanks and case are ignored; a wins by being current, though b comes
    // later.
    EXPECT_EQ(set.PrvekPodleHodnotyProperty("Kod", "ab"), a);  // the current element first
    set.SetAktualniPrvek(c);
    EXPECT_EQ(set.PrvekPodleHodnotyProperty("kod", " Ab"), b);  // else the last match
    EXPECT_TRUE(set.ExistujePrvekSHodnotou("Kod", "CD"));
    EXPECT_FALSE(set.ExistujePrvekSHodnotou("Kod", "ef"));
    EXPECT_EQ(set.PocetPrvkuSHodnotou("Kod", "ab"), 2);

    set.PropertyPodleHodnotyProperty("Kod", "ab", result, "Name");
    EXPECT_EQ(result, "ODD 2");
    set.PropertyPodleHodnotyProperty("Kod", "zz", result, "Name");
    EXPECT_EQ(result, "*");

    // Equal maxima: the first wins.
    EXPECT_EQ(set.PrvekSMaxHodnotouProperty("Plocha"), b);
    // 3 + 5 + 5 = 13. Values are read as numbers, and a text that is none raises an exception
    // where a silent 0 would falsify the sum.
    EXPECT_DOUBLE_EQ(set.SumaProperty("Plocha"), 13);
    c->Kod = "x";
    EXPECT_THROW(set.SumaProperty("Kod"), rtl::Exception);

    // Every code up to 32 is trimmed; only a-z meet their capitals; a longer text is no match.
    c->Kod = "\t\x01" "ab\xC4\x8D\n";
    EXPECT_EQ(set.PrvekPodleHodnotyProperty("Kod", " AB\xC4\x8D"), c);
    // C4 8D and C4 8C are the small and the capital č in UTF-8. They differ only in case, but
    // folding stops at a-z, so there is no match.
    EXPECT_EQ(set.PrvekPodleHodnotyProperty("Kod", "AB\xC4\x8C"), nullptr);
    // The text of c now begins with ab but goes on, and whole texts are compared, so the last
    // match is b.
    EXPECT_EQ(set.PrvekPodleHodnotyProperty("Kod", "ab"), b);
    EXPECT_EQ(set.PocetPrvkuSHodnotou("Kod", "a"), 0);
    EXPECT_TRUE(ui.shown.empty());
}

TEST(ForestSet, JoinedValues) {
    TZkusebniMN set;
    EXPECT_EQ(set.SpojHodnotyProperty("Kod", "/"), "");
    Add(set, "1", "21");
    Add(set, "2", " ");
    Add(set, "3", "24");
    // The blank value of the second element is left out together with its separator, so no double
    // slash arises.
    EXPECT_EQ(set.SpojHodnotyProperty("Kod", "/"), "21/24");
    EXPECT_EQ(set.SpojHodnotyProperty("Kod", ", "), "21, 24");
    NastavPropertyVsem(&set, "Text", "t");
    // Equal values are all kept here, unlike in the join over a subtree, which drops repeated
    // ones.
    EXPECT_EQ(set.SpojHodnotyProperty("Text", ""), "ttt");
}

TEST(ForestSet, DistributingAList) {
    TLesniMnozina set;
    set.NastavTypPrvku(ClassOf<TZkusebniPrvek>(), "KTG");
    // The set is empty, so naming by a list creates an element for each item.
    set.PojmenujPrvkySeznamem("a/b/c", "/");
    EXPECT_EQ(Names(set), (std::vector<std::string>{"KTG a", "KTG b", "KTG c"}));
    // Empty items count, a trailing one does not; children beyond the list keep their values.
    NastavPropertyVsem(&set, "Kod", "old");
    // The items are x and one empty text. The second child is emptied and the third keeps "old";
    // the join then skips the empty one.
    set.RozdelHodnotyDoPrvku("Kod", "x//", "/");
    EXPECT_EQ(set.SpojHodnotyProperty("Kod", ","), "x,old");
    EXPECT_EQ(static_cast<TZkusebniPrvek*>(set.GetElement(1))->Kod, "");
    // An empty list has no items and so changes nothing, while the list of four below creates the
    // missing fourth element.
    set.RozdelHodnotyDoPrvku("Kod", "", "/");
    EXPECT_EQ(set.GetCount(), 3);
    set.RozdelHodnotyDoPrvku("Kod", "1;2;3;4", ";");
    EXPECT_EQ(set.GetCount(), 4);
    EXPECT_EQ(set.SpojHodnotyProperty("Kod", ""), "1234");
}

TEST(ForestSet, SortingByPropertyWithItsTieOrder) {
    struct Case {
        bool ascending;
        std::vector<std::string> order;
    };
    // Names carry the original order; equal values: reversed ascending, kept descending.
    const Case cases[] = {
        {true, {"ODD a1", "ODD b2", "ODD b1", "ODD c1", "ODD s1"}},
        {false, {"ODD s1", "ODD c1", "ODD b1", "ODD b2", "ODD a1"}},
    };
    for (const Case& c : cases) {
        TZkusebniMN set;
        // The digit tells the order of adding: b1 goes in before b2, so their places after sorting
        // show how equal values are treated.
        Add(set, "c1", "c");
        Add(set, "b1", "b");
        Add(set, "s1", "š");
        Add(set, "a1", "a");
        Add(set, "b2", "b");
        set.SeradPodleProperty("Kod", c.ascending);
        EXPECT_EQ(Names(set), c.order) << c.ascending;
        // Sorting does not keep the former choice: the last element in the new order is current
        // afterwards.
        EXPECT_EQ(set.GetAktualniPrvek(), set.GetElement(set.GetLastIndex()));
        // The elements must come out of the sorting held exactly once; a leftover second ownership
        // would show as 2.
        for (int i = 0; i < set.GetCount(); ++i) EXPECT_EQ(set.GetElement(i)->GetOwnersCount(), 1);
    }
}

TEST(ForestSet, SortingByAMissingPropertyKeepsTheOrder) {
    ui::ScriptedServices ui;
    TZkusebniMN set;
    set.SetName("DilecMN");
    // In an empty set there is no element to ask for the property, so its absence is not reported.
    set.SeradPodleProperty("Nic", true);
    EXPECT_TRUE(ui.shown.empty());
    Add(set, "b");
    Add(set, "a");
    set.SeradPodleProperty("Nic", true);
    EXPECT_EQ(ui.LastText(), "V prvcích množiny DilecMN není properta \"Nic\"");
    EXPECT_EQ(Names(set), (std::vector<std::string>{"ODD b", "ODD a"}));
}

TEST(ForestSet, BinaryPositionAndSelectionOfEqualValues) {
    TZkusebniMN set;
    EXPECT_EQ(set.PoziceVSerazene("Kod", "a"), -1);
    // The search presumes ascending values, so the elements are added already sorted.
    for (const char* kod : {"b", "d", "d", "d", "f", "h"}) Add(set, kod, kod);
    // The answer is the last position whose value is not greater than the one sought: d gives 3,
    // the last of three, and e also gives 3. Anything below the first value gives 0. A result of 0
    // or more therefore does not prove a match; the caller has to compare. Blanks round the value
    // are ignored.
    const std::pair<const char*, int> positions[] = {{"a", 0}, {"b", 0}, {"c", 0}, {"d", 3}, {"e", 3},
                                                     {"f", 4}, {"g", 4}, {"h", 5}, {"z", 5}, {" d ", 3}};
    for (const auto& [value, position] : positions) EXPECT_EQ(set.PoziceVSerazene("Kod", value), position) << value;

    // The whole run of equal values is taken. c has a position but no equal element and selects
    // nothing, and D shows that case counts here.
    const std::pair<const char*, std::vector<std::string>> selections[] = {
        {"d", {"ODD d", "ODD d", "ODD d"}}, {"b", {"ODD b"}}, {"h", {"ODD h"}}, {"c", {}}, {"D", {}}};
    for (const auto& [value, names] : selections) {
        TOwnerEntity target;
        VyberPrvkySHodnotou(&set, "Kod", value, &target);
        EXPECT_EQ(Names(target), names) << value;
    }
}

TEST(ForestSet, FirstElementsOfAWholeTree) {
    TZkusebniMN top;
    auto* a = Add(top, "a");
    Add(top, "b");
    auto* inner = new TZkusebniMN();
    a->SetNextElement(inner);
    auto* x = Add(*inner, "x");
    Add(*inner, "y");
    // Adding left b and y current. The walk passes through element a to reach the inner set, so
    // both sets end on their first element.
    NastavPrvniPrvkyRekurz(&top);
    EXPECT_EQ(top.GetAktualniPrvek(), a);
    EXPECT_EQ(inner->GetAktualniPrvek(), x);
}

TEST(ForestSet, ShownCount) {
    TZkusebniMN set;
    Add(set, "a");
    // New elements start as shown, so hiding one of two leaves 1.
    Add(set, "b")->Zobrazovat = false;
    EXPECT_EQ(set.PocetZobrazenych(), 1);
}

}  // namespace
