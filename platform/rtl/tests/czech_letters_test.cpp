/*
 * Checks the table of Czech letters against the code page converter, which serves as the
 * reference: a wrong byte in a row decodes to something other than the letter beside it. A second
 * test makes sure no letter, and no byte of pages 1250 and 852, is entered twice.
 */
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
        // Both ways in code page 852; Kamenický pairs Ö with Ô and has no Ĺ.
        EXPECT_EQ(Decode(rtl::kCodePage852, row.cp852), letter);
        EXPECT_EQ(rtl::EncodeText(rtl::kCodePage852, letter), std::string(1, static_cast<char>(row.cp852))) << letter;
        // Ĺ reads back as plain L here, so this column is checked by decoding only.
        EXPECT_EQ(Decode(867, row.kamenicky), letter == "Ĺ" ? "L" : letter == "Ö" ? "Ô" : letter);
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
    // A repeated value collapses in its set and leaves fewer than 38.
    EXPECT_EQ(letters.size(), 38u);
    EXPECT_EQ(cp1250.size(), 38u);
    EXPECT_EQ(cp852.size(), 38u);
}
