#pragma once
// Small text and number helpers shared by the forest formulas. They follow the rules the
// formulas are defined with (halves to even, powers with fixed behaviour for odd bases,
// case changes of A..Z only) and keep the formulas free of the wider run-time layer.
#include <string>
#include <string_view>
#include <vector>

namespace code_tables {

// Nearest integer, an exact half going to the even neighbour.
double RoundHalfEven(double x);
// Same, as an int; values outside the int range or NaN give 0.
int RoundHalfEvenToInt(double x);

// The text without any blank.
std::string WithoutBlanks(std::string_view text);
// a..z to A..Z, every other byte unchanged.
std::string UpperAZ(std::string_view text);
char UpperAZ(char c);
// Leading and trailing blanks and control characters removed.
std::string TrimText(std::string_view text);
// The characters of a UTF-8 text (a stray byte counts as one character).
std::vector<std::string_view> SplitCharacters(std::string_view text);
// The first n characters of a UTF-8 text.
std::string FirstCharacters(std::string_view text, std::size_t n);
// True when needle is not empty and occurs in haystack.
bool ContainsText(std::string_view haystack, std::string_view needle);
// Case-insensitive comparison of A..Z / a..z, other bytes exact.
bool EqualsIgnoringCaseAZ(std::string_view a, std::string_view b);

}  // namespace code_tables
