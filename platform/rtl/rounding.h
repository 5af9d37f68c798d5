#pragma once
// Rounding to a whole number by a named rule. None of these depends on the floating-point
// rounding mode in force (nearbyint and llrint do).

namespace rtl {

// Nearest whole number, an exact half to the even neighbour: 0.5 -> 0, 1.5 -> 2, -2.5 -> -2.
// Infinities and NaN stay as they are.
double RoundHalfEven(double x);
// The same as an int; values outside the int range or NaN give 0.
int RoundHalfEvenToInt(double x);
// Nearest whole number, an exact half away from zero: 0.5 -> 1, -2.5 -> -3.
double RoundHalfAwayFromZero(double x);

}  // namespace rtl
