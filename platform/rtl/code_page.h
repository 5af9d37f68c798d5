#pragma once
// The one conversion between the bytes of a code page (files, tables, model files) and the
// UTF-8 text inside: through the C library's iconv, or a table of our own for a code page it
// lacks (867, Kamenický).
//
// Policy, the same for every caller: a byte that is no character of the code page (0x81 and
// 0x98 in code page 1250) decodes to the code point of the same number, U+0080..U+00FF, and
// such a code point encodes back to that byte, so an unchanged text is written back byte for
// byte. Any other character the code page cannot hold, and broken UTF-8, encode as "?".
#include <string>
#include <string_view>

#include "platform/rtl/exception.h"

namespace rtl {

constexpr int kCodePage1250 = 1250;
constexpr int kCodePage852 = 852;
constexpr int kCodePageUtf8 = 65001;

// A code page the C library does not know.
class EUnknownCodePage : public Exception {
public:
    using Exception::Exception;
};

// Raise EUnknownCodePage "unknown code page <n>" for a code page neither knows.
std::string DecodeText(int codePage, std::string_view bytes);
std::string EncodeText(int codePage, std::string_view text);
bool IsKnownCodePage(int codePage);

}  // namespace rtl
