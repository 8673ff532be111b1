/*
 * Checks how Clock breaks Unix milliseconds into calendar fields, and how it behaves when fixed
 * and when following the system. The fixed time is static state, so the fixture resets it after
 * each test and the real-clock test does not inherit it.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace engine {
namespace {

class ClockTest : public ::testing::Test {
  protected:
    void TearDown() override { Clock::Reset(); }
};

TEST_F(ClockTest, FixedLocalTimeKeepsItsFieldsAndOffset) {
    // 2024-02-29 23:59:59.750 at UTC+8 is 15:59:59.750 UTC.
    Clock::SetFixedLocal(2024, 2, 29, 23, 59, 59, 750, 8 * 60);
    const auto now = Clock::Now();
    EXPECT_EQ(now.unixMilliseconds, 1709222399750);
    EXPECT_EQ(now.dayOfWeek, 4);  // Thursday

    // 750 + 250 ms fills the second, and the carry runs through minute, hour and leap day into 1
    // March, in local time.
    Clock::Advance(250);
    const auto next = Clock::Now();
    EXPECT_EQ(next.year, 2024);
    EXPECT_EQ(next.month, 3);
    EXPECT_EQ(next.day, 1);
    EXPECT_EQ(next.hour, 0);
    EXPECT_EQ(next.minute, 0);
    EXPECT_EQ(next.second, 0);
    EXPECT_EQ(next.millisecond, 0);
    EXPECT_EQ(next.utcOffsetMinutes, 480);
}

TEST_F(ClockTest, MomentsBefore1970BreakDownForwards) {
    // The breakdown has to round down to 23:59:59.999 of the day before; rounding towards zero
    // would give negative fields.
    const auto moment = Clock::FromUnix(-1, 0);
    EXPECT_EQ(moment.year, 1969);
    EXPECT_EQ(moment.month, 12);
    EXPECT_EQ(moment.day, 31);
    EXPECT_EQ(moment.hour, 23);
    EXPECT_EQ(moment.millisecond, 999);
}

TEST_F(ClockTest, RealClockFollowsTheSystemClock) {
    using namespace std::chrono;
    // Two system readings bracket the one under test, because comparing for equality would fail
    // whenever a millisecond passes between the calls.
    const auto before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const auto now = Clock::Now().unixMilliseconds;
    const auto after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    EXPECT_FALSE(Clock::isFixed());
}

}  // namespace
}  // namespace engine
