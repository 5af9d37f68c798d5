#include "platform/rtl/rounding.h"

#include <cmath>
#include <limits>

namespace rtl {

double RoundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

int RoundHalfEvenToInt(double x) {
    const double r = RoundHalfEven(x);
    if (!(r >= static_cast<double>(std::numeric_limits<int>::min()) &&
          r <= static_cast<double>(std::numeric_limits<int>::max())))
        return 0;
    return static_cast<int>(r);
}

double RoundHalfAwayFromZero(double x) { return std::round(x); }

}  // namespace rtl
