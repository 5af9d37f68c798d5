#pragma once
// The operator tree of the expression and condition language. Every node is a technology
// whose operands are its tools, so freeing the root frees the whole tree. One context list is
// shared by all nodes of a tree; its entry 0 is the element under test.
//
// Evaluation: SetContextItem(0, element) on the root, then DoIt and GetOutput (release it with
// ReleaseOutput), or IsTrue of a TCondition. A node that cannot compute produces no value
// (nil); no node raises for unsuitable values.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/tools/tool.h"
#include "framework/values/type_elements.h"

// An ordered list of element references that owns none of them.
class TShortList : public Derive<TShortList, TOwnerElement> {
public:
    using Derive::Derive;
    // Appends Element until the list has Index + 1 entries, then stores it at Index.
    void SetItem(int index, TElement* element);
    // Raises EListError outside the list.
    TElement* GetItem(int index) const;
    int Count() const { return static_cast<int>(items_.size()); }

private:
    std::vector<TElement*> items_;
};

class TOperator : public Derive<TOperator, TTechnology> {
public:
    using Derive::Derive;

    // Operator results are kept as direct references: a result lives for one evaluation
    // only, and giving each one a reference number would use up the numbers of a long run.
    void SetOutput(TElement* e) override { out_ = e; }
    TElement* GetOutput() const { return out_; }
    // The result as a value; nil for no value.
    TTypeElement* Value() const;

    virtual void SetOperand1(TOperator* node) {}
    virtual TOperator* GetOperand1() const { return nullptr; }
    virtual void SetOperand2(TOperator* node) {}
    virtual TOperator* GetOperand2() const { return nullptr; }
    virtual void SetValue1(TElement* value) {}
    virtual TElement* GetValue1() const { return nullptr; }
    virtual void SetValue2(TElement* value) {}
    virtual TElement* GetValue2() const { return nullptr; }
    virtual void SetContextIndex(int index) {}
    virtual int GetContextIndex() const { return 0; }
    virtual void ReleaseOperands() {}
    virtual void SetContext(TShortList* list) {}
    virtual TShortList* GetContext() { return nullptr; }
    virtual void SetContextItem(int index, TElement* element);
    virtual TElement* GetContextItem(int index);
    virtual void EvaluateOperand1() {}
    virtual void EvaluateOperand2() {}
    virtual void ReleaseOutput() {}

    static void Publish(TPublisher<TOperator>& p);

protected:
    TElement* out_ = nullptr;
};

class TNoPtrOperator : public Derive<TNoPtrOperator, TOperator> {
public:
    using Derive::Derive;
    void SetContextIndex(int index) override { contextIndex_ = index; }
    int GetContextIndex() const override { return contextIndex_; }
    void SetContext(TShortList* list) override;
    TShortList* GetContext() override;
    bool HasContext() const { return context_ != nullptr; }
    // Frees the result when nobody else holds it.
    void ReleaseOutput() override;

protected:
    // The element this node tests; raises EListError when the context holds none there.
    TElement* ElementUnderTest();
    // Stores a new result (nil for no value).
    void Produce(TTypeElement* value) { out_ = value; }

    TShortList* context_ = nullptr;
    int contextIndex_ = 0;
};

class TOnePtrOperator : public Derive<TOnePtrOperator, TNoPtrOperator> {
public:
    using Derive::Derive;
    void SetOperand1(TOperator* node) override;
    TOperator* GetOperand1() const override { return operand1_; }
    void SetValue1(TElement* value) override { value1_ = value; }
    TElement* GetValue1() const override { return value1_; }
    void ReleaseOperands() override;
    void SetContext(TShortList* list) override;
    void EvaluateOperand1() override;
    void DoIt() override;

protected:
    // One-operand nodes compute here from value 1 (nil when none); nil is no value.
    virtual TTypeElement* Compute(TTypeElement* v1) { return nullptr; }
    TTypeElement* V1() const;

    TOperator* operand1_ = nullptr;
    TElement* value1_ = nullptr;
};

