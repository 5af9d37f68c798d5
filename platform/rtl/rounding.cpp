/*
 * Rounds by comparing a value's distance from its floor with one half.
 */
#include "platform/rtl/rounding.h"

#include <cmath>

namespace rtl {

double RoundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1.0;
    // -2.5 has the floor -3, which is odd, so the result is -2.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

}  // namespace rtl
