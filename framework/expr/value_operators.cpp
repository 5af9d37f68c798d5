/*
 * Computes the results of the expression operators. Most of them receive operand values in Compute
 * or Compute2 and return a newly allocated element, or null for no value; a null operand gives a
 * null result except in the conversion to text. AND, OR, the text tests and IS override DoIt
 * instead, because they decide for themselves whether the second operand is evaluated at all.
 * Those clear out_, evaluate operand 1, perhaps operand 2, call Produce, and release the operands
 * on the way out. Integer results are worked out in 64 bits and brought back to 32, and computed
 * floats go through one check for finite values.
 */
#include "framework/expr/value_operators.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/expr/expr_text.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"

namespace {

// A double holds this limit exactly, so a magnitude strictly below it can be cast to a 64-bit
// integer. The sine and cosine use it as their cut-off too.
constexpr double kInt64Limit = 9223372036854775808.0;  // 2^63

bool IsNumber(TType t) { return t == _Byte || t == _Float || t == _Integer; }
// A float is not whole even when its value is: 6 / 2 gives the float 3, which MOD and DIV refuse.
bool IsWhole(TType t) { return t == _Byte || t == _Integer; }
bool IsText(TType t) { return t == _Char || t == _String; }

// Two's-complement wrapping of 32-bit integers.
std::int32_t Wrap(std::int64_t n) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(n)); }

// Infinity and NaN become no value here, so callers can divide or multiply without testing first:
// 1 / 0 arrives as infinity and leaves as null.
TTypeElement* Float(double x) { return std::isfinite(x) ? new TFloatElement(x) : nullptr; }
TTypeElement* Integer(std::int32_t n) { return new TIntegerElement(n); }
TTypeElement* Boolean(bool b) { return new TBooleanElement(b); }

// The low 32 bits of a float already made whole; nil beyond the 64-bit integer range.
TTypeElement* LowBits(double whole) {
    // The negated form also catches NaN, for which every comparison is false. The test has to come
    // before the cast, which is undefined for a value out of range.
    if (!(std::fabs(whole) < kInt64Limit)) return nullptr;
    return Integer(Wrap(static_cast<std::int64_t>(whole)));
}

}  // namespace

// ---- Numeric functions

TTypeElement* TAbsValOperator::Compute(TTypeElement* v) {
    if (!v) return nullptr;
    switch (v->GetTyp()) {
        case _Byte: return new TByteElement(v->GetAsByte());
        case _Float: return Float(std::fabs(v->GetAsFloat()));
        case _Integer: {
            const std::int32_t n = v->GetAsInteger();
            // Negating in 64 bits avoids signed overflow: for -2147483648 the result 2147483648
            // does not fit in 32 bits and wraps back to -2147483648.
            return Integer(n < 0 ? Wrap(-static_cast<std::int64_t>(n)) : n);
        }
        default: return nullptr;
    }
}

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Operands that are
// already whole are copied with their type kept.
TTypeElement* TRoundOperator::Compute(TTypeElement* v) {
    if (!v) return nullptr;
    switch (v->GetTyp()) {
        case _Byte: return new TByteElement(v->GetAsByte());
        case _Float: return LowBits(rtl::RoundHalfEven(v->GetAsFloat()));
        case _Integer: return Integer(v->GetAsInteger());
        default: return nullptr;
    }
}

TTypeElement* TTruncOperator::Compute(TTypeElement* v) {
    if (!v) return nullptr;
    switch (v->GetTyp()) {
        case _Byte: return new TByteElement(v->GetAsByte());
        // Dropping the fraction goes toward zero, so -2.7 gives -2. LowBits then applies the range
        // check.
        case _Float: return LowBits(std::trunc(v->GetAsFloat()));
        case _Integer: return Integer(v->GetAsInteger());
        default: return nullptr;
    }
}

TTypeElement* TCosOperator::Compute(TTypeElement* v) {
    if (!v || !IsNumber(v->GetTyp())) return nullptr;
    const double x = v->GetAsFloat();
    // At 2^63 and beyond the answer is fixed at 0, so a huge argument still gives a value. NaN
    // fails this comparison, passes through the cosine and ends as null in Float.
    return Float(std::fabs(x) >= kInt64Limit ? 0.0 : std::cos(x));
}

