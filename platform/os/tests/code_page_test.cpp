/*
 * Checks the conversion between code page bytes and UTF-8 text in both directions, including bytes
 * without a character and characters without a byte.
 */
#include "platform/os/code_page.h"

#include <gtest/gtest.h>

TEST(CodePage, ConvertsCzechLettersBothWays) {
    struct Case { int cp; std::string bytes; std::string text; };
    const Case cases[] = {
        {1250, "\xE8\xE1st \xF8\xEDzen\xED \x8A\x8E", "část řízení ŠŽ"},
        {852, "\x9F\xA0st \xFD\xA1zen\xA1", "část řízení"},
        {1250, "plain", "plain"},
    };
    // Each row runs both ways, so decoding and encoding must be exact inverses for these letters.
    for (const auto& c : cases) {
        EXPECT_EQ(os::DecodeText(c.bytes, c.cp), c.text);
        EXPECT_EQ(os::EncodeText(c.text, c.cp), c.bytes);
    }
}

TEST(CodePage, UndefinedBytesSurviveARoundTrip) {
    std::string bytes = "a\x81\x98z";  // holes of code page 1250
    std::string text = os::DecodeText(bytes);
    EXPECT_EQ(os::EncodeText(text), bytes);
}

TEST(CodePage, UnrepresentableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(os::EncodeText("a€b", 852), "a?b");
    // The first two of the three bytes of "€" give one question mark together, not one each.
    EXPECT_EQ(os::EncodeText("x\xE2\x82", 1250), "x?");  // truncated sequence
}
