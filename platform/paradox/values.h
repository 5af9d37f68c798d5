#pragma once
// The value model of a record: one Value per field.
#include <compare>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace paradox {

// Calendar date (proleptic Gregorian, as the tables store it).
struct Date {
    int Year = 1, Month = 1, Day = 1;
    auto operator<=>(const Date&) const = default;
};
// Time of day in milliseconds since midnight.
struct Time {
    int32_t Milliseconds = 0;
    auto operator<=>(const Time&) const = default;
};
struct Timestamp {
    Date D;
    Time T;
    auto operator<=>(const Timestamp&) const = default;
};
using Bytes = std::vector<uint8_t>;

// Null | S I + (int64) | N $ # (double) | A M (UTF-8 text) | L | D | T | @ | B F O G Y (bytes)
using Value = std::variant<std::monostate, int64_t, double, std::string, bool, Date, Time,
                           Timestamp, Bytes>;
using Record = std::vector<Value>;

inline bool IsNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }

// Days since 1 Jan of year 1 counted so that 1 Jan 1 is day 1 (the tables' own count). Only a
// valid date has a count (rtl::EConvertError otherwise); every count has a proleptic date, years
// outside 1 to 9999 included, so that a damaged field still reads.
int32_t DaysFromDate(const Date& d);
Date DateFromDays(int32_t days);
bool IsValidDate(const Date& d);

}  // namespace paradox
