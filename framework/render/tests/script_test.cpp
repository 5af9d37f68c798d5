/*
 * Exercises the renderer script by itself, without drawing: how items nest, which renderer answers
 * for an element, and which error code each step leaves. The scripts are local objects edited
 * through their published setters, where adding or finding an item also selects it for the Actual
 * calls that follow. Tree turns a pass into text so that a whole nesting can be compared at once.
 * The elements belong to the tests and not to the scripts.
 */
#include <string>

#include "framework/render/tests/render_fixture.h"

namespace {

// The items of a pass as "(class):[...]" and "name(class)" texts, nesting in brackets.
std::string Tree(TISInstances* items) {
    std::string out;
    for (int i = 0; i < items->GetCount(); ++i) {
        if (!out.empty()) out += " ";
        // The class item has to be tried first: TISClass derives from TISInstance, so the second
        // test would accept it too and lose its nested items.
        if (auto* c = items->ElementAs<TISClass>(i))
            out += c->GetElementClassName() + "[" + Tree(c->GetItems()) + "]";
        else if (auto* item = items->ElementAs<TISInstance>(i))
            out += item->GetMappedElement() ? item->GetMappedElement()->GetName() : "?";
    }
    return out;
}

using ScriptTest = RenderTest;

TEST_F(ScriptTest, ANewScriptHasPassZeroOnFirstNeedAndSelectsItself) {
    TInterpretScript script;
    EXPECT_EQ(script.GetName(), "Interpret Script");
    // Counting does not create a pass; the GetItems call further down does, which takes the count
    // from 0 to 1.
    EXPECT_EQ(script.GetPassesCount(), 0);
    EXPECT_EQ(script.GetActualItem(), &script);
    EXPECT_EQ(script.GetActualElement(), nullptr);
    EXPECT_EQ(script.Error, 3);
    EXPECT_TRUE(script.GetIsError());
    ASSERT_NE(script.GetItems(), nullptr);
    EXPECT_EQ(script.GetPassesCount(), 1);
    EXPECT_EQ(script.GetItems()->GetName(), "Pass 0");
}

TEST_F(ScriptTest, ClassItemsNestByInheritanceInEitherOrder) {
    std::unique_ptr<TAreaElement> area(Named(new TAreaElement(), "plocha"));
    for (bool descendantFirst : {true, false}) {
        SCOPED_TRACE(descendantFirst);
        TInterpretScript script;
        const char* order[2] = {"TAreaElement", "TPolyElement"};
        // With true the area item exists first and must be moved under the later TPolyElement;
        // with false it is added beneath an item already there.
        if (!descendantFirst) std::swap(order[0], order[1]);
        script.SetNewClassName(order[0]);
        script.SetNewClassName(order[1]);
        script.SetNewClassName("TPolyLineElement");
        script.SetNewElement(area.get());
        // TAreaElement and TPolyLineElement both descend from TPolyElement but not from each
        // other, so they end up side by side, and the element goes under the most specific class
        // that matches it.
        EXPECT_EQ(Tree(script.GetItems()), "TPolyElement[TAreaElement[plocha] TPolyLineElement[]]");
        // An instance item added first is moved under a class item added later.
        TInterpretScript late;
        late.SetNewElement(area.get());
        late.SetNewClassName("TAreaElement");
        EXPECT_EQ(Tree(late.GetItems()), "TAreaElement[plocha]");
    }
}

TEST_F(ScriptTest, AnInstanceItemAnswersForItsElementTheClassItemForTheOthers) {
    std::unique_ptr<TAreaElement> own(Named(new TAreaElement(), "vlastni"));
    std::unique_ptr<TAreaElement> sibling(Named(new TAreaElement(), "sousedni"));
    std::unique_ptr<TPolyLineElement> line(Named(new TPolyLineElement(), "cara"));
    TInterpretScript script;
    script.SetNewClassName("TAreaElement");
    script.SetActualInterpretName("TMapPainter");
    // Taken now because SetNewElement below moves the selection to the new item, and
    // GetActualInterpret answers for the selected item.
    TInterpret* forClass = script.GetActualInterpret();
    script.SetNewElement(own.get());
    EXPECT_EQ(script.GetActualClassName(), "NIL");
    script.SetActualInterpretName("TMapPainter");
    TInterpret* forOwn = script.GetActualInterpret();
    ASSERT_NE(forClass, nullptr);
    ASSERT_NE(forOwn, nullptr);
    EXPECT_NE(forClass, forOwn);
    EXPECT_EQ(script.InterpretFor(own.get()), forOwn);
    EXPECT_EQ(script.InterpretFor(sibling.get()), forClass);
    EXPECT_EQ(script.InterpretFor(line.get()), nullptr);
    EXPECT_EQ(script.GetActualItem()->GetName(), "vlastni(TAreaElement):TMapPainter");

    // Finding selects the items again, or the script itself with an error.
    script.SetFindElement(own.get());
    EXPECT_EQ(script.GetActualElement(), own.get());
    script.SetFindClassName("TAreaElement");
    EXPECT_EQ(script.GetActualClassName(), "TAreaElement");
    EXPECT_EQ(script.Error, 0);
    script.SetFindElement(line.get());
    EXPECT_EQ(script.Error, 1);
    EXPECT_EQ(script.GetActualItem(), &script);
    // The name matches regardless of case. Both items use this painter class, and the search stops
    // at the class item, which comes before the instance nested in it.
    script.SetFindInterpretName("tmappainter");
    EXPECT_EQ(script.GetActualInterpret(), forClass);
    // A changed class moves the item to where the new class belongs.
    script.SetNewClassName("TPolyLineElement");
    // The selected polyline item becomes the TPolyElement item, so no TPolyLineElement remains in
    // the tree, and the area item moves beneath it together with its own nested element.
    script.SetActualClassName("TPolyElement");
    EXPECT_EQ(Tree(script.GetItems()), "TPolyElement[TAreaElement[vlastni]]");
}

TEST_F(ScriptTest, PassesAndErrorCodes) {
    TInterpretScript script;
    script.SetPassesCount(3);
    ASSERT_EQ(script.GetCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(script.GetElement(i)->GetName(), "Pass " + std::to_string(i));
    script.SetPass(2);
    EXPECT_EQ(script.GetPass(), 2);
    // With three passes the valid indexes are 0 to 2. An index outside them selects pass 0 instead
    // of keeping pass 2.
    script.SetPass(5);
    EXPECT_EQ(script.Error, 8);
    EXPECT_EQ(script.GetPass(), 0);
    // A negative count is ignored and leaves the passes as they were.
    script.SetPassesCount(-1);
    EXPECT_EQ(script.GetPassesCount(), 3);
    script.SetPassesCount(1);
    EXPECT_EQ(script.GetPassesCount(), 1);
    EXPECT_EQ(script.GetElement(0)->GetName(), "Pass 0");

    std::unique_ptr<TAreaElement> area(Named(new TAreaElement(), "plocha"));
    script.SetNewElement(area.get());
    TISInstance* item = script.GetActualItem();
    struct Case {
        const char* what;
        std::function<void()> step;
        int error;
    };
    // Code 2 covers names that are unknown or not of a renderer class, 3 a property that does not
    // suit the selected item, 4 a null element and 5 a missing renderer. The case for code 5 needs
    // the item to have no renderer yet, so no step before it may assign one.
    const Case cases[] = {
        {"unknown class", [&] { script.SetNewClassName("TNeznama"); }, 2},
        {"no renderer yet", [&] { script.GetActualInterpretName(); }, 5},
        {"unknown renderer class", [&] { script.SetActualInterpretName("TNeznama"); }, 2},
        {"not a renderer class", [&] { script.SetActualInterpretName("TAreaElement"); }, 2},
        {"element none", [&] { script.SetActualElement(nullptr); }, 4},
        {"class name of an instance item", [&] { script.SetActualClassName("TAreaElement"); }, 3},
        {"unknown class to find", [&] { script.SetFindClassName("TNeznama"); }, 2},
    };
    for (const Case& c : cases) {
        // Selects the instance item anew, so each step starts from the same selection whatever the
        // previous one left.
        script.SetFindElement(area.get());
        c.step();
        EXPECT_EQ(script.Error, c.error) << c.what;
    }
    // An unknown class keeps the selection.
    script.SetFindElement(area.get());
    script.SetNewClassName("TNeznama");
    EXPECT_EQ(script.GetActualItem(), item);
    // Removing the item selects the script itself and leaves code 3. The pointer item must not be
    // used from here on; the element it mapped is still owned by area.
    script.SetDeleteActualItem(true);
    EXPECT_EQ(script.Error, 3);
    EXPECT_EQ(script.GetActualItem(), &script);
    EXPECT_EQ(script.GetItems()->GetCount(), 0);
    // With the script itself selected the answer is TElement, again with code 3.
    EXPECT_EQ(script.GetActualClassName(), "TElement");
    EXPECT_EQ(script.Error, 3);
}

}  // namespace
