#pragma once
// Text helpers of the expression language. Texts are UTF-8 inside, but the language orders
// texts by their code page 1250 bytes, as the users' data has always been ordered.
#include <string>
#include <string_view>

namespace expr_text {

// The character of code page 1250 byte B, as UTF-8 (an undefined byte gives U+FFFD).
std::string CharOfCodePage(unsigned char b);
// Compares A and B byte by byte as unsigned code page 1250 bytes, a proper prefix being
// smaller; a character outside the code page counts as "?". <0, 0 or >0.
int CompareCodePageBytes(std::string_view a, std::string_view b);

}  // namespace expr_text
