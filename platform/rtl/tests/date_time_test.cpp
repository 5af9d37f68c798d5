/*
 * Pins down dates held as day numbers: day 0 is 30 December 1899, the fraction is the time of day,
 * and the years run from 1 to 9999. The same values then go through their text forms, first with
 * the default format and last with one set in the global settings.
 */
#include "platform/rtl/date_time.h"

#include <gtest/gtest.h>

#include "platform/rtl/convert.h"

using namespace rtl;

TEST(RtlDateTime, DayNumbersOfKnownDates) {
    struct Case { int y, m, d; double serial; } cases[] = {
        {1899, 12, 30, 0},   {1900, 1, 1, 2},        {1970, 1, 1, 25569},   {2000, 2, 29, 36585},
        {1, 1, 1, -693593},  {9999, 12, 31, 2958465}, {1899, 12, 29, -1},   {2024, 3, 1, 45352},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
        int y, m, d;
        DecodeDate(c.serial + 0.75, y, m, d);  // the time of day does not move the date
        // One packed number, such as 20000229, compares year, month and day at once.
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.serial;
    }
    int y, m, d;
    DecodeDate(-0.25, y, m, d);  // before day 0 the date is the floor, as for every day
    EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
}

TEST(RtlDateTime, InvalidDatesAndTimes) {
    // 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 has one.
    for (auto [y, m, d] : {std::tuple{2023, 2, 29}, {1900, 2, 29}, {2024, 13, 1}, {2024, 4, 31}, {0, 1, 1},
                           {10000, 1, 1}, {2024, 0, 1}, {2024, 1, 0}, {2024, 1, 300}, {2024, -1, 5}}) {
        EXPECT_FALSE(IsValidDate(y, m, d)) << y << "-" << m << "-" << d;
        EXPECT_THROW(EncodeDate(y, m, d), EConvertError);
    }
    EXPECT_TRUE(IsValidDate(2000, 2, 29));
    int y, m, d;
    // One day past 9999-12-31 (2958465), and below it one day before 0001-01-01 (-693593).
    EXPECT_THROW(DecodeDate(2958466.0, y, m, d), EConvertError);
    EXPECT_THROW(DecodeDate(-693594.0, y, m, d), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0), EConvertError);
    EXPECT_DOUBLE_EQ(EncodeTime(18, 0, 0), 0.75);
}

TEST(RtlDateTime, TextForms) {
    TFormatSettingsScope scope;
    const TDateTime t = EncodeDate(2024, 3, 5) + EncodeTime(7, 8, 9);
    EXPECT_EQ(DateToStr(t), "5.3.2024");
    EXPECT_EQ(TimeToStr(t), "7:08:09");
    EXPECT_EQ(DateTimeToStr(t), "5.3.2024 7:08:09");
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5)), "5.3.2024");
    EXPECT_EQ(StrToDate(" 5.3.2024 "), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDate("5.3.24"), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDate("5.3.51"), EncodeDate(1951, 3, 5));
    EXPECT_EQ(StrToDateTime("5.3.2024 7:08:09"), t);
    // A time without a date is just the fraction, on day 0.
    EXPECT_EQ(StrToDateTime("7:08"), EncodeTime(7, 8, 0));
    int y, m, d, ny, nm, nd;
    // A date without a year takes the current one.
    DecodeDate(StrToDate("5.3"), y, m, d);
    DecodeDate(Now(), ny, nm, nd);
    EXPECT_EQ(y, ny);
    for (const char* bad : {"", "31.2.2024", "5.3.2024.1", "a.3.2024", "5-3-2024"})
        EXPECT_THROW(StrToDate(bad), EConvertError) << bad;
    EXPECT_THROW(StrToTime("24:00"), EConvertError);

    FormatSettings().ShortDateFormat = "yyyy/mm/dd";
    FormatSettings().DateSeparator = '/';
    EXPECT_EQ(DateToStr(t), "2024/03/05");
    // Reading follows the order of the format, yet accepts a month and day without leading zeros.
    EXPECT_EQ(StrToDate("2024/3/5"), EncodeDate(2024, 3, 5));
}
