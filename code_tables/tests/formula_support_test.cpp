/*
 * Checks the power function and the text helpers that formulas rely on, mainly at their edge
 * cases.
 */
#include "shared_routines/shared_utils.h"
#include "platform/rtl/strings.h"

#include <gtest/gtest.h>

namespace {

TEST(FormulaSupport, Powers) {
    struct Case { double x, p, r; };
    // Results are bounded: 0.5^-200 is cut to 1e30 and 0.5^200 becomes 0. A negative base keeps
    // its sign rule for whole exponents, (-2)^3 = -8, but gives 0 for 1.08.
    const Case cases[] = {{2, 3, 8},        {-2, 3, -8},      {-3, 2, 9},   {0.5, 200, 0}, {0.5, -200, 1e30},
                          {0, 1.5, 0},      {-0.5, 1.08, 0},  {1, 7.3, 1},  {4, 0.5, 2},   {0.25, 0.5, 0.5},
                          {10, 0, 1}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Mocnina(c.x, c.p), c.r) << c.x << "^" << c.p;
}

// The formulas' text rules are those of the shared helpers.
TEST(FormulaSupport, CharactersNotBytes) {
    EXPECT_EQ(rtl::Copy("žluť", 1, 3), "žlu");
    EXPECT_EQ(rtl::Length("a\xC5\xBE\xFF"), 3);  // a stray byte is one
    // Only the unaccented letters change; "ž" stays small.
    EXPECT_EQ(rtl::UpperCase("sm ž"), "SM ž");
    EXPECT_EQ(BezMezer(" 2 M 9 "), "2M9");
    EXPECT_EQ(rtl::Trim("\t OS \r"), "OS");
    EXPECT_EQ(rtl::Pos("", "DB"), 0);
    EXPECT_TRUE(rtl::SameText("ult_dreviny.TXT", "ULT_Dreviny.txt"));
}

}  // namespace
