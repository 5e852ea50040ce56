/*
 * Turns the system's local calendar fields into one millisecond count by numbering the day and
 * adding the time of day. Now lets an installed Local callback stand in for that reading, and the
 * arithmetic helpers clamp at the ends of the 64-bit range.
 */
#include "engine/core/wall_clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace engine::WallClock {
namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day last, so the month formula needs no leap case.
    // 1970-01-01 becomes year 1969, era 4, year of era 369, day 306: 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

}  // namespace

int64_t SystemLocal() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    const int64_t millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const int64_t days = DaysFromCivil(local.tm_year + 1900, unsigned(local.tm_mon + 1), unsigned(local.tm_mday));
    return (days * 86400 + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 + (millis < 0 ? 0 : millis);
}

int64_t Now() { return Local ? Local() : SystemLocal(); }

int64_t Add(int64_t a, int64_t b) {
    int64_t r;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    // A sum overflows only when both operands share a sign, so the sign of b tells which end was
    // passed.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t Sub(int64_t a, int64_t b) {
    int64_t r;
    if (!__builtin_sub_overflow(a, b, &r)) return r;
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t FromSeconds(double seconds) {
    const double ms = std::round(seconds * 1000.0);
    // NaN fails both range checks below, and casting it to an integer is undefined.
    if (std::isnan(ms)) return 0;
    // 2^63 as a double: anything at or past it is out of range.
    constexpr double kTop = 9223372036854775808.0;
    if (ms >= kTop) return std::numeric_limits<int64_t>::max();
    if (ms <= -kTop) return std::numeric_limits<int64_t>::min();
    return int64_t(ms);
}

}  // namespace engine::WallClock
