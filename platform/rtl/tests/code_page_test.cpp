#include "platform/rtl/code_page.h"

#include <gtest/gtest.h>

TEST(CodePage, ConvertsCzechLettersBothWays) {
    struct Case { int cp; std::string bytes; std::string text; };
    const Case cases[] = {
        {1250, "\xE8\xE1st \xF8\xEDzen\xED \x8A\x8E", "část řízení ŠŽ"},
        {852, "\x9F\xA0st \xFD\xA1zen\xA1", "část řízení"},
        {1250, "plain", "plain"},
        {rtl::kCodePageUtf8, "část", "část"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rtl::DecodeText(c.cp, c.bytes), c.text) << c.cp;
        EXPECT_EQ(rtl::EncodeText(c.cp, c.text), c.bytes) << c.cp;
    }
}

// Every byte of a single-byte code page, those without a character included, comes back.
TEST(CodePage, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (int cp : {1250, 852}) EXPECT_EQ(rtl::EncodeText(cp, rtl::DecodeText(cp, all)), all) << cp;
    EXPECT_EQ(rtl::DecodeText(1250, "a\x81\x98z"), "a\u0081\u0098z");
}

TEST(CodePage, UnrepresentableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(rtl::EncodeText(852, "a€b"), "a?b");
    EXPECT_EQ(rtl::EncodeText(1250, "x\xE2\x82"), "x?");  // truncated sequence
    EXPECT_EQ(rtl::EncodeText(1250, "\u00C3"), "?");      // 0xC3 is Ă here, not Ã
    // A lead byte of a multi-byte code page is no hole: written alone it would join the next byte.
    EXPECT_EQ(rtl::EncodeText(932, "\u0081a"), "?a");
}

TEST(CodePage, UnknownCodePage) {
    EXPECT_FALSE(rtl::IsKnownCodePage(4242));
    EXPECT_TRUE(rtl::IsKnownCodePage(1250));
    EXPECT_THROW(rtl::DecodeText(4242, "\xE8"), rtl::EUnknownCodePage);
    EXPECT_EQ(rtl::DecodeText(4242, "ascii"), "ascii");  // nothing to convert
}