TTypeElement* TSinOperator::Compute(TTypeElement* v) {
    if (!v || !IsNumber(v->GetTyp())) return nullptr;
    const double x = v->GetAsFloat();
    return Float(std::fabs(x) >= kInt64Limit ? 0.0 : std::sin(x));
}

TTypeElement* TArcTanOperator::Compute(TTypeElement* v) {
    if (!v || !IsNumber(v->GetTyp())) return nullptr;
    return Float(std::atan(v->GetAsFloat()));
}

TTypeElement* TExpOperator::Compute(TTypeElement* v) {
    if (!v || !IsNumber(v->GetTyp())) return nullptr;
    // EXP(1000) overflows to infinity, which Float turns into no value.
    return Float(std::exp(v->GetAsFloat()));
}

TTypeElement* TFracOperator::Compute(TTypeElement* v) {
    if (!v || !IsNumber(v->GetTyp())) return nullptr;
    const double x = v->GetAsFloat();
    // The fraction keeps the sign of the operand: -2.75 - (-2) = -0.75.
    return Float(x - std::trunc(x));
}

TTypeElement* TLnOperator::Compute(TTypeElement* v) {
    if (!v || !IsNumber(v->GetTyp())) return nullptr;
    const double x = v->GetAsFloat();
    // Zero, negative numbers and NaN all fail this test, so the logarithm is taken only where it
    // is defined.
    return x > 0 ? Float(std::log(x)) : nullptr;
}

TTypeElement* TSqrOperator::Compute(TTypeElement* v) {
    if (!v || !IsNumber(v->GetTyp())) return nullptr;
    const double x = v->GetAsFloat();
    // The square is a float even for an integer operand, so it does not wrap at 32 bits.
    return Float(x * x);
}

TTypeElement* TSqrtOperator::Compute(TTypeElement* v) {
    if (!v || !IsNumber(v->GetTyp())) return nullptr;
    const double x = v->GetAsFloat();
    return x >= 0 ? Float(std::sqrt(x)) : nullptr;
}

TTypeElement* TOddOperator::Compute(TTypeElement* v) {
    if (!v || !IsWhole(v->GetTyp())) return nullptr;
    // The low bit is right for negative numbers as well: -3 & 1 is 1, where -3 % 2 would be -1.
    return Boolean((v->GetAsInteger() & 1) != 0);
}

TTypeElement* TUnMinusOperator::Compute(TTypeElement* v) {
    if (!v) return nullptr;
    switch (v->GetTyp()) {
        case _Byte:
        // A byte is widened to Integer because its negative would not fit in a byte.
        case _Integer: return Integer(Wrap(-static_cast<std::int64_t>(v->GetAsInteger())));
        case _Float: return Float(-v->GetAsFloat());
        default: return nullptr;
    }
}

TTypeElement* TNotOperator::Compute(TTypeElement* v) {
    // Strictly Boolean: NOT 1 gives no value, although AND and OR convert a number on their right
    // side.
    if (!v || v->GetTyp() != _Boolean) return nullptr;
    return Boolean(!v->GetAsBoolean());
}

// ---- Arithmetic

TTypeElement* TPlusOperator::Compute2(TTypeElement* a, TTypeElement* b) {
    if (!a || !b) return nullptr;
    const TType ta = a->GetTyp(), tb = b->GetTyp();
    // Whole operands have to be tested first: IsNumber accepts them too, and the next branch would
    // turn 1 + 2 into a float.
    if (IsWhole(ta) && IsWhole(tb))
        return Integer(Wrap(static_cast<std::int64_t>(a->GetAsInteger()) + b->GetAsInteger()));
    if (IsNumber(ta) && IsNumber(tb)) return Float(a->GetAsFloat() + b->GetAsFloat());
    // Two characters join into a string as well, not only two strings.
    if (IsText(ta) && IsText(tb)) return new TStringElement(a->GetAsString() + b->GetAsString());
    return nullptr;
}

