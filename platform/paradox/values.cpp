#include "platform/paradox/values.h"

namespace paradox {

namespace {
// Days from 1 Mar of year 0 (civil calendar algorithm), shifted so 1 Jan 1 is day 1.
int64_t CivilToSerial(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 305;
}
}  // namespace

int32_t DaysFromDate(const Date& d) {
    return static_cast<int32_t>(CivilToSerial(d.Year, static_cast<unsigned>(d.Month),
                                              static_cast<unsigned>(d.Day)));
}

Date DateFromDays(int32_t days) {
    int64_t z = static_cast<int64_t>(days) + 305;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return Date{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

bool IsValidDate(const Date& d) {
    if (d.Month < 1 || d.Month > 12 || d.Day < 1 || d.Year < 1 || d.Year > 9999) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (d.Year % 4 == 0 && d.Year % 100 != 0) || d.Year % 400 == 0;
    const int max = kDays[d.Month - 1] + (d.Month == 2 && leap ? 1 : 0);
    return d.Day <= max;
}

}  // namespace paradox
