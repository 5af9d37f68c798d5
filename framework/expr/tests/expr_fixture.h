/*
 * Takes an expression from text to a comparable result for the tests. ParseExpression builds a
 * tree that the caller owns; Evaluate puts an element in context slot 0, runs the tree and copies
 * its output into a TOutcome; EvaluateText does both for a single use. TProbe supplies published
 * properties of many kinds, two of them with readers that throw.
 */
#pragma once
// Small model classes and evaluation helpers shared by the expression tests.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/entity.h"
#include "framework/expr/expression_creator.h"
#include "framework/expr/value_operators.h"
#include "platform/rtl/exception.h"

enum class TProbeColour { Red, Green };
inline const TEnumInfo& EnumInfo(TProbeColour) {
    static const TEnumInfo info("TProbeColour", {"Red", "Green"});
    return info;
}

class TProbe : public Derive<TProbe, TOwnerEntity> {
public:
    using Derive::Derive;
    int Count = 0;
    double Area = 0;
    std::string Title;
    bool Active = false;
    char Letter = 'a';
    TProbeColour Colour = TProbeColour::Red;
    TSet<TProbeColour> Colours;
    TProbe* Link = nullptr;
    std::string GetBroken() const { throw rtl::Exception("reader failed"); }
    TProbe* GetBrokenLink() const { throw rtl::Exception("reader failed"); }
    static void Publish(TPublisher<TProbe>& p) {
        p.Prop("Count", &TProbe::Count);
        p.Prop("Area", &TProbe::Area);
        p.Prop("Title", &TProbe::Title);
        p.Prop("Active", &TProbe::Active);
        p.Prop("Letter", &TProbe::Letter);
        p.Prop("Colour", &TProbe::Colour);
        p.Prop("Colours", &TProbe::Colours);
        p.Prop("Link", &TProbe::Link);
        p.Prop("Broken", &TProbe::GetBroken);
        p.Prop("BrokenLink", &TProbe::GetBrokenLink);
    }
};

// Adds nothing to TProbe, so that a test for the exact class and one for an ancestor can differ on
// the same object.
class TProbeChild : public Derive<TProbeChild, TProbe> {
public:
    using Derive::Derive;
};

// What an evaluation gave, in a form that compares and prints well.
struct TOutcome {
    bool has = false;
    TType type = _Other;
    std::string text;  // GetAsString of the value
    double number = 0;
    std::string Describe() const {
        if (!has) return "no value";
        // Indexed by the TType value, so the names must stay in the order of that enum.
        static const char* names[] = {"Boolean", "Char", "Byte", "Float", "String", "Integer", "Pointer", "Other"};
        return std::string(names[type]) + " " + text;
    }
};

inline TOutcome OutcomeOf(TElement* out) {
    TOutcome o;
    auto* v = As<TTypeElement>(out);
    // A null output and an element that carries no typed value both count as "no value".
    if (!v) return o;
    o.has = true;
    o.type = v->GetTyp();
    o.text = v->GetAsString();
    // Other kinds keep 0 and are not converted: a String has its text but no number.
    o.number = (o.type == _Byte || o.type == _Integer || o.type == _Float) ? v->GetAsFloat() : 0;
    return o;
}

struct TTreeDeleter {
    void operator()(TOperator* op) const { delete op; }
};
using TTree = std::unique_ptr<TOperator, TTreeDeleter>;

// Parses Text as an expression with its context list, as the interpreter does.
inline TTree ParseExpression(const std::string& text, TEntity* vars = nullptr, TEntity* locals = nullptr) {
    TExpressionCreator creator;
    creator.Command = text;
    creator.SetVars(vars);
    creator.SetLocalVars(locals);
    creator.DoIt();
    // The tree outlives the creator. An empty text leaves no output, so the result is then null
    // and must not go to Evaluate.
    return TTree(static_cast<TOperator*>(creator.GetOutput()));
}

// One evaluation of Tree against Element, released afterwards.
inline TOutcome Evaluate(TOperator* tree, TElement* element) {
    tree->SetContextItem(0, element);
    tree->DoIt();
    // Copied before ReleaseOutput, since the outcome must outlast the output element.
    TOutcome o = OutcomeOf(tree->GetOutput());
    tree->ReleaseOutput();
    return o;
}

inline TOutcome EvaluateText(const std::string& text, TElement* element = nullptr) {
    TTree tree = ParseExpression(text);
    return Evaluate(tree.get(), element);
}
