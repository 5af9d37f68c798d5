/*
 * Turns numbers into text and back without the process locale. Integers are read by one scanner,
 * Val; TryStrToInt reduces its error position to true or false, and StrToInt and StrToIntDef build
 * on that with an exception or a default. Floats go through to_chars and from_chars, with the
 * decimal separator swapped in or out by hand from the settings passed. The overloads without
 * settings ask FormatSettings() on each call, so a changed separator applies from the next call
 * on.
 */
#include "platform/rtl/convert.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/rtl/strings.h"

namespace rtl {

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

// Value is written on failure too: "12x" gives 12 with errorPos 3. Only leading blanks are
// skipped, so "12 " also fails at position 3.
void Val(std::string_view s, std::int32_t& value, int& errorPos) {
    value = 0;
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < s.size() && s[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    std::uint64_t acc = 0;
    std::size_t digits = 0;
    // A minus sign allows one more, so that -2147483648 can be read. Hexadecimal may fill all 32
    // bits.
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    auto store = [&] {
        std::uint32_t low = static_cast<std::uint32_t>(acc);
        // Hexadecimal digits are a bit pattern: "$FFFFFFFF" gives -1. The sign is applied in 64
        // bits, where negating -2147483648 cannot overflow.
        std::int64_t v = hex ? static_cast<std::int32_t>(low) : static_cast<std::int64_t>(acc);
        if (negative) v = -v;
        value = static_cast<std::int32_t>(v);
    };
    for (; i < s.size(); ++i) {
        char c = s[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        // acc never exceeds 32 bits here, so this product cannot wrap in 64 bits before the test
        // against limit.
        std::uint64_t next = acc * (hex ? 16 : 10) + static_cast<std::uint64_t>(d);
        if (next > limit) {
            // The digit that overflows is left out: "2147483648" stores 214748364 and reports
            // position 10.
            store();
            errorPos = CharIndexOfByte(s, i);
            return;
        }
        acc = next;
        ++digits;
    }
    store();
    // A sign or hexadecimal prefix without digits fails as well, at the position just past the
    // end.
    if (digits == 0 || i < s.size())
        errorPos = CharIndexOfByte(s, i);
    else
        errorPos = 0;
}

// Val overwrites value even when this returns false; a caller with a default has to keep it
// elsewhere, as StrToIntDef does.
bool TryStrToInt(std::string_view s, std::int32_t& value) {
    int err = 0;
    Val(s, value, err);
    return err == 0;
}

std::int32_t StrToInt(std::string_view s) {
    std::int32_t v = 0;
    if (!TryStrToInt(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
    return v;
}

std::int32_t StrToIntDef(std::string_view s, std::int32_t def) {
    std::int32_t v = 0;
    return TryStrToInt(s, v) ? v : def;
}

std::string FloatToStr(double value) { return FloatToStr(value, FormatSettings()); }

std::string FloatToStr(double value, const TFormatSettings& settings) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // Negative zero compares equal too, so "-0" is not produced.
    if (value == 0) return "0";
    // 15 significant digits, rounded once; the exponent is that of the rounded value. to_chars
    // gives what "%.14e" gives, without the C library's locale and stream machinery.
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string_view s(buf, static_cast<std::size_t>(written.ptr - buf));
    const auto e = s.find('e');
    int exp = 0;
    // from_chars refuses a leading plus, so it is stepped over; a minus is left for it to read.
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exp);
    std::string digits;
    digits.reserve(16);
    digits += s[0];
    digits.append(s.substr(2, e - 2));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = value < 0 ? "-" : "";
    // exp is the power of ten of the first digit. 1234.5 has digits "12345" and exp 3, so four
    // digits go before the separator; 0.00001 has exp -5 and gets four zeros after it.
    // 999999999999999.9 rounds up to exp 15 and becomes "1E15".
    if (exp >= -5 && exp < 15) {
        if (exp < 0) {
            out += '0';
            out += settings.DecimalSeparator;
            out += std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
        } else {
            const std::size_t whole = static_cast<std::size_t>(exp) + 1;
            if (digits.size() <= whole) {
                out += digits + std::string(whole - digits.size(), '0');
            } else {
                out += digits.substr(0, whole);
                out += settings.DecimalSeparator;
                out += digits.substr(whole);
            }
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
        out += settings.DecimalSeparator;
        out += digits.substr(1);
    }
    return out + "E" + std::to_string(exp);
}

// Copies the number into text in the form from_chars expects, with "." as separator and no leading
// plus, checking the syntax on the way. Unlike TryStrToInt, it leaves value alone on failure.
bool TryStrToFloat(std::string_view s, double& value, const TFormatSettings& settings) {
    std::size_t i = 0;
    std::size_t n = s.size();
    while (i < n && s[i] == ' ') ++i;
    while (n > i && s[n - 1] == ' ') --n;
    std::string text;
    std::size_t j = i;
    if (j < n && (s[j] == '+' || s[j] == '-')) {
        if (s[j] == '-') text += '-';
        ++j;
    }
    std::size_t digits = 0;
    while (j < n && s[j] >= '0' && s[j] <= '9') {
        text += s[j++];
        ++digits;
    }
    if (j < n && s[j] == settings.DecimalSeparator) {
        text += '.';
        ++j;
        while (j < n && s[j] >= '0' && s[j] <= '9') {
            text += s[j++];
            ++digits;
        }
    }
    // Digits on either side of the separator are enough: ",5" and "5," pass with a comma
    // separator, "," alone does not.
    if (digits == 0) return false;
    if (j < n && (s[j] == 'e' || s[j] == 'E')) {
        text += 'e';
        ++j;
        if (j < n && (s[j] == '+' || s[j] == '-')) text += s[j++];
        std::size_t expDigits = 0;
        while (j < n && s[j] >= '0' && s[j] <= '9') {
            text += s[j++];
            ++expDigits;
        }
        if (expDigits == 0) return false;
    }
    if (j != n) return false;
    double v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // A number beyond the range of double, such as 1E400, fails here although its syntax is right.
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    value = v;
    return true;
}

bool TryStrToFloat(std::string_view s, double& value) { return TryStrToFloat(s, value, FormatSettings()); }

double StrToFloat(std::string_view s, const TFormatSettings& settings) {
    double v = 0;
    if (!TryStrToFloat(s, v, settings))
        throw EConvertError("'" + std::string(s) + "' is not a valid floating point value");
    return v;
}

double StrToFloat(std::string_view s) { return StrToFloat(s, FormatSettings()); }

double StrToFloatDef(std::string_view s, double def) {
    double v = 0;
    return TryStrToFloat(s, v) ? v : def;
}

}  // namespace rtl