TTypeElement* TMinusOperator::Compute2(TTypeElement* a, TTypeElement* b) {
    if (!a || !b) return nullptr;
    const TType ta = a->GetTyp(), tb = b->GetTyp();
    // Same order of cases as in the sum, but text has no difference. -2147483648 - 1 wraps to
    // 2147483647.
    if (IsWhole(ta) && IsWhole(tb))
        return Integer(Wrap(static_cast<std::int64_t>(a->GetAsInteger()) - b->GetAsInteger()));
    if (IsNumber(ta) && IsNumber(tb)) return Float(a->GetAsFloat() - b->GetAsFloat());
    return nullptr;
}

TTypeElement* TKratOperator::Compute2(TTypeElement* a, TTypeElement* b) {
    if (!a || !b) return nullptr;
    const TType ta = a->GetTyp(), tb = b->GetTyp();
    if (!IsNumber(ta) || !IsNumber(tb)) return nullptr;
    // The product is first formed as a double, which cannot overflow for two 32-bit factors, and
    // its size then picks the result type.
    const double product = a->GetAsFloat() * b->GetAsFloat();
    if (ta == _Float || tb == _Float) return Float(product);
    // 46340 * 46340 = 2147395600 stays an Integer. The bound is the same on both sides, so -65536
    // * 32768 = -2147483648 becomes a float although it would fit in 32 bits.
    if (std::fabs(product) <= 2147483647.0)
        return Integer(Wrap(static_cast<std::int64_t>(a->GetAsInteger()) * b->GetAsInteger()));
    return Float(product);
}

TTypeElement* TDelenoOperator::Compute2(TTypeElement* a, TTypeElement* b) {
    if (!a || !b || !IsNumber(a->GetTyp()) || !IsNumber(b->GetTyp())) return nullptr;
    // Zero needs no test of its own: floating-point division gives infinity or NaN, and Float
    // turns both into null.
    return Float(a->GetAsFloat() / b->GetAsFloat());
}

TTypeElement* TModOperator::Compute2(TTypeElement* a, TTypeElement* b) {
    if (!a || !b || !IsWhole(a->GetTyp()) || !IsWhole(b->GetTyp())) return nullptr;
    const std::int64_t n = a->GetAsInteger(), m = b->GetAsInteger();
    // Integer division by zero is undefined in C++, so this check has to precede the remainder.
    if (m == 0) return nullptr;
    return Integer(static_cast<std::int32_t>(n % m));  // sign of n; in 64 bits, -2^31 MOD -1 is 0
}

TTypeElement* TDivOperator::Compute2(TTypeElement* a, TTypeElement* b) {
    if (!a || !b || !IsWhole(a->GetTyp()) || !IsWhole(b->GetTyp())) return nullptr;
    const std::int64_t n = a->GetAsInteger(), m = b->GetAsInteger();
    if (m == 0) return nullptr;
    const std::int64_t q = n / m;  // toward zero
    // The upper bound is enough: a quotient is never larger in magnitude than n, and -2147483648
    // itself still fits.
    if (q > std::numeric_limits<std::int32_t>::max()) return nullptr;  // -2^31 DIV -1 overflows
    return Integer(static_cast<std::int32_t>(q));
}

// ---- Comparisons

