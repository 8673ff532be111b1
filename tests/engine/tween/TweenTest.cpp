/*
 * Runs tweens by hand through a private manager and checks the values, callbacks and handle states
 * that come out. TweenValue registers a tween on the fixture's float, which starts at 0, and Step
 * advances scaled and unscaled time together, by 0.25 s unless told otherwise. No frame loop takes
 * part: a tween moves during manager.Update or through a handle call such as Goto, Restart or
 * Kill(true). Steps like 0.25 and 0.5 are exact in binary, which is why many expectations can
 * compare floats with EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/tween/TweenTestUtil.h"

namespace engine::test {
namespace {

using Values = std::vector<float>;

// The test framework builds a new fixture object for each test, so value, events and manager start
// fresh and no tween carries over.
class TweenTest : public ::testing::Test, public TweenFixture {};

TEST_F(TweenTest, AdvancesByTheStepAndEndsExactlyThenAutoKills) {
    auto tween = TweenValue(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        events.push_back("complete");
    });
    // Linear over one second adds 0.25 per step. Three steps stop short of the end, so the
    // callback must not have run yet.
    EXPECT_EQ(Steps(3), (Values{0.25f, 0.5f, 0.75f}));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(tween.IsPlaying());
    Step();
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
    // Nobody called Kill: completion alone takes the tween out of the manager and makes the handle
    // inactive.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    TweenValue(1.0f, 1.0f);
    Step(0.5f);
    // OutQuad is 1 - (1 - t)^2, so t = 0.5 gives 0.75. Linear would give 0.5 and InQuad 0.25.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, EndValueIsExactWhateverTheRounding) {
    value = 0.1f;
    TweenValue(0.7f, 1.0f).SetEase(Ease::InOutSine);
    // Ten steps of 0.1 s sum to just under a second in floating point.
    for (int i = 0; i < 10; ++i) Step(0.1f);
    // The comparison is exact because the end value itself has to be written, not an interpolation
    // that may round to a neighbour of 0.7f.
    EXPECT_EQ(value, 0.7f);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsCapturedWhenTheDelayEnds) {
    TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    // This step uses up half of the 0.5 s delay, so the tween writes nothing.
    Step();
    EXPECT_EQ(value, 0.0f);
    value = 2.0f;  // moved by someone else during the delay
    Step();
    // The second step ends the delay with no time left over, so the value stays at the 2 that is
    // now the start.
    EXPECT_EQ(value, 2.0f);
    // From 2 to 10 in one second is 2 per step: 4, then 6. A start captured at creation would give
    // 2.5 and 5 instead.
    EXPECT_EQ(Steps(2), (Values{4.0f, 6.0f}));
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdateEvenWithoutTime) {
    int completed = 0;
    TweenValue(5.0f, 0.0f).OnComplete([&] { ++completed; });
    // A step of zero is enough, since a tween without length has no time to wait for.
    manager.Update(0.0f, 0.0f);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

struct LoopCase {
    const char* name;
    LoopType type;
    Values seen;  // value after each 0.5 s step of a 1 s tween from 0 to 1, two loops
};

class LoopTest : public ::testing::TestWithParam<LoopCase>, public TweenFixture {};

TEST_P(LoopTest, PlaysEachLoopAndCompletesAfterTheLast) {
    int completed = 0;
    TweenValue(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, GetParam().type).OnComplete([&] {
        ++completed;
    });
    // Three half-second steps reach 1.5 s of 2 s. One loop has ended by then, which must not count
    // as completion.
    const Values seen = Steps(3, 0.5f);
    EXPECT_EQ(completed, 0);
    Step(0.5f);
    Values all = seen;
    all.push_back(value);
    EXPECT_EQ(all, GetParam().seen);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

// The types differ at the 1 s boundary: Restart already shows the next loop's start, 0, Yoyo is at
// its turning point, 1, and Incremental takes 1 as its new base. After the last loop no further
// one begins, so the values rest at 1, 0 and 2.
INSTANTIATE_TEST_SUITE_P(
    Types, LoopTest,
    ::testing::Values(LoopCase{"Restart", LoopType::Restart, {0.5f, 0.0f, 0.5f, 1.0f}},
                      LoopCase{"Yoyo", LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f}},
                      LoopCase{"Incremental", LoopType::Incremental, {0.5f, 1.0f, 1.5f, 2.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, YoyoPlaysTheEaseBackwardsInTime) {
    TweenValue(1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Step(1.25f);
    // A quarter back from the end: the forward curve at 0.75.
    EXPECT_FLOAT_EQ(value, 0.5625f);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    int completed = 0;
    auto tween = TweenValue(1.0f, 1.0f).SetLoops(-1).OnComplete([&] { ++completed; });
    // Forty steps of 0.25 s make 10 s, which is ten finished loops of one second.
    Steps(40);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(tween.CompletedLoops(), 10);
}

TEST_F(TweenTest, KillLeavesTheValueAndCallsOnlyOnKill) {
    auto tween = TweenValue(1.0f, 1.0f).SetEase(Ease::Linear);
    tween.OnComplete([&] { events.push_back("complete"); }).OnKill([&] {
        events.push_back("kill");
    });
    Step();
    tween.Kill();
    Step();
    // The step after the kill has no effect: 0.25 comes from the first step alone.
    EXPECT_EQ(value, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"kill"}));
    EXPECT_FALSE(tween.IsActive());
    tween.Kill();  // a dead handle is harmless
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndOfTheLastLoop) {
    auto tween = TweenValue(1.0f, 1.0f).SetLoops(3, LoopType::Yoyo);
    tween.OnComplete([&] { events.push_back("complete"); }).OnKill([&] {
        events.push_back("kill");
    });
    Step();
    // Passing true adds the jump and the completion callback, which runs before the kill callback.
    tween.Kill(true);
    EXPECT_EQ(value, 1.0f);  // three yoyo loops end forwards
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, CompleteOnAnEndlessTweenEndsItsCurrentLoop) {
    auto tween = TweenValue(1.0f, 1.0f).SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear);
    // Halfway through the second loop, which runs from 1 to 2. There is no last loop to jump to,
    // so Complete goes to the end of this one.
    Step(1.5f);
    tween.Complete();
    EXPECT_EQ(value, 2.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, PausedTweenHoldsUntilPlayed) {
    auto tween = TweenValue(1.0f, 1.0f).SetEase(Ease::Linear);
    Step();
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    // Four steps would finish a running tween. Paused time is not made up later either: after Play
    // the next step goes from 0.25 to 0.5.
    Steps(4);
    EXPECT_EQ(value, 0.25f);
    tween.Play();
    Step();
    EXPECT_EQ(value, 0.5f);
}

TEST_F(TweenTest, IndependentTweenUsesTheUnscaledStep) {
    float other = 0.0f;
    TweenValue(1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::To<float>([&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 1.0f,
                      manager)
        .SetEase(Ease::Linear);
    // The scaled step comes first and the unscaled one second. Only the tween set to independent
    // update moves, by half its length.
    manager.Update(0.0f, 0.5f);  // time scale 0
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(other, 0.0f);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    auto probe = std::make_unique<Probe>();
    auto tween = Tweens::Of(*probe, &Probe::value, &Probe::SetValue, 1.0f, 1.0f, manager);
    tween.OnUpdate([&] { events.push_back("update"); })
        .OnComplete([&] { events.push_back("complete"); })
        .OnKill([&] { events.push_back("kill"); });
    Step();
    EXPECT_EQ(probe->writes, 1);
    // The first step logged an update. Clearing it leaves only what happens after the target is
    // gone, and even the kill callback must stay silent then.
    events.clear();
    probe.reset();
    Step();  // sanitizers catch any write to the freed probe
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTest, PausedTweenAlsoLetsGoOfADestroyedTarget) {
    auto probe = std::make_unique<Probe>();
    auto tween = Tweens::Of(*probe, &Probe::value, &Probe::SetValue, 1.0f, 1.0f, manager);
    tween.Pause();
    probe.reset();
    // A paused tween does not advance, but the update still has to notice that its target is gone,
    // or it would stay in the manager for good.
    Step();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetTouchesOnlyThatTargetsTweens) {
    Probe a;
    Probe b;
    // The returned handles are dropped here. The manager keeps the tweens alive, so ActiveCount
    // still sees them.
    Tweens::Of(a, &Probe::value, &Probe::SetValue, 1.0f, 1.0f, manager);
    Tweens::Of(a, &Probe::value, &Probe::SetValue, 2.0f, 1.0f, manager);
    auto other = Tweens::Of(b, &Probe::value, &Probe::SetValue, 1.0f, 1.0f, manager);
    EXPECT_EQ(manager.Kill(Ref<Object>(&a)), 2);
    EXPECT_EQ(manager.ActiveCount(), 1);
    EXPECT_TRUE(other.IsActive());
}

TEST_F(TweenTest, RestartRewindsToTheCapturedStart) {
    // Without auto-kill the finished tween stays registered: complete and active, but no longer
    // playing. That is what allows the Restart below.
    auto tween = TweenValue(1.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    Steps(4);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Restart();
    // Restart writes the start value at once, before any step, and sets the tween playing again.
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(Steps(2), (Values{0.25f, 0.5f}));
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 3.0f;
    // The end becomes 3 + -2 = 1, so each step takes off 0.5.
    TweenValue(-2.0f, 1.0f).SetRelative().SetEase(Ease::Linear);
    EXPECT_EQ(Steps(4), (Values{2.5f, 2.0f, 1.5f, 1.0f}));
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAndComesBack) {
    value = 3.0f;
    // From swaps the ends: 7 becomes the start and is written immediately, and the current 3
    // becomes the end.
    TweenValue(7.0f, 1.0f).From().SetEase(Ease::Linear);
    EXPECT_EQ(value, 7.0f);
    EXPECT_EQ(Steps(4), (Values{6.0f, 5.0f, 4.0f, 3.0f}));
}

TEST_F(TweenTest, GotoShowsATimeAcrossLoopsAndCompletesAtTheEnd) {
    int completed = 0;
    auto tween = TweenValue(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    tween.OnComplete([&] { ++completed; });
    // 1.25 s is 0.25 s into the backward loop, so the value is 1 - 0.25 = 0.75. Elapsed counts
    // within the loop, ElapsedTotal across loops.
    tween.Goto(1.25f);
    EXPECT_EQ(value, 0.75f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.25f);
    EXPECT_FLOAT_EQ(tween.ElapsedTotal(), 1.25f);
    tween.Goto(2.0f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, CustomCurveReplacesTheEase) {
    TweenValue(1.0f, 1.0f).SetEase([](float t) { return t * t * t; });
    Step(0.5f);
    EXPECT_EQ(value, 0.125f);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    float other = 0.0f;
    auto victim = Tweens::To<float>([&] { return other; }, [&](const float& v) { other = v; }, 1.0f,
                                    1.0f, manager);
    TweenHandle spawned;
    auto killer = TweenValue(1.0f, 1.0f);
    // The callback ends another tween, ends its own and adds a third, all while the manager is in
    // the middle of an update.
    killer.OnUpdate([&] {
        victim.Kill();
        killer.Kill();
        spawned = TweenValue(9.0f, 1.0f).SetEase(Ease::Linear);
    });
    // The victim runs before the killer in this update, then no more.
    Step();
    const float victimValue = other;
    EXPECT_GT(victimValue, 0.0f);
    EXPECT_FALSE(killer.IsActive());
    EXPECT_TRUE(spawned.IsActive());
    Step();
    EXPECT_EQ(other, victimValue);
    // The new tween started from where the killer left the value.
    EXPECT_GT(value, 0.0f);
    EXPECT_EQ(manager.ActiveCount(), 1);
}

TEST_F(TweenTest, ClearingTheManagerFromACallbackIsSafe) {
    // Clear also removes the tween whose callback is running. The second one must be gone whether
    // or not its turn had come.
    auto first = TweenValue(1.0f, 1.0f).OnUpdate([&] { manager.Clear(); });
    auto second = TweenValue(1.0f, 1.0f);
    Step();
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, DelayedCallWaitsForItsDelay) {
    int calls = 0;
    Tweens::DelayedCall(
        0.5f, [&] { ++calls; }, manager);
    Step();
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    // Another full second of steps must not repeat the call.
    Steps(4);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine::test
