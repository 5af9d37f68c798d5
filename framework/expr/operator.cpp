/*
 * Evaluates the nodes of an expression tree over a shared context list. A node clears its old
 * result, runs its operands, computes from their typed values and then releases the operands'
 * results through a guard, so a result must be an object of its own and not an operand's value.
 * Property reads combine a path walk, a check for a published property and a fallback to property
 * text. Build the tree first, pass the context down from the root, then evaluate, and release the
 * root's result before evaluating again, because a new run drops the old pointer without freeing
 * it.
 */
#include "framework/expr/operator.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "framework/core/properties.h"
#include "framework/expr/expr_text.h"
#include "framework/util/text_utils.h"
#include "framework/world/world.h"
#include "platform/rtl/strings.h"

namespace expr_detail {

// Climbs from the class itself through its parents until the chain ends; a nil class gives false.
bool ClassOrAncestorNamed(TClass cls, std::string_view name) {
    for (TClass c = cls; c; c = c->Parent())
        if (rtl::SameText(c->Name(), name)) return true;
    return false;
}

}  // namespace expr_detail


// ---- TShortList

void TShortList::SetItem(int index, TElement* element) {
    // The index is checked before the size cast below, where a negative one would turn into a huge
    // position. Storing e at index 2 of the list [a] gives [a, e, e], because the gap is filled
    // with the same element.
    if (index < 0) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    while (static_cast<int>(items_.size()) < index + 1) items_.push_back(element);
    items_[static_cast<std::size_t>(index)] = element;
}

TElement* TShortList::GetItem(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size()))
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<std::size_t>(index)];
}

// ---- TOperator

void TOperator::Publish(TPublisher<TOperator>& p) {
    // Redeclared so that reading Output by name gives the operator's direct result.
    p.Prop("Output", [](TOperator& o) { return o.GetOutput(); },
           [](TOperator& o, TElement* e) { o.SetOutput(e); })
        .Stored(false);
}

// The cast gives nil both for no result and for an element that is not a typed value.
TTypeElement* TOperator::Value() const { return As<TTypeElement>(out_); }

void TOperator::SetContextItem(int index, TElement* element) {
    if (TShortList* list = GetContext()) list->SetItem(index, element);
}

// A node without a context raises the same EListError as an index outside the list, so callers
// handle one kind of failure.
TElement* TOperator::GetContextItem(int index) {
    TShortList* list = GetContext();
    if (!list) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return list->GetItem(index);
}

// ---- TNoPtrOperator

void TNoPtrOperator::SetContext(TShortList* list) {
    // Setting the same list again has to stop here, since releasing it below could free the list
    // that is about to be kept.
    if (list == context_) return;
    TShortList* previous = context_;
    context_ = list;
    if (previous) FreeElement(previous);
    if (list) SetNextElement(list);
}

// Creates a list on first use, but for this node alone; operands receive it through SetContext.
// Filling the context of a root whose list was created here would therefore leave its operands
// with lists of their own.
TShortList* TNoPtrOperator::GetContext() {
    if (!context_) {
        context_ = new TShortList;
        SetNextElement(context_);
    }
    return context_;
}

void TNoPtrOperator::ReleaseOutput() {
    // A result adopted by another element has an owner and survives; this node just forgets it.
    // Clearing the pointer makes a second release harmless.
    if (out_ && out_->HasNoOwner()) delete out_;
    out_ = nullptr;
}

TElement* TNoPtrOperator::ElementUnderTest() { return GetContext()->GetItem(contextIndex_); }

// ---- TOnePtrOperator

namespace {

// Releases the operands' results however the evaluation ends.
class TReleaseGuard {
public:
    explicit TReleaseGuard(TOperator* op) : op_(op) {}
    ~TReleaseGuard() { op_->ReleaseOperands(); }
    TReleaseGuard(const TReleaseGuard&) = delete;
    TReleaseGuard& operator=(const TReleaseGuard&) = delete;

private:
    TOperator* op_;
};

}  // namespace

void TOnePtrOperator::SetOperand1(TOperator* node) {
    if (operand1_ == node) return;
    TOperator* previous = operand1_;
    operand1_ = node;
    // The field already holds the new node when the old one is freed, so it does not point at a
    // freed operand in between.
    if (previous) FreeTool(previous);
    if (node) AddTool(node);
}

