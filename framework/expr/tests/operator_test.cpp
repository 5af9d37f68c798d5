/*
 * Checks what expression nodes yield when run against real objects: property reads, class tests,
 * paths, conversions and whole conditions. The tests parse text through the fixture's helpers and
 * compare the described outcome, where "no value" is a regular result and not an error. The shared
 * subject is a probe with a linked second object and a named child, built anew by SetUp for each
 * test. Conditions given as text are made by VytvorPodminku, and PlatiPodminka tells whether a
 * condition holds for an element.
 */
#include <gtest/gtest.h>

#include "framework/core/properties.h"
#include "framework/expr/condition_functions.h"
#include "framework/expr/tests/expr_fixture.h"
#include "framework/world/world.h"

namespace {

class OperatorTree : public ::testing::Test {
protected:
    void SetUp() override {
        probe.SetName("probe");
        probe.Count = 7;
        probe.Area = 2.25;
        probe.Title = "Smrk";
        probe.Active = true;
        probe.Letter = 'x';
        // Only probe links onward: linked.Link stays null, which is why LINK.LINK paths give no
        // value.
        probe.Link = &linked;
        linked.Title = "Linked";
        auto* child = new TProbe;
        child->SetName("Inner");
        child->Title = "Child";
        // The child is made with new because the entity it joins frees it. Its name makes it
        // reachable as INNER in a path.
        probe.SetNextElement(child);
    }
    TProbe probe;
    TProbeChild linked;
};

// Kind and text are compared together, so the right value in the wrong kind fails too. An enum or
// a set gives no value, and a char reads as a String. An unknown name gives an empty String, yet a
// path going on from it gives no value. COUNT * 2 + AREA is 7 * 2 + 2.25 = 16.25, a Float because
// AREA is one. In the last case COUNT = 7 is true, but the side without a value leaves the whole
// OR without one.
TEST_F(OperatorTree, PropertiesAreReadByTheKindOfTheirType) {
    const struct {
        const char* text;
        const char* outcome;
    } cases[] = {
        {"COUNT", "Integer 7"},
        {"count", "Integer 7"},
        {"AREA", "Float  2.25000000000000E+0000"},
        {"TITLE", "String Smrk"},
        {"ACTIVE", "Boolean true"},
        {"LETTER", "String x"},
        {"COLOUR", "no value"},
        {"COLOURS", "no value"},
        {"LINK.TITLE", "String Linked"},
        {"LINK.LINK.TITLE", "no value"},
        {"INNER.TITLE", "String Child"},
        {"NOSUCH", "String "},
        {"NOSUCH.TITLE", "no value"},
        {"LINK IS 'TProbe'", "Boolean true"},
        {"LINK IS 'tprobechild'", "Boolean true"},
        {"LINK IS 'TElement'", "Boolean true"},
        {"LINK IS 'TWorld'", "Boolean false"},
        {"COUNT IS 'TProbe'", "no value"},
        {"LINK.LINK IS 'TProbe'", "no value"},
        {"CLASS(TProbe)", "Boolean true"},
        {"CLASS(tprobe)", "Boolean true"},
        {"CLASS(TOwnerEntity)", "Boolean false"},
        {"ANCESTOR(TOwnerEntity)", "Boolean true"},
        {"ANCESTOR(TPersistent)", "Boolean true"},
        {"ANCESTOR(TWorld)", "Boolean false"},
        {"EXISTSPROP(Count)", "Boolean true"},
        {"EXISTSPROP(Nosuch)", "Boolean false"},
        {"EXISTSPROP()", "Boolean false"},
        {"COUNT * 2 + AREA", "Float  1.62500000000000E+0001"},
        {"TITLE STARTSTEXT 'sm'", "Boolean true"},
        // A reader that fails gives no value instead of stopping the evaluation.
        {"BROKEN", "no value"},
        {"BROKENLINK.TITLE", "no value"},
        {"(BROKEN = 'x') OR (COUNT = 7)", "no value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EvaluateText(c.text, &probe).Describe(), c.outcome);
    }
}

// probe is exactly a TProbe and linked is a TProbeChild, so CLASS(TProbe) separates them while
// ANCESTOR(TProbe) accepts both: a class counts as its own ancestor.
TEST_F(OperatorTree, ClassTestsSeeTheExactClassOrItsAncestors) {
    TTree isClass = ParseExpression("CLASS(TProbe)");
    TTree isAncestor = ParseExpression("ANCESTOR(TProbe)");
    EXPECT_EQ(Evaluate(isClass.get(), &probe).text, "true");
    EXPECT_EQ(Evaluate(isClass.get(), &linked).text, "false");
    EXPECT_EQ(Evaluate(isAncestor.get(), &probe).text, "true");
    EXPECT_EQ(Evaluate(isAncestor.get(), &linked).text, "true");
}

// The context slot is set here, but to null; nodes that need an element then give no value and
// raise nothing.
TEST_F(OperatorTree, WithoutAnElementUnderTestNodesGiveNoValue) {
    for (const char* text : {"COUNT", "WORLD.NAME", "CLASS(TProbe)", "ANCESTOR(TProbe)", "EXISTSPROP(Count)"})
        EXPECT_FALSE(EvaluateText(text, nullptr).has) << text;
    // The empty name is decided before the element is needed.
    EXPECT_EQ(EvaluateText("EXISTSPROP()", nullptr).Describe(), "Boolean false");
}

TEST_F(OperatorTree, ReadingBeforeTheElementUnderTestIsSetRaisesTheListError) {
    TTree tree = ParseExpression("COUNT");
    // DoIt is called directly because Evaluate would fill the slot first. A slot that was never
    // set is an error, unlike one holding null.
    EXPECT_THROW(tree->DoIt(), EListError);
}

// For a list item the text decides the kind: a decimal comma gives the Float 12.5, digits alone
// give an Integer, and a trailing letter leaves a String. A run of digits too long for an Integer
// gives no value, not its text. Y + 1 = 13 holds because the converted 12 enters the arithmetic.
TEST_F(OperatorTree, TextPropertiesOfStringListsBecomeNumbersWhenTheyReadAsNumbers) {
    TStringListElement list;
    list.SetValueOf("X", "12,50");
    list.SetValueOf("Y", "12");
    list.SetValueOf("Z", "12a");
    list.SetValueOf("BIG", "100000000000000000000");
    EXPECT_EQ(EvaluateText("X", &list).Describe(), "Float  1.25000000000000E+0001");
    EXPECT_EQ(EvaluateText("Y", &list).Describe(), "Integer 12");
    EXPECT_EQ(EvaluateText("Z", &list).Describe(), "String 12a");
    EXPECT_EQ(EvaluateText("Y + 1 = 13", &list).Describe(), "Boolean true");
    EXPECT_EQ(EvaluateText("BIG", &list).Describe(), "no value");
    // Published properties still answer by their kind.
    EXPECT_EQ(EvaluateText("SIMPLE", &list).Describe(), "Boolean false");
}

// A tree must keep nothing tied to the last element or its class. Each object is therefore
// evaluated again after a different one, where a remembered value or property lookup would show as
// a wrong text.
TEST_F(OperatorTree, OneTreeServesManyElementsInTurn) {
    TTree tree = ParseExpression("TITLE + '/' + TOSTRING(COUNT)");
    TProbe other;
    other.Title = "Buk";
    other.Count = 3;
    EXPECT_EQ(Evaluate(tree.get(), &probe).text, "Smrk/7");
    EXPECT_EQ(Evaluate(tree.get(), &other).text, "Buk/3");
    EXPECT_EQ(Evaluate(tree.get(), &probe).text, "Smrk/7");
    // Elements of different classes in turn: the string list answers TITLE as an item, but
    // COUNT is its own published property (two items), which wins over the item.
    TStringListElement list;
    list.SetValueOf("TITLE", "Jedle");
    list.SetValueOf("COUNT", "4");
    EXPECT_EQ(Evaluate(tree.get(), &list).text, "Jedle/2");
    EXPECT_EQ(Evaluate(tree.get(), &other).text, "Buk/3");
    EXPECT_EQ(Evaluate(tree.get(), &list).text, "Jedle/2");
}

TEST_F(OperatorTree, PathsStartAtVariablesAndAtTheWorld) {
    TOwnerEntity vars;
    auto* pointer = new TPointerElement(&linked);
    pointer->SetName("P");
    vars.SetNextElement(pointer);
    auto* text = new TStringElement("abc");
    text->SetName("S");
    vars.SetNextElement(text);

    TTree viaPointer = ParseExpression("P.TITLE", &vars);
    // The element under test is titled "Smrk", so "Linked" can only have come through the
    // variable.
    EXPECT_EQ(Evaluate(viaPointer.get(), &probe).Describe(), "String Linked");
    // A variable made after parsing is still found through a path.
    auto* late = new TPointerElement(&probe);
    late->SetName("Q");
    vars.SetNextElement(late);
    TTree viaLate = ParseExpression("Q.COUNT", &vars);
    // Count is 7 in probe and 0 in linked, so the path must have followed Q and not the element
    // under test.
    EXPECT_EQ(Evaluate(viaLate.get(), &linked).Describe(), "Integer 7");
    // A value variable is itself the object: its own published properties answer.
    TTree viaValue = ParseExpression("S.VALUE", &vars);
    EXPECT_EQ(Evaluate(viaValue.get(), &probe).Describe(), "String abc");

    TWorld* previous = World();
    TWorld world;
    world.ApplicTitle = "Svet";
    SetWorld(&world);
    EXPECT_EQ(EvaluateText("WORLD.APPLICTITLE", &probe).Describe(), "String Svet");
    EXPECT_EQ(EvaluateText("WORLD.OBJECTCLASSES.NAME", &probe).Describe(), "String ObjectClasses");
    // The current world is global but this one is local, so the former must be back before it is
    // destroyed. A failed EXPECT does not leave the test, so this line is still reached.
    SetWorld(previous);
}

// A result other than a Boolean true counts as false: COUNT is the Integer 7, and 1 / 0 and
// LINK.LINK.COUNT have no value. NOSUCH = '' holds because an unknown property reads as empty
// text.
TEST_F(OperatorTree, ConditionsAreTrueOnlyForATrueBoolean) {
    const struct {
        const char* text;
        bool result;
    } cases[] = {
        {"COUNT = 7", true}, {"COUNT = 8", false}, {"COUNT", false},
        {"TITLE", false},    {"1 / 0 = 1", false}, {"ACTIVE", true},
        {"NOSUCH = ''", true}, {"LINK.LINK.COUNT = 0", false},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TCondition> condition(VytvorPodminku(c.text));
        EXPECT_EQ(PlatiPodminka(&probe, condition.get()), c.result) << c.text;
        // As a node, the condition yields the same Boolean.
        condition->DoIt();
        EXPECT_EQ(OutcomeOf(condition->GetOutput()).text, c.result ? "true" : "false") << c.text;
        EXPECT_EQ(GetObjectPropertyByName(condition.get(), "Output"), condition->GetOutput());
        condition->ReleaseOutput();
    }
}

// No condition at all holds, whereas an empty text makes a condition that fails. A text that does
// not parse raises and yields no condition.
TEST_F(OperatorTree, ConditionFunctionsOnAFacadeElement) {
    EXPECT_TRUE(PlatiPodminka(&probe, nullptr));
    std::unique_ptr<TCondition> empty(VytvorPodminku(""));
    EXPECT_FALSE(PlatiPodminka(&probe, empty.get()));
    EXPECT_THROW(VytvorPodminku("COUNT = "), SyntaxExcept);

    // A condition made without a context gets one on first use.
    TCondition bare;
    // The nodes of EXISTSPROP(Count) put together by hand, so no parser has prepared a context for
    // them.
    auto* exists = new TPropExistsOperator;
    auto* name = new TConstOperator;
    name->SetConstValue(new TStringElement(std::string("Count")));
    exists->SetOperand1(name);
    bare.SetOperand1(exists);
    EXPECT_TRUE(PlatiPodminka(&probe, &bare));
}

TEST_F(OperatorTree, EvaluationOverManyElementsKeepsNothing) {
    // Under the sanitizers this shows that every intermediate value is released.
    std::unique_ptr<TCondition> condition(
        VytvorPodminku("(COUNT MOD 3 = 0) AND (TITLE CONTAINSTEXT 'a') OR (AREA / COUNT > 10)"));
    TOwnerEntity unit;
    for (int i = 0; i < 100000; ++i) {
        auto* e = new TProbe;
        e->Count = i;
        e->Title = (i % 2) ? "a" : "b";
        e->Area = i % 7;
        unit.SetNextElement(e);
    }
    // AND and OR group from the left, so the condition is (A AND B) OR C. Area is i MOD 7 and thus
    // never above Count, which keeps the quotient at 1 or less. The hits are 3 + 6k for k = 0 to
    // 16666, the last being 99999.
    int holds = 0;
    for (int i = 0; i < unit.GetCount(); ++i) holds += PlatiPodminka(unit.GetElement(i), condition.get());
    // i MOD 3 = 0 and odd: i = 3, 9, 15 ... ; AREA / COUNT > 10 never (0 / 0 gives no value).
    EXPECT_EQ(holds, 16667);
}

}  // namespace
