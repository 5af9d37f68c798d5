/*
 * Expands a format text into a string, with one TParser object per call. Its loop copies plain
 * characters and hands a specifier to Spec, which reads index, flag, width and precision, has
 * Convert turn the next argument into text, and pads the result. Finite real numbers share one
 * path: ExactDigits yields decimal digits and an exponent, RoundDigits shortens them, and Fixed,
 * Scientific or General places sign and separator. The position in the format and the next
 * argument are parser state, so the order of reading matters.
 */
#include "platform/rtl/format.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/rtl/strings.h"

namespace rtl {
namespace {

// Never returns, so the code after a failed type test may rely on it: past if (!integer)
// Invalid(format_) the pointer is set.
[[noreturn]] void Invalid(std::string_view format) {
    throw EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

[[noreturn]] void NoArgument(std::string_view format) {
    throw EConvertError("No argument for format '" + std::string(format) + "'");
}

// The value's 17 significant decimal digits (enough to give the double back) and the power of
// ten of the first one; v must be finite and greater than zero.
void ExactDigits(double v, std::string& digits, int& exponent) {
    char buf[40];
    // 1234.5 prints as 1.2345000000000000e+03, so digits starts with 12345 and exponent is 3.
    // Index 1 is skipped unread, which keeps the C locale's separator out of the result.
    std::snprintf(buf, sizeof buf, "%.16e", v);
    std::string_view s(buf);
    const auto e = s.find('e');
    digits.assign(1, s[0]);
    digits.append(s.substr(2, e - 2));
    exponent = std::stoi(std::string(s.substr(e + 1)));
}

// The first n digits rounded half away from zero; empty when the value rounds to zero.
// A carry out of the first digit raises the exponent and keeps n digits.
std::string RoundDigits(const std::string& digits, int& exponent, int n) {
    // With n at 0 the cut lies just before the first digit: 0.007 to two places has exponent -3,
    // and its 7 rounds up to a 1 at exponent -2. With n below 0 the value is under a tenth of the
    // last place and vanishes.
    if (n <= 0) {
        if (n == 0 && digits[0] >= '5') {
            ++exponent;
            return "1";
        }
        return {};
    }
    if (n >= static_cast<int>(digits.size()))
        return digits + std::string(n - digits.size(), '0');
    std::string out = digits.substr(0, n);
    if (digits[n] >= '5') {
        int i = n - 1;
        while (i >= 0 && out[i] == '9') out[i--] = '0';
        if (i >= 0) {
            ++out[i];
        } else {
            // All kept digits were nines: 99 became 00, turns into 100 and loses its last zero,
            // giving 10 with the exponent one higher.
            out.insert(out.begin(), '1');
            out.pop_back();
            ++exponent;
        }
    }
    return out;
}

std::string NonFinite(double v) {
    if (std::isnan(v)) return "NAN";
    return v < 0 ? "-INF" : "INF";
}

std::string GroupThousands(const std::string& integer, char separator) {
    std::string out;
    const int n = static_cast<int>(integer.size());
    for (int i = 0; i < n; ++i) {
        // A separator goes where a multiple of three digits is left; i > 0 keeps 123456 from
        // starting with one.
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += integer[i];
    }
    return out;
}

std::string Fixed(double v, int precision, bool thousands, const TFormatSettings& fs) {
    if (!std::isfinite(v)) return NonFinite(v);
    std::string integer = "0";
    std::string fraction(precision, '0');
    bool negative = false;
    if (v != 0) {
        std::string digits;
        int exponent = 0;
        ExactDigits(std::fabs(v), digits, exponent);
        std::string ds = RoundDigits(digits, exponent, exponent + 1 + precision);
        if (!ds.empty()) {
            // Set only when a digit is left after rounding, so -0.001 to two places has no minus.
            negative = v < 0;
            // A carry raises the exponent, and the integer part needs one more digit: 9.99 to one
            // place rounds to 10 with exponent 1, is filled to 100 and splits into 10 and 0.
            ds.resize(exponent + 1 + precision, '0');
            if (exponent >= 0) {
                integer = ds.substr(0, exponent + 1);
                fraction = ds.substr(exponent + 1);
            } else {
                fraction = std::string(-exponent - 1, '0') + ds;
            }
        }
    }
    std::string out = negative ? "-" : "";
    out += thousands ? GroupThousands(integer, fs.ThousandSeparator) : integer;
    if (precision > 0) {
        out += fs.DecimalSeparator;
        out += fraction;
    }
    return out;
}

std::string ExponentText(int exponent, bool plus, int minDigits) {
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    return std::string("E") + (exponent < 0 ? "-" : (plus ? "+" : "")) + digits;
}

std::string Scientific(double v, int precision, const TFormatSettings& fs) {
    if (!std::isfinite(v)) return NonFinite(v);
    // Precision counts the digit before the separator too: 1234.5 with 3 gives 1,23E+003. At least
    // one digit is needed, because ds[0] is read below.
    if (precision < 1) precision = 1;
    std::string ds(precision, '0');
    int exponent = 0;
    if (v != 0) {
        std::string digits;
        ExactDigits(std::fabs(v), digits, exponent);
        ds = RoundDigits(digits, exponent, precision);
    }
    std::string out = v < 0 ? "-" : "";
    out += ds[0];
    if (precision > 1) {
        out += fs.DecimalSeparator;
        out += ds.substr(1);
    }
    return out + ExponentText(exponent, true, 3);
}

std::string General(double v, int precision, const TFormatSettings& fs) {
    if (!std::isfinite(v)) return NonFinite(v);
    if (v == 0) return "0";
    if (precision < 1) precision = 1;
    std::string digits;
    int exponent = 0;
    ExactDigits(std::fabs(v), digits, exponent);
    std::string ds = RoundDigits(digits, exponent, precision);
    while (ds.size() > 1 && ds.back() == '0') ds.pop_back();
    std::string out = v < 0 ? "-" : "";
    // The exponent is tested after rounding: 999.9 with precision 3 becomes 100 with exponent 3
    // and is written 1E3. Small values stay plain down to 0,00001.
    if (exponent >= precision || exponent < -5) {
        out += ds[0];
        if (ds.size() > 1) {
            out += fs.DecimalSeparator;
            out += ds.substr(1);
        }
        return out + ExponentText(exponent, false, 1);
    }
    if (exponent < 0) {
        out += "0";
        out += fs.DecimalSeparator;
        out += std::string(-exponent - 1, '0') + ds;
        return out;
    }
    // Puts back stripped zeros that belong to the integer: 1200 has digits 12 and exponent 3, so
    // two zeros follow.
    if (static_cast<int>(ds.size()) <= exponent + 1) return out + ds + std::string(exponent + 1 - ds.size(), '0');
    out += ds.substr(0, exponent + 1);
    out += fs.DecimalSeparator;
    out += ds.substr(exponent + 1);
    return out;
}

// Expects digits without a sign; Convert adds the minus afterwards, so -5 with precision 3 is
// -005.
std::string WithLeastDigits(std::string digits, int precision) {
    if (precision > static_cast<int>(digits.size())) digits.insert(0, precision - digits.size(), '0');
    return digits;
}

std::string Hex(std::uint64_t v) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    do {
        out.insert(out.begin(), kHex[v & 15]);
        v >>= 4;
    } while (v != 0);
    return out;
}

// A 32-bit negative value counts as its 32-bit pattern, as the run time's integers do.
std::uint64_t AsUnsigned(std::int64_t v) {
    // -1 becomes 4294967295, or FFFFFFFF in hexadecimal; values below INT32_MIN keep their 64-bit
    // pattern.
    if (v < 0 && v >= INT32_MIN) return static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
    return static_cast<std::uint64_t>(v);
}

// Refers to the caller's settings and format text, so it must not outlive them; the arguments are
// copied. Run uses up both positions, so an object serves for one run.
class TParser {
public:
    TParser(const TFormatSettings& fs, std::string_view format, std::initializer_list<TFormatArg> args)
        : fs_(fs), format_(format), args_(args.begin(), args.end()) {}

