/*
 * Pins the tagged binary format down to single bytes, in both directions. The writing tests go
 * through Written, which runs a callback against a writer on a file and hands back the file's
 * bytes for comparison. The reading tests feed TTaggedReader from byte strings in memory, so they
 * also cover tags and damaged input. The 80-bit float and code page 1250 conversions are called
 * directly as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/modelfile/tagged_values.h"
#include "model_test_classes.h"
#include "platform/rtl/strings.h"

using namespace modelfile;
using mftest::OutputPath;
using mftest::ReadBytes;

namespace {

// Two upper-case digits per byte with single spaces between, as in "02 7F". The unsigned loop
// variable matters: a negative char would index outside the digit table after the shift.
std::string Hex(const std::string& bytes) {
    static const char* d = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

// The path comes from the running test's name, so this works only inside a test, and repeated
// calls in one test write to the same file.
template <class F>
std::string Written(F write) {
    // One file per test case: the cases run in parallel processes.
    const std::string path =
        OutputPath(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".bin");
    {
        TTaggedWriter w(path, 16);  // a small buffer, so that flushing is exercised too
        write(w);
        // Buffered bytes have to reach the file before it is read back below.
        w.Close();
    }
    return ReadBytes(path);
}

}  // namespace

TEST(TaggedValues, IntegersTakeTheSmallestTag) {
    // Values sit on both sides of each width limit: tag 2 carries one byte, tag 3 two and tag 4
    // four, low byte first. So -129 is FF7F and is written 7F FF.
    const struct {
        std::int32_t value;
        const char* hex;
    } cases[] = {
        {0, "02 00"},           {-128, "02 80"},          {127, "02 7F"},
        {-129, "03 7F FF"},     {128, "03 80 00"},        {32767, "03 FF 7F"},
        {-32768, "03 00 80"},   {32768, "04 00 80 00 00"}, {-32769, "04 FF 7F FF FF"},
        {-1, "02 FF"},          {2147483647, "04 FF FF FF 7F"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(Written([&](TTaggedWriter& w) { w.WriteInteger(c.value); })), c.hex) << c.value;
        const std::string bytes = Written([&](TTaggedWriter& w) { w.WriteInteger(c.value); });
        TTaggedReader r(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        EXPECT_EQ(r.ReadInteger(), c.value);
    }
}

TEST(TaggedValues, StringTagsByLengthAndContent) {
    // 255 is the longest length that fits the single length byte of tag 6. One more switches to
    // tag 0C with a four-byte length, giving 5 + 256 = 261 bytes.
    const std::string s255(255, 'x');
    const std::string s256(256, 'y');
    std::string b = Written([&](TTaggedWriter& w) { w.WriteString(s255); });
    EXPECT_EQ(b.substr(0, 2), std::string("\x06\xFF", 2));
    EXPECT_EQ(b.size(), 257u);
    b = Written([&](TTaggedWriter& w) { w.WriteString(s256); });
    // The explicit count keeps the zero bytes, which would otherwise end the literal after 0C.
    EXPECT_EQ(b.substr(0, 5), std::string("\x0C\x00\x01\x00\x00", 5));
    EXPECT_EQ(b.size(), 261u);
    // One Czech letter: UTF-8 bytes under tag 20.
    EXPECT_EQ(Hex(Written([](TTaggedWriter& w) { w.WriteString("č"); })), "14 02 00 00 00 C4 8D");
    EXPECT_EQ(Hex(Written([](TTaggedWriter& w) { w.WriteString(""); })), "06 00");
    // A character above 127 goes as a string of its UTF-8 bytes.
    EXPECT_EQ(Hex(Written([](TTaggedWriter& w) { w.WriteChar(0xE8); })), "14 02 00 00 00 C4 8D");
    EXPECT_EQ(Hex(Written([](TTaggedWriter& w) { w.WriteChar('A'); })), "06 01 41");
}

TEST(TaggedValues, ExtendedFloatBytes) {
    // After the tag come eight mantissa bytes, low byte first, then sign and exponent with a bias
    // of 3FFF. For example, -2.5 is -1.25 times 2, so the exponent is 4000, or C000 with the sign
    // bit, and the mantissa starts with A0.
    EXPECT_EQ(Hex(Written([](TTaggedWriter& w) { w.WriteFloat(1.0); })), "05 00 00 00 00 00 00 00 80 FF 3F");
    EXPECT_EQ(Hex(Written([](TTaggedWriter& w) { w.WriteFloat(-2.5); })), "05 00 00 00 00 00 00 00 A0 00 C0");
    EXPECT_EQ(Hex(Written([](TTaggedWriter& w) { w.WriteFloat(0.1); })), "05 00 D0 CC CC CC CC CC CC FB 3F");
    EXPECT_EQ(Hex(Written([](TTaggedWriter& w) { w.WriteFloat(0.0); })), "05 00 00 00 00 00 00 00 00 00 00");
}

TEST(TaggedValues, ExtendedFloatRoundTripsEveryDouble) {
    // Includes subnormal doubles such as 1e-310, which are normal numbers in the wider exponent
    // range.
    const double values[] = {1.0,     -2.5,   0.1,   1e300, -1e-300, std::numeric_limits<double>::denorm_min(),
                             123.456, 1e-310, 3e38, -0.0,  std::numeric_limits<double>::max()};
    for (double v : values) {
        const auto b = EncodeExtended(v);
        const double back = DecodeExtended(b.data());
        EXPECT_EQ(back, v) << v;
        // -0.0 equals 0.0, so the sign needs its own check.
        EXPECT_EQ(std::signbit(back), std::signbit(v)) << v;
    }
    EXPECT_TRUE(std::isinf(DecodeExtended(EncodeExtended(std::numeric_limits<double>::infinity()).data())));
    EXPECT_TRUE(std::isnan(DecodeExtended(EncodeExtended(std::nan("")).data())));
}

TEST(TaggedValues, ExtendedFloatFromOtherWritersRounds) {
    // 1/3 in full 64-bit precision rounds to the nearest double; out of range gives infinity.
    const std::uint8_t third[10] = {0xAB, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xFD, 0x3F};
    EXPECT_EQ(DecodeExtended(third), 1.0 / 3.0);
    // Exponent 7FFE stands for 2 to the power 16383, far above the double range; exponent 0001
    // below lies far under the smallest subnormal double.
    const std::uint8_t huge[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F};
    EXPECT_TRUE(std::isinf(DecodeExtended(huge)));
    const std::uint8_t tiny[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00};
    EXPECT_EQ(DecodeExtended(tiny), 0.0);
}

TEST(TaggedValues, ReaderAcceptsTheOtherTags) {
    // Tag 12 and tag 6 bytes are code page 1250; tag 18 is UTF-16; tag 19 is a float.
    const std::string bytes = std::string("\x06\x02\xE8\x9A", 4) + std::string("\x0C\x01\x00\x00\x00\x8E", 6) +
                              std::string("\x12\x02\x00\x00\x00\x0D\x01\x3D\xD8", 9).substr(0, 9) +
                              std::string("\x13\x00\x00\x00\x00\x01\x00\x00\x00", 9) + std::string("\x03\x10\x00", 3);
    // The UTF-16 string: U+010D, then a lone high surrogate, which becomes U+FFFD.
    TTaggedReader r(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    EXPECT_EQ(r.ReadString(), "čš");
    EXPECT_EQ(r.ReadString(), "Ž");
    EXPECT_EQ(rtl::Length(r.ReadString()), 2);
    // The eight bytes are taken as an integer, low byte first, so the 1 in the fifth byte gives 2
    // to the power 32.
    EXPECT_EQ(r.ReadFloat(), 4294967296.0);
    // An integer tag is accepted where a float is asked for: 10 00 is 16.
    EXPECT_EQ(r.ReadFloat(), 16.0);
}

TEST(TaggedValues, ReadErrors) {
    // The rows cover missing data, lengths beyond the input, a two-character string read as a
    // char, and tags of the wrong kind. Literals are split before "ab" because those letters would
    // be read as part of the hex escape.
    const struct {
        std::string bytes;
        int what;  // 0 integer, 1 string, 2 char, 3 list begin, 4 float
    } cases[] = {
        {"", 0},
        {std::string("\x04\x01\x02", 3), 0},
        {std::string("\x06\x05" "ab", 4), 1},
        {std::string("\x0C\xFF\xFF\xFF\xFF", 5), 1},
        {std::string("\x12\xFF\xFF\xFF\x7F", 5), 1},
        {std::string("\x06\x02" "ab", 4), 2},
        {std::string("\x06\x01" "a", 3), 0},
        {std::string("\x00", 1), 3},
        {std::string("\x06\x01" "a", 3), 4},
    };
    for (const auto& c : cases) {
        TTaggedReader r(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size());
        auto read = [&] {
            switch (c.what) {
                case 0: r.ReadInteger(); break;
                case 1: r.ReadString(); break;
                case 2: r.ReadChar(); break;
                case 3: r.ReadListBegin(); break;
                default: r.ReadFloat(); break;
            }
        };
        EXPECT_THROW(read(), EReadError) << Hex(c.bytes);
    }
}

TEST(TaggedValues, CodePage1250) {
    const std::string czech = "Příliš žluťoučký kůň úpěl ďábelské ódy";
    const std::string cp = Utf8ToCp1250(czech);
    EXPECT_EQ(cp.size(), static_cast<std::size_t>(rtl::Length(czech)));
    EXPECT_EQ(Cp1250ToUtf8(cp), czech);
    EXPECT_EQ(Utf8ToCp1250("ř€"), std::string("\xF8\x80", 2));
    // A character the code page lacks turns into a question mark instead of raising an error.
    EXPECT_EQ(Utf8ToCp1250("日"), "?");
    EXPECT_EQ(Utf8CharToCp1250("č"), 0xE8);
    EXPECT_EQ(Cp1250CharToUtf8(0xE8), "č");
}
