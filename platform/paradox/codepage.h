#pragma once
// A table's text through the one code-page conversion (platform/rtl/code_page.h), with the
// engine's own error for a code page the C library does not know.
#include <string>
#include <string_view>

namespace paradox {

// Throw paradox::Error (without a file name) for an unknown code page.
std::string DecodeText(int codePage, std::string_view bytes);
std::string EncodeText(int codePage, std::string_view utf8);
bool IsKnownCodePage(int codePage);

}  // namespace paradox
