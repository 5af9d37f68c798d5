#pragma once
// Conversion between the text of files (code page 1250 or 852) and UTF-8 inside.
#include <string>
#include <string_view>

namespace os {

constexpr int kCodePage1250 = 1250;
constexpr int kCodePage852 = 852;
constexpr int kCodePageUtf8 = 65001;

// Bytes of the code page to UTF-8. Bytes the code page leaves undefined become U+0080..U+00FF
// of the same number, so that an unchanged line survives a round trip byte for byte.
std::string DecodeText(std::string_view bytes, int codePage = kCodePage1250);
// UTF-8 to bytes of the code page; a character it cannot hold becomes "?".
std::string EncodeText(std::string_view text, int codePage = kCodePage1250);

}  // namespace os
