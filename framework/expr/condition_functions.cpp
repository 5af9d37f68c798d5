#include "framework/expr/condition_functions.h"

#include <memory>

#include "framework/expr/expression_creator.h"

TCondition* VytvorPodminku(const std::string& text) {
    auto creator = std::make_unique<TCondCreator>();
    creator->Command = text;
    try {
        creator->DoIt();
    } catch (...) {
        // Nobody else would free the operand-less condition the creator leaves behind.
        delete As<TCondition>(creator->GetOutput());
        throw;
    }
    auto* condition = As<TCondition>(creator->GetOutput());
    creator->SetOutput(nullptr);
    return condition;
}

bool PlatiPodminka(TElement* element, TCondition* condition) {
    if (!condition) return true;
    // A context made here is shared by the whole tree, as the parser's is.
    if (!condition->HasContext()) condition->SetContext(new TShortList);
    condition->SetContextItem(0, element);
    return condition->IsTrue();
}