void TOnePtrOperator::ReleaseOperands() {
    if (operand1_) operand1_->ReleaseOutput();
    value1_ = nullptr;
}

void TOnePtrOperator::SetContext(TShortList* list) {
    TNoPtrOperator::SetContext(list);
    // The list travels down recursively to the operands present at this moment. An operand
    // attached later has to be given the context separately.
    if (operand1_) operand1_->SetContext(list);
}

void TOnePtrOperator::EvaluateOperand1() {
    if (!operand1_) {
        value1_ = nullptr;
        return;
    }
    operand1_->DoIt();
    value1_ = operand1_->GetOutput();
}

TTypeElement* TOnePtrOperator::V1() const { return As<TTypeElement>(value1_); }

void TOnePtrOperator::DoIt() {
    out_ = nullptr;
    // The guard is set up before the operand runs, so an exception from the operand or from
    // Compute still releases the operand's result. It fires after Produce, which is why Compute
    // must return a new element or nil.
    TReleaseGuard guard(this);
    EvaluateOperand1();
    Produce(Compute(V1()));
}

// ---- TTwoPtrOperator

void TTwoPtrOperator::SetOperand2(TOperator* node) {
    if (operand2_ == node) return;
    TOperator* previous = operand2_;
    operand2_ = node;
    if (previous) FreeTool(previous);
    if (node) AddTool(node);
}

void TTwoPtrOperator::ReleaseOperands() {
    TOnePtrOperator::ReleaseOperands();
    if (operand2_) operand2_->ReleaseOutput();
    value2_ = nullptr;
}

void TTwoPtrOperator::SetContext(TShortList* list) {
    TOnePtrOperator::SetContext(list);
    if (operand2_) operand2_->SetContext(list);
}

void TTwoPtrOperator::EvaluateOperand2() {
    // When operand 1 gave nothing, operand 2 is not run at all. Compute2 is still called, with nil
    // for both values, so overrides have to accept nil.
    if (operand2_ && value1_) {
        operand2_->DoIt();
        value2_ = operand2_->GetOutput();
    } else {
        value2_ = nullptr;
    }
}

TTypeElement* TTwoPtrOperator::V2() const { return As<TTypeElement>(value2_); }

void TTwoPtrOperator::DoIt() {
    out_ = nullptr;
    TReleaseGuard guard(this);
    EvaluateOperand1();
    EvaluateOperand2();
    Produce(Compute2(V1(), V2()));
}

// ---- TConstOperator

void TConstOperator::SetConstValue(TElement* element) {
    if (element == value_) return;
    TElement* previous = value_;
    value_ = element;
    if (previous) FreeElement(previous);
    if (element) SetNextElement(element);
}

// ---- TPropExistsOperator

void TPropExistsOperator::SetDirectTest(TPersistent* object, const std::string& name) {
    direct_ = true;
    object_ = object;
    // The cached answer belongs to one class and one name. A changed name drops it, while a new
    // object of the same class can reuse it.
    if (name_ != name) {
        name_ = name;
        lastClass_ = nullptr;
    }
}

void TPropExistsOperator::ClearDirectTest() {
    direct_ = false;
    object_ = nullptr;
}

void TPropExistsOperator::DoIt() {
    out_ = nullptr;
    if (direct_) {
        if (!object_ || name_.empty()) return;
        TClass cls = object_->ClassType();
        if (cls != lastClass_) {
            lastClass_ = cls;
            lastPublished_ = cls->FindProperty(name_) != nullptr;
        }
        Produce(new TBooleanElement(lastPublished_));
        return;
    }
    TReleaseGuard guard(this);
    EvaluateOperand1();
    TTypeElement* v = V1();
    if (!v || v->GetTyp() != _String) return;
    const std::string name = v->GetAsString();
    // An empty name is answered with false before the context is consulted, so this case cannot
    // raise for a missing context entry.
    if (name.empty()) {
        Produce(new TBooleanElement(false));
        return;
    }
    TElement* e = ElementUnderTest();
    if (!e) return;
    Produce(new TBooleanElement(e->ClassType()->FindProperty(name) != nullptr));
}

// ---- TReadPropOperator

