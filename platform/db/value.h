#pragma once
// Field values, field types and the user's number and date formats.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/rtl/date_time.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/strings.h"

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

using rtl::TDateTime;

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
int CompareMixedValues(const Value& a, const Value& b, bool caseInsensitive);
inline int CompareValues(const Value& a, const Value& b, bool caseInsensitive = false) {
    // Two numbers of one kind, the keys of most indexes, in line: a sort or a search compares
    // them by the hundred thousand.
    if (a.v.index() == b.v.index()) {
        if (const auto* x = std::get_if<std::int64_t>(&a.v)) {
            const std::int64_t y = *std::get_if<std::int64_t>(&b.v);
            return *x < y ? -1 : (*x > y ? 1 : 0);
        }
        if (const auto* x = std::get_if<double>(&a.v)) {
            const double y = *std::get_if<double>(&b.v);
            return *x < y ? -1 : (*x > y ? 1 : 0);
        }
    }
    return CompareMixedValues(a, b, caseInsensitive);
}

// The user's regional settings (the run time's, Czech unless a program changes them).
using TFormatSettings = rtl::TFormatSettings;
inline TFormatSettings& FormatSettings() { return rtl::FormatSettings(); }

std::string FloatToStr(double d, const TFormatSettings& fs = FormatSettings());
double StrToFloat(const std::string& s, const TFormatSettings& fs = FormatSettings());
std::int64_t StrToInt64(const std::string& s);
using rtl::DateTimeToStr;
using rtl::DateToStr;
using rtl::DecodeDate;
using rtl::EncodeDate;
using rtl::EncodeTime;
using rtl::StrToDate;
using rtl::StrToDateTime;
using rtl::StrToTime;
using rtl::TimeToStr;
// Pascal-style "0.00" / "0." display formats with the user's separator.
std::string FormatFloat(const std::string& format, double d, const TFormatSettings& fs = FormatSettings());

// The run time's text basics under the names the dataset layer uses: UTF-8 character count
// and cut, ASCII upper case and comparison (names of fields, tables, files), trimming.
inline std::size_t Utf8Length(std::string_view s) { return static_cast<std::size_t>(rtl::Length(s)); }
inline std::string Utf8Left(std::string_view s, std::size_t chars) {
    return rtl::Copy(s, 1, static_cast<int>(std::min<std::size_t>(chars, s.size())));
}
inline std::string UpperAscii(std::string_view s) { return rtl::UpperCase(s); }
using rtl::SameText;
using rtl::Trim;

}  // namespace db
