#pragma once

#include <cstdint>

#include "engine/base/LockedState.h"

namespace engine {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 4;  // 0 Sunday .. 6 Saturday
    int utcOffsetMinutes = 0;
    std::int64_t unixMilliseconds = 0;  // since 1970-01-01 00:00 UTC
    bool operator==(const LocalDateTime&) const = default;
};

// The wall clock for local date and time. Real by default; tests fix it to a
// moment (with the time zone offset they want) and step it by hand.
class Clock {
  public:
    static LocalDateTime Now();
    static std::int64_t UnixMilliseconds() { return Now().unixMilliseconds; }
    // Epoch milliseconds with their fraction, for measuring durations.
    static double PreciseMilliseconds();

    static void SetFixed(std::int64_t unixMilliseconds, int utcOffsetMinutes = 0);
    // The local fields of the fixed moment; the epoch time follows from the offset.
    static void SetFixedLocal(int year, int month, int day, int hour, int minute, int second,
                              int millisecond = 0, int utcOffsetMinutes = 0);
    // Moves a fixed clock on; no effect on the real clock.
    static void Advance(std::int64_t milliseconds);
    static bool isFixed();

    // Back to the real clock.
    static void Reset();

    // Local fields of an epoch time at a given offset.
    static LocalDateTime FromUnix(std::int64_t unixMilliseconds, int utcOffsetMinutes);

  private:
    struct State;
    static LockedState<State>& state();
};

}  // namespace engine
