/*
 * Checks the formatting of numbers and text by printf-like specifiers against exact results. Most
 * cases pass their settings explicitly, with a decimal comma or a point; the rest use the global
 * settings. The C locale must have no influence, and a format that does not fit its arguments must
 * raise an error.
 */
#include "platform/rtl/format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

namespace {

rtl::TFormatSettings Czech() { return rtl::TFormatSettings{}; }

rtl::TFormatSettings Dot() {
    rtl::TFormatSettings fs;
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = ',';
    return fs;
}

TEST(Format, SpecifiersOfTheReports) {
    const auto cz = Czech();
    struct Case {
        std::string got, want;
    };
    // Halves go away from zero (0.125 gives 0,13 and 2.5 gives 3), but by the stored binary value:
    // 1.005 lies just below its half and gives 1,00. A result that rounds to zero loses its minus
    // sign. An index such as 0: also moves the position for the next plain specifier, so the last
    // %s after %0:s takes argument 1, "b". A star takes the width or precision from the arguments,
    // ahead of the value.
    const Case cases[] = {
        {rtl::Format(cz, "%4.4d", {7}), "0007"},
        {rtl::Format(cz, "%4.4d", {12345}), "12345"},
        {rtl::Format(cz, "%.4d", {-12}), "-0012"},
        {rtl::Format(cz, "%3d", {5}), "  5"},
        {rtl::Format(cz, "%-3d|", {5}), "5  |"},
        {rtl::Format(cz, "%9.2f", {1234.5}), "  1234,50"},
        {rtl::Format(cz, "%9.0F", {1234.5}), "     1235"},
        {rtl::Format(cz, "%7.2f", {-0.004}), "   0,00"},
        {rtl::Format(cz, "%7.2f", {-0.005}), "  -0,01"},
        {rtl::Format(cz, "%.2f", {0.125}), "0,13"},
        {rtl::Format(cz, "%.2f", {1.005}), "1,00"},
        {rtl::Format(cz, "%.0f", {2.5}), "3"},
        {rtl::Format(cz, "%.1f", {9.96}), "10,0"},
        {rtl::Format(cz, "%.3f", {0.0004}), "0,000"},
        {rtl::Format(cz, "%.3f", {0.0005}), "0,001"},
        {rtl::Format(cz, "%f", {3}), "3,00"},
        {rtl::Format(cz, "%.2n", {1234567.891}), "1 234 567,89"},
        {rtl::Format(cz, "%n", {-999.0}), "-999,00"},
        {rtl::Format(cz, "%e", {1234.5}), "1,23450000000000E+003"},
        {rtl::Format(cz, "%.3e", {-0.00012345}), "-1,23E-004"},
        {rtl::Format(cz, "%g", {0.1}), "0,1"},
        {rtl::Format(cz, "%g", {1e20}), "1E20"},
        {rtl::Format(cz, "%g", {1.5e-6}), "1,5E-6"},
        {rtl::Format(cz, "%g", {100.0}), "100"},
        {rtl::Format(cz, "%.3g", {2.0 / 3}), "0,667"},
        {rtl::Format(cz, "%x", {255}), "FF"},
        {rtl::Format(cz, "%.4x", {-1}), "FFFFFFFF"},
        {rtl::Format(cz, "%u", {-1}), "4294967295"},
        {rtl::Format(cz, "%s|%5s|%-5s|%.2s", {"a", "b", "c", "def"}), "a|    b|c    |de"},
        {rtl::Format(cz, "%4s|%.2s", {"žá", "čřš"}), "  žá|čř"},
        {rtl::Format(cz, "%*d|%.*f", {4, 7, 1, 2.25}), "   7|2,3"},
        {rtl::Format(cz, "%1:s %0:s %s", {"a", "b"}), "b a b"},
        {rtl::Format(cz, "100%% %d", {5}), "100% 5"},
        {rtl::Format(cz, "%f", {std::numeric_limits<double>::infinity()}), "INF"},
        {rtl::Format(cz, "%" + std::to_string(6) + "d", {42}), "    42"},
        {rtl::Format(Dot(), "%7.2f", {1.5}), "   1.50"},
        {rtl::Format(Dot(), "%.1n", {12345.0}), "12,345.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, UsesTheSettingsNotTheProcessLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that the pointer refers to.
    const std::string saved = old ? old : "C";
    // A locale with a decimal comma must not leak into "." settings or the other way round.
    if (std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(rtl::Format(Dot(), "%.2f|%e", {1.5, 2.0}), "1.50|2.00000000000000E+000");
    }
    // The locale belongs to the whole process, so it is put back before anything else runs.
    std::setlocale(LC_NUMERIC, saved.c_str());
    rtl::TFormatSettingsScope scope;
    rtl::FormatSettings().DecimalSeparator = '.';
    EXPECT_EQ(rtl::Format("%.1f", {0.25}), "0.3");
}

TEST(Format, MissingOrIncompatibleArgumentsRaise) {
    EXPECT_THROW(rtl::Format("%d %d", {1}), rtl::EConvertError);
    // A fraction is not cut to fit %d, although %f accepts an integer, as in the cases above.
    EXPECT_THROW(rtl::Format("%d", {1.5}), rtl::EConvertError);
    EXPECT_THROW(rtl::Format("%s", {1}), rtl::EConvertError);
    EXPECT_THROW(rtl::Format("%f", {"x"}), rtl::EConvertError);
    EXPECT_THROW(rtl::Format("%q", {1}), rtl::EConvertError);
    // The format ends before the letter that says how to convert.
    EXPECT_THROW(rtl::Format("%5", {1}), rtl::EConvertError);
    try {
        rtl::Format("%d", {"x"});
    } catch (const rtl::EConvertError& e) {
        EXPECT_STREQ(e.what(), "Format '%d' invalid or incompatible with argument");
    }
}

}  // namespace
