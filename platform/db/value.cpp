/*
 * Classifies field types, orders and reads variant values, and converts numbers to and from text
 * for the database layer. The functions keep no state of their own: locale settings come in with
 * the call, and errors leave as exceptions. CompareMixedValues leans on AsDouble when two numbers
 * are not both integers, while number parsing and float output partly delegate to the rtl helpers.
 */
#include "platform/db/value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cctype>
#include <cerrno>
#include <ctime>

#include "platform/db/errors.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

namespace db {

void Abort() { throw EAbort(); }
void DatabaseError(const std::string& message) { throw EDatabaseError(message); }
void EngineError(DbErrorCode code, const std::string& message) { throw EDBEngineError(code, message); }

// The four type groups do not overlap; ftBoolean and ftBlob belong to none of them.
bool IsTextType(TFieldType t) { return t == ftString || t == ftMemo; }
bool IsIntegerType(TFieldType t) { return t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc; }
bool IsFloatType(TFieldType t) { return t == ftFloat || t == ftCurrency || t == ftBCD; }
bool IsDateType(TFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime; }

const char* FieldTypeName(TFieldType t) {
    switch (t) {
        case ftString: return "String";
        case ftSmallint: return "SmallInt";
        case ftInteger: return "Integer";
        case ftWord: return "Word";
        case ftAutoInc: return "AutoInc";
        case ftBoolean: return "Boolean";
        case ftFloat: return "Float";
        case ftCurrency: return "Currency";
        case ftBCD: return "BCD";
        case ftDate: return "Date";
        case ftTime: return "Time";
        case ftDateTime: return "DateTime";
        case ftMemo: return "Memo";
        case ftBlob: return "Blob";
        default: return "Unknown";
    }
}

// Null and text yield 0.0 instead of an error, and text is not parsed, so a caller that must tell
// these from a real zero has to test the kind first.
double Value::AsDouble() const {
    if (IsInt()) return static_cast<double>(std::get<std::int64_t>(v));
    if (IsFloat()) return std::get<double>(v);
    if (IsBool()) return std::get<bool>(v) ? 1.0 : 0.0;
    return 0.0;
}

int CompareMixedValues(const Value& a, const Value& b, bool caseInsensitive) {
    auto isEmpty = [](const Value& x) { return x.IsNull() || (x.IsString() && x.Str().empty()); };
    bool ea = isEmpty(a), eb = isEmpty(b);
    // Null and the empty string count as equal and sort before everything else, so null against ""
    // gives 0 and null against -5 gives -1.
    if (ea || eb) return ea == eb ? 0 : (ea ? -1 : 1);
    if (a.IsNumber() && b.IsNumber()) {
        // Integers are compared as int64 because a double cannot tell neighbouring values above
        // 2^53 apart.
        if (a.IsInt() && b.IsInt()) {
            auto x = std::get<std::int64_t>(a.v), y = std::get<std::int64_t>(b.v);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        double x = a.AsDouble(), y = b.AsDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.IsString() && b.IsString()) {
        // Indexes that ignore case follow the Czech collation of the run time.
        int c = caseInsensitive ? rtl::AnsiCompareText(a.Str(), b.Str()) : a.Str().compare(b.Str());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Mixed kinds: numbers before texts, so the order stays total.
    return a.IsNumber() ? -1 : 1;
}

std::string FloatToStr(double d, const TFormatSettings& fs) {
    // A whole number below 1e15 is written as its digits (no separator, no exponent); printing
    // it through the run time's rounding is dear.
    if (std::fabs(d) < 1e15 && d == std::trunc(d)) return std::to_string(static_cast<std::int64_t>(d));
    return rtl::FloatToStr(d, fs);
}

double StrToFloat(const std::string& text, const TFormatSettings& fs) { return rtl::StrToFloat(text, fs); }

std::int64_t StrToInt64(const std::string& text) {
    std::string s = Trim(text);
    // Without this test an empty text would pass the check below and return 0, since strtoll stops
    // at once on the terminator.
    if (!s.empty()) {
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so a stale value would
        // reject a good number.
        errno = 0;
        long long v = std::strtoll(s.c_str(), &end, 10);
        // The whole text must be consumed: "12" passes, "12x" throws.
        if (end && *end == 0 && errno == 0) return v;
    }
    throw EConvertError("'" + text + "' is not a valid integer value");
}

std::string FormatFloat(const std::string& format, double d, const TFormatSettings& fs) {
    // Supports the forms the tables use: "0", "0.", "0.00", "#,##0.00"-like without grouping.
    auto dot = format.find('.');
    int decimals = 0;
    if (dot != std::string::npos)
        for (std::size_t i = dot + 1; i < format.size() && (format[i] == '0' || format[i] == '#'); ++i) ++decimals;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, d);
    std::string s = buf;
    // Drops the sign of a result rounded to zero: -0.001 with "0.00" prints as "-0.00" and becomes
    // "0.00".
    if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    for (char& c : s)
        if (c == '.') c = fs.DecimalSeparator;
    return s;
}

}  // namespace db
