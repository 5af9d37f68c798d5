/*
 * Checks the value operators from the outside: each table row holds an expression text and the
 * outcome expected of it. Check evaluates the text through EvaluateText, then compares whether
 * there is a value, its type and the value itself, in that order. The three tests cover arithmetic
 * with functions, comparisons with logic and text tests, and conversions. Many rows sit at a
 * limit, such as the ends of the 32-bit range, so a change of result type shows up as well as a
 * change of value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/expr/tests/expr_fixture.h"

namespace {

// One expression with its expected outcome. When has is false, the type and value columns are not
// looked at.
struct TValueCase {
    const char* text;
    bool has;
    TType type;
    double number;     // compared for numbers
    // Characters are compared here too: TOCHAR(TOBYTE(65)) expects A.
    const char* str;   // compared for strings and Booleans ("true"/"false")
};

// Fills the type column of rows that expect no value; Check returns before it could be compared.
constexpr TType kNone = _Other;

// The type is settled before the value because it decides which column holds the expected value. A
// failed ASSERT leaves only this function, so the caller's loop still runs the remaining rows.
void Check(const TValueCase& c) {
    // Adds the expression to failure messages; the line number alone would be the same for every
    // row.
    SCOPED_TRACE(c.text);
    const TOutcome o = EvaluateText(c.text);
    ASSERT_EQ(o.has, c.has) << o.Describe();
    if (!c.has) return;
    ASSERT_EQ(o.type, c.type) << o.Describe();
    // Numbers are compared with a tolerance of a few units in the last place, enough for rounding
    // in ARCTAN(1) * 4 against M_PI.
    if (c.type == _Integer || c.type == _Byte || c.type == _Float)
        EXPECT_DOUBLE_EQ(o.number, c.number);
    else
        EXPECT_EQ(o.text, c.str);
}

// Sums wrap at 32 bits, but products turn into floats: 2147483647 + 1 gives -2147483648, while
// 65536 * 65536 gives 4294967296 as a float. TRUNC(4294967297.5) is 1 because only the low 32 bits
// of 2^32 + 1 remain. SQR(10000000000.5) is about 1e20, beyond the 64-bit limit near 9.2e18, so
// TRUNC, ROUND and TOINTEGER give no value for it. Five nested SQR calls reach about 1e320, more
// than a double can hold.
TEST(ValueOperators, ArithmeticAndFunctions) {
    const TValueCase cases[] = {
        {"1 + 2", true, _Integer, 3, ""},
        {"1 + 2.5", true, _Float, 3.5, ""},
        {"7 / 2", true, _Float, 3.5, ""},
        {"6 / 2", true, _Float, 3, ""},
        {"7 DIV 2", true, _Integer, 3, ""},
        {"-7 DIV 2", true, _Integer, -3, ""},
        {"-7 MOD 2", true, _Integer, -1, ""},
        {"7 MOD -2", true, _Integer, 1, ""},
        {"7 MOD 0", false, kNone, 0, ""},
        {"7 DIV 0", false, kNone, 0, ""},
        {"7.5 DIV 2", false, kNone, 0, ""},
        {"2147483647 + 1", true, _Integer, -2147483648.0, ""},
        {"-2147483648 - 1", true, _Integer, 2147483647, ""},
        {"-2147483648 DIV -1", false, kNone, 0, ""},
        {"-2147483648 MOD -1", true, _Integer, 0, ""},
        {"65536 * 65536", true, _Float, 4294967296.0, ""},
        {"46340 * 46340", true, _Integer, 2147395600, ""},
        {"-65536 * 32768", true, _Float, -2147483648.0, ""},
        {"2 * 1.5", true, _Float, 3, ""},
        {"10 - 2 - 3", true, _Integer, 5, ""},
        {"2 + 3 * 4", true, _Integer, 14, ""},
        {"'ab' + 'cd'", true, _String, 0, "abcd"},
        {"'ab' - 'cd'", false, kNone, 0, ""},
        {"1 + 'a'", false, kNone, 0, ""},
        {"ROUND(2.5)", true, _Integer, 2, ""},
        {"ROUND(3.5)", true, _Integer, 4, ""},
        {"ROUND(-2.5)", true, _Integer, -2, ""},
        {"ROUND(2.6)", true, _Integer, 3, ""},
        {"ROUND(7)", true, _Integer, 7, ""},
        {"ROUND('7')", false, kNone, 0, ""},
        {"TRUNC(-2.7)", true, _Integer, -2, ""},
        {"TRUNC(4294967297.5)", true, _Integer, 1, ""},
        {"FRAC(-2.75)", true, _Float, -0.75, ""},
        {"ABS(-3)", true, _Integer, 3, ""},
        {"ABS(-2.5)", true, _Float, 2.5, ""},
        {"ABS(-2147483648)", true, _Integer, -2147483648.0, ""},
        {"-(2.5)", true, _Float, -2.5, ""},
        {"-(2147483647 + 1)", true, _Integer, -2147483648.0, ""},
        {"SQR(3)", true, _Float, 9, ""},
        {"SQRT(9)", true, _Float, 3, ""},
        {"SQRT(-1)", false, kNone, 0, ""},
        {"LN(0)", false, kNone, 0, ""},
        {"LN(1)", true, _Float, 0, ""},
        {"EXP(0)", true, _Float, 1, ""},
        {"COS(0)", true, _Float, 1, ""},
        {"SIN(0)", true, _Float, 0, ""},
        {"ARCTAN(1) * 4", true, _Float, M_PI, ""},
        {"ODD(3)", true, _Boolean, 0, "true"},
        {"ODD(-4)", true, _Boolean, 0, "false"},
        {"ODD(3.0)", true, _Boolean, 0, "true"},  // 3.0 is read as the integer 3
        {"ODD(3.5)", false, kNone, 0, ""},
        // No floating-point error ever raises: it gives no value.
        {"1 / 0", false, kNone, 0, ""},
        {"0 / 0", false, kNone, 0, ""},
        {"1.5 / 0", false, kNone, 0, ""},
        {"EXP(1000)", false, kNone, 0, ""},
        {"SQR(SQR(SQR(SQR(SQR(10000000000.5)))))", false, kNone, 0, ""},
        {"TRUNC(SQR(10000000000.5))", false, kNone, 0, ""},
        {"ROUND(SQR(10000000000.5))", false, kNone, 0, ""},
        {"TOINTEGER(SQR(10000000000.5))", false, kNone, 0, ""},
    };
    for (const auto& c : cases) Check(c);
}

// The sum 0.1 + 0.2 differs from 0.3 by about 5.6e-17, so =, <> and > all hold for it, while 1 and
// 1.0000001 are too far apart to be equal. The rows with 1 / 0 on the right show short circuit:
// the missing value matters only when the left side has not already decided the result. The left
// operand has to be a Boolean, but the right one is converted, so (1 = 1) AND 5 is true and 5 AND
// (1 = 1) has no value.
TEST(ValueOperators, ComparisonsAndLogic) {
    const TValueCase cases[] = {
        {"0.1 + 0.2 = 0.3", true, _Boolean, 0, "true"},
        {"0.1 + 0.2 <> 0.3", true, _Boolean, 0, "true"},
        {"0.1 + 0.2 > 0.3", true, _Boolean, 0, "true"},
        {"1 = 1.0000001", true, _Boolean, 0, "false"},
        {"2 <= 2", true, _Boolean, 0, "true"},
        {"2 >= 3", true, _Boolean, 0, "false"},
        {"'abc' < 'abd'", true, _Boolean, 0, "true"},
        {"'ab' < 'abc'", true, _Boolean, 0, "true"},
        {"'a' < 'B'", true, _Boolean, 0, "false"},
        {"'A' = 'a'", true, _Boolean, 0, "false"},
        // Code page order: š is 0x9A, á 0xE1 (in UTF-8 the order is the other way round).
        {"'š' < 'á'", true, _Boolean, 0, "true"},
        {"'z' < 'č'", true, _Boolean, 0, "true"},
        {"(1 = 1) = (2 = 2)", true, _Boolean, 0, "true"},
        {"(1 = 1) <> (2 = 2)", true, _Boolean, 0, "false"},
        {"(1 = 1) < (1 = 2)", false, kNone, 0, ""},
        {"1 = 'a'", false, kNone, 0, ""},
        {"NIL = NIL", true, _Boolean, 0, "true"},
        {"(1 = 2) AND (1 / 0 = 1)", true, _Boolean, 0, "false"},
        {"(1 = 1) OR (1 / 0 = 1)", true, _Boolean, 0, "true"},
        {"(1 = 1) AND (1 / 0 = 1)", false, kNone, 0, ""},
        {"(1 = 1) AND 5", true, _Boolean, 0, "true"},
        {"(1 = 1) AND 0", true, _Boolean, 0, "false"},
        {"5 AND (1 = 1)", false, kNone, 0, ""},
        {"(1 = 2) OR 'ANO'", true, _Boolean, 0, "true"},
        {"NOT (1 = 2)", true, _Boolean, 0, "true"},
        {"NOT 1", false, kNone, 0, ""},
        {"'Smrk ztepilý' CONTAINSTEXT 'ZTEP'", true, _Boolean, 0, "true"},
        {"'Smrk ztepilý' CONTAINSTEXT 'ILÝ'", true, _Boolean, 0, "true"},
        {"'abc' CONTAINSTEXT ''", true, _Boolean, 0, "false"},
        {"'abc' CONTAINSTEXT 'x'", true, _Boolean, 0, "false"},
        {"'abc' STARTSTEXT ''", true, _Boolean, 0, "true"},
        {"'Abc' STARTSTEXT 'aB'", true, _Boolean, 0, "true"},
        {"'abc' STARTSTEXT 'abcd'", true, _Boolean, 0, "false"},
        {"'abc' ENDSTEXT ''", true, _Boolean, 0, "false"},
        {"'Lesní' ENDSTEXT 'NÍ'", true, _Boolean, 0, "true"},
        {"5 CONTAINSTEXT '5'", false, kNone, 0, ""},
        {"'5' CONTAINSTEXT 5", false, kNone, 0, ""},
    };
    for (const auto& c : cases) Check(c);
}

// The accepted types differ between conversions: TOBYTE takes a Boolean and TOINTEGER does not;
// TOINTEGER takes text and TOFLOAT does not. TOBYTE(300) keeps the low 8 bits, 300 - 256 = 44.
// Adding two bytes gives an Integer, so 250 + 10 is 260 and does not wrap, while ABS leaves a byte
// a byte. TOSTRING(1 / 0) still has a value.
TEST(ValueOperators, Conversions) {
    const TValueCase cases[] = {
        {"TOSTRING(NIL)", true, _String, 0, ""},
        {"TOSTRING(12)", true, _String, 0, "12"},
        {"TOSTRING(1 = 1)", true, _String, 0, "true"},
        {"TOSTRING(1.5)", true, _String, 0, " 1.50000000000000E+0000"},
        {"TOSTRING(1 / 0)", true, _String, 0, ""},
        {"TOINTEGER('12')", true, _Integer, 12, ""},
        {"TOINTEGER('12x')", true, _Integer, 0, ""},
        {"TOINTEGER(-2.9)", true, _Integer, -2, ""},
        {"TOINTEGER(1 = 1)", false, kNone, 0, ""},
        {"TOFLOAT(3)", true, _Float, 3, ""},
        {"TOFLOAT('3')", false, kNone, 0, ""},
        {"TOBOOLEAN(0)", true, _Boolean, 0, "false"},
        {"TOBOOLEAN(2)", true, _Boolean, 0, "true"},
        {"TOBOOLEAN('ANO')", false, kNone, 0, ""},
        {"TOBYTE(300)", true, _Byte, 44, ""},
        {"TOBYTE(1 = 1)", true, _Byte, 1, ""},
        {"TOCHAR(TOBYTE(65))", true, _Char, 0, "A"},
        {"TOCHAR(65)", false, kNone, 0, ""},
        {"TOBYTE(250) + TOBYTE(10)", true, _Integer, 260, ""},
        {"ABS(TOBYTE(200))", true, _Byte, 200, ""},
    };
    for (const auto& c : cases) Check(c);
}

}  // namespace
