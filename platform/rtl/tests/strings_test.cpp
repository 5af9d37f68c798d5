/*
 * Covers the string functions and the conversions between numbers and text. Positions start at 1
 * and count characters of UTF-8 text, comparisons follow the Czech alphabet, and floating-point
 * text uses the decimal separator of the global settings. Reading is strict: text left over after
 * a number makes the conversion fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

using namespace rtl;

TEST(RtlStrings, CountsCharactersNotBytes) {
    EXPECT_EQ(Length("žluťoučký"), 9);
    EXPECT_EQ(Length(""), 0);
    EXPECT_EQ(Copy("žluťoučký", 3, 3), "uťo");
    // A start below 1 counts as 1 and does not shorten the count, so two characters come back.
    EXPECT_EQ(Copy("abc", 0, 2), "ab");
    EXPECT_EQ(Copy("abc", 3, 10), "c");
    EXPECT_EQ(Copy("abc", 4, 1), "");
    EXPECT_EQ(Copy("abc", 2, -1), "");
    EXPECT_EQ(Pos("č", "Ščučí"), 2);
    EXPECT_EQ(Pos("u", "Ščučí"), 3);
    EXPECT_EQ(Pos("x", "abc"), 0);
    // An empty text is never found, not even at position 1.
    EXPECT_EQ(Pos("", "abc"), 0);
    // The search includes its starting position, and á does not match a.
    EXPECT_EQ(PosEx("a", "ábaca", 3), 3);
    std::string s = "příliš";
    Delete(s, 2, 2);
    EXPECT_EQ(s, "pliš");
    // Inserts before character 2, which undoes the deletion above.
    Insert("ří", s, 2);
    EXPECT_EQ(s, "příliš");
    // A stray byte that is no UTF-8 counts as one character.
    EXPECT_EQ(Length(std::string("a\xE8" "b")), 3);
}

TEST(RtlStrings, Trimming) {
    EXPECT_EQ(Trim("  \t a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    EXPECT_EQ(Trim("   "), "");
    // The length is given because the literal begins with a #0, where a plain C string would end.
    const std::string padded("\0 \ta\t \0", 7);
    // The tabs stay, as only spaces and #0 are removed.
    EXPECT_EQ(TrimSpacesAndNuls(padded), "\ta\t");
    EXPECT_EQ(TrimSpacesAndTabs(padded), padded);  // a #0 at either end stops it
    EXPECT_EQ(TrimSpacesAndTabs(" \t a \r\t "), "a \r");
}

TEST(RtlStrings, CaseMapping) {
    EXPECT_EQ(AnsiUpperCase("příliš žluťoučký kůň úpěl ďábelské ódy"), "PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY");
    EXPECT_EQ(AnsiLowerCase("ŘEŠETO Ľ Ĺ"), "řešeto ľ ĺ");
    // Only ASCII letters change here, so č stays small, unlike in AnsiUpperCase.
    EXPECT_EQ(UpperCase("čaj"), "čAJ");
    EXPECT_TRUE(SameText("Abc", "aBC"));
}

// Č, ř, š and ž are letters of their own after c, r, s and z, and ch is one letter between h and
// i. The accent of á counts only when the texts are otherwise equal: dáma comes before dav because
// m comes before v.
TEST(RtlStrings, CzechCollation) {
    // Each list is in ascending order.
    std::vector<std::vector<std::string>> orders = {
        {"a", "á", "b"},
        {"cena", "čaj"},
        {"hrad", "chata", "iks"},
        {"rum", "řeka", "sud", "šum", "zub", "žába"},
        {"dáma", "dav"},
        {"T1", "TA", "Tb"},
        {"T_X", "TA"},
    };
    for (const auto& order : orders)
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            // Checked in both directions, since a sort needs the comparison to change sign when
            // its arguments are swapped.
            EXPECT_LT(AnsiCompareText(order[i], order[i + 1]), 0) << order[i] << " < " << order[i + 1];
            EXPECT_GT(AnsiCompareText(order[i + 1], order[i]), 0) << order[i + 1] << " > " << order[i];
        }
    EXPECT_EQ(AnsiCompareText("čáp", "ČÁP"), 0);
    EXPECT_EQ(AnsiCompareText("TElement", "telement"), 0);
    EXPECT_NE(AnsiCompareText("a", "á"), 0);
    // Case decides between otherwise equal texts, the small letter first.
    EXPECT_LT(AnsiCompareStr("abc", "Abc"), 0);
    EXPECT_TRUE(AnsiSameText("Žába", "žÁBA"));
    // The same answer as the comparison, plain texts too.
    const std::pair<const char*, const char*> pairs[] = {
        {"12", "12"}, {"12", "012"},      {"ab", "AB"}, {"ab", "ac"}, {"a-b", "a_b"}, {"", ""},
        {"ch", "CH"}, {"chata", "CHATA"}, {"ch", "c"},  {"h", "ch"},  {"čáp", "ČÁP"}, {"a", "á"},
    };
    for (const auto& [a, b] : pairs) EXPECT_EQ(AnsiSameText(a, b), AnsiCompareText(a, b) == 0) << a << " " << b;
}

TEST(RtlConvert, Integers) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"12", true, 12},     {" -7", true, -7},     {"+3", true, 3},        {"$1F", true, 31},
        {"0x10", true, 16},   {"12abc", false, 12},  {"", false, 0},         {"abc", false, 0},
        {"12 ", false, 12},   {"2147483647", true, 2147483647},              {"2147483648", false, 214748364},
        {"-2147483648", true, -2147483647 - 1},      {"$FFFFFFFF", true, -1},
    };
    // A failed conversion still leaves the value read so far: 12abc gives 12, and 2147483648 gives
    // 214748364, the digits before the one that overflows. Hexadecimal digits fill all 32 bits, so
    // $FFFFFFFF is -1. Leading spaces are accepted, trailing ones are not.
    for (const auto& c : cases) {
        std::int32_t v = 0;
        int err = 0;
        Val(c.text, v, err);
        EXPECT_EQ(err == 0, c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToIntDef("x", 5), 5);
    try {
        StrToInt("x1");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message, "'x1' is not a valid integer value");
    }
    EXPECT_EQ(IntToStr(-15), "-15");
}

TEST(RtlConvert, FloatsUseTheUsersSeparator) {
    TFormatSettingsScope scope;
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1.5, "1,5"},         {0, "0"},         {-2.25, "-2,25"},           {100, "100"},
        {0.0001, "0,0001"},   {1e15, "1E15"},     {123456789012345.0, "123456789012345"},
        {1.0 / 3, "0,333333333333333"},          {1.5e-6, "1,5E-6"},       {2e20, "2E20"},
        // Fixed-point from 0.00001 up.
        {0.00001, "0,00001"}, {0.00002, "0,00002"}, {0.0000999, "0,0000999"}, {-0.00001, "-0,00001"},
        {9.99e-6, "9,99E-6"}, {0.00001234567890123456, "0,0000123456789012346"},
        // The exponent is that of the value rounded to 15 digits.
        {999999999999999.9, "1E15"}, {12.5, "12,5"}, {1e14, "100000000000000"},
        {1e-300, "1E-300"}, {-1.7976931348623157e308, "-1,79769313486232E308"}, {0.1 + 0.2, "0,3"},
    };
    // At most 15 significant digits are written, so 0.1 + 0.2 shows as 0,3 without its binary
    // error. 1e15 would need 16 digits and switches to an exponent.
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
    EXPECT_DOUBLE_EQ(StrToFloat(" 1,5 "), 1.5);
    EXPECT_DOUBLE_EQ(StrToFloat("-1,5E2"), -150);
    EXPECT_DOUBLE_EQ(StrToFloat("2"), 2);
    double v = 0;
    // With a decimal comma set, a point is an error and not a second accepted separator.
    EXPECT_FALSE(TryStrToFloat("1.5", v));
    EXPECT_FALSE(TryStrToFloat("1,5x", v));
    EXPECT_FALSE(TryStrToFloat("", v));
    EXPECT_FALSE(TryStrToFloat("1E", v));
    FormatSettings().DecimalSeparator = '.';
    EXPECT_EQ(FloatToStr(1.5), "1.5");
    EXPECT_DOUBLE_EQ(StrToFloat("1.5"), 1.5);
    EXPECT_THROW(StrToFloat("1,5"), EConvertError);
}
