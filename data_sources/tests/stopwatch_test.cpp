/*
 * Checks the stopwatch against a fake clock that returns `now` in milliseconds, so a test sets the
 * time, starts, moves the time and reads the text.
 */
#include "data_sources/stopwatch.h"

#include <gtest/gtest.h>

namespace {
long long now = 0;

struct FakeClock : ::testing::Test {
    void SetUp() override { NastavHodinyCasomiru([] { return now; }); }
    // The clock and the display outlive a test, and the display set below captures a local string
    // by reference, so both are reset here.
    void TearDown() override {
        NastavHodinyCasomiru({});
        NastavZobrazeniCasomiru({});
    }
};
}  // namespace

TEST_F(FakeClock, ElapsedTimeIsHoursMinutesSecondsMillis) {
    struct Case {
        long long start, end;
        const char* text;
    } cases[] = {
        {1000, 1000 + 3600000 + 2, "1:00:00,002"},
        {5000, 5000 + 3 * 60000 + 7 * 1000 + 45, "0:03:07,045"},
        {0, 0, "0:00:00,000"},
        {10 * 3600000LL, 22 * 3600000LL + 59 * 60000 + 59999, "12:59:59,999"},
        // Over midnight: 23:59:59,500 to 0:00:00,700.
        {86399500, 700, "0:00:01,200"},
    };
    // The last case ends before it starts, so a day is added: 700 - 86399500 + 86400000 = 1200 ms.
    for (const auto& c : cases) {
        now = c.start;
        SpustCasomir();
        now = c.end;
        ZobrazCasomir();
        EXPECT_EQ(TextCasomiru(), c.text);
    }
}

TEST_F(FakeClock, TextGoesToTheDisplayWhenOneIsSet) {
    std::string shown;
    now = 0;
    SpustCasomir();
    now = 61001;
    ZobrazCasomir();
    EXPECT_EQ(shown, "");
    NastavZobrazeniCasomiru([&](const std::string& t) { shown = t; });
    ZobrazCasomir();
    EXPECT_EQ(shown, "0:01:01,001");
}