TReadPropOperator::TReadPropOperator() {
    auto* exists = new TPropExistsOperator;
    auto* path = new TConstOperator;
    path->SetConstValue(new TStringElement(std::string()));
    exists->SetOperand1(path);
    SetOperand1(exists);
}

void TReadPropOperator::SetPath(const std::string& path) {
    path_ = path;
    lastClass_ = nullptr;
    // Splitting leaves at least one segment: "A.B" gives A and B, "A" gives A, and an empty path
    // gives one empty segment. DoIt relies on this when it takes the last segment, so a path must
    // be set before evaluation.
    segments_.clear();
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = path.find('.', start);
        if (dot == std::string::npos) {
            segments_.push_back(path.substr(start));
            break;
        }
        segments_.push_back(path.substr(start, dot - start));
        start = dot + 1;
    }
    if (auto* exists = As<TPropExistsOperator>(operand1_))
        if (auto* c = As<TConstOperator>(exists->GetOperand1()))
            if (auto* s = As<TTypeElement>(c->GetConstValue())) s->SetAsString(path);
}

void TReadPropOperator::SetVariables(TEntity* vars, TEntity* localVars) {
    vars_ = ReferenceNumberOf(vars);
    localVars_ = ReferenceNumberOf(localVars);
}

namespace {

// A decimal integer and nothing else; 0 otherwise.
std::int64_t DecimalOf(std::string_view text) {
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts a leading minus but not a plus, so the plus is skipped by hand. "+12"
    // gives 12, while "12a" and a number too large for 64 bits give 0.
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return 0;
    return value;
}

// One step of a path from Object through the segment Name.
TPersistent* Step(TPersistent* object, const std::string& name) {
    // Three ways are tried in order: an object property, a property text that is the reference
    // number of an object, and last, for an entity, an element of that name.
    if (TPersistent* held = GetObjectPropertyByName(object, name)) return held;
    auto* element = As<TElement>(object);
    const std::string text = element ? element->GetPropertyText(name) : GetPropertyValueByName(object, name);
    if (TPersistent* referenced = ObjectOfReferenceNumber(DecimalOf(text))) return referenced;
    if (auto* entity = As<TEntity>(object)) return entity->FindElementByName(name);
    return nullptr;
}

// 2^63: beyond it a float has no 64-bit integer form.
constexpr double kInt64Limit = 9223372036854775808.0;

}  // namespace

TTypeElement* TReadPropOperator::ReadProperty(TPersistent* object, const std::string& name) {
    TClass cls = object->ClassType();
    // The cache is keyed by class alone, which works because DoIt passes the path's last segment
    // as the name and SetPath clears the cache.
    if (cls != lastClass_) {
        lastClass_ = cls;
        lastProp_ = cls->FindProperty(name);
    }
    const TPropInfo* prop = lastProp_;
    if (!prop || !prop->HasReader()) return nullptr;
    switch (prop->Kind()) {
        case tkInteger:
            return new TIntegerElement(static_cast<std::int32_t>(prop->GetOrd(*object)));
        case tkChar:
            return new TStringElement(expr_text::CharOfCodePage(static_cast<unsigned char>(prop->GetOrd(*object))));
        case tkEnumeration:
            // Boolean is recognised by the name of its enumeration type; other enumerations give
            // no value.
            if (prop->Enum() && rtl::UpperCase(prop->Enum()->Name()) == "BOOLEAN")
                return new TBooleanElement(prop->GetOrd(*object) != 0);
            return nullptr;
        case tkFloat:
            return new TFloatElement(prop->GetFloat(*object));
        case tkString:
        case tkLString:
            return new TStringElement(prop->GetStr(*object));
        case tkClass:
            return new TPointerElement(As<TElement>(prop->GetObj(*object)));
        default:
            return nullptr;
    }
}

