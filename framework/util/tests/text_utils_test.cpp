/*
 * Exercises the text helpers with tables of inputs and expected results: lenient number reading,
 * splitting at a separator, and small in-place edits. The number tests set the decimal separator
 * in the shared format settings first, since the outcome of reading and formatting depends on it.
 * The splitting tests check both the returned flag and the two output strings.
 */
#include "framework/util/text_utils.h"

#include <gtest/gtest.h>

#include "platform/rtl/format_settings.h"
#include "platform/rtl/strings.h"

TEST(TextUtils, StrToFloatLenientWithDecimalComma) {
    rtl::TFormatSettingsScope keep;
    rtl::FormatSettings().DecimalSeparator = ',';
    struct Case { std::string text; double value; bool isFloat; };
    const Case cases[] = {
        {"1,5", 1.5, true},
        {"1.5", 1.5, true},                          // second try with the separator swapped
        {"  -2,25  ", -2.25, true},
        {"1,234.5", 0, false},                       // the swap makes 1.234.5
        {"abc", 0, false},
        {"", 0, false},
        {" 1.50000000000000E+0000", 1.5, true},      // the float element's own layout
        {"1e3", 1000, true},
        {"12abc", 0, false},
        {std::string(62, ' ') + "7" + "junk", 7, true},  // only the first 63 characters count
        {std::string(63, ' ') + "7", 0, false},
    };
    for (const auto& c : cases) {
        // Both functions must agree on every row; a text that does not read gives 0, so
        // IsFloatText is what tells a failure from a real zero.
        EXPECT_DOUBLE_EQ(StrToFloatLenient(c.text), c.value) << "'" << c.text << "'";
        EXPECT_EQ(IsFloatText(c.text), c.isFloat) << "'" << c.text << "'";
    }
}

TEST(TextUtils, StrToFloatLenientWithDecimalPoint) {
    rtl::TFormatSettingsScope keep;
    rtl::FormatSettings().DecimalSeparator = '.';
    // Here the comma needs the second try, the mirror image of the decimal comma case.
    EXPECT_DOUBLE_EQ(StrToFloatLenient("1,5"), 1.5);
    EXPECT_DOUBLE_EQ(StrToFloatLenient("1.5"), 1.5);
}

// Unlike the float reader, which rejects 12abc as a whole, this one keeps the leading 12. A text
// with no leading number gives 0.
TEST(TextUtils, StrToIntValReadsWhatValReads) {
    struct Case { const char* text; int value; };
    for (const Case& c : {Case{"", 0}, {"42", 42}, {"  -17", -17}, {"$1F", 31}, {"0x1f", 31},
                          {"12abc", 12}, {"abc", 0}, {"+5", 5}})
        EXPECT_EQ(StrToIntVal(c.text), c.value) << c.text;
}

TEST(TextUtils, SplitNameValue) {
    struct Case { std::string text; std::string name, value; bool found; };
    const Case cases[] = {
        {"a = b = c", "a", "b = c", true},
        {"abc", "abc", "", false},
        {"  key=  ", "key", "", true},
        {"=v", "", "v", true},
        {"\tk\t= v", "\tk\t", "v", true},  // only blanks and #0 are trimmed
        // The split is at the real position of "=" however far it lies.
        {std::string(300, 'x') + "=v", std::string(300, 'x'), "v", true},
        {std::string(255, 'x') + "y=z", std::string(255, 'x') + "y", "z", true},
    };
    for (const auto& c : cases) {
        // The starting question marks would show if a split left an output untouched, for example
        // the value of a text without a separator.
        std::string n = "?", v = "?";
        EXPECT_EQ(SplitNameValue(c.text, n, v), c.found) << c.text;
        EXPECT_EQ(n, c.name) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    std::string l, r;
    // The blanks before the name are trimmed after the split, so 400 of them neither hide the
    // colon nor reach the result.
    EXPECT_TRUE(SplitAtChar(std::string(400, ' ') + "a:b", ':', l, r));
    EXPECT_EQ(l, "a");
    EXPECT_EQ(r, "b");
    EXPECT_TRUE(SplitAtChar("name:", ':', l, r));
    EXPECT_EQ(r, "");
}

TEST(TextUtils, SplitNameValueQuoted) {
    const TCharSet quotes("\"'");
    struct Case { std::string text; std::string name, value; bool found; };
    // Quotes stay in the results. In the second row the equals sign inside the quotes is passed
    // over and the later one splits; in the fourth the unclosed quote swallows the rest, so
    // nothing is found.
    const Case cases[] = {
        {"x = 'a=b'", "x", "'a=b'", true},
        {"'a=b' = 1", "'a=b'", "1", true},
        {"\"a=b\"", "\"a=b\"", "", false},
        {"'unclosed = 1", "'unclosed = 1", "", false},
        {"plain", "plain", "", false},
    };
    for (const auto& c : cases) {
        std::string n, v;
        EXPECT_EQ(SplitNameValueQuoted(c.text, n, v, quotes), c.found) << c.text;
        EXPECT_EQ(n, c.name) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(TextUtils, SmallConversions) {
    // The explicit length 9 carries the NULs into the string. Trimming stops at the tab from the
    // right, so the tab and the blank before it survive.
    EXPECT_EQ(rtl::TrimSpacesAndNuls(std::string("\0 a b \t \0", 9)), "a b \t");
    EXPECT_EQ(BoolToText(true), "TRUE");
    EXPECT_EQ(BoolToText(false), "FALSE");
    EXPECT_TRUE(TextToBool("true"));
    EXPECT_TRUE(TextToBool("T"));
    EXPECT_FALSE(TextToBool(""));
    // The text is not trimmed first, so a leading blank makes it false.
    EXPECT_FALSE(TextToBool(" TRUE"));
    std::string a = "porost", b = "TPorost", c = "tx", d;
    // The helper edits its argument and returns the same text, hence the checks on both; a
    // lower-case t already counts as the prefix.
    EXPECT_EQ(EnsureTPrefix(a), "Tporost");
    EXPECT_EQ(a, "Tporost");
    EXPECT_EQ(EnsureTPrefix(b), "TPorost");
    EXPECT_EQ(EnsureTPrefix(c), "tx");
    EXPECT_EQ(EnsureTPrefix(d), "");
    std::string s = "1,234.5";
    // The comma comes first and becomes a point; the original point is left alone, giving two
    // points.
    EXPECT_EQ(SwapFirstChar(s, '.', ','), "1.234.5");
    s = "a.b,c";
    // Now the point comes first, so the swap goes the other way although the arguments are the
    // same.
    EXPECT_EQ(SwapFirstChar(s, '.', ','), "a,b,c");
}

TEST(TextUtils, FormatFloatWidthUsesTheUserSeparator) {
    rtl::TFormatSettingsScope keep;
    rtl::FormatSettings().DecimalSeparator = ',';
    EXPECT_EQ(FormatFloatWidth(6, 2, 1.5), "  1,50");
    // The width is a minimum: the rounded number needs 7 characters and is not cut to 2.
    EXPECT_EQ(FormatFloatWidth(2, 3, -12.3456), "-12,346");
    rtl::FormatSettings().DecimalSeparator = '.';
    EXPECT_EQ(FormatFloatWidth(6, 2, 1.5), "  1.50");
}
