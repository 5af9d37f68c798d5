#pragma once
// Rounding as the forest formulas are defined with it. Text helpers come from platform/rtl
// (strings.h) and shared_routines/shared_utils.h.

namespace code_tables {

// Nearest integer, an exact half going to the even neighbour. Kept here: the shared rounding
// (ZaokrouhliNa) takes halves away from zero and Zaokrouhli6 works on six decimals.
double RoundHalfEven(double x);
// Same, as an int; values outside the int range or NaN give 0.
int RoundHalfEvenToInt(double x);

}  // namespace code_tables
