#pragma once
// The parser of the expression and condition language. It has no grammar tables: it finds
// the loosest operator at the top level of a text (the last one, so every level associates
// to the left), splits the text there and parses both parts again.
//
// Loosest first: AND OR; comparisons < > = <= <> >=; CONTAINSTEXT STARTSTEXT ENDSTEXT MOD
// DIV IS; binary + -; * /. Operands: 'strings', numbers, (groups), unary + -, NOT, NIL,
// functions written NAME(argument), variables and property paths.
#include <cstdint>
#include <string>

#include "framework/expr/operator.h"
#include "platform/rtl/exception.h"

// A syntax error: the message and the 1-based character position in the whole parsed text.
class SyntaxExcept : public rtl::Exception {
public:
    SyntaxExcept(const std::string& message, int position) : rtl::Exception(message), Position(position) {}
    int Position;
};

class TExpressionCreator : public Derive<TExpressionCreator, TTool> {
public:
    using Derive::Derive;
    std::string Command;
    // Script variables: containers of named value elements; either may be nil.
    TEntity* GetVars() const;
    void SetVars(TEntity* vars);
    TEntity* GetLocalVars() const;
    void SetLocalVars(TEntity* vars);

    // The root of a new tree, owned by the caller; raises SyntaxExcept, leaving nothing behind.
    virtual TOperator* Parse(const std::string& text);
    // Output := the tree of Command with a fresh context list (nil for an empty Command). The
    // creator does not own its output.
    void DoIt() override;

    static void Publish(TPublisher<TExpressionCreator>& p);

private:
    std::int32_t vars_ = 0, localVars_ = 0;
};

class TCondCreator : public Derive<TCondCreator, TExpressionCreator> {
public:
    using Derive::Derive;
    // Output := a new TCondition named "Condition" over the tree of Command; without operand
    // (always false) for an empty Command. When the text does not parse, the exception reaches
    // the caller and Output is the condition without operand, which the caller then frees.
    void DoIt() override;
};
