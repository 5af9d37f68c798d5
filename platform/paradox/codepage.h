#pragma once
// Text conversion between a table's code page and UTF-8 through the C library's iconv.
#include <string>
#include <string_view>

namespace paradox {

// Throws paradox::Error (without a file name) when iconv does not know the code page.
std::string DecodeText(int codePage, std::string_view bytes);
// Characters the code page cannot hold become '?'.
std::string EncodeText(int codePage, std::string_view utf8);
bool IsKnownCodePage(int codePage);

}  // namespace paradox
