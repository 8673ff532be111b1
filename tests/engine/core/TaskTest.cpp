/*
 * Drives coroutine tasks hosted by a behaviour and checks in which frame each wait resumes. The
 * tests start a task on a component, advance a Player frame by frame, then compare a shared trace
 * or counter with the expected frame numbers. The first half covers the waits, nested tasks and
 * errors. The rest covers how tasks end: through a handle, by stopping them all, by deactivating
 * or destroying the object, or by a condition that throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

struct Host : Behaviour {};

class TaskTest : public ::testing::Test {
  protected:
    // Declared first so that it is destroyed last: tasks started by the tests keep raw pointers to
    // it.
    Trace trace;
    Player player;  // 1/60 s per frame
    SceneObject* object = SceneObject::Create("host");
    // Must stay below object, because members initialise in declaration order and this initialiser
    // dereferences it.
    Host* host = object->AddComponent<Host>();

    std::string Frame() { return "f" + std::to_string(Time::frameCount()); }
};

TEST_F(TaskTest, FirstStepRunsInsideStartTask) {
    // The trace is passed as a parameter instead of being captured. Parameters are copied into the
    // coroutine frame, while captures live in the closure, a temporary that is gone once this
    // statement ends and before the task resumes. The other tasks started here follow the same
    // rule.
    host->StartTask([](Trace* t) -> Task {
        t->push_back("step1");
        co_await NextFrame();
        t->push_back("step2");
    }(&trace));
    EXPECT_EQ(trace, (Trace{"step1"}));
    player.Frame();
    EXPECT_EQ(trace, (Trace{"step1", "step2"}));
    EXPECT_EQ(host->runningTaskCount(), 0u);
}

TEST_F(TaskTest, NextFrameWaitsForTheFollowingFrame) {
    player.Frame();
    struct Starter : Behaviour {
        Trace* trace;
        void OnUpdate() override {
            // Frame 1 has already run, so frame 2 is the first update this component gets. The
            // task thus starts in the middle of a frame, and its NextFrame must not resume later
            // in that same frame.
            if (Time::frameCount() != 2) return;
            StartTask([](Trace* t) -> Task {
                t->push_back("begin f" + std::to_string(Time::frameCount()));
                co_await NextFrame();
                t->push_back("resumed f" + std::to_string(Time::frameCount()));
            }(trace));
        }
    };
    object->AddComponent<Starter>()->trace = &trace;
    player.RunFrames(3);
    EXPECT_EQ(trace, (Trace{"begin f2", "resumed f3"}));
}

TEST_F(TaskTest, SecondsResumeOnFirstFrameReachingTheTime) {
    host->StartTask([](Trace* t) -> Task {
        co_await Seconds(0.5);
        t->push_back("after f" + std::to_string(Time::frameCount()));
        // A zero wait still suspends: the task resumes at frame 30, reaches this line, and goes on
        // at frame 31.
        co_await Seconds(0);
        t->push_back("zero f" + std::to_string(Time::frameCount()));
    }(&trace));
    // 29 frames make 29/60 = 0.483 s, just short of the half second.
    player.RunFrames(29);
    EXPECT_TRUE(trace.empty());
    player.Frame();  // 30 frames of 1/60 s = 0.5 s
    EXPECT_EQ(trace, (Trace{"after f30"}));
    player.Frame();
    EXPECT_EQ(trace, (Trace{"after f30", "zero f31"}));
}

TEST_F(TaskTest, ScaledAndRealSecondsDiffer) {
    // At half scale a frame adds 1/120 s of scaled time, so 0.25 s takes 30 frames. Real time
    // still moves 1/60 s per frame and needs only 15.
    Time::SetTimeScale(0.5);
    host->StartTask([](Trace* t) -> Task {
        co_await Seconds(0.25);
        t->push_back("scaled f" + std::to_string(Time::frameCount()));
    }(&trace));
    host->StartTask([](Trace* t) -> Task {
        co_await RealSeconds(0.25);
        t->push_back("real f" + std::to_string(Time::frameCount()));
    }(&trace));
    player.RunFrames(30);
    EXPECT_EQ(trace, (Trace{"real f15", "scaled f30"}));
}

TEST_F(TaskTest, AwaitingAnotherTaskRunsItToItsEnd) {
    auto child = [](Trace* t) -> Task {
        t->push_back("child start");
        co_await NextFrame();
        co_await NextFrame();
        t->push_back("child end f" + std::to_string(Time::frameCount()));
    };
    host->StartTask([](Trace* t, auto makeChild) -> Task {
        // The child's first step runs at once, inside StartTask. Its two waits end at frames 1 and
        // 2, and the parent goes on within frame 2, with no extra frame for the return.
        co_await makeChild(t);
        t->push_back("parent after f" + std::to_string(Time::frameCount()));
    }(&trace, child));
    player.RunFrames(3);
    EXPECT_EQ(trace, (Trace{"child start", "child end f2", "parent after f2"}));
}

TEST_F(TaskTest, ChildErrorPropagatesToParent) {
    host->StartTask([](Trace* t) -> Task {
        try {
            co_await []() -> Task {
                co_await NextFrame();
                // Thrown after a wait, so the error surfaces during player.Frame() and has to
                // travel through the parent's co_await to reach its catch block.
                throw std::runtime_error("boom");
            }();
        } catch (const std::exception& e) {
            t->push_back(e.what());
        }
    }(&trace));
    player.Frame();
    EXPECT_EQ(trace, (Trace{"boom"}));
}

TEST_F(TaskTest, UntilChecksAtOnceThenEachFrame) {
    int counter = 0;
    host->StartTask([](Trace* t, int* c) -> Task {
        co_await Until([] { return true; });
        t->push_back("immediate");
        co_await Until([c] { return *c >= 3; });
        t->push_back("met f" + std::to_string(Time::frameCount()));
    }(&trace, &counter));
    // A condition that already holds does not suspend, so the entry is there before any frame has
    // run.
    EXPECT_EQ(trace, (Trace{"immediate"}));
    for (int i = 0; i < 5; ++i) {
        // Raised before the frame runs, so the check in frame 3 is the first to see the value 3.
        ++counter;
        player.Frame();
    }
    EXPECT_EQ(trace, (Trace{"immediate", "met f3"}));
}

TEST_F(TaskTest, EndOfFrameAndFixedStep) {
    host->StartTask([](Trace* t) -> Task {
        co_await EndOfFrame();
        t->push_back("eof f" + std::to_string(Time::frameCount()));
        co_await NextFixedStep();
        t->push_back("fixed f" + std::to_string(Time::frameCount()) +
                     (Time::inFixedTimeStep() ? " in" : " out"));
    }(&trace));
    player.Frame();  // 1/60 < 0.02: no fixed step yet
    // 2/60 = 0.033 s passes 0.02, so the first fixed step falls in frame 2, and the task resumes
    // while that step is in progress.
    player.Frame();
    EXPECT_EQ(trace, (Trace{"eof f1", "fixed f2 in"}));
}

TEST_F(TaskTest, DeactivationEndsTasksButDisablingDoesNot) {
    auto counting = [](int* n) -> Task {
        for (;;) {
            // Waits before counting, so the counter equals the number of times the task was
            // resumed.
            co_await NextFrame();
            ++*n;
        }
    };
    int a = 0;
    host->StartTask(counting(&a));
    host->SetEnabled(false);
    player.RunFrames(2);
    EXPECT_EQ(a, 2);
    host->SetEnabled(true);

    auto* parent = SceneObject::Create("parent");
    object->SetParent(parent);
    // Only the parent is switched off. The host's object becomes inactive through the hierarchy,
    // and that is enough to end the task.
    parent->SetActive(false);
    player.RunFrames(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(host->runningTaskCount(), 0u);
    parent->SetActive(true);
    player.RunFrames(2);
    EXPECT_EQ(a, 2);  // a stopped task never resumes
}

TEST_F(TaskTest, StopAllAndHandlesAndDestroy) {
    int n = 0;
    auto loop = [](int* c) -> Task {
        for (;;) {
            // Counts before waiting, so each start adds one immediately. The three starts up to
            // StopAllTasks give 3, and a value still at 3 after the next frame shows that nothing
            // resumed.
            ++*c;
            co_await NextFrame();
        }
    };
    TaskHandle h = host->StartTask(loop(&n));
    EXPECT_TRUE(h.running());
    h.Stop();
    EXPECT_FALSE(h.running());
    host->StartTask(loop(&n));
    host->StartTask(loop(&n));
    EXPECT_EQ(host->runningTaskCount(), 2u);
    host->StopAllTasks();
    player.Frame();
    EXPECT_EQ(n, 3);

    TaskHandle last = host->StartTask(loop(&n));
    // Two things are checked at different times: the handle reports the task as ended after one
    // frame, while the scheduler's parked entries reach zero only after a second one.
    Object::Destroy(object);
    player.Frame();
    EXPECT_FALSE(last.running());
    EXPECT_EQ(player.tasks().parkedCount() > 0, true);  // stale entries drop out lazily
    player.Frame();
    EXPECT_EQ(player.tasks().parkedCount(), 0u);
}

TEST_F(TaskTest, TaskThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    host->StartTask([](Trace* t, SceneObject* o) -> Task {
        co_await NextFrame();
        // Deactivating the object does not cut off the step in progress. The code up to the next
        // co_await still runs, and the task ends there.
        o->SetActive(false);
        t->push_back("still running");
        co_await NextFrame();
        t->push_back("never");
    }(&trace, object));
    player.RunFrames(3);
    EXPECT_EQ(trace, (Trace{"still running"}));
}

TEST_F(TaskTest, StartingOnInactiveObjectFails) {
    object->SetActive(false);
    TaskHandle h = host->StartTask([]() -> Task { co_return; }());
    EXPECT_FALSE(h.running());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(TaskTest, DeactivationEndsTasksOfADisabledBehaviourToo) {
    int n = 0;
    host->StartTask([](int* c) -> Task {
        for (;;) {
            co_await NextFrame();
            ++*c;
        }
    }(&n));
    // Disabling alone leaves the task alive; the deactivation that follows must still find and end
    // it although the behaviour is already disabled.
    host->SetEnabled(false);
    object->SetActive(false);
    player.RunFrames(2);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(host->runningTaskCount(), 0u);
}

TEST_F(TaskTest, NextFixedStepFromInsideAFixedStepWaitsForTheNextStep) {
    struct FixedStarter : Behaviour {
        // Assigned right after AddComponent returns, before the first fixed step reads it.
        std::vector<int>* steps;
        int step = 0;
        void OnFixedUpdate() override {
            ++step;
            if (step != 1) return;
            StartTask([](FixedStarter* self) -> Task {
                co_await NextFixedStep();
                self->steps->push_back(self->step);
            }(this));
        }
    };
    std::vector<int> steps;
    object->AddComponent<FixedStarter>()->steps = &steps;
    player.RunFrames(4);  // 4/60 s: three fixed steps
    // A 2 shows two things: the task did not resume within step 1, and in step 2 it resumed after
    // OnFixedUpdate had raised the counter.
    EXPECT_EQ(steps, (std::vector<int>{2}));
}

TEST_F(TaskTest, FailingConditionEndsOnlyItsOwnTask) {
    int n = 0;
    host->StartTask([]() -> Task {
        // Until checks its condition at once, so this throws during StartTask. The error ends this
        // task without reaching the caller.
        co_await Until([]() -> bool { throw std::runtime_error("bad condition"); });
    }());
    host->StartTask([](int* c) -> Task {
        for (;;) {
            co_await NextFrame();
            ++*c;
        }
    }(&n));
    player.RunFrames(3);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(host->runningTaskCount(), 1u);
}

TEST_F(TaskTest, StoppingDestroysTheTaskFrame) {
    // Lives as a local in the coroutine frame, so its destructor reveals when that frame is
    // destroyed.
    struct Probe {
        bool* gone;
        ~Probe() { *gone = true; }
    };
    bool gone = false;
    TaskHandle h = host->StartTask([](bool* g) -> Task {
        Probe p{g};
        co_await Seconds(100);
    }(&gone));
    EXPECT_FALSE(gone);
    // No frame runs between this call and the check, so Stop itself must destroy the coroutine
    // frame.
    h.Stop();
    EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace engine