TTypeElement* TCompareOperator::Compute2(TTypeElement* a, TTypeElement* b) {
    if (!a || !b) return nullptr;
    const TType ta = a->GetTyp(), tb = b->GetTyp();
    const bool numbers = IsNumber(ta) && IsNumber(tb);
    // Different types compare only when both are numbers, so a character against a string gives no
    // value. After this line, ta alone is enough to choose the case below.
    if (ta != tb && !numbers) return nullptr;
    const TSign sign = Sign();

    // Negative, zero or positive, as for strcmp. The last switch turns it into the answer for
    // sign; numbers return earlier and do not use it.
    int cmp = 0;
    switch (ta) {
        case _Boolean:
            // Booleans have no order here, only equality.
            if (sign != TSign::Equal && sign != TSign::NotEqual) return nullptr;
            cmp = a->GetAsBoolean() == b->GetAsBoolean() ? 0 : 1;
            break;
        case _Char:
            // Going through unsigned char puts bytes from 0x80 up after ASCII; where char is
            // signed they would otherwise sort before it.
            cmp = static_cast<int>(static_cast<unsigned char>(a->GetAsChar())) -
                  static_cast<int>(static_cast<unsigned char>(b->GetAsChar()));
            break;
        case _String:
            cmp = expr_text::CompareCodePageBytes(a->GetAsString(), b->GetAsString());
            break;
        case _Pointer: {
            // References are compared by their integer form, so less and greater follow that
            // number and not the content of the elements.
            const std::int32_t n = a->GetAsInteger(), m = b->GetAsInteger();
            cmp = n < m ? -1 : (n > m ? 1 : 0);
            break;
        }
        case _Byte:
        case _Float:
        case _Integer: {
            const double x = a->GetAsFloat(), y = b->GetAsFloat();
            switch (sign) {
                // Close enough counts as equal, but only identical values are not different,
                // so both can hold at once.
                case TSign::Equal: return Boolean(std::fabs(x - y) < 1e-13);
                case TSign::NotEqual: return Boolean(x != y);
                // The order tests have no tolerance: 0.1 + 0.2 <= 0.3 is false even though 0.1 +
                // 0.2 = 0.3 is true.
                case TSign::Less: return Boolean(x < y);
                case TSign::Greater: return Boolean(x > y);
                case TSign::LessEqual: return Boolean(x <= y);
                case TSign::GreaterEqual: return Boolean(x >= y);
            }
            return nullptr;
        }
        default:
            return nullptr;
    }
    switch (sign) {
        case TSign::Less: return Boolean(cmp < 0);
        case TSign::Greater: return Boolean(cmp > 0);
        case TSign::Equal: return Boolean(cmp == 0);
        case TSign::LessEqual: return Boolean(cmp <= 0);
        case TSign::GreaterEqual: return Boolean(cmp >= 0);
        case TSign::NotEqual: return Boolean(cmp != 0);
    }
    return nullptr;
}

// ---- Boolean logic

namespace {

// Releases the operands of an operator when the enclosing DoIt ends, whichever return it takes,
// and also when an exception passes through. Values from V1 and V2 must therefore not be used
// after that scope. It does not own the operator, and copying is disabled because each copy would
// release again.
class TReleaseAtEnd {
public:
    explicit TReleaseAtEnd(TOperator* op) : op_(op) {}
    ~TReleaseAtEnd() { op_->ReleaseOperands(); }
    TReleaseAtEnd(const TReleaseAtEnd&) = delete;
    TReleaseAtEnd& operator=(const TReleaseAtEnd&) = delete;

private:
    TOperator* op_;
};

}  // namespace

void TAndOperator::DoIt() {
    // Cleared first, so that an early return means no value and does not leave the result of an
    // earlier run.
    out_ = nullptr;
    TReleaseAtEnd guard(this);
    EvaluateOperand1();
    TTypeElement* a = V1();
    if (!a || a->GetTyp() != _Boolean) return;
    // A false left side settles the result, and operand 2 is not evaluated: (1 = 2) AND (1 / 0 =
    // 1) is false.
    if (!a->GetAsBoolean()) {
        Produce(Boolean(false));
        return;
    }
    EvaluateOperand2();
    // The left side is true here, so the right one alone decides. Its type is not checked, only
    // converted, and no value on the right gives no value.
    if (TTypeElement* b = V2()) Produce(Boolean(b->GetAsBoolean()));
}

void TOrOperator::DoIt() {
    out_ = nullptr;
    TReleaseAtEnd guard(this);
    EvaluateOperand1();
    TTypeElement* a = V1();
    if (!a || a->GetTyp() != _Boolean) return;
    // Mirror image of AND: a true left side settles the result, otherwise the right side decides.
    if (a->GetAsBoolean()) {
        Produce(Boolean(true));
        return;
    }
    EvaluateOperand2();
    if (TTypeElement* b = V2()) Produce(Boolean(b->GetAsBoolean()));
}

// ---- Text tests

