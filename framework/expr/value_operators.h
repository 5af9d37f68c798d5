/*
 * Declares the operators in two shapes. Most override Compute or Compute2, which the one- and
 * two-operand bases call with operand values, and return the result or null. AND, OR, the text
 * tests and IS override DoIt to control the evaluation of the second operand themselves. Each
 * class derives through Derive, which is given the class itself and its base, and inherits its
 * constructors. The six comparisons share one Compute2 and differ only in the Sign they report.
 */
#pragma once
// The operators that compute a value from their operands' values: numeric functions,
// arithmetic, comparisons, Boolean logic, text tests, IS and the conversions. An operand value
// of a type an operator does not accept gives no value; so does a floating-point result that
// is not a finite number (division by zero, an invalid operation, an overflow): conditions run
// during data entry and over whole units, where an exception would stop the work.
#include "framework/expr/operator.h"

// ---- Numeric functions and the unary operators

class TAbsValOperator : public Derive<TAbsValOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    // The result keeps the operand's type: byte, float or integer.
    TTypeElement* Compute(TTypeElement* v) override;
};

// A float becomes an Integer and a byte stays a byte. Only the low 32 bits are kept, so a large
// float can give an unrelated small number.
class TRoundOperator : public Derive<TRoundOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute(TTypeElement* v) override;
};

// Like rounding, but the fraction is cut off toward zero.
class TTruncOperator : public Derive<TTruncOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute(TTypeElement* v) override;
};

// The angle is in radians. The result is a float, also for whole operands.
class TCosOperator : public Derive<TCosOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute(TTypeElement* v) override;
};

class TSinOperator : public Derive<TSinOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute(TTypeElement* v) override;
};

// Gives radians between -pi/2 and pi/2.
class TArcTanOperator : public Derive<TArcTanOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute(TTypeElement* v) override;
};

class TExpOperator : public Derive<TExpOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute(TTypeElement* v) override;
};

// A whole operand gives the float 0.
class TFracOperator : public Derive<TFracOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute(TTypeElement* v) override;
};

// Natural logarithm; zero and negative operands give no value.
class TLnOperator : public Derive<TLnOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute(TTypeElement* v) override;
};

class TSqrOperator : public Derive<TSqrOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute(TTypeElement* v) override;
};

// Zero is accepted, a negative operand gives no value.
class TSqrtOperator : public Derive<TSqrtOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute(TTypeElement* v) override;
};

// Accepts bytes and integers only; a float such as 3.5 gives no value.
class TOddOperator : public Derive<TOddOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute(TTypeElement* v) override;
};

// A byte gives an Integer, other numbers keep their type.
class TUnMinusOperator : public Derive<TUnMinusOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute(TTypeElement* v) override;
};

class TNotOperator : public Derive<TNotOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute(TTypeElement* v) override;
};

// ---- Arithmetic

class TPlusOperator : public Derive<TPlusOperator, TTwoPtrOperator> {
public:
    using Derive::Derive;

protected:
    // Adds numbers or joins text; a number with a text gives no value. Whole operands give an
    // Integer that wraps at 32 bits.
    TTypeElement* Compute2(TTypeElement* a, TTypeElement* b) override;
};

class TMinusOperator : public Derive<TMinusOperator, TTwoPtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute2(TTypeElement* a, TTypeElement* b) override;
};

// Two whole operands give an Integer up to 2147483647 in magnitude and a float beyond it, so
// unlike a sum the product does not wrap.
class TKratOperator : public Derive<TKratOperator, TTwoPtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute2(TTypeElement* a, TTypeElement* b) override;
};

// The quotient is a float even when it comes out whole: 6 / 2 is 3 as a float. DIV is the
// whole-number division.
class TDelenoOperator : public Derive<TDelenoOperator, TTwoPtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute2(TTypeElement* a, TTypeElement* b) override;
};

// The remainder has the sign of the left operand: -7 MOD 2 is -1 and 7 MOD -2 is 1.
class TModOperator : public Derive<TModOperator, TTwoPtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute2(TTypeElement* a, TTypeElement* b) override;
};

// Rounds toward zero, which fits the remainder of MOD: -7 DIV 2 is -3, and -3 * 2 + -1 = -7.
class TDivOperator : public Derive<TDivOperator, TTwoPtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute2(TTypeElement* a, TTypeElement* b) override;
};

