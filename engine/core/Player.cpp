/*
 * Drives the frame: Frame advances the clock, takes input and posted work, runs fixed steps,
 * starts and updates behaviours, and ends with deferred destruction and the pending scene load.
 * Behaviours pass through a start queue and the slots of active_, and one is updated only after
 * its OnStart was called. Callbacks can change these lists while they run, so queues are moved out
 * before they are walked and removed slots are nulled. A std::exception from a callback is logged
 * and the frame goes on.
 */
#include "engine/core/Player.h"

#include <algorithm>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Console.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/PackageFiles.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

namespace engine {

namespace {
constexpr double kMinimumStep = 1e-6;  // the clock never reports a zero time step
}

Player::Player(PlayerOptions options) : options_(options), hooks_(size_t(FramePhase::Count)) {
    if (current_) Console::Warning("A second Player replaces the current one");
    current_ = this;
    mainThreadPoster_ = MainThread::InstallPoster([this](auto work) { Post(std::move(work)); });
    // Every run starts from clean facades; the directories belong to the host.
    Time::Reset();
    inputPhaseHooks().resets.Raise();
    Screen::Reset();
    Application::Reset();
    SystemInfo::Reset();
    PackageFiles::Reset();
    Clock::Reset();
    LayerMask::Reset();
    Time::SetFixedDeltaTime(options_.fixedStep);
    if (options_.frameTime <= 0) options_.frameTime = 1.0 / 60.0;
}

Player::~Player() {
    // Scenes go first, while this Player's systems still exist, because unloading runs callbacks.
    // The systems follow before the members they were built on.
    scenes_.UnloadAll();
    systems_.clear();
    mainThreadPoster_.Cancel();
    // A newer Player may have taken over; its registration must stay.
    if (current_ == this) current_ = nullptr;
}

Subscription Player::AddHook(FramePhase phase, std::function<void()> hook) {
    return hooks_[size_t(phase)].Subscribe(std::move(hook));
}

Player::InputPhaseHooks& Player::inputPhaseHooks() {
    // Built on first use, so hooks can be registered during static initialisation in whatever
    // order.
    static InputPhaseHooks hooks;
    return hooks;
}

Subscription Player::AddInputPhaseHook(InputPhaseHook hook) {
    auto& hooks = inputPhaseHooks();
    auto reset = std::make_shared<Subscription>(hooks.resets.Subscribe(std::move(hook.reset)));
    auto begin =
        std::make_shared<Subscription>(hooks.beginFrames.Subscribe(std::move(hook.beginFrame)));
    return Subscription([reset, begin] {
        reset->Cancel();
        begin->Cancel();
    });
}

void Player::Post(std::function<void()> fn) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

void Player::SetSimulatedFrameTime(double seconds) {
    if (seconds > 0) options_.frameTime = seconds;
}

void Player::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void Player::Frame() {
    AdvanceClock();
    Screen::ApplyPendingChanges();
    RunHooks(FramePhase::BeginFrame);

    inputPhaseHooks().beginFrames.Raise();
    DrainPosted();
    RunHooks(FramePhase::Input);

    RunFixedSteps();

    RunPendingStarts();
    RunHooks(FramePhase::PointerEvents);
    RunUpdates([](Behaviour* b) { b->OnUpdate(); });

    tasks_.ResumeFrameWaits();
    RunHooks(FramePhase::Animation);

    RunUpdates([](Behaviour* b) { b->OnLateUpdate(); });
    RunHooks(FramePhase::LateUpdate);

    RunHooks(FramePhase::CanvasRebuild);
    RunHooks(FramePhase::Render);

    tasks_.ResumeEndOfFrame();

    RunDeferredDestruction();
    scenes_.ApplyPendingLoad();
}

void Player::AdvanceClock() {
    double unscaled = options_.frameTime;
    auto now = std::chrono::steady_clock::now();
    // The first frame has no earlier timestamp to measure from, so it uses the configured frame
    // time.
    if (options_.clock == ClockMode::Real && !firstFrame_) {
        unscaled = std::chrono::duration<double>(now - lastFrame_).count();
    }
    lastFrame_ = now;
    firstFrame_ = false;
    unscaled = std::max(unscaled, kMinimumStep);
    double scaled = unscaled;
    // With a limit of 0.1, a stall of 0.5 s advances scaled time by 0.1 at time scale 1, while
    // unscaledTime_ gains the full 0.5. Simulated time is not capped.
    if (options_.clock == ClockMode::Real) scaled = std::min(scaled, Time::maximumDeltaTime_);
    scaled *= Time::timeScale_;

    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = unscaled;
    Time::unscaledTime_ += unscaled;
    // The unscaled step is never 0; the scaled one is 0 only while paused (time scale 0).
    Time::deltaTime_ = std::max(scaled, Time::timeScale_ == 0 ? 0.0 : kMinimumStep);
    Time::time_ += Time::deltaTime_;
    fixedAccumulator_ += Time::deltaTime_;
}

// At 60 frames per second with 10 ms elapsed this gives about 6.7 ms; a late frame gives 0. A
// target of 0 or less falls back to 60.
double Player::SecondsUntilNextFrame() const {
    if (options_.clock != ClockMode::Real) return 0;
    int fps = Time::targetFrameRate_ > 0 ? Time::targetFrameRate_ : 60;
    double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - lastFrame_).count();
    return std::max(0.0, 1.0 / fps - elapsed);
}

