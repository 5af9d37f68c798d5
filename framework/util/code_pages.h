#pragma once
// Detection and conversion of the Czech DOS code pages. These work on the raw bytes of a file,
// before it is decoded.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/czech_letters.h"

namespace code_pages_detail {
constexpr std::array<unsigned char, 38> Column(std::uint8_t rtl::TCzechLetter::*byte) {
    std::array<unsigned char, 38> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = rtl::kCzechLetters[i].*byte;
    return out;
}
}  // namespace code_pages_detail

// The 38 accented letters, position by position the same letter in each table.
inline constexpr std::array<unsigned char, 38> kCzechLetters1250 =
    code_pages_detail::Column(&rtl::TCzechLetter::cp1250);
inline constexpr std::array<unsigned char, 38> kCzechLetters852 = code_pages_detail::Column(&rtl::TCzechLetter::cp852);
// "L" stands for the missing Ĺ.
inline constexpr std::array<unsigned char, 38> kCzechLettersKamenicky =
    code_pages_detail::Column(&rtl::TCzechLetter::kamenicky);

// True when every byte above 128 is a letter of the code page 852 table.
bool IsCP852Text(std::string_view bytes);
// 2: no byte above 128; 1250, 852 or 1 (Kamenický): the one table that explains every byte seen
// until it was the only one left; 3: no single table explains them.
int DetectCodePage(std::string_view bytes);
// Letters of the code page 852 table replaced by the same letters of code page 1250.
std::string CP852ToCP1250(std::string_view bytes);