    std::string Run() {
        std::string out;
        while (pos_ < format_.size()) {
            const char c = format_[pos_++];
            if (c != '%') {
                out += c;
                continue;
            }
            if (pos_ < format_.size() && format_[pos_] == '%') {
                out += '%';
                ++pos_;
                continue;
            }
            out += Spec();
        }
        return out;
    }

private:
    const TFormatArg& NextArg() {
        if (next_ >= args_.size()) NoArgument(format_);
        return args_[next_++];
    }

    // A number, "*" (taken from the arguments) or nothing (-1).
    int Number() {
        if (pos_ < format_.size() && format_[pos_] == '*') {
            ++pos_;
            const auto* v = std::get_if<std::int64_t>(&NextArg().Value());
            if (!v) Invalid(format_);
            return static_cast<int>(*v);
        }
        int n = -1;
        while (pos_ < format_.size() && format_[pos_] >= '0' && format_[pos_] <= '9') {
            n = (n < 0 ? 0 : n * 10) + (format_[pos_++] - '0');
            // Tested after each digit, so n cannot overflow however long the number is.
            if (n > 100000) Invalid(format_);
        }
        return n;
    }

    std::string Spec() {
        // This number may be an index or a width; only a following colon tells. In %1:-8.2f it is
        // the index 1, and the width 8 is read after the minus; in %8d it is the width.
        int width = Number();
        if (pos_ < format_.size() && format_[pos_] == ':') {
            ++pos_;
            if (width < 0) Invalid(format_);
            // Indexes count from 0, and later specifiers go on from here: after %1:s a plain %s
            // takes argument 2.
            next_ = static_cast<std::size_t>(width);
            width = -1;
        }
        bool left = false;
        if (pos_ < format_.size() && format_[pos_] == '-') {
            left = true;
            ++pos_;
        }
        if (width < 0) width = Number();
        int precision = -1;
        if (pos_ < format_.size() && format_[pos_] == '.') {
            ++pos_;
            precision = Number();
            // A point without digits means 0, so %.f has no decimals while %f has two.
            if (precision < 0) precision = 0;
        }
        if (pos_ >= format_.size()) Invalid(format_);
        const char type = LoCase(format_[pos_++]);
        // Fetches the value after any * arguments, so %*d takes the width first and then the
        // number.
        std::string text = Convert(type, precision);
        const int length = Length(text);
        if (width > length) {
            const std::string pad(width - length, ' ');
            text = left ? text + pad : pad + text;
        }
        return text;
    }

