#pragma once
// The run time's Format: "%[index:][-][width][.prec]type" with the types
//   d  integer; precision is the least number of digits (zeros in front)
//   u  integer taken as unsigned (a negative 32-bit value as its 32-bit pattern)
//   x  integer in upper-case hexadecimal; precision as for d
//   f  fixed point, precision digits after the separator (2 when not given)
//   n  as f with thousand separators
//   e  scientific "d.dddE+ddd", precision significant digits (15 when not given)
//   g  shortest general form of precision significant digits (15 when not given)
//   s  text; precision is the most characters taken
// Types are case-blind ("%9.0F"); "*" takes a width, precision or index from the arguments; "%%"
// is "%". Width and precision count characters, not bytes. Halves round away from zero on the
// value's shortest exact decimal digits, as the run time does (0.125 with "%.2f" is "0.13").
// The decimal and thousand separators come from the settings, never from the process locale.
// A missing argument or one of another kind raises EConvertError.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/rtl/convert.h"
#include "platform/rtl/format_settings.h"

namespace rtl {

class TFormatArg {
public:
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    TFormatArg(T v) : value_(static_cast<std::int64_t>(v)) {}
    template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    TFormatArg(T v) : value_(static_cast<double>(v)) {}
    TFormatArg(const char* s) : value_(std::string(s)) {}
    TFormatArg(std::string_view s) : value_(std::string(s)) {}
    TFormatArg(const std::string& s) : value_(s) {}
    TFormatArg(bool) = delete;

    const std::variant<std::int64_t, double, std::string>& Value() const { return value_; }

private:
    std::variant<std::int64_t, double, std::string> value_;
};

std::string Format(std::string_view format, std::initializer_list<TFormatArg> args);
std::string Format(const TFormatSettings& settings, std::string_view format,
                   std::initializer_list<TFormatArg> args);

}  // namespace rtl
