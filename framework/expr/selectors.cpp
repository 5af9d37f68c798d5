/*
 * Collects the elements of a walk that satisfy a textual condition. BeforeWalk makes the output
 * entity if none is set and has a TCondCreator turn Condition into a tree; Process then asks Holds
 * about an element and passes a match to Select, which appends it to the output. The subclasses
 * differ in what else they demand of a match and, through found_ or the level, in how far the walk
 * goes on. Until a first condition has parsed there is no tree, and Holds answers false.
 */
#include "framework/expr/selectors.h"

#include <mutex>

#include "framework/registry/class_registry.h"

void TSelector::Publish(TPublisher<TSelector>& p) { p.Prop("Condition", &TSelector::Condition); }

TSelector::~TSelector() {
    if (TElement* output = GetOutput(); output && output->HasNoOwner()) {
        // Detached first, so that the selector keeps no pointer to the deleted entity while the
        // base destructors run.
        SetOutput(nullptr);
        delete output;
    }
}

TCondCreator* TSelector::Creator() {
    if (!creator_) {
        creator_ = new TCondCreator;
        creator_->SetName("Condition Creator");
        AddTool(creator_);
    }
    return creator_;
}

void TSelector::SetTree(TCondition* tree) {
    if (tree_ == tree) return;
    TCondition* previous = tree_;
    tree_ = tree;
    if (previous) FreeParameter(previous);
    if (tree) AddParameter(tree);
}

TOwnerEntity* TSelector::SelectedElements() { return As<TOwnerEntity>(GetOutput()); }

void TSelector::BeforeWalk() {
    if (!GetOutput()) {
        auto* output = new TOwnerEntity;
        output->SetName("Selected elements");
        SetOutput(output);
    }
    // Only spaces count as blank; an empty text skips the loop and stays blank. The output already
    // exists by now, even if the start fails here.
    bool blank = true;
    for (char c : Condition)
        if (c != ' ') blank = false;
    if (blank) throw SyntaxExcept("Ocekavam indentifikator", 1);

    TCondCreator* creator = Creator();
    creator->Command = Condition;
    try {
        creator->DoIt();
    } catch (...) {
        // The creator leaves its operand-less condition behind.
        delete As<TCondition>(creator->GetOutput());
        creator->SetOutput(nullptr);
        throw;
    }
    // Reached only after a successful parse, so a failing Condition leaves the previous tree in
    // place.
    SetTree(As<TCondition>(creator->GetOutput()));
    creator->SetOutput(nullptr);
}

bool TSelector::Holds(TElement* element) {
    if (!tree_) return false;
    tree_->SetContextItem(0, element);
    return tree_->IsTrue();
}

void TSelector::Select(TElement* element) {
    if (TOwnerEntity* output = SelectedElements()) output->SetNextElement(element);
}

void TAllSelector::Process(TElement* element) {
    if (Holds(element) && (As<TOwnerElement>(element) || As<TOwnerEntity>(element))) Select(element);
}

void TFirstSelector::BeforeWalk() {
    found_ = false;
    TSelector::BeforeWalk();
}

void TFirstSelector::Process(TElement* element) {
    found_ = Holds(element) && element->GetOwnersCount() > 0;
    if (found_) Select(element);
}

void TFirstSelector::WalkInside(TElement* element) {
    TSelector::WalkInside(element);
    // A match found deeper down must not count for what follows once the walk is back at this
    // level.
    found_ = false;
}

void TAbsFirstSelector::BeforeWalk() {
    found_ = false;
    TSelector::BeforeWalk();
}

void TAbsFirstSelector::Process(TElement* element) {
    // Unlike in TFirstSelector, a match stands until the next BeforeWalk, so later elements drop
    // out here untested.
    if (found_) return;
    found_ = Holds(element) && element->GetOwnersCount() > 0;
    if (found_) Select(element);
}

void TLevelSelector::Publish(TPublisher<TLevelSelector>& p) {
    // With the default 0 the Input, at level 1, is tested but not entered. With 2 it is entered,
    // as 1 < 2, and its children are the last ones tested.
    p.Prop("Maxlevel", &TLevelSelector::Maxlevel).Default(0);
    p.Prop("OnlyLevel", &TLevelSelector::OnlyLevel).Default(false);
}

void TLevelSelector::Process(TElement* element) {
    if (Holds(element) && element->GetOwnersCount() > 0) Select(element);
}

void RegisterSelectorClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterElementClass<TAllSelector>();
        RegisterElementClass<TFirstSelector>();
        RegisterElementClass<TLevelSelector>();
        RegisterElementClass<TAbsFirstSelector>();
    });
}
