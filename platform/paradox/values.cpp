#include "platform/paradox/values.h"

#include "platform/rtl/date_time.h"

namespace paradox {

namespace {
// The tables count 1 Jan 1 as day 1; TDateTime counts it as -693593.
constexpr int64_t kTDateTimeOfDayZero = -693594;
// The calendar repeats every 400 years, which lets a count outside 1.1.0001 to 31.12.0400 fold
// into that range.
constexpr int64_t kDaysPer400Years = 146097;
}  // namespace

int32_t DaysFromDate(const Date& d) {
    return static_cast<int32_t>(static_cast<int64_t>(rtl::EncodeDate(d.Year, d.Month, d.Day)) -
                                kTDateTimeOfDayZero);
}

Date DateFromDays(int32_t days) {
    const int64_t shifted = static_cast<int64_t>(days) - 1;
    int64_t cycles = shifted / kDaysPer400Years;
    if (shifted % kDaysPer400Years < 0) --cycles;
    const int64_t folded = days - cycles * kDaysPer400Years;
    Date out;
    rtl::DecodeDate(static_cast<double>(folded + kTDateTimeOfDayZero), out.Year, out.Month, out.Day);
    out.Year += static_cast<int>(cycles * 400);
    return out;
}

bool IsValidDate(const Date& d) { return rtl::IsValidDate(d.Year, d.Month, d.Day); }

}  // namespace paradox