class TTwoPtrOperator : public Derive<TTwoPtrOperator, TOnePtrOperator> {
public:
    using Derive::Derive;
    void SetOperand2(TOperator* node) override;
    TOperator* GetOperand2() const override { return operand2_; }
    void SetValue2(TElement* value) override { value2_ = value; }
    TElement* GetValue2() const override { return value2_; }
    void ReleaseOperands() override;
    void SetContext(TShortList* list) override;
    void EvaluateOperand2() override;
    // Evaluates operand 1, then operand 2 when operand 1 gave a value, then Compute2.
    void DoIt() override;

protected:
    virtual TTypeElement* Compute2(TTypeElement* v1, TTypeElement* v2) { return nullptr; }
    TTypeElement* V2() const;

    TOperator* operand2_ = nullptr;
    TElement* value2_ = nullptr;
};

class TConstOperator : public Derive<TConstOperator, TNoPtrOperator> {
public:
    using Derive::Derive;
    // The value itself is the result, so a constant that holds a script variable yields the
    // variable's current value.
    void DoIt() override { out_ = value_; }
    // The value belongs to the node, so releasing keeps it.
    void ReleaseOutput() override {}
    // The previous value is dropped (freed when this node was its last owner); Element
    // becomes a child of the node.
    void SetConstValue(TElement* element);
    TElement* GetConstValue() const { return value_; }

private:
    TElement* value_ = nullptr;
};

// EXISTSPROP(name), and the published-property test of a property read.
class TPropExistsOperator : public Derive<TPropExistsOperator, TOnePtrOperator> {
public:
    using Derive::Derive;
    // Used by TReadPropOperator: test Object's class for Name instead of the operand.
    void SetDirectTest(TPersistent* object, const std::string& name);
    void ClearDirectTest();
    void DoIt() override;

private:
    bool direct_ = false;
    TPersistent* object_ = nullptr;
    std::string name_;
    // The last class asked about in the direct test, and its answer (class information
    // lives as long as the program).
    TClass lastClass_ = nullptr;
    bool lastPublished_ = false;
};

// A property path: one property name of the element under test, or segments separated by
// "." (WORLD.MAINTOOL.NAME), where the first may name the world or a variable.
class TReadPropOperator : public Derive<TReadPropOperator, TOnePtrOperator> {
public:
    // Creates its TPropExistsOperator operand.
    TReadPropOperator();
    explicit TReadPropOperator(TEnvelopeTag t) : Derive(t) {}

    void SetPath(const std::string& path);
    const std::string& GetPath() const { return path_; }
    // The script's variables (not owned; a destroyed entity reads as none).
    void SetVariables(TEntity* vars, TEntity* localVars);

    void DoIt() override;

private:
    // Follows every segment but the last from Object; nil where the path ends.
    TPersistent* Walk(TPersistent* object);
    TTypeElement* ReadProperty(TPersistent* object, const std::string& name);

    std::string path_;
    std::vector<std::string> segments_;
    std::int32_t vars_ = 0, localVars_ = 0;
    // The last class read from, and its property of the path's last name.
    TClass lastClass_ = nullptr;
    const TPropInfo* lastProp_ = nullptr;
};

// CLASS(name): the class of the element under test is exactly Name.
class TClassIsOperator : public Derive<TClassIsOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute(TTypeElement* v1) override;
};

// ANCESTOR(name): the class of the element under test or one of its ancestors is Name.
class TIsAncestorOperator : public Derive<TIsAncestorOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute(TTypeElement* v1) override;
};

// The root of a condition: true exactly when its operand yields a true Boolean.
class TCondition : public Derive<TCondition, TOnePtrOperator> {
public:
    using Derive::Derive;
    virtual bool IsTrue();
    void DoIt() override;
};

namespace expr_detail {
// Class Cls or one of its ancestors is named Name (ASCII case ignored).
bool ClassOrAncestorNamed(TClass cls, std::string_view name);
}  // namespace expr_detail
