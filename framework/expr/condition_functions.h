#pragma once
// Conditions built from text and evaluated on one element, for the callers that test the
// flat facade of a management unit (its action properties, the evaluation of a condition
// text on it, the cursor rules of data entry).
#include <string>

#include "framework/expr/operator.h"

// The condition of Text (a condition without operand, always false, for an empty text); the
// caller owns and frees it. A text that does not parse raises SyntaxExcept.
TCondition* VytvorPodminku(const std::string& text);

// True for no condition; otherwise Element (the facade) becomes the condition's element
// under test, so that the condition's names are read as its properties, and the condition's
// value is returned: false when it yields no Boolean. The element is not owned.
bool PlatiPodminka(TElement* element, TCondition* condition);