void TSubstrOperator::DoIt() {
    out_ = nullptr;
    TReleaseAtEnd guard(this);
    EvaluateOperand1();
    TTypeElement* a = V1();
    if (!a || a->GetTyp() != _String) return;
    EvaluateOperand2();
    TTypeElement* b = V2();
    if (!b || b->GetTyp() != _String) return;
    // Both sides are upper-cased before the search, accented letters included, so that 'Lesní'
    // ends with 'NÍ'.
    const std::string text = rtl::AnsiUpperCase(a->GetAsString());
    const std::string part = rtl::AnsiUpperCase(b->GetAsString());
    bool result = false;
    switch (Mode) {
        case Contains:
            // find reports an empty part at position 0, so the explicit test is what makes it
            // false.
            result = !part.empty() && text.find(part) != std::string::npos;
            break;
        case Starts:
            // compare cuts the range at the end of the text, so a longer part is simply unequal:
            // 'abc' does not start with 'abcd'. An empty part matches.
            result = text.compare(0, part.size(), part) == 0;
            break;
        case Ends:
            // The length test has to come before the subtraction, which is unsigned and would wrap
            // for a part longer than the text.
            result = !part.empty() && text.size() >= part.size() &&
                     text.compare(text.size() - part.size(), part.size(), part) == 0;
            break;
        default:
            return;
    }
    Produce(Boolean(result));
}

// ---- IS

void TIsOperator::DoIt() {
    out_ = nullptr;
    TReleaseAtEnd guard(this);
    EvaluateOperand1();
    TTypeElement* a = V1();
    if (!a || a->GetTyp() != _Pointer) return;
    TElement* element = a->GetAsPointer();
    // A null reference gives no value, not false, and the class name is then not evaluated.
    if (!element) return;
    EvaluateOperand2();
    TTypeElement* b = V2();
    if (!b || b->GetTyp() != _String) return;
    Produce(Boolean(expr_detail::ClassOrAncestorNamed(element->ClassType(), b->GetAsString())));
}

// ---- Conversions

TTypeElement* TNaBooleanOperator::Compute(TTypeElement* v) {
    if (!v) return nullptr;
    const TType t = v->GetTyp();
    // Floats and strings are refused, so TOBOOLEAN('ANO') has no value although OR accepts 'ANO'
    // on its right side.
    if (t != _Boolean && t != _Byte && t != _Integer) return nullptr;
    return Boolean(v->GetAsBoolean());
}

TTypeElement* TNaCharOperator::Compute(TTypeElement* v) {
    if (!v) return nullptr;
    const TType t = v->GetTyp();
    // An Integer is refused and has to be made a byte first, as in TOCHAR(TOBYTE(65)).
    if (t != _Char && t != _Byte) return nullptr;
    return new TCharElement(v->GetAsChar());
}

TTypeElement* TNaByteOperator::Compute(TTypeElement* v) {
    if (!v) return nullptr;
    const TType t = v->GetTyp();
    if (t != _Boolean && t != _Char && t != _Byte && t != _Integer) return nullptr;
    return new TByteElement(v->GetAsByte());
}

TTypeElement* TNaIntegerOperator::Compute(TTypeElement* v) {
    if (!v) return nullptr;
    const TType t = v->GetTyp();
    // Floats are accepted only within a range; the other types are accepted or refused as a whole.
    // Text that is not a number still gives a value: '12x' becomes 0.
    if (t == _Float) {
        // Truncation beyond the 64-bit integer range is an invalid operation.
        if (!(std::fabs(v->GetAsFloat()) < kInt64Limit)) return nullptr;
    } else if (t != _Char && t != _Byte && t != _String && t != _Integer) {
        return nullptr;
    }
    return Integer(v->GetAsInteger());
}

TTypeElement* TNaFloatOperator::Compute(TTypeElement* v) {
    if (!v) return nullptr;
    const TType t = v->GetTyp();
    // Text is not parsed here, so TOFLOAT('3') gives no value.
    if (t != _Byte && t != _Float && t != _Integer) return nullptr;
    return new TFloatElement(v->GetAsFloat());
}

TTypeElement* TNaStringOperator::Compute(TTypeElement* v) {
    // The one Compute that turns a missing operand into a value, so a text built from TOSTRING
    // parts does not vanish because one part has none.
    if (!v) return new TStringElement(std::string());
    switch (v->GetTyp()) {
        case _Boolean:
        case _Char:
        case _Byte:
        case _Float:
        case _String:
        case _Integer: return new TStringElement(v->GetAsString());
        default: return new TStringElement(std::string());
    }
}
