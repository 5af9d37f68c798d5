#pragma once
// Field values, field types and the user's number and date formats.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/rtl/format_settings.h"

namespace db {

enum class TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftAutoInc,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftMemo,
    ftBlob,
};
using enum TFieldType;

bool IsTextType(TFieldType t);
bool IsIntegerType(TFieldType t);
bool IsFloatType(TFieldType t);
bool IsDateType(TFieldType t);
const char* FieldTypeName(TFieldType t);

// A date and time as days since 30 December 1899 (the fraction is the time of day).
using TDateTime = double;

// Null, Boolean, integer, floating point or text; dates travel as doubles in a field of date type.
struct Value {
    std::variant<std::monostate, bool, std::int64_t, double, std::string> v;
    Value() = default;
    Value(bool b) : v(b) {}
    Value(int i) : v(std::int64_t{i}) {}
    Value(std::int64_t i) : v(i) {}
    Value(double d) : v(d) {}
    Value(const char* s) : v(std::string(s)) {}
    Value(std::string s) : v(std::move(s)) {}
    bool IsNull() const { return v.index() == 0; }
    bool IsBool() const { return v.index() == 1; }
    bool IsInt() const { return v.index() == 2; }
    bool IsFloat() const { return v.index() == 3; }
    bool IsString() const { return v.index() == 4; }
    bool IsNumber() const { return IsInt() || IsFloat() || IsBool(); }
    double AsDouble() const;  // numbers only
    const std::string& Str() const { return std::get<std::string>(v); }
    bool operator==(const Value&) const = default;
};

// Total order used by indexes, ranges and ORDER BY: null (and empty text) first, numbers
// by value, texts by bytes or without regard to case.
int CompareValues(const Value& a, const Value& b, bool caseInsensitive = false);

// The user's regional settings (the run time's, Czech unless a program changes them).
using TFormatSettings = rtl::TFormatSettings;
inline TFormatSettings& FormatSettings() { return rtl::FormatSettings(); }

std::string FloatToStr(double d, const TFormatSettings& fs = FormatSettings());
double StrToFloat(const std::string& s, const TFormatSettings& fs = FormatSettings());
std::int64_t StrToInt64(const std::string& s);
std::string DateToStr(TDateTime d, const TFormatSettings& fs = FormatSettings());
std::string TimeToStr(TDateTime d, const TFormatSettings& fs = FormatSettings());
std::string DateTimeToStr(TDateTime d, const TFormatSettings& fs = FormatSettings());
TDateTime StrToDate(const std::string& s, const TFormatSettings& fs = FormatSettings());
TDateTime StrToTime(const std::string& s, const TFormatSettings& fs = FormatSettings());
TDateTime StrToDateTime(const std::string& s, const TFormatSettings& fs = FormatSettings());
TDateTime EncodeDate(int year, int month, int day);
void DecodeDate(TDateTime d, int& year, int& month, int& day);
TDateTime EncodeTime(int hour, int min, int sec, int msec = 0);
// Pascal-style "0.00" / "0." display formats with the user's separator.
std::string FormatFloat(const std::string& format, double d, const TFormatSettings& fs = FormatSettings());

// Character count and cut of UTF-8 text.
std::size_t Utf8Length(const std::string& s);
std::string Utf8Left(const std::string& s, std::size_t chars);
// ASCII upper case and comparison without regard to ASCII case (names of fields, tables, files).
std::string UpperAscii(std::string s);
bool SameText(const std::string& a, const std::string& b);
std::string Trim(const std::string& s);

}  // namespace db
