/*
 * Tests the element selectors by running them over a small tree of probes and comparing the
 * selected names, in order, with an expected list. SetUp builds a new tree for each test, and
 * TearDown deletes only its root. Run sets Input and Condition before DoIt, then Names reads the
 * output. Selecting an element adds an owner to it, which matters to the tests that release an
 * output or count owners.
 */
#include <gtest/gtest.h>

#include "framework/expr/selectors.h"
#include "framework/expr/tests/expr_fixture.h"
#include "framework/registry/class_registry.h"

namespace {

// root (Count 1, no owners)
//   A (1)       -> A1 (1), A2 (0)
//   B (0)       -> B1 (1)
//   C (1)
class Selectors : public ::testing::Test {
protected:
    void SetUp() override {
        // The order of these calls fixes the order of names the tests expect, such as
        // root,A,A1,B1,C.
        root = Make("root", 1, nullptr);
        a = Make("A", 1, root);
        a1 = Make("A1", 1, a);
        // No field holds A2: it is there to be visited and rejected by COUNT = 1.
        Make("A2", 0, a);
        b = Make("B", 0, root);
        b1 = Make("B1", 1, b);
        c = Make("C", 1, root);
    }
    void TearDown() override { delete root; }

    TProbe* Make(const char* name, int count, TProbe* parent) {
        auto* p = new TProbe;
        p->SetName(name);
        p->Count = count;
        if (parent) parent->SetNextElement(p);
        return p;
    }

    // Runs Selector over the tree and lists the names it selected; the output is taken.
    static std::string Run(TSelector& selector, TElement* input, const std::string& condition = "COUNT = 1") {
        selector.SetInput(input);
        selector.Condition = condition;
        selector.DoIt();
        return Names(selector.SelectedElements());
    }
    // A null output reads as (none) and an output without elements as empty text, so a test can
    // tell the two apart. An element selected twice is listed twice.
    static std::string Names(TOwnerEntity* output) {
        std::string names;
        if (!output) return "(none)";
        for (int i = 0; i < output->GetCount(); ++i)
            names += (names.empty() ? "" : ",") + output->GetElement(i)->GetName();
        return names;
    }

    TProbe* root = nullptr;
    TProbe *a = nullptr, *a1 = nullptr, *b = nullptr, *b1 = nullptr, *c = nullptr;
};

TEST_F(Selectors, StrategiesDifferInDepthAndInStoppingAtAMatch) {
    {
        TAllSelector all;
        // The root has no owners, but it keeps a list of them, so it can be selected.
        EXPECT_EQ(Run(all, root), "root,A,A1,B1,C");
        // Taking the output: it now belongs to the test, and the root to the output.
        TElement* output = all.GetOutput();
        all.SetOutput(nullptr);
        root->AddOwner(b);  // keep the root alive when the output goes
        delete output;
        root->RemoveOwner(b);
    }
    {
        // A matches, so A1 below it is skipped; B does not match, so the search goes on to B1. The
        // root has Count 1 too but is not listed.
        TFirstSelector first;
        EXPECT_EQ(Run(first, root), "A,B1,C");
    }
    {
        // The whole search ends at the first match below the root.
        TAbsFirstSelector absFirst;
        EXPECT_EQ(Run(absFirst, root), "A");
    }
    {
        TLevelSelector level;
        // The root's children are level 2 and its grandchildren level 3.
        level.Maxlevel = 2;
        level.OnlyLevel = true;
        EXPECT_EQ(Run(level, root), "A,C");
    }
    {
        TLevelSelector level;
        level.Maxlevel = 3;
        EXPECT_EQ(Run(level, root), "A,A1,B1,C");
    }
    {
        TLevelSelector level;  // Maxlevel 0: only the Input is tested
        EXPECT_EQ(Run(level, a), "A");
    }
    {
        TLevelSelector level;
        level.OnlyLevel = true;
        EXPECT_EQ(Run(level, a), "");
    }
}

TEST_F(Selectors, AnElementInTwoListsIsTestedOncePerList) {
    // A1 now hangs under both A and B, so it is reached once from A but twice from the root.
    b->SetNextElement(a1);
    TAllSelector all;
    EXPECT_EQ(Run(all, a, "TITLE = '' AND COUNT = 1"), "A,A1");
    // A second DoIt on the first selector would add to its old output.
    TAllSelector again;
    EXPECT_EQ(Run(again, root, "CLASS(TProbe) AND COUNT = 1 AND NAME = 'A1'"), "A1,A1");
}

TEST_F(Selectors, ASecondRunAddsToTheSameOutput) {
    TFirstSelector first;
    EXPECT_EQ(Run(first, root), "A,B1,C");
    TElement* output = first.GetOutput();
    first.DoIt();
    EXPECT_EQ(first.GetOutput(), output);
    EXPECT_EQ(Names(first.SelectedElements()), "A,B1,C,A,B1,C");
    EXPECT_EQ(output->GetName(), "Selected elements");
    // The selected elements keep their first owners as well.
    EXPECT_EQ(a->GetOwnersCount(), 3);
}

TEST_F(Selectors, EmptyOrBadConditionsRaise) {
    TAllSelector all;
    all.SetInput(root);
    for (const char* condition : {"", "   "}) {
        all.Condition = condition;
        try {
            all.DoIt();
            // Without this line, a DoIt that returned normally would go unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const SyntaxExcept& e) {
            EXPECT_EQ(e.Message, "Ocekavam indentifikator");
            // The position is 1 even when the condition is three blanks.
            EXPECT_EQ(e.Position, 1);
        }
        // The output entity is there, and empty.
        ASSERT_NE(all.SelectedElements(), nullptr);
        EXPECT_EQ(all.SelectedElements()->GetCount(), 0);
    }
    all.Condition = "COUNT = ";
    EXPECT_THROW(all.DoIt(), SyntaxExcept);
    EXPECT_EQ(all.SelectedElements()->GetCount(), 0);
}

TEST_F(Selectors, WithoutInputNothingHappens) {
    TAllSelector all;
    // The same condition raises when there is an input, so here DoIt has to stop before parsing
    // it.
    all.Condition = "";
    EXPECT_NO_THROW(all.DoIt());
    EXPECT_EQ(all.GetOutput(), nullptr);
}

TEST_F(Selectors, SelectorsAreRegisteredByName) {
    RegisterSelectorClasses();
    for (const char* name : {"TAllSelector", "TFirstSelector", "TLevelSelector", "TAbsFirstSelector"}) {
        TClass cls = FindElementClass(name);
        ASSERT_NE(cls, nullptr) << name;
        std::unique_ptr<TElement> selector(CreateElement(cls));
        ASSERT_NE(selector, nullptr);
        selector->SetPropertyText("Condition", "COUNT = 1");
        // The property takes the element's reference number, not a pointer.
        selector->SetPropertyInteger("Input", ReferenceNumberOf(a));
        static_cast<TSelector*>(selector.get())->DoIt();
        // One letter is compared because TFirstSelector starts below its input and gives A1, where
        // TAllSelector gives A first.
        EXPECT_EQ(Names(static_cast<TSelector*>(selector.get())->SelectedElements()).substr(0, 1), "A") << name;
    }
    EXPECT_EQ(FindElementClass("TSelector"), nullptr);
}

}  // namespace
