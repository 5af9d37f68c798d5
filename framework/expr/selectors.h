#pragma once
// Selectors: recursors that collect the elements of a walk for which a condition holds, as
// children of one output entity named "Selected elements". The condition is parsed again at
// the start of every walk; it reads only properties of the tested element and WORLD paths.
//
// The output entity is kept from walk to walk (a second walk adds to it). It belongs to the
// selector until the caller takes it, by setting the selector's Output to nil or by holding
// it in an entity of its own; a selector destroyed with an output nobody took frees it.
#include <string>

#include "framework/expr/expression_creator.h"
#include "framework/tools/recursor.h"

class TSelector : public Derive<TSelector, TRecursor> {
public:
    using Derive::Derive;
    ~TSelector() override;

    std::string Condition;

    // Every element is tested before its children, the Input included.
    bool VisitBefore(TElement* element) override { return true; }
    bool VisitAfter(TElement* element) override { return false; }
    // Creates the output; raises SyntaxExcept "Ocekavam indentifikator" at 1 for an empty
    // condition, and the parser's SyntaxExcept for one that does not parse.
    void BeforeWalk() override;

    TOwnerEntity* SelectedElements();
    TCondition* ConditionTree() const { return tree_; }

    static void Publish(TPublisher<TSelector>& p);

protected:
    // The condition holds for Element, set as the element under test.
    bool Holds(TElement* element);
    void Select(TElement* element);

private:
    TCondCreator* Creator();
    void SetTree(TCondition* tree);

    TCondition* tree_ = nullptr;
    TCondCreator* creator_ = nullptr;
};

// Every element of the walk for which the condition holds and that keeps a list of owners.
class TAllSelector : public Derive<TAllSelector, TSelector> {
public:
    using Derive::Derive;
    bool GoInside(TElement* element) override { return true; }
    void Process(TElement* element) override;
};

// The topmost matching owned elements of every branch: nothing below a selection is tested.
class TFirstSelector : public Derive<TFirstSelector, TSelector> {
public:
    using Derive::Derive;
    void WalkInside(TElement* element) override;
    bool GoInside(TElement* element) override { return !found_; }
    void Process(TElement* element) override;
    void BeforeWalk() override;

private:
    bool found_ = false;
};

// The first matching owned element in walk order, and nothing after it.
class TAbsFirstSelector : public Derive<TAbsFirstSelector, TSelector> {
public:
    using Derive::Derive;
    bool GoInside(TElement* element) override { return !found_; }
    void Process(TElement* element) override;
    void BeforeWalk() override;

private:
    bool found_ = false;
};

// Matching owned elements down to Maxlevel (the Input is level 1); with OnlyLevel, only the
// elements at exactly Maxlevel are tested.
class TLevelSelector : public Derive<TLevelSelector, TSelector> {
public:
    using Derive::Derive;
    int Maxlevel = 0;
    bool OnlyLevel = false;
    bool GoInside(TElement* element) override { return Level < Maxlevel; }
    bool VisitBefore(TElement* element) override { return !OnlyLevel || Level == Maxlevel; }
    void Process(TElement* element) override;
    static void Publish(TPublisher<TLevelSelector>& p);
};

// Registers TAllSelector, TFirstSelector, TLevelSelector and TAbsFirstSelector, once.
void RegisterSelectorClasses();
