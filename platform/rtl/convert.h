#pragma once
// Number to text and back, as the run time's IntToStr/StrToInt/FloatToStr/StrToFloat: the
// user's decimal separator (FormatSettings) for floats.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/exception.h"
#include "platform/rtl/format_settings.h"

namespace rtl {

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

std::string IntToStr(std::int64_t value);
// The integer scan of the run time's Val: leading blanks, optional sign, decimal digits or
// hexadecimal after "$" or "0x"/"0X". Value gets the digits read before the first character that
// does not belong; ErrorPos is 0 when the whole text was read, else the 1-based character position
// of that character (also for an empty text, which gives 1). Overflow of 32 bits is an error.
void Val(std::string_view s, std::int32_t& value, int& errorPos);
// Raises EConvertError "'<s>' is not a valid integer value" when Val fails.
std::int32_t StrToInt(std::string_view s);
std::int32_t StrToIntDef(std::string_view s, std::int32_t def);
bool TryStrToInt(std::string_view s, std::int32_t& value);

// General format: at most 15 significant digits without trailing zeros; fixed-point when the
// magnitude is at least 0.00001 and there are at most 15 digits before the separator, otherwise
// scientific ("1,5E-6", "1E20").
std::string FloatToStr(double value);
std::string FloatToStr(double value, const TFormatSettings& settings);
// Blanks around the number are allowed; only the settings' decimal separator is accepted;
// an exponent "E" or "e" with optional sign. Raises "'<s>' is not a valid floating point value".
double StrToFloat(std::string_view s);
double StrToFloat(std::string_view s, const TFormatSettings& settings);
bool TryStrToFloat(std::string_view s, double& value);
bool TryStrToFloat(std::string_view s, double& value, const TFormatSettings& settings);
double StrToFloatDef(std::string_view s, double def);

}  // namespace rtl
