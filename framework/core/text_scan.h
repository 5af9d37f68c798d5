#pragma once
// Token scanning and lenient number reading shared by the element layer (element paths,
// property texts). Positions are 1-based character positions.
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

}  // namespace core_text
