/*
 * Checks rounding of halves to even and away from zero under all four floating-point rounding
 * modes, so that a mode set elsewhere cannot change a result, and then the conversion to int.
 */
#include "platform/rtl/rounding.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

TEST(RtlRounding, HalvesByTheirRuleInEveryRoundingMode) {
    struct Case { double x, even, away; };
    // The last value is 2^52 + 1, where doubles have no fraction left, so it must come back
    // unchanged.
    const Case cases[] = {{0.5, 0, 1},     {1.5, 2, 2},      {2.5, 2, 3},         {-0.5, -0.0, -1},
                          {-1.5, -2, -2},  {-2.5, -2, -3},   {2.4999, 2, 2},      {2.5001, 3, 3},
                          {-2.6, -3, -3},  {7, 7, 7},        {4503599627370497.0, 4503599627370497.0, 4503599627370497.0}};
    const int saved = std::fegetround();
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (const auto& c : cases) {
            EXPECT_EQ(rtl::RoundHalfEven(c.x), c.even) << c.x << " mode " << mode;
            EXPECT_EQ(rtl::RoundHalfAwayFromZero(c.x), c.away) << c.x << " mode " << mode;
        }
    }
    std::fesetround(saved);
    EXPECT_TRUE(std::isinf(rtl::RoundHalfEven(INFINITY)));
    EXPECT_TRUE(std::isnan(rtl::RoundHalfEven(NAN)));
}

TEST(RtlRounding, ToIntOutsideTheRangeIsZero) {
    EXPECT_EQ(rtl::RoundHalfEvenToInt(1e300), 0);
    EXPECT_EQ(rtl::RoundHalfEvenToInt(NAN), 0);
    EXPECT_EQ(rtl::RoundHalfEvenToInt(-35.5), -36);
    // Only the rounded value has to fit: this one exceeds the largest int before rounding.
    EXPECT_EQ(rtl::RoundHalfEvenToInt(2147483647.4), 2147483647);
}
