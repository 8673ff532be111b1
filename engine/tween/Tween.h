#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

// Numeric codes are stored in content.
enum class LoopType : int { Restart = 0, Yoyo = 1, Incremental = 2 };

class Sequence;

// Base of every tween: timing, delay, loops, ease, callbacks and an optional
// target. Owned by a TweenManager (or by the Sequence it was added to);
// callers hold a TweenHandle. Derived classes say what a point in time means
// for their value.
class Tween : public std::enable_shared_from_this<Tween> {
  public:
    using Callback = std::function<void()>;

    // Float time sums (ten steps of 0.1 s) land just short of a loop end;
    // anything this close counts as reaching it.
    static constexpr double kTimeTolerance = 1e-5;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    void SetEase(Ease ease);
    void SetEase(EaseFunction curve);
    // loops: count of plays, -1 (any negative) for endless; 0 counts as 1.
    void SetLoops(int loops, LoopType type = LoopType::Restart);
    void SetDelay(float seconds);
    void SetAutoKill(bool autoKill) { autoKill_ = autoKill; }
    void SetUpdate(bool independentOfTimeScale) { independent_ = independentOfTimeScale; }
    // When the target is destroyed the tween ends silently: no callback runs.
    void SetTarget(Ref<Object> target) { target_ = std::move(target); }
    virtual void SetRelative(bool) {}
    virtual void From() {}

    void OnStart(Callback fn) { onStart_ = std::move(fn); }
    void OnUpdate(Callback fn) { onUpdate_ = std::move(fn); }
    void OnComplete(Callback fn) { onComplete_ = std::move(fn); }
    void OnKill(Callback fn) { onKill_ = std::move(fn); }

    // Control of a tween inside a sequence goes through the sequence; these
    // calls are ignored on nested tweens.
    void Pause();
    void Play();
    void Restart(bool includeDelay = true);
    void Complete();
    void Kill(bool complete = false);
    // Jumps to a time after the delay, counting all loops. Reaching the end
    // completes the tween as playing would.
    void Goto(float time, bool andPlay = false);

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const { return complete_; }
    bool IsStarted() const { return started_; }
    bool IsNested() const { return !parent_.expired(); }
    float Duration() const { return float(duration_); }
    float Delay() const { return float(delay_); }
    int Loops() const { return loops_; }
    LoopType GetLoopType() const { return loopType_; }
    // Time into the current loop, and the time after the delay over all loops.
    float Elapsed() const { return float(position_); }
    float ElapsedTotal() const;
    int CompletedLoops() const;
    // Delay plus every loop; infinite for endless tweens.
    double FullDuration() const;
    bool IndependentOfTimeScale() const { return independent_; }
    const Ref<Object>& target() const { return target_; }
    bool HasTarget() const { return target_.slot() != nullptr; }

    // One frame step of a top-level tween; the manager picks the time step.
    void Advance(double seconds);
    // Ends without callbacks (target gone, manager cleared).
    void EndSilently();

  protected:
    explicit Tween(double duration);

    // Runs once, when the time first passes the delay.
    virtual void CaptureStart() = 0;
    // Shows the value of a loop at an eased fraction; 0 and 1 are exact ends.
    // Double so that a linear sequence timeline keeps its exact times.
    virtual void Apply(std::int64_t loop, double eased) = 0;
    virtual void OnKilled(bool /*silent*/) {}
    // A rewind to before the start shows the start value; a sequence
    // instead takes every child back to before its own start.
    virtual void ShowBeforeStart() { Apply(0, 0.0); }
    // Restart is about to show the start again.
    virtual void OnRestart() {}

    void SetDuration(double seconds) { duration_ = seconds < 0 ? 0 : seconds; }

  private:
    friend class Sequence;

    // Shows the state at time (delay included). Used for frame steps and by
    // the owning sequence.
    void Render(double time);
    void Show(std::int64_t loop, double fraction, bool finished);
    void EnsureStarted();
    double EaseAt(double fraction) const;
    void KillAfterCompletion();
    void Fire(const Callback& fn);
    bool TargetLost() const { return HasTarget() && !target_.alive(); }

    double duration_ = 0;
    double delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Unset;
    EaseFunction curve_;
    bool autoKill_ = true;
    bool independent_ = false;
    Ref<Object> target_;
    std::weak_ptr<Tween> parent_;

    Callback onStart_;
    Callback onUpdate_;
    Callback onComplete_;
    Callback onKill_;

    double clock_ = 0;         // accumulated frame time of a top-level tween
    double renderedTime_ = 0;  // the last time shown
    double position_ = 0;      // time into the current loop
    std::int64_t loop_ = 0;
    bool rendered_ = false;
    bool beforeStart_ = false;  // rewound to before the delay end
    bool started_ = false;
    bool complete_ = false;
    bool paused_ = false;
    bool killed_ = false;
};

}  // namespace engine
