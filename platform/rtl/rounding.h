#pragma once
// The run time's rounding: to the nearest integer, an exact half to the even neighbour (the
// processor's default mode). Infinities and NaN come back unchanged.
namespace rtl {

double RoundHalfEven(double x);

}  // namespace rtl