void Player::RunHooks(FramePhase phase) {
    try {
        hooks_[size_t(phase)].Raise();
    } catch (const std::exception& e) {
        Console::Error(std::string("Frame hook failed: ") + e.what());
    }
}

void Player::DrainPosted() {
    std::vector<std::function<void()>> batch;
    {
        // Only the swap is under the lock, so posted work may call Post itself without deadlock;
        // what it adds waits for the next frame.
        std::lock_guard lock(postedMutex_);
        batch.swap(posted_);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            Console::Error(std::string("Posted work failed: ") + e.what());
        }
    }
}

void Player::RunFixedSteps() {
    const double step = Time::fixedDeltaTime_;
    // A small tolerance keeps exact multiples (0.04 s = two steps) from losing a step.
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        Time::fixedTime_ += step;
        Time::inFixedStep_ = true;
        tasks_.BeginFixedStep();
        RunPendingStarts();
        RunHooks(FramePhase::FixedContacts);
        RunUpdates([](Behaviour* b) { b->OnFixedUpdate(); });
        tasks_.ResumeFixedStep();
        Time::inFixedStep_ = false;
    }
    // The tolerance can leave a remainder just below zero.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void Player::QueueStart(Behaviour* b) {
    if (b->startQueued_) return;
    b->startQueued_ = true;
    pendingStarts_.emplace_back(b);
}

void Player::RunPendingStarts() {
    // Repeats until the queue stays empty, so behaviours queued by an OnStart are started in this
    // same call.
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& ref : batch) {
            Behaviour* b = ref.get();
            if (!b) continue;
            // Cleared before the checks, so a behaviour that is disabled by now can be queued
            // again later.
            b->startQueued_ = false;
            if (b->started_ || !b->enabledActive_) continue;
            // Set before the call: an OnStart that throws is not repeated, and the behaviour still
            // gets its updates.
            b->started_ = true;
            SceneObject::BusyScope busy(b->sceneObject());
            try {
                b->OnStart();
            } catch (const std::exception& e) {
                Console::Error("OnStart of " + std::string(b->TypeName()) + " failed: " + e.what());
            }
        }
    }
}

void Player::Register(Behaviour* b) {
    if (!b->frameCalls_ || b->updateSlot_ >= 0) return;
    b->updateSlot_ = int(active_.size());
    active_.push_back(b);
}

void Player::Unregister(Behaviour* b) {
    if (b->updateSlot_ < 0) return;
    // Leaves a hole instead of shifting the others, since RunUpdates may be walking active_ by
    // index and the stored slots must keep matching.
    active_[size_t(b->updateSlot_)] = nullptr;
    b->updateSlot_ = -1;
    ++removedCount_;
}

void Player::RunUpdates(void (*call)(Behaviour*)) {
    ++iterating_;
    const size_t count = active_.size();  // behaviours enabled meanwhile wait for the next pass
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = active_[i];
        if (!b || !b->started_) continue;
        SceneObject::BusyScope busy(b->sceneObject());
        try {
            call(b);
        } catch (const std::exception& e) {
            Console::Error("Update of " + std::string(b->TypeName()) + " on \"" +
                           b->sceneObject()->name() + "\" failed: " + e.what());
        }
    }
    --iterating_;
    // Only the outermost pass compacts, as an enclosing one still relies on its indices. [A, null,
    // C] becomes [A, C], with C's slot going from 2 to 1; the order is kept.
    if (iterating_ == 0 && removedCount_ > 0) {
        size_t out = 0;
        for (Behaviour* b : active_) {
            if (!b) continue;
            b->updateSlot_ = int(out);
            active_[out++] = b;
        }
        active_.resize(out);
        removedCount_ = 0;
    }
}

void Player::ScheduleDestroy(Object* object) {
    pendingDestroy_.emplace_back(object);
}

void Player::RunDeferredDestruction() {
    // Objects scheduled while this runs are destroyed in the same frame. One scheduled twice, or
    // already destroyed through an earlier entry, reads as empty and is skipped.
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& ref : batch) {
            Object* o = ref.get();
            if (!o) continue;
            if (auto* so = dynamic_cast<SceneObject*>(o)) {
                so->DestroyNow();
            } else if (auto* c = dynamic_cast<Component*>(o); c && c->sceneObject()) {
                c->sceneObject()->DestroyComponentNow(c);
            }
        }
    }
}

}  // namespace engine
