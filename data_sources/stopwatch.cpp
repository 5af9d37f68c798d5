/*
 * Measures the time between a start and a reading as the difference of two times of day and turns
 * it into text. The functions share one static record, created on first use. A reading leaves the
 * start in place, so later readings measure from the same point.
 */
#include "data_sources/stopwatch.h"

#include "shared_routines/shared_utils.h"

#include <chrono>
#include <ctime>

namespace {
constexpr long long kDay = 24LL * 60 * 60 * 1000;

struct Casomir {
    long long start = 0;  // a reading without a start measures from midnight
    long long end = 0;
    unsigned short hours = 0, minutes = 0, seconds = 0, millis = 0;
    std::string text;
    std::function<void(const std::string&)> display;
    std::function<long long()> clock;
};

Casomir& State() {
    static Casomir c;
    return c;
}

// A replacement clock wins over the system's. Otherwise the local hour, minute and second are
// joined with the milliseconds of the epoch count: 01:02:03.004 gives 3723004.
long long TimeOfDay() {
    if (State().clock) return State().clock();
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + ms;
}
}  // namespace

void SpustCasomir() { State().start = TimeOfDay(); }

void ZobrazCasomir() {
    Casomir& c = State();
    c.end = TimeOfDay();
    long long elapsed = c.end - c.start;
    // Start and end are times of day: an interval over midnight comes out negative, so a day is added.
    if (elapsed < 0) elapsed += kDay;
    // Each unit is cut off by integer division and the remainder by the next larger one; hours
    // have no upper unit. 3723004 ms gives 1, 62 % 60 = 2, 3723 % 60 = 3 and 4, so the text is
    // "1:02:03,004".
    c.hours = static_cast<unsigned short>(elapsed / 3600000);
    c.minutes = static_cast<unsigned short>(elapsed / 60000 % 60);
    c.seconds = static_cast<unsigned short>(elapsed / 1000 % 60);
    c.millis = static_cast<unsigned short>(elapsed % 1000);
    c.text = std::to_string(c.hours) + ":" + DoplnZleva(std::to_string(c.minutes), 2, '0') + ":" +
             DoplnZleva(std::to_string(c.seconds), 2, '0') + "," + DoplnZleva(std::to_string(c.millis), 3, '0');
    if (c.display) c.display(c.text);
}

const std::string& TextCasomiru() { return State().text; }

void NastavZobrazeniCasomiru(std::function<void(const std::string&)> display) { State().display = std::move(display); }

void NastavHodinyCasomiru(std::function<long long()> clock) { State().clock = std::move(clock); }