    std::string Convert(char type, int precision) {
        const auto& value = NextArg().Value();
        const auto* integer = std::get_if<std::int64_t>(&value);
        const auto* real = std::get_if<double>(&value);
        const auto* text = std::get_if<std::string>(&value);
        switch (type) {
        case 'd':
            if (!integer) Invalid(format_);
            {
                // Negated as unsigned, because the magnitude of the smallest int64 does not fit
                // the signed type.
                const std::uint64_t magnitude = *integer < 0 ? 0 - static_cast<std::uint64_t>(*integer)
                                                             : static_cast<std::uint64_t>(*integer);
                return (*integer < 0 ? "-" : "") + WithLeastDigits(std::to_string(magnitude), precision);
            }
        case 'u':
            if (!integer) Invalid(format_);
            return WithLeastDigits(std::to_string(AsUnsigned(*integer)), precision);
        case 'x':
            if (!integer) Invalid(format_);
            return WithLeastDigits(Hex(AsUnsigned(*integer)), precision);
        case 'f':
        case 'n':
        case 'e':
        case 'g': {
            if (text) Invalid(format_);
            // Text was ruled out above, so integer is set whenever real is null.
            const double v = real ? *real : static_cast<double>(*integer);
            if (type == 'f') return Fixed(v, precision < 0 ? 2 : precision, false, fs_);
            if (type == 'n') return Fixed(v, precision < 0 ? 2 : precision, true, fs_);
            if (type == 'e') return Scientific(v, precision < 0 ? 15 : precision, fs_);
            return General(v, precision < 0 ? 15 : precision, fs_);
        }
        case 's':
            if (!text) Invalid(format_);
            return precision >= 0 && precision < Length(*text) ? Copy(*text, 1, precision) : *text;
        default:
            Invalid(format_);
        }
    }

    const TFormatSettings& fs_;
    std::string_view format_;
    std::vector<TFormatArg> args_;
    std::size_t pos_ = 0;
    std::size_t next_ = 0;
};

}  // namespace

std::string Format(const TFormatSettings& settings, std::string_view format,
                   std::initializer_list<TFormatArg> args) {
    return TParser(settings, format, args).Run();
}

// Reads the shared settings at the call, so a change to them shows in the next result.
std::string Format(std::string_view format, std::initializer_list<TFormatArg> args) {
    return Format(FormatSettings(), format, args);
}

}  // namespace rtl
