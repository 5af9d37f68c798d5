#include "platform/rtl/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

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

// The single-byte pages decode from a table of their own: each byte, alone and amid others,
// must read as the C library's converter reads it (a byte without a character as U+0080..U+00FF).
TEST(CodePage, SingleBytePagesDecodeAsTheConverterDoes) {
    for (const char* name : {"CP1250", "CP852", "CP437", "CP1252"}) {
        const int cp = std::atoi(name + 2);
        iconv_t cd = iconv_open("UTF-8", name);
        ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << name;
        std::string all, expected;
        for (int b = 1; b < 256; ++b) {
            char in = static_cast<char>(b), out[8];
            char* src = &in;
            char* dst = out;
            size_t srcLeft = 1, dstLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            std::string one;
            if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1))
                one = b < 0xC0 ? std::string{'\xC2', static_cast<char>(b)} : std::string{'\xC3', static_cast<char>(b - 0x40)};
            else
                one.assign(out, static_cast<size_t>(dst - out));
            EXPECT_EQ(rtl::DecodeText(cp, std::string(1, in)), one) << name << " byte " << b;
            all += "x";
            all += static_cast<char>(b);
            expected += "x" + one;
        }
        iconv_close(cd);
        EXPECT_EQ(rtl::DecodeText(cp, all), expected) << name;
    }
    // Another page between two uses of one must not be read with the first one's table.
    EXPECT_EQ(rtl::DecodeText(1250, "\xE8"), "č");
    EXPECT_EQ(rtl::DecodeText(852, "\xE8"), "Ŕ");
    EXPECT_EQ(rtl::DecodeText(1250, "\xE8"), "č");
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