// ---- Comparisons

class TCompareOperator : public Derive<TCompareOperator, TTwoPtrOperator> {
public:
    using Derive::Derive;
    // Compute2 switches over these values twice, once for numbers and once for the other types, so
    // a new one needs a case in both.
    enum class TSign { Less, Greater, Equal, LessEqual, GreaterEqual, NotEqual };
    // The only thing a derived comparison has to supply. The base class itself tests for equality.
    virtual TSign Sign() const { return TSign::Equal; }

protected:
    TTypeElement* Compute2(TTypeElement* a, TTypeElement* b) override;
};

class TMensiOperator : public Derive<TMensiOperator, TCompareOperator> {
public:
    using Derive::Derive;
    TSign Sign() const override { return TSign::Less; }
};

class TVetsiOperator : public Derive<TVetsiOperator, TCompareOperator> {
public:
    using Derive::Derive;
    TSign Sign() const override { return TSign::Greater; }
};

class TRovnoOperator : public Derive<TRovnoOperator, TCompareOperator> {
public:
    using Derive::Derive;
    TSign Sign() const override { return TSign::Equal; }
};

class TMensiRovnoOperator : public Derive<TMensiRovnoOperator, TCompareOperator> {
public:
    using Derive::Derive;
    TSign Sign() const override { return TSign::LessEqual; }
};

class TVetsiRovnoOperator : public Derive<TVetsiRovnoOperator, TCompareOperator> {
public:
    using Derive::Derive;
    TSign Sign() const override { return TSign::GreaterEqual; }
};

// Not the exact opposite of TRovnoOperator for numbers: equality allows a difference below 1e-13,
// while this one reports any difference.
class TRuzneOperator : public Derive<TRuzneOperator, TCompareOperator> {
public:
    using Derive::Derive;
    TSign Sign() const override { return TSign::NotEqual; }
};

// ---- Boolean logic, evaluated left to right with short circuit

class TAndOperator : public Derive<TAndOperator, TTwoPtrOperator> {
public:
    using Derive::Derive;
    // The left operand has to be a Boolean; the right one is evaluated only when the left is true,
    // and is converted.
    void DoIt() override;
};

// Evaluates the right operand only when the left is false.
class TOrOperator : public Derive<TOrOperator, TTwoPtrOperator> {
public:
    using Derive::Derive;
    void DoIt() override;
};

// ---- Text tests: text CONTAINSTEXT / STARTSTEXT / ENDSTEXT part, case never matters

class TSubstrOperator : public Derive<TSubstrOperator, TTwoPtrOperator> {
public:
    using Derive::Derive;
    enum TMode { Contains = 0, Starts = 1, Ends = 2 };
    // Has to be set before DoIt. It is a plain int, so a number outside TMode can be stored; DoIt
    // then gives no value.
    int Mode = Contains;
    // Both operands have to be strings; a number on either side gives no value, as in 5
    // CONTAINSTEXT '5'.
    void DoIt() override;
};

// value IS class-name: the referenced element's class or an ancestor has that name.
class TIsOperator : public Derive<TIsOperator, TTwoPtrOperator> {
public:
    using Derive::Derive;
    // Needs a non-null reference on the left and a string on the right, otherwise there is no
    // value.
    void DoIt() override;
};

// ---- Conversions

class TNaBooleanOperator : public Derive<TNaBooleanOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    // Takes a Boolean, a byte or an integer; zero is false and 2 is true.
    TTypeElement* Compute(TTypeElement* v) override;
};

class TNaCharOperator : public Derive<TNaCharOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute(TTypeElement* v) override;
};

// Takes Booleans, characters, bytes and integers, keeping the low 8 bits of a larger number.
class TNaByteOperator : public Derive<TNaByteOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute(TTypeElement* v) override;
};

// Takes numbers, characters and text, but not Booleans; a float is cut toward zero, so -2.9 gives
// -2.
class TNaIntegerOperator : public Derive<TNaIntegerOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute(TTypeElement* v) override;
};

// Takes numbers only.
class TNaFloatOperator : public Derive<TNaFloatOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute(TTypeElement* v) override;
};

// Always yields a value: the empty text for no value, a reference or another kind.
class TNaStringOperator : public Derive<TNaStringOperator, TOnePtrOperator> {
public:
    using Derive::Derive;

protected:
    TTypeElement* Compute(TTypeElement* v) override;
};
