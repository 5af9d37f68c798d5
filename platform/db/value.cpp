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

double Value::AsDouble() const {
    if (IsInt()) return static_cast<double>(std::get<std::int64_t>(v));
    if (IsFloat()) return std::get<double>(v);
    if (IsBool()) return std::get<bool>(v) ? 1.0 : 0.0;
    return 0.0;
}

std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

std::size_t Utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string Utf8Left(const std::string& s, std::size_t chars) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == chars) return s.substr(0, i);
            ++n;
        }
    }
    return s;
}

int CompareValues(const Value& a, const Value& b, bool caseInsensitive) {
    auto isEmpty = [](const Value& x) { return x.IsNull() || (x.IsString() && x.Str().empty()); };
    bool ea = isEmpty(a), eb = isEmpty(b);
    if (ea || eb) return ea == eb ? 0 : (ea ? -1 : 1);
    if (a.IsNumber() && b.IsNumber()) {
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

std::string FloatToStr(double d, const TFormatSettings& fs) { return rtl::FloatToStr(d, fs); }

double StrToFloat(const std::string& text, const TFormatSettings& fs) { return rtl::StrToFloat(text, fs); }

std::int64_t StrToInt64(const std::string& text) {
    std::string s = Trim(text);
    if (!s.empty()) {
        char* end = nullptr;
        errno = 0;
        long long v = std::strtoll(s.c_str(), &end, 10);
        if (end && *end == 0 && errno == 0) return v;
    }
    throw EConvertError("'" + text + "' is not a valid integer value");
}

// Days from 1970-01-01 for a proleptic Gregorian date.
static long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

static void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

static const long long kUnixDay = 25569;  // 1970-01-01 as a day number

static bool ValidDate(int y, int m, int d) {
    static const int md[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= md[m - 1] + (m == 2 && leap ? 1 : 0);
}

TDateTime EncodeDate(int year, int month, int day) {
    if (!ValidDate(year, month, day)) throw EConvertError("Invalid argument to date encode");
    return static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixDay);
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day) {
    // 1.1.0001 to 31.12.9999; anything else is no date.
    if (!(dt >= -693593.0 && dt < 2958466.0)) throw EConvertError("Invalid date value");
    CivilFromDays(static_cast<long long>(std::floor(dt)) - kUnixDay, year, month, day);
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        throw EConvertError("Invalid argument to time encode");
    return (hour * 3600000.0 + min * 60000.0 + sec * 1000.0 + msec) / 86400000.0;
}

std::string DateToStr(TDateTime dt, const TFormatSettings& fs) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    std::string out;
    const std::string& f = fs.ShortDateFormat;
    for (std::size_t i = 0; i < f.size();) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(f[i])));
        std::size_t n = 1;
        while (i + n < f.size() && std::tolower(static_cast<unsigned char>(f[i + n])) == c) ++n;
        char buf[16];
        if (c == 'd') std::snprintf(buf, sizeof buf, n >= 2 ? "%02d" : "%d", d);
        else if (c == 'm') std::snprintf(buf, sizeof buf, n >= 2 ? "%02d" : "%d", m);
        else if (c == 'y') std::snprintf(buf, sizeof buf, n <= 2 ? "%02d" : "%d", n <= 2 ? y % 100 : y);
        else if (f[i] == '.' || f[i] == '/' || f[i] == '-') { buf[0] = fs.DateSeparator; buf[1] = 0; n = 1; }
        else { buf[0] = f[i]; buf[1] = 0; n = 1; }
        out += buf;
        i += n;
    }
    return out;
}

std::string TimeToStr(TDateTime dt, const TFormatSettings& fs) {
    double frac = dt - std::floor(dt);
    long long ms = std::llround(frac * 86400000.0);
    int s = static_cast<int>(ms / 1000 % 60), mi = static_cast<int>(ms / 60000 % 60), h = static_cast<int>(ms / 3600000 % 24);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d%c%02d%c%02d", h, fs.TimeSeparator, mi, fs.TimeSeparator, s);
    return buf;
}

std::string DateTimeToStr(TDateTime dt, const TFormatSettings& fs) {
    std::string s = DateToStr(dt, fs);
    if (dt != std::floor(dt)) s += " " + TimeToStr(dt, fs);
    return s;
}

static bool SplitNumbers(const std::string& s, char sep, int out[3], int& count) {
    count = 0;
    std::string cur;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            if (cur.empty() || count == 3) return false;
            out[count++] = std::atoi(cur.c_str());
            cur.clear();
        } else if (s[i] >= '0' && s[i] <= '9') {
            cur += s[i];
        } else {
            return false;
        }
    }
    return true;
}

TDateTime StrToDate(const std::string& text, const TFormatSettings& fs) {
    std::string s = Trim(text);
    int n[3], count = 0;
    if (SplitNumbers(s, fs.DateSeparator, n, count) && count >= 2) {
        // The order of day, month and year follows the short date format.
        std::string order;
        for (char c : UpperAscii(fs.ShortDateFormat))
            if ((c == 'D' || c == 'M' || c == 'Y') && (order.empty() || order.back() != c)) order += c;
        if (order.size() != 3) order = "DMY";
        int d = 0, m = 0, y = 0;
        if (count == 2) {
            int yy, mm, dd;
            DecodeDate(static_cast<double>(std::time(nullptr) / 86400 + kUnixDay), yy, mm, dd);
            y = yy;
            std::size_t k = 0;
            for (char c : order) {
                if (c == 'Y') continue;
                (c == 'D' ? d : m) = n[k++];
            }
        } else {
            for (std::size_t k = 0; k < 3; ++k) (order[k] == 'D' ? d : order[k] == 'M' ? m : y) = n[k];
            if (y < 100) y += y < 50 ? 2000 : 1900;
        }
        if (ValidDate(y, m, d)) return EncodeDate(y, m, d);
    }
    throw EConvertError("'" + text + "' is not a valid date");
}

TDateTime StrToTime(const std::string& text, const TFormatSettings& fs) {
    int n[3], count = 0;
    if (SplitNumbers(Trim(text), fs.TimeSeparator, n, count) && count >= 2) {
        int s = count == 3 ? n[2] : 0;
        if (n[0] <= 23 && n[1] <= 59 && s <= 59) return EncodeTime(n[0], n[1], s);
    }
    throw EConvertError("'" + text + "' is not a valid time");
}

TDateTime StrToDateTime(const std::string& text, const TFormatSettings& fs) {
    std::string s = Trim(text);
    auto sp = s.find(' ');
    if (sp == std::string::npos) {
        if (s.find(fs.TimeSeparator) != std::string::npos && s.find(fs.DateSeparator) == std::string::npos)
            return StrToTime(s, fs);
        return StrToDate(s, fs);
    }
    return StrToDate(s.substr(0, sp), fs) + StrToTime(s.substr(sp + 1), fs);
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
    if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    for (char& c : s)
        if (c == '.') c = fs.DecimalSeparator;
    return s;
}

}  // namespace db
