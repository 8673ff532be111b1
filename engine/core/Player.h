#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Listeners.h"
#include "engine/core/NodeMoves.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TaskScheduler.h"

namespace engine {

class Behaviour;
class SceneObject;
class Component;

enum class ClockMode { Real, Simulated };

struct PlayerOptions {
    ClockMode clock = ClockMode::Simulated;
    double frameTime = 1.0 / 60.0;  // simulated seconds per frame
    double fixedStep = 0.02;
};

// Points of the frame where engine systems (UI, tweens, physics, rendering)
// hook in, in frame order.
enum class FramePhase {
    BeginFrame,     // after the clock and the screen: canvas fit
    Input,          // after the input snapshot and queued platform answers
    FixedContacts,  // in each fixed step, before OnFixedUpdate
    PointerEvents,  // after first-frame calls, before OnUpdate
    Animation,      // tweens and animations
    LateUpdate,     // after OnLateUpdate
    CanvasRebuild,  // layout, then meshes
    Render,
    Count
};

// The frame loop. One Player is current at a time; it owns the scenes.
class Player {
  public:
    explicit Player(PlayerOptions options = {});
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    static Player* Current() { return current_; }

    void Frame();
    void RunFrames(int count);

    SceneManager& scenes() { return scenes_; }
    TaskScheduler& tasks() { return tasks_; }
    NodeMoves& nodeMoves() { return nodeMoves_; }
    const PlayerOptions& options() const { return options_; }
    void SetSimulatedFrameTime(double seconds);

    Subscription AddHook(FramePhase phase, std::function<void()> hook);

    // Class-wide: how a facade above core (the input snapshot) plugs into every
    // Player. reset runs when a Player is made; beginFrame opens the input
    // phase, before posted work and the phase's hooks.
    struct InputPhaseHook {
        std::function<void()> reset;
        std::function<void()> beginFrame;
    };
    static Subscription AddInputPhaseHook(InputPhaseHook hook);

    // An engine system (canvas updates, tweens, physics) that lives as long as
    // this Player: made on first use with S(Player&), typically connecting hooks.
    template <class S>
    S& System() {
        auto& slot = systems_[std::type_index(typeid(S))];
        if (!slot) slot = std::shared_ptr<void>(std::make_shared<S>(*this));
        return *static_cast<S*>(slot.get());
    }
    template <class S>
    S* FindSystem() const {
        auto it = systems_.find(std::type_index(typeid(S)));
        return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
    }
    // Thread-safe: runs fn on the main thread in the next frame's input phase.
    void Post(std::function<void()> fn);

    // Deferred destruction, run at the end of the frame.
    void ScheduleDestroy(Object* object);

    // Seconds the host should wait before the next frame to keep the target rate.
    double SecondsUntilNextFrame() const;

  private:
    friend class SceneObject;
    friend class Behaviour;

    struct InputPhaseHooks {
        Listeners<> resets;
        Listeners<> beginFrames;
    };
    static InputPhaseHooks& inputPhaseHooks();

    void AdvanceClock();
    void RunHooks(FramePhase phase);
    void DrainPosted();
    void RunFixedSteps();
    void RunPendingStarts();
    void DeliverChildrenChanged();
    void RunUpdates(void (*call)(Behaviour*));
    void RunDeferredDestruction();

    void Register(Behaviour* b);
    void Unregister(Behaviour* b);
    void QueueStart(Behaviour* b);

    static inline Player* current_ = nullptr;
    PlayerOptions options_;
    SceneManager scenes_;
    TaskScheduler tasks_;
    std::vector<Behaviour*> active_;  // enabled, active behaviours; null = removed
    size_t removedCount_ = 0;
    int iterating_ = 0;
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<Ref<Object>> childrenChanged_;  // scene objects with a change to report
    std::vector<Listeners<>> hooks_;
    NodeMoves nodeMoves_;  // outlives the systems that track it
    std::unordered_map<std::type_index, std::shared_ptr<void>> systems_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    Subscription mainThreadPoster_;
    double fixedAccumulator_ = 0;
    std::chrono::steady_clock::time_point lastFrame_{};
    bool firstFrame_ = true;
};

}  // namespace engine
