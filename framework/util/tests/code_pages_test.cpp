#include "framework/util/code_pages.h"

#include <gtest/gtest.h>

TEST(CodePages, TablesAreAlignedLetterByLetter) {
    EXPECT_EQ(kCzechLetters1250[32], 0xF8);   // ř
    EXPECT_EQ(kCzechLetters852[32], 0xFD);
    EXPECT_EQ(kCzechLettersKamenicky[32], 0xA9);
    EXPECT_EQ(kCzechLettersKamenicky[3], 'L');  // no Ĺ in Kamenický
}

TEST(CodePages, DetectCodePageCases) {
    struct Case { std::string bytes; int expected; };
    const Case cases[] = {
        {"", 2},
        {"plain ASCII", 2},
        {"\x80", 2},                       // 128 itself is not examined
        {"ho\xF8\xED", 1250},              // ř (F8) is in neither DOS table
        {"\xFD\xA1zen\xA1", 852},           // řízení in 852: FD only in 852
        {"\xA9\xA1zen\xA1", 1},            // řízení in Kamenický: A9 only there
        {"\xA1\xA1", 3},                   // í in 852 and Kamenický alike
        {"\xFF", 3},                       // in no table
        {"\xE1\xFD", 1250},                // á (E1) leaves 1250 alone; the scan stops there
    };
    for (const auto& c : cases) EXPECT_EQ(DetectCodePage(c.bytes), c.expected) << c.expected;
}

TEST(CodePages, IsCP852Text) {
    EXPECT_TRUE(IsCP852Text(""));
    EXPECT_TRUE(IsCP852Text("abc\x80"));
    EXPECT_TRUE(IsCP852Text("\xFD\xA1zen\xA1"));
    EXPECT_FALSE(IsCP852Text("\xFD\xFF"));
}

TEST(CodePages, CP852ToCP1250Cases) {
    struct Case { std::string in, out; };
    const Case cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"\xFD\xA1zen\xA1", "\xF8\xEDzen\xED"},                    // řízení
        {"\xB5\x90\xD6\x91\xE0", "\xC1\xC9\xCD\xC5\xD3"},          // ÁÉÍĹÓ
        {"\x9F\xD8\xE7\xA7\xFF", "\xE8\xEC\x9A\x9E\xFF"},          // čěšž, FF kept
    };
    for (const auto& c : cases) EXPECT_EQ(CP852ToCP1250(c.in), c.out);
    std::string all852(kCzechLetters852.begin(), kCzechLetters852.end());
    std::string all1250(kCzechLetters1250.begin(), kCzechLetters1250.end());
    EXPECT_EQ(CP852ToCP1250(all852), all1250);
}