TPersistent* TReadPropOperator::Walk(TPersistent* object) {
    // The last segment is left for the property read, so a single name such as WORLD is read as a
    // property of the element under test. A nil start ends the walk at once, even for a path
    // beginning with WORLD.
    for (std::size_t i = 0; object && i + 1 < segments_.size(); ++i) {
        const std::string& segment = segments_[i];
        if (i == 0 && rtl::UpperCase(segment) == "WORLD") {
            object = World();
            continue;
        }
        TElement* variable = nullptr;
        if (i == 0) {
            // Local variables are searched first and hide script variables of the same name.
            if (auto* locals = As<TEntity>(ObjectOfReferenceNumber(localVars_)))
                variable = locals->FindElementByName(segment);
            if (!variable)
                if (auto* vars = As<TEntity>(ObjectOfReferenceNumber(vars_)))
                    variable = vars->FindElementByName(segment);
        }
        if (variable) {
            auto* value = As<TTypeElement>(variable);
            // A pointer variable is followed to its target, so the next segment applies to the
            // element pointed to. Another kind of variable is itself the object walked from.
            object = value && value->GetTyp() == _Pointer ? value->GetAsPointer() : variable;
        } else {
            object = Step(object, segment);
        }
    }
    return object;
}

void TReadPropOperator::DoIt() {
    out_ = nullptr;
    TReleaseGuard guard(this);
    // This stands outside the try blocks, so a missing context entry raises EListError to the
    // caller instead of reading as no value.
    TPersistent* object = ElementUnderTest();
    const std::string& property = segments_.back();
    // A property reader that fails gives no value: conditions run inside data entry.
    try {
        object = Walk(object);
    } catch (const std::exception&) {
        object = nullptr;
    }

    auto* exists = As<TPropExistsOperator>(operand1_);
    if (exists) exists->SetDirectTest(object, property);
    EvaluateOperand1();
    // The direct test is switched off right after use, so the operand does not keep a pointer to
    // an object that may be gone by the next evaluation.
    if (exists) exists->ClearDirectTest();
    if (!object) return;

    try {
        TTypeElement* published = V1();
        // A published property is settled here even when ReadProperty returns nil; the text
        // fallback below serves unpublished names.
        if (published && published->GetTyp() == _Boolean && published->GetAsBoolean()) {
            Produce(ReadProperty(object, property));
            return;
        }
        auto* element = As<TElement>(object);
        if (!element) {
            Produce(new TStringElement(std::string()));
            return;
        }
        const std::string text = element->GetPropertyText(property);
        if (text.empty()) {
            Produce(new TStringElement(std::string()));
        } else if (IsFloatText(text)) {
            const double x = StrToFloatLenient(text);
            // Text with a whole value becomes an integer: "3.0" gives integer 3 and "2.5" gives a
            // float. The casts keep the low 32 bits, so 4294967297 gives 1, and a magnitude of
            // 2^63 or more gives no value.
            if (x == std::trunc(x)) {
                if (std::fabs(x) < kInt64Limit)
                    Produce(new TIntegerElement(
                        static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(x)))));
            } else {
                Produce(new TFloatElement(x));
            }
        } else {
            Produce(new TStringElement(text));
        }
    } catch (const std::exception&) {
        out_ = nullptr;
    }
}

// ---- CLASS, ANCESTOR

TTypeElement* TClassIsOperator::Compute(TTypeElement* v1) {
    // A name that is not a string gives no value, which differs from false: an enclosing node
    // receives nil.
    if (!v1 || v1->GetTyp() != _String) return nullptr;
    TElement* e = ElementUnderTest();
    if (!e) return nullptr;
    return new TBooleanElement(rtl::UpperCase(e->ClassName()) == rtl::UpperCase(v1->GetAsString()));
}

TTypeElement* TIsAncestorOperator::Compute(TTypeElement* v1) {
    if (!v1 || v1->GetTyp() != _String) return nullptr;
    TElement* e = ElementUnderTest();
    if (!e) return nullptr;
    return new TBooleanElement(expr_detail::ClassOrAncestorNamed(e->ClassType(), v1->GetAsString()));
}

// ---- TCondition

bool TCondition::IsTrue() {
    // Works without touching the node's own result, so it needs no ReleaseOutput afterwards. A
    // missing operand, no value and a value that is not Boolean all count as false.
    TReleaseGuard guard(this);
    EvaluateOperand1();
    TTypeElement* v = V1();
    return v && v->GetTyp() == _Boolean && v->GetAsBoolean();
}

void TCondition::DoIt() {
    // Cleared first so that an exception out of IsTrue leaves no stale result behind.
    out_ = nullptr;
    out_ = new TBooleanElement(IsTrue());
}
