/*
 * Tests how queued finger events are turned into one phase per touch and frame. The tests queue
 * begin, move, end and cancel events, step a frame through the Frame helper, and compare the
 * phases it returns with the expected ones. They also cover positions and deltas, tap counting,
 * the single-touch setting and the mouse state derived from touches. Input is static, so the
 * fixture resets it around each test, and within a test the frames depend on those stepped before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"

namespace engine {
namespace {

class TouchInputTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // Steps a frame and returns the phases seen, in touch order.
    static std::vector<TouchPhase> Frame() {
        // The fixed step of 0.02 is what the touches later report as deltaTime, and it also lets
        // time pass for tap counting.
        Input::BeginFrame(0.02f);
        std::vector<TouchPhase> phases;
        for (const auto& touch : Input::touches()) phases.push_back(touch.phase);
        return phases;
    }
    using Phases = std::vector<TouchPhase>;
    // Short names for the phases, so the expected lists in the tests read as plain sequences.
    static constexpr auto Began = TouchPhase::Began;
    static constexpr auto Moved = TouchPhase::Moved;
    static constexpr auto Stationary = TouchPhase::Stationary;
    static constexpr auto Ended = TouchPhase::Ended;
    static constexpr auto Canceled = TouchPhase::Canceled;
};

TEST_F(TouchInputTest, TapWithinOneFrameShowsBeganThenEnded) {
    Input::QueueTouchBegin(0, {100, 200});
    Input::QueueTouchEnd(0, {100, 200});
    EXPECT_EQ(Frame(), Phases{Began});
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    // The end was queued before the first frame but waits for the second, so Began is never
    // skipped.
    EXPECT_EQ(Frame(), Phases{Ended});
    EXPECT_EQ(Frame(), Phases{});
    EXPECT_EQ(Input::touchCount(), 0);
    // With no touches left, index 0 is out of range and yields a touch with finger id -1 instead
    // of failing.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
}

TEST_F(TouchInputTest, MovedOnlyWhenThePositionChanged) {
    Input::QueueTouchBegin(3, {10, 10});
    EXPECT_EQ(Frame(), Phases{Began});
    EXPECT_EQ(Frame(), Phases{Stationary});

    Input::QueueTouchMove(3, {15, 10});
    Input::QueueTouchMove(3, {20, 30});
    EXPECT_EQ(Frame(), Phases{Moved});
    const auto moved = Input::GetTouch(0);
    EXPECT_EQ(moved.fingerId, 3);
    EXPECT_EQ(moved.position, Vector2(20, 30));
    // The two moves merge into one: the delta runs from last frame's (10,10) to the final (20,30).
    EXPECT_EQ(moved.deltaPosition, Vector2(10, 20));
    EXPECT_FLOAT_EQ(moved.deltaTime, 0.02f);

    Input::QueueTouchMove(3, {20, 30});
    // A move event to the place where the finger already is does not count as movement.
    EXPECT_EQ(Frame(), Phases{Stationary});
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    Input::QueueTouchMove(3, {25, 30});
    Input::QueueTouchEnd(3, {26, 31});
    EXPECT_EQ(Frame(), Phases{Ended});
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(26, 31));
    // The move and the end fall in one frame, so Ended wins over Moved and the delta spans both:
    // (26,31) - (20,30) = (6,1).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(6, 1));
    EXPECT_EQ(Frame(), Phases{});
}

TEST_F(TouchInputTest, TwoFingersKeepTheirOrderAndLiveSeparately) {
    Input::QueueTouchBegin(1, {100, 100});
    EXPECT_EQ(Frame(), Phases{Began});
    Input::QueueTouchBegin(0, {300, 100});
    Input::QueueTouchMove(1, {110, 100});
    // Touches are listed in the order they began, not by finger id, so finger 1 stays ahead of
    // finger 0. The extra parentheses keep the comma inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(Frame(), (Phases{Moved, Began}));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);

    Input::QueueTouchCancel(1);
    Input::QueueTouchMove(0, {290, 100});
    EXPECT_EQ(Frame(), (Phases{Canceled, Moved}));
    EXPECT_EQ(Frame(), Phases{Stationary});
    // Once the cancelled touch has been shown it leaves the list, and finger 0 moves from index 1
    // to index 0. Code that follows a finger must therefore compare fingerId and not keep the
    // index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(TouchInputTest, EventsQueuedInOneBurstPlayOutFrameByFrame) {
    // Nothing after a Began is read in the Began frame.
    Input::QueueTouchBegin(0, {0, 0});
    Input::QueueTouchMove(0, {5, 0});
    Input::QueueTouchEnd(0, {5, 0});
    Input::QueueTouchBegin(0, {7, 0});
    Input::QueueTouchEnd(0, {7, 0});
    EXPECT_EQ(Frame(), Phases{Began});
    // The move and the end are read together here; the second begin has to wait, because the
    // finger's old touch still occupies this frame.
    EXPECT_EQ(Frame(), Phases{Ended});
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(5, 0));
    EXPECT_EQ(Frame(), Phases{Began});
    // The second tap lands 2 units from the end of the first and soon after it, so it continues
    // the count.
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    EXPECT_EQ(Frame(), Phases{Ended});
    EXPECT_EQ(Frame(), Phases{});
}

TEST_F(TouchInputTest, FingerDownAgainWithoutLiftingCancelsTheOldTouch) {
    Input::QueueTouchBegin(0, {10, 10});
    EXPECT_EQ(Frame(), Phases{Began});
    Input::QueueTouchBegin(0, {500, 10});
    // A begin for a finger that is still down closes the old touch first, at its old position
    // (10,10). The new touch appears a frame later, so the two never share a frame.
    EXPECT_EQ(Frame(), Phases{Canceled});
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));
    EXPECT_EQ(Frame(), Phases{Began});
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(500, 10));
}

TEST_F(TouchInputTest, TapCountResetsAfterAPauseOrFarAway) {
    // Plays a whole tap: the first frame shows Began, where the count is read, and the second
    // shows Ended, so the next tap starts with the finger up.
    const auto tap = [](Vector2 at) {
        Input::QueueTouchBegin(0, at);
        Input::QueueTouchEnd(0, at);
        Input::BeginFrame(0.02f);
        const int count = Input::GetTouch(0).tapCount;
        Input::BeginFrame(0.02f);
        return count;
    };
    EXPECT_EQ(tap({100, 100}), 1);
    EXPECT_EQ(tap({110, 100}), 2);
    // A jump of 290 units breaks the series, whereas the earlier step of 10 did not.
    EXPECT_EQ(tap({400, 100}), 1);
    // The same place again, but a full second has passed, so the count starts over.
    Input::BeginFrame(1.0f);
    EXPECT_EQ(tap({400, 100}), 1);
}

TEST_F(TouchInputTest, WithoutMultiTouchASecondFingerIsIgnoredUntilItLifts) {
    Input::SetMultiTouchEnabled(false);
    Input::QueueTouchBegin(0, {10, 10});
    EXPECT_EQ(Frame(), Phases{Began});
    Input::QueueTouchBegin(1, {50, 50});
    Input::QueueTouchMove(1, {60, 50});
    // Neither the begin nor the move of finger 1 leaves a trace; finger 0 is still the one touch
    // in the list.
    EXPECT_EQ(Frame(), Phases{Stationary});
    Input::QueueTouchEnd(1, {60, 50});
    Input::QueueTouchEnd(0, {10, 10});
    // The ignored finger's end is swallowed too, so just finger 0 reports Ended.
    EXPECT_EQ(Frame(), Phases{Ended});
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Frame(), Phases{});
}

TEST_F(TouchInputTest, FirstFingerDrivesTheMouse) {
    Input::QueueTouchBegin(0, {40, 60});
    Input::QueueTouchBegin(1, {400, 60});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The mouse takes the position of finger 0, which began first, and ignores finger 1 at
    // (400,60).
    EXPECT_EQ(Input::mousePosition(), Vector3(40, 60, 0));

    Input::QueueTouchMove(1, {410, 60});
    Input::QueueTouchMove(0, {45, 65});
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Finger 1's move was queued first, yet the mouse still follows finger 0.
    EXPECT_EQ(Input::mousePosition(), Vector3(45, 65, 0));

    Input::QueueTouchEnd(0, {46, 66});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(46, 66, 0));

    Input::SetSimulateMouseWithTouches(false);
    Input::QueueTouchBegin(2, {5, 5});
    Input::BeginFrame();
    // With simulation off, a new touch no longer presses button 0.
    EXPECT_FALSE(Input::GetMouseButton(0));
}

}  // namespace
}  // namespace engine
