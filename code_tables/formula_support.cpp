/*
 * Rounds halves to even through the runtime library and narrows the result to int after a range
 * test.
 */
#include "code_tables/formula_support.h"

#include <cmath>
#include <limits>

#include "platform/rtl/rounding.h"

namespace code_tables {

double RoundHalfEven(double x) { return rtl::RoundHalfEven(x); }

int RoundHalfEvenToInt(double x) {
    const double r = RoundHalfEven(x);
    // The condition is negated as a whole because NaN fails both comparisons; casting NaN or an
    // out-of-range value to int is undefined.
    if (!(r >= static_cast<double>(std::numeric_limits<int>::min()) &&
          r <= static_cast<double>(std::numeric_limits<int>::max())))
        return 0;
    return static_cast<int>(r);
}

}  // namespace code_tables
