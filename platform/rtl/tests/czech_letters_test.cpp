#include "platform/rtl/czech_letters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/rtl/code_page.h"

namespace {

std::string Decode(int codePage, std::uint8_t byte) {
    return rtl::DecodeText(codePage, std::string(1, static_cast<char>(byte)));
}

}  // namespace

TEST(CzechLetters, EveryColumnIsTheLetterInItsCodePage) {
    for (const auto& row : rtl::kCzechLetters) {
        const std::string letter = row.letter;
        EXPECT_EQ(Decode(rtl::kCodePage1250, row.cp1250), letter);
        // The DOS columns pair Ö with Ô; Kamenický has no Ĺ.
        const std::string dos = letter == "Ö" ? "Ô" : letter;
        EXPECT_EQ(Decode(rtl::kCodePage852, row.cp852), dos);
        EXPECT_EQ(Decode(867, row.kamenicky), letter == "Ĺ" ? "L" : dos);
    }
}

TEST(CzechLetters, LettersAndTheirCodePageBytesOccurOnce) {
    std::set<std::string> letters;
    std::set<int> cp1250, cp852;
    for (const auto& row : rtl::kCzechLetters) {
        letters.insert(row.letter);
        cp1250.insert(row.cp1250);
        cp852.insert(row.cp852);
    }
    EXPECT_EQ(letters.size(), 38u);
    EXPECT_EQ(cp1250.size(), 38u);
    EXPECT_EQ(cp852.size(), 38u);
}
