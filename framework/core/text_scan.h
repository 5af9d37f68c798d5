#pragma once
// Token scanning and lenient number reading inside the element layer (element paths,
// property texts); framework/util has the general forms. Positions are 1-based characters.
#include <string>
#include <string_view>

namespace core_text {

// Blanks and #0 removed from both ends (tabs kept).
std::string TrimBlanks(std::string_view s);

// From Pos, up to the next character of Delims (or the end): the trimmed token. Pos then
// points past the delimiter (one past the end plus one without one); Delim is the delimiter
// found, '\0' at the end.
std::string NextTokenTrim(std::string_view text, std::string_view delims, int& pos, char& delim);

// True exactly when the first character, upper-cased, is "T".
bool TextToBool(std::string_view s);

// The run time's Val scan: the value of the leading digits (0 when none).
int LeadingInteger(std::string_view text);
// True when the whole text is an integer (decimal, or hex after "$" / "0x").
bool WholeInteger(std::string_view text, int& value);
// The first 63 characters as a number, then with the first "." or "," swapped; 0 when
// neither converts.
double LenientFloat(std::string_view text);

}  // namespace core_text
