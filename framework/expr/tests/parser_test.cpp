/*
 * Pins down the grammar of expressions and the errors reported for bad ones. Good texts are
 * parsed, turned into a short notation by Shape and compared with the expected tree; bad ones are
 * checked by the message and position of their SyntaxExcept. The remaining tests cover what the
 * two creators leave as Output for empty or failing text, how variables are bound into a tree, and
 * that an error frees the nodes built before it.
 */
#include <gtest/gtest.h>

#include "framework/expr/tests/expr_fixture.h"

namespace {

// The shape of a tree: operators by class name without "T" and "Operator", property paths by
// their path, constants by their value.
std::string Shape(TOperator* op) {
    if (!op) return "-";
    if (auto* read = As<TReadPropOperator>(op)) return read->GetPath();
    if (auto* c = As<TConstOperator>(op)) {
        auto* v = As<TTypeElement>(c->GetConstValue());
        if (!v) return "?";
        if (v->GetTyp() == _String) return "'" + v->GetAsString() + "'";
        if (v->GetTyp() == _Pointer) return "nil";
        return v->GetAsString();
    }
    std::string name = op->ClassName();
    // With position 0, rfind matches only at the front, so a T further inside stays:
    // TPropExistsOperator becomes PropExists.
    if (name.rfind("T", 0) == 0) name.erase(0, 1);
    if (auto at = name.find("Operator"); at != std::string::npos) name.erase(at);
    std::string out = name + "(" + Shape(op->GetOperand1());
    // Written only when present, so a unary node reads Not(A), while a missing first operand shows
    // as "-".
    if (op->GetOperand2()) out += "," + Shape(op->GetOperand2());
    return out + ")";
}

// AND and OR share one rank and group from the left, so a OR b AND c is And(Or(A,B),C). MOD binds
// no tighter than +, and NOT binds tighter than =. A minus joins a number into one constant but
// makes an UnMinus node before a name, and a leading plus leaves no node. The c in (a + b) c is
// dropped without an error. 4294967297 is 2^32 + 1 and wraps to 1.
TEST(Parser, PrecedenceAndAssociativity) {
    const struct {
        const char* text;
        const char* shape;
    } cases[] = {
        {"a AND b OR c", "Or(And(A,B),C)"},
        {"a OR b AND c", "And(Or(A,B),C)"},
        {"a - b - c", "Minus(Minus(A,B),C)"},
        {"a * b + c", "Plus(Krat(A,B),C)"},
        {"a + b * c", "Plus(A,Krat(B,C))"},
        {"a / b * c", "Krat(Deleno(A,B),C)"},
        {"a + b MOD c", "Mod(Plus(A,B),C)"},
        {"a = b + 1", "Rovno(A,Plus(B,1))"},
        {"NOT a AND b", "And(Not(A),B)"},
        {"NOT a = b", "Rovno(Not(A),B)"},
        {"a <= b", "MensiRovno(A,B)"},
        {"a <> b", "Ruzne(A,B)"},
        {"a >= b", "VetsiRovno(A,B)"},
        {"x = -1", "Rovno(X,-1)"},
        {"x * -y", "Krat(X,UnMinus(Y))"},
        {"x - -1", "Minus(X,-1)"},
        {"+x", "X"},
        {"LANDSCAPE", "LANDSCAPE"},
        {"ORDER = 1", "Rovno(ORDER,1)"},
        {"1AND2", "And(1,2)"},
        {"a MOD_X", "Mod(A,_X)"},
        {"a ISO", "Chyba"},  // ISO is no IS: a name followed by text
        {"p IS TProbe", "Is(P,TPROBE)"},
        {"(a + b) c", "Plus(A,B)"},
        {"NIL x", "nil"},
        {"'unclosed", "'unclosed'"},
        {"'it''s'", "Chyba"},
        {"(a OR b) AND c", "And(Or(A,B),C)"},
        {"'a AND b' = x", "Rovno('a AND b',X)"},
        {"ROUND(a + b) * 2", "Krat(Round(Plus(A,B)),2)"},
        {"CLASS(TPorost)", "ClassIs('TPorost')"},
        {"EXISTSPROP()", "PropExists('')"},
        {"FINDTOLEVEL", "FINDTOLEVEL"},
        {"WORLD.MAINTOOL.NAME", "WORLD.MAINTOOL.NAME"},
        {"a CONTAINSTEXT 'x'", "Substr(A,'x')"},
        {"2.50", "2.5"},
        {"12.0", "12"},
        {"4294967297", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string shape;
        try {
            TTree tree = ParseExpression(c.text);
            shape = Shape(tree.get());
        } catch (const SyntaxExcept&) {
            // "Chyba" in the table stands for a SyntaxExcept with whatever message; an exception
            // of another type still fails the test.
            shape = "Chyba";
        }
        // A Float prints in exponent form with a leading blank, for which the table's 2.5 is a
        // short mark. 12.0 needs no such case, as it comes out as plain 12.
        if (std::string(c.shape) == "2.5") {
            EXPECT_EQ(shape, " 2.50000000000000E+0000");
        } else {
            EXPECT_EQ(shape, c.shape);
        }
    }
}

// Positions start at 1 and refer to the whole text even inside brackets: in a + ROUND(b + #) the #
// is character 15. A text that breaks off, such as a +, is reported one past its end, here 4.
// Messages are compared letter by letter, and the one for leftover text after a number is spelled
// differently from the one after a name, a string or a call.
TEST(Parser, SyntaxErrorsCarryMessageAndPositionInTheWholeText) {
    const struct {
        const char* text;
        const char* message;
        int position;
    } cases[] = {
        {"", "Ocekavam vyraz", 1},
        {"   ", "Ocekavam vyraz", 1},
        {"12.5.1", "Chybna hodnota", 1},
        {"a = 12.5.1", "Chybna hodnota", 5},
        {"12 x", "Chyba v sytaxi", 3},
        {"12x", "Chyba v sytaxi", 3},
        {"(1 + 2", "Ocekavam: )", 7},
        {"a AND (b", "Ocekavam: )", 9},
        {"a + ROUND(b +)", "Ocekavam vyraz", 14},
        {"a + ROUND(b + #)", "Nesmyslny znak", 15},
        {"ROUND()", "Ocekavam vyraz", 7},
        {"a +", "Ocekavam vyraz", 4},
        {"= a", "Ocekavam vyraz", 1},
        {"a AND", "Ocekavam vyraz", 6},
        {"-", "Ocekavam vyraz", 2},
        {"a = -  ", "Ocekavam vyraz", 8},
        {"- 'x'", "Vyraz nema smysl", 3},
        {"a = +'x'", "Vyraz nema smysl", 6},
        {"ROUND (1)", "Ocekavam: (", 6},
        {"ROUND", "Ocekavam: (", 6},
        {"CLASS(a) x", "Chyba v syntaxi", 9},
        {"'ab' c", "Chyba v syntaxi", 5},
        {"a b", "Chyba v syntaxi", 2},
        {"#", "Nesmyslny znak", 1},
        {"1 + #", "Nesmyslny znak", 5},
        {"(a + (b * )) = 1", "Ocekavam vyraz", 10},
        {"NOT", "Ocekavam vyraz", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TExpressionCreator creator;
        try {
            // Parse is called directly because DoIt gives an empty Command no tree and no error,
            // while the first case expects one. The TTree frees the result should a text parse
            // after all.
            TTree(creator.Parse(c.text));
            ADD_FAILURE() << "no error";
        } catch (const SyntaxExcept& e) {
            EXPECT_EQ(e.Message, c.message);
            EXPECT_EQ(e.Position, c.position);
        }
    }
}

TEST(Parser, PositionsCountCharactersNotBytes) {
    try {
        // The text has 11 characters, so the missing operand is at 12. The three accented letters
        // take two bytes each in UTF-8, and counting bytes would give 15.
        ParseExpression("'čšž' = 1 +");
        ADD_FAILURE() << "no error";
    } catch (const SyntaxExcept& e) {
        EXPECT_EQ(e.Message, "Ocekavam vyraz");
        EXPECT_EQ(e.Position, 12);
    }
}

TEST(Parser, EmptyCommandGivesNoTreeAndConditionWithoutOperandIsFalse) {
    TExpressionCreator expression;
    expression.DoIt();
    EXPECT_EQ(expression.GetOutput(), nullptr);

    // Here an empty Command still yields an object, a condition without an operand, which the
    // caller has to free.
    TCondCreator creator;
    creator.DoIt();
    std::unique_ptr<TCondition> condition(As<TCondition>(creator.GetOutput()));
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->GetName(), "Condition");
    EXPECT_EQ(condition->GetOperand1(), nullptr);
    EXPECT_FALSE(condition->IsTrue());
}

// TSelector::BeforeWalk depends on this: after a throw the condition sits in Output and is the
// caller's to delete.
TEST(Parser, ConditionCreatorLeavesAnOperandlessConditionWhenTheTextFails) {
    TCondCreator creator;
    creator.Command = "a = ";
    EXPECT_THROW(creator.DoIt(), SyntaxExcept);
    std::unique_ptr<TCondition> condition(As<TCondition>(creator.GetOutput()));
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->GetOperand1(), nullptr);
}

TEST(Parser, VariablesAreBoundAndTheLocalOneWins) {
    TOwnerEntity vars, locals;
    auto* global = new TIntegerElement(1);
    global->SetName("X");
    vars.SetNextElement(global);
    auto* local = new TIntegerElement(2);
    local->SetName("x");
    locals.SetNextElement(local);
    auto* onlyGlobal = new TIntegerElement(10);
    onlyGlobal->SetName("Y");
    vars.SetNextElement(onlyGlobal);

    TTree tree = ParseExpression("x + y", &vars, &locals);
    // Names match without regard to case, so x could be either variable: the local one gives 2 +
    // 10 = 12, the global one would give 11. Bound variables need no element under test, hence the
    // null.
    EXPECT_EQ(Evaluate(tree.get(), nullptr).number, 12);
    // The tree sees the variable's current value.
    local->SetAsInteger(5);
    EXPECT_EQ(Evaluate(tree.get(), nullptr).number, 15);
    // Freeing the tree leaves the variables to their entities.
    tree.reset();
    EXPECT_EQ(local->GetAsInteger(), 5);
    // The one owner is the locals entity; the tree refers to the variable without owning it.
    EXPECT_EQ(local->GetOwnersCount(), 1);
}

// Each text fails once complete operands exist: at a missing closing bracket, at a missing operand
// in the second group, and at a leftover y after a string.
TEST(Parser, ErrorsLeaveNoPartialTree) {
    // Run under the sanitizers: every node built before the error must be freed.
    for (const char* text : {"a + b + ROUND(c", "(a AND b) OR (c = )", "ROUND(1) + ABS(2) * 'x' y"})
        EXPECT_THROW(ParseExpression(text), SyntaxExcept) << text;
}

}  // namespace
