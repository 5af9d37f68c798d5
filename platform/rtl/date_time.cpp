/*
 * Converts between calendar fields, text and TDateTime, a count of days from kEpoch whose fraction
 * is the time of day. Dates pass through std::chrono's day count in EncodeDate and DecodeDate, and
 * the text functions are built on these. The parsers split a text into numbers, check them and
 * only then encode, so bad text raises an EConvertError that quotes it. The date and time halves
 * are handled apart and joined by adding them. The clock is read only in Now, which StrToDate also
 * uses when a text names no year.
 */
#include "platform/rtl/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

namespace rtl {
namespace {

using namespace std::chrono;

// 30 December 1899, day 0 of TDateTime.
constexpr sys_days kEpoch = sys_days{year{1899} / December / 30};

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Up to three numbers between separators; false for anything else.
bool SplitNumbers(std::string_view s, char sep, int out[3], int& count) {
    count = 0;
    std::string cur;
    // Runs one step past the end so that the last number is closed like the others.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            // Refuses an empty text, a doubled or trailing separator and a fourth number. out and
            // count may already be partly filled by then.
            if (cur.empty() || count == 3) return false;
            out[count++] = std::atoi(cur.c_str());
            cur.clear();
        } else if (IsAsciiDigit(s[i])) {
            cur += s[i];
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsValidDate(int y, int m, int d) {
    // The ranges come first because the casts below need small positive numbers; ok() then settles
    // the length of the month, refusing 30 February and 29 February outside leap years.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return false;
    return year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}.ok();
}

TDateTime EncodeDate(int y, int m, int d) {
    if (!IsValidDate(y, m, d)) throw EConvertError("Invalid argument to date encode");
    const sys_days date{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}};
    // 31 December 1899 gives 1 and 29 December 1899 gives -1.
    return static_cast<double>((date - kEpoch).count());
}

void DecodeDate(TDateTime dt, int& y, int& m, int& d) {
    // The bounds are 1 January 1 and the end of 31 December 9999 (day 2958465), so any time on
    // that last day still passes. The negated form also refuses NaN, for which both comparisons
    // are false.
    if (!(dt >= -693593.0 && dt < 2958466.0)) throw EConvertError("Invalid date value");
    // floor, not truncation, keeps the fraction running forward from midnight before the epoch as
    // well: -1.25 is day -2, 28 December 1899, at 18:00.
    const year_month_day ymd{kEpoch + days{static_cast<long long>(std::floor(dt))}};
    y = static_cast<int>(ymd.year());
    m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    d = static_cast<int>(static_cast<unsigned>(ymd.day()));
}

// The result stays below 1, as 24:00 is refused, so adding it to a whole day cannot change the
// date. 12:00 gives 43200000 / 86400000 = 0.5.
TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        throw EConvertError("Invalid argument to time encode");
    return (hour * 3600000.0 + min * 60000.0 + sec * 1000.0 + msec) / 86400000.0;
}

TDateTime Now() {
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // localtime_r gives whole seconds only, so the milliseconds come from the clock's own count.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const double secs = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ms / 1000.0;
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) + secs / 86400.0;
}

std::string DateToStr(TDateTime dt, const TFormatSettings& fs) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    std::string out;
    const std::string& f = fs.ShortDateFormat;
    for (std::size_t i = 0; i < f.size();) {
        const char c = LoCase(f[i]);
        // A run of one letter, in either case, is one field, and its length picks the padding: 5
        // March 2024 is "05.03.2024" under "dd.mm.yyyy" and "5.3.24" under "d.m.yy", with "." as
        // DateSeparator. Longer runs of d or m still give numbers, not names.
        std::size_t n = 1;
        while (i + n < f.size() && LoCase(f[i + n]) == c) ++n;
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
    const double frac = dt - std::floor(dt);
    // Rounding to whole milliseconds before splitting keeps a time whose fraction is not exact in
    // binary from showing a second too few.
    const long long ms = std::llround(frac * 86400000.0);  // halves away from zero, whatever the mode
    const int s = static_cast<int>(ms / 1000 % 60), mi = static_cast<int>(ms / 60000 % 60),
              h = static_cast<int>(ms / 3600000 % 24);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d%c%02d%c%02d", h, fs.TimeSeparator, mi, fs.TimeSeparator, s);
    return buf;
}

std::string DateTimeToStr(TDateTime dt, const TFormatSettings& fs) {
    std::string s = DateToStr(dt, fs);
    // A value at exact midnight is written as the date alone, which StrToDateTime reads back as
    // the same day.
    if (dt != std::floor(dt)) s += " " + TimeToStr(dt, fs);
    return s;
}

TDateTime StrToDate(std::string_view text, const TFormatSettings& fs) {
    const std::string s = Trim(text);
    int n[3], count = 0;
    if (SplitNumbers(s, fs.DateSeparator, n, count) && count >= 2) {
        // The order of day, month and year follows the short date format.
        std::string order;
        for (char c : UpperCase(fs.ShortDateFormat))
            if ((c == 'D' || c == 'M' || c == 'Y') && (order.empty() || order.back() != c)) order += c;
        // A format that does not yield three parts falls back to day, month, year.
        if (order.size() != 3) order = "DMY";
        int d = 0, m = 0, y = 0;
        // Two numbers are day and month in the format's order, within the current year: "5.3" is 5
        // March under DMY but 3 May under MDY.
        if (count == 2) {
            int mm, dd;
            DecodeDate(Now(), y, mm, dd);
            std::size_t k = 0;
            for (char c : order) {
                if (c == 'Y') continue;
                (c == 'D' ? d : m) = n[k++];
            }
        } else {
            for (std::size_t k = 0; k < 3; ++k) (order[k] == 'D' ? d : order[k] == 'M' ? m : y) = n[k];
            // Years below 100 get a century: 49 becomes 2049 and 50 becomes 1950.
            if (y < 100) y += y < 50 ? 2000 : 1900;
        }
        // Checked first so that an impossible date ends in the error below, with the text in it,
        // and not in EncodeDate's.
        if (IsValidDate(y, m, d)) return EncodeDate(y, m, d);
    }
    throw EConvertError("'" + std::string(text) + "' is not a valid date");
}

TDateTime StrToTime(std::string_view text, const TFormatSettings& fs) {
    int n[3], count = 0;
    if (SplitNumbers(Trim(text), fs.TimeSeparator, n, count) && count >= 2) {
        const int s = count == 3 ? n[2] : 0;
        if (n[0] <= 23 && n[1] <= 59 && s <= 59) return EncodeTime(n[0], n[1], s);
    }
    throw EConvertError("'" + std::string(text) + "' is not a valid time");
}

TDateTime StrToDateTime(std::string_view text, const TFormatSettings& fs) {
    const std::string s = Trim(text);
    const auto sp = s.find(' ');
    if (sp == std::string::npos) {
        // Without a blank, only a text with a time separator and no date separator is a time. It
        // comes back as a bare fraction on day 0: "12:00" gives 0.5.
        if (s.find(fs.TimeSeparator) != std::string::npos && s.find(fs.DateSeparator) == std::string::npos)
            return StrToTime(s, fs);
        return StrToDate(s, fs);
    }
    // Further blanks before the time do no harm, as StrToTime trims its text.
    return StrToDate(s.substr(0, sp), fs) + StrToTime(s.substr(sp + 1), fs);
}

}  // namespace rtl
