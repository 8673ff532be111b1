/*
 * Checks that a sequence places tweens, waits and callbacks on one timeline and plays them as a
 * unit. The tests build a sequence on the fixture's manager, advance it with Step() or Steps(),
 * and compare two floats, value and other, with the numbers expected at each step. The expected
 * numbers work out to 0.25 s a step, so a 1 s timeline takes four. Later tests cover loops,
 * nesting, and how children end together with their sequence or before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "tests/engine/tween/TweenTestUtil.h"

namespace engine::test {
namespace {

using Values = std::vector<float>;

class SequenceTest : public ::testing::Test, public TweenFixture {
  protected:
    // A second target beside the fixture's value, so that two children can be told apart. It is
    // linear, so the number expected at a step is simply the share of the duration that has
    // passed.
    TweenHandle TweenOther(float end, float duration) {
        return Tweens::To<float>([this] { return other; }, [this](const float& v) { other = v; },
                                 end, duration, manager)
            .SetEase(Ease::Linear);
    }
    // Wait 0.5 s, move by -2 in 1 s, wait 0.5 s: a scrolling caption's pattern.
    SequenceHandle Caption(LoopType loops) {
        auto move = TweenValue(-2.0f, 1.0f).SetRelative().SetEase(Ease::Linear);
        auto sequence = Tweens::Sequence(manager);
        sequence.AppendInterval(0.5f).Append(move).AppendInterval(0.5f).SetLoops(-1, loops);
        return sequence;
    }

    float other = 0.0f;
};

TEST_F(SequenceTest, AppendPlaysChildrenOneAfterAnother) {
    int completed = 0;
    auto sequence = Tweens::Sequence(manager);
    sequence.Append(TweenValue(1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(TweenOther(1.0f, 0.5f))
        .OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    Step();
    EXPECT_EQ(value, 0.5f);
    // The first child ends exactly at 0.5 s, on the second step. The second child starts there
    // with no progress yet, so other first moves on the third step.
    EXPECT_EQ(other, 0.0f);
    Step();
    EXPECT_EQ(value, 1.0f);
    Step();
    EXPECT_EQ(other, 0.5f);
    EXPECT_EQ(completed, 0);
    Step();
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, RestartLoopsReturnToTheStartWithoutRecapturing) {
    value = 10.0f;
    Caption(LoopType::Restart);
    // The second loop repeats the first: the relative move is not added
    // again. At 2 s the second loop begins, back at the start.
    EXPECT_EQ(Steps(16), (Values{10, 10, 9.5f, 9, 8.5f, 8, 8, 10,  //
                                 10, 10, 9.5f, 9, 8.5f, 8, 8, 10}));
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBack) {
    value = 10.0f;
    // The turn comes on the eighth step, at 2 s. The closing wait is then replayed, holding 8 up
    // to 2.5 s, and the reversed move shows 8.5 at 2.75 s.
    Caption(LoopType::Yoyo);
    // Back through the closing wait, then the move in reverse.
    EXPECT_EQ(Steps(12), (Values{10, 10, 9.5f, 9, 8.5f, 8, 8, 8, 8, 8, 8.5f, 9}));
}

TEST_F(SequenceTest, InsertAndJoinStartChildrenAtTheirTimes) {
    auto sequence = Tweens::Sequence(manager);
    auto first = TweenValue(1.0f, 1.0f).SetEase(Ease::Linear);
    // Join gives its tween the start time of the one placed just before it, here 0.5 s. The
    // children end at 1.5 s and 1 s, and the later end sets the duration.
    sequence.Insert(0.5f, first).Join(TweenOther(2.0f, 0.5f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
    Step();
    value = 3.0f;  // the inserted child has not started: it reads its start later
    Step();
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(other, 0.0f);
    Step();
    // At 0.75 s the first child is a quarter of the way from 3 to 1, which is 2.5, and the joined
    // one is half way from 0 to 2.
    EXPECT_EQ(value, 2.5f);
    EXPECT_EQ(other, 1.0f);
}

// The move was placed at 0 and shifts to 0.5 s when the wait is put in front, so the first two
// steps leave the value at 0.
TEST_F(SequenceTest, PrependIntervalShiftsEverythingPlaced) {
    auto sequence = Tweens::Sequence(manager);
    sequence.Append(TweenValue(1.0f, 0.5f).SetEase(Ease::Linear)).PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    EXPECT_EQ(Steps(4), (Values{0, 0, 0.5f, 1}));
}

// The first loop passes 0 and 0.25 s going forwards and fires both callbacks. The second runs back
// over the same times and must add nothing.
TEST_F(SequenceTest, CallbacksFireEachTimeTheyAreReachedGoingForwards) {
    std::vector<std::string> calls;
    auto sequence = Tweens::Sequence(manager);
    sequence.AppendCallback([&] { calls.push_back("start"); })
        .AppendInterval(0.5f)
        .InsertCallback(0.25f, [&] { calls.push_back("quarter"); })
        .SetLoops(2, LoopType::Yoyo);
    Steps(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "quarter"}));
    Steps(2);  // backwards: nothing fires
    EXPECT_EQ(calls.size(), 2u);
}

// Callbacks at the start, the middle and the end of a 1 s timeline.
struct Marks {
    int start = 0, middle = 0, end = 0;
    bool operator==(const Marks&) const = default;
    // Lets a failed comparison print the three counts, as in 3/0/3.
    friend std::ostream& operator<<(std::ostream& os, const Marks& m) {
        return os << m.start << "/" << m.middle << "/" << m.end;
    }
};

// Only forward passes count. Three yoyo loops go forward, back and forward, so each mark fires
// twice; a fourth loop goes back and adds none.
TEST_F(SequenceTest, CallbacksAtTimeZeroFireInEveryForwardLoop) {
    struct Case {
        int loops;
        LoopType type;
        Marks expected;
    };
    const Case cases[] = {
        {3, LoopType::Restart, {3, 3, 3}},
        {2, LoopType::Incremental, {2, 2, 2}},
        {3, LoopType::Yoyo, {2, 2, 2}},  // forward, back, forward
        {4, LoopType::Yoyo, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        Marks marks;
        auto sequence = Tweens::Sequence(manager);
        sequence.InsertCallback(0, [&] { ++marks.start; })
            .Append(TweenValue(1.0f, 1.0f))
            .InsertCallback(0.5f, [&] { ++marks.middle; })
            .AppendCallback([&] { ++marks.end; })
            .SetLoops(c.loops, c.type);
        // Each loop takes four steps. The one step beyond the end would reveal a callback that
        // fires once too often.
        Steps(4 * c.loops + 1);
        EXPECT_FALSE(sequence.IsActive());
        EXPECT_EQ(marks, c.expected);
    }
}

TEST_F(SequenceTest, CallbacksAtTimeZeroFireAgainInANestedSequenceAndAfterARestart) {
    Marks marks;
    auto inner = Tweens::Sequence(manager);
    inner.InsertCallback(0, [&] { ++marks.start; }).AppendInterval(0.5f);
    auto outer = Tweens::Sequence(manager);
    // Without SetAutoKill(false) the outer sequence would be gone after its third loop, and there
    // would be nothing left to restart.
    outer.Append(inner).AppendCallback([&] { ++marks.end; }).SetLoops(3).SetAutoKill(false);
    Steps(7);
    EXPECT_EQ(marks, (Marks{3, 0, 3}));

    outer.Restart();
    Step();
    EXPECT_EQ(marks, (Marks{4, 0, 3}));
    Step();  // the second loop begins
    // At 0.5 s the first loop ends and the second begins in the same step, so the end mark and the
    // inner start mark both go up.
    EXPECT_EQ(marks, (Marks{5, 0, 4}));
}

TEST_F(SequenceTest, ChildCallbacksRunInsideTheSequence) {
    std::vector<std::string> calls;
    auto child = TweenValue(1.0f, 0.5f).OnComplete([&] { calls.push_back("child"); });
    auto sequence = Tweens::Sequence(manager);
    sequence.Append(child).AppendInterval(0.5f).OnComplete([&] { calls.push_back("sequence"); });
    Steps(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"child"}));
    // Completing inside a sequence is not the end of the child's life: its handle stays active
    // through the wait that follows, until the sequence itself is done.
    EXPECT_TRUE(child.IsActive());  // lives as long as its sequence
    Steps(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"child", "sequence"}));
    EXPECT_FALSE(child.IsActive());
}

TEST_F(SequenceTest, NestedTweensAreControlledThroughTheirSequence) {
    auto child = TweenValue(1.0f, 1.0f).SetEase(Ease::Linear);
    auto sequence = Tweens::Sequence(manager);
    sequence.Append(child);
    // Once nested, a child ignores direct control. Neither call has an effect, and the next step
    // moves the value to 0.25 as if they had not been made.
    child.Kill();
    child.Pause();
    Step();
    EXPECT_EQ(value, 0.25f);
    sequence.Pause();
    EXPECT_FALSE(child.IsPlaying());
    Step();
    EXPECT_EQ(value, 0.25f);
}

// The child goes inactive within the Kill() call, and its OnKill runs exactly once. The manager's
// count is read only after a further step.
TEST_F(SequenceTest, KillingTheSequenceKillsItsChildren) {
    int childKills = 0;
    auto child = TweenValue(1.0f, 1.0f).OnKill([&] { ++childKills; });
    auto sequence = Tweens::Sequence(manager);
    sequence.Append(child);
    Step();
    sequence.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(childKills, 1);
    Step();
    EXPECT_EQ(manager.ActiveCount(), 0);
}

// After one step the second child has not started. Completing must still bring it to its end
// value, not only the child that was playing.
TEST_F(SequenceTest, KillWithCompleteSettlesEveryChildAtItsEnd) {
    auto sequence = Tweens::Sequence(manager);
    sequence.Append(TweenValue(1.0f, 1.0f)).Append(TweenOther(2.0f, 1.0f));
    Step();
    sequence.Kill(true);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(other, 2.0f);
}

// Three refusals, each seen as an unchanged duration: a tween that has already run a step, a tween
// that belongs to another sequence, and an addition to a sequence that has begun to play.
TEST_F(SequenceTest, RefusesTweensThatCannotBeNested) {
    auto started = TweenValue(1.0f, 1.0f);
    Step();
    auto sequence = Tweens::Sequence(manager);
    sequence.Append(started);
    EXPECT_EQ(sequence.Duration(), 0.0f);

    auto nested = TweenOther(1.0f, 1.0f);
    auto owner = Tweens::Sequence(manager);
    owner.Append(nested);
    sequence.Append(nested);
    EXPECT_EQ(sequence.Duration(), 0.0f);

    // Once the sequence runs, its timeline is fixed.
    owner.AppendInterval(5.0f);
    // The nested tween's 1 s plus the 5 s wait. The same call after a step leaves it at 6.
    EXPECT_FLOAT_EQ(owner.Duration(), 6.0f);
    Step();
    owner.AppendInterval(5.0f);
    EXPECT_FLOAT_EQ(owner.Duration(), 6.0f);
}

TEST_F(SequenceTest, ChildWithADestroyedTargetEndsAloneAndTheSequenceGoesOn) {
    auto probe = std::make_unique<Probe>();
    auto child = Tweens::Of(*probe, &Probe::value, &Probe::SetValue, 1.0f, 1.0f, manager);
    int childCalls = 0;
    child.OnUpdate([&] { ++childCalls; }).OnKill([&] { ++childCalls; });
    auto sequence = Tweens::Sequence(manager);
    sequence.Append(child).Join(TweenOther(1.0f, 1.0f));
    Step();
    // The first step has already called OnUpdate, so the count is cleared before the target goes.
    // From here on neither OnUpdate nor OnKill may run.
    childCalls = 0;
    probe.reset();
    Steps(3);
    EXPECT_EQ(childCalls, 0);
    EXPECT_FALSE(child.IsActive());
    // Four steps in all bring the joined tween to the end of its 1 s, although its neighbour
    // dropped out after the first.
    EXPECT_EQ(other, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, SequencesNest) {
    auto inner = Tweens::Sequence(manager);
    inner.Append(TweenValue(1.0f, 0.5f).SetEase(Ease::Linear));
    auto outer = Tweens::Sequence(manager);
    outer.AppendInterval(0.5f).Append(inner).SetLoops(2);
    // One loop is a 0.5 s wait plus the 0.5 s inner sequence. The fourth step lands on the loop
    // boundary and shows the second loop's start, 0; the eighth has no loop after it and stays at
    // the end value, 1.
    EXPECT_EQ(Steps(8), (Values{0, 0, 0.5f, 0, 0, 0, 0.5f, 1}));
}

}  // namespace
}  // namespace engine::test
