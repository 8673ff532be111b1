/*
 * Converts epoch milliseconds to calendar fields at a given UTC offset, and lets one shared,
 * optional fixed moment stand in for the system clock. Now and PreciseMilliseconds look at that
 * moment first and ask the system only when there is none. SetFixedLocal runs the arithmetic of
 * FromUnix backwards to find the moment to store. The shared moment is reached only through Read
 * and With of LockedState.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace engine {

namespace {

struct FixedMoment {
    std::int64_t unixMilliseconds;
    int utcOffsetMinutes;
};

// Floor division, so moments before 1970 break down correctly.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    // C++ division cuts toward zero, so -1 / 86'400'000 gives 0. The correction makes it day -1,
    // which leaves 86'399'999 ms of the day: 23:59:59.999 on 31 December 1969.
    const auto quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

int LocalOffsetMinutes(std::time_t seconds) {
    // The offset is the one in force at the given moment, so it follows daylight saving time.
    // tm_gmtoff counts seconds east of UTC.
    std::tm local{};
    localtime_r(&seconds, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace

struct Clock::State {
    std::optional<FixedMoment> fixed;
};

LockedState<Clock::State>& Clock::state() {
    static LockedState<State> instance;
    return instance;
}

LocalDateTime Clock::FromUnix(std::int64_t unixMilliseconds, int utcOffsetMinutes) {
    using namespace std::chrono;
    // Shifting by the offset first lets the UTC calendar types yield local fields: 0 at offset 120
    // becomes 7'200'000, which reads as 02:00.
    const auto localMs = unixMilliseconds + std::int64_t{utcOffsetMinutes} * 60'000;
    const auto days = FloorDiv(localMs, 86'400'000);
    const auto msOfDay = localMs - days * 86'400'000;
    const year_month_day date{sys_days{std::chrono::days{days}}};
    const weekday weekDay{sys_days{std::chrono::days{days}}};

    LocalDateTime result;
    result.year = static_cast<int>(date.year());
    result.month = static_cast<int>(static_cast<unsigned>(date.month()));
    result.day = static_cast<int>(static_cast<unsigned>(date.day()));
    result.hour = static_cast<int>(msOfDay / 3'600'000);
    result.minute = static_cast<int>(msOfDay / 60'000 % 60);
    result.second = static_cast<int>(msOfDay / 1000 % 60);
    result.millisecond = static_cast<int>(msOfDay % 1000);
    result.dayOfWeek = static_cast<int>(weekDay.c_encoding());
    result.utcOffsetMinutes = utcOffsetMinutes;
    result.unixMilliseconds = unixMilliseconds;
    return result;
}

LocalDateTime Clock::Now() {
    if (const auto fixed = state().Read([](const State& s) { return s.fixed; }))
        return FromUnix(fixed->unixMilliseconds, fixed->utcOffsetMinutes);
    using namespace std::chrono;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const auto seconds = static_cast<std::time_t>(FloorDiv(now, 1000));
    return FromUnix(now, LocalOffsetMinutes(seconds));
}

double Clock::PreciseMilliseconds() {
    if (const auto fixed = state().Read([](const State& s) { return s.fixed; }))
        return double(fixed->unixMilliseconds);
    using namespace std::chrono;
    return double(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) /
           1000.0;
}

void Clock::SetFixed(std::int64_t unixMilliseconds, int utcOffsetMinutes) {
    state().With([&](State& s) { s.fixed = FixedMoment{unixMilliseconds, utcOffsetMinutes}; });
}

void Clock::SetFixedLocal(int year, int month, int day, int hour, int minute, int second,
                          int millisecond, int utcOffsetMinutes) {
    using namespace std::chrono;
    // A day past the end of its month rolls over: 30 February 2023 becomes 2 March.
    const sys_days date =
        std::chrono::year{year} / static_cast<unsigned>(month) / static_cast<unsigned>(day);
    const std::int64_t localMs = std::int64_t{date.time_since_epoch().count()} * 86'400'000 +
                                 std::int64_t{hour} * 3'600'000 + std::int64_t{minute} * 60'000 +
                                 std::int64_t{second} * 1000 + millisecond;
    // Local time runs ahead of UTC by the offset, so it is taken off: 02:00 on 1 January 1970 at
    // 120 is epoch 0.
    SetFixed(localMs - std::int64_t{utcOffsetMinutes} * 60'000, utcOffsetMinutes);
}

void Clock::Advance(std::int64_t milliseconds) {
    state().With([&](State& s) {
        if (s.fixed) s.fixed->unixMilliseconds += milliseconds;
    });
}

bool Clock::isFixed() {
    return state().Read([](const State& s) { return s.fixed.has_value(); });
}

void Clock::Reset() {
    state().With([](State& s) { s.fixed.reset(); });
}

}  // namespace engine
