/*
 * Keeps a tween's clock and state. Advance adds frame time to clock_ and hands it to Render, which
 * turns a time into a loop and a fraction; Show eases the fraction, calls the derived Apply and
 * fires callbacks. Restart, Goto and an owning sequence also enter at Render, while Complete goes
 * straight to Show. Callbacks may kill the tween, so killed_ is checked again before work
 * continues.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Tween::Tween(double duration) {
    SetDuration(duration);
}

void Tween::SetEase(Ease ease) {
    ease_ = ease;
    // EaseAt prefers curve_, so an old curve would hide the new ease.
    curve_ = nullptr;
}

void Tween::SetEase(EaseFunction curve) {
    curve_ = std::move(curve);
}

void Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
}

void Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
}

void Tween::Pause() {
    if (!IsNested()) paused_ = true;
}

void Tween::Play() {
    if (!IsNested()) paused_ = false;
}

void Tween::Restart(bool includeDelay) {
    if (killed_ || IsNested()) return;
    paused_ = false;
    complete_ = false;
    clock_ = includeDelay ? 0 : delay_;
    // Without this, Render would skip a restart that lands on the time last shown.
    rendered_ = false;
    // A tween that has not started has nothing to rewind; the next Advance picks up the new
    // clock_.
    if (!started_) return;
    OnRestart();
    if (!killed_) Render(clock_);
}

void Tween::Complete() {
    if (killed_ || complete_ || IsNested()) return;
    if (TargetLost()) {
        EndSilently();
        return;
    }
    // Captures the start value even if the tween is completed before its first frame.
    EnsureStarted();
    if (killed_) return;
    // An endless tween completes at the end of the loop it is in.
    const std::int64_t last = loops_ < 0 ? loop_ : loops_ - 1;
    // With delay 1, duration 2 and three loops, the clock lands on 7.
    clock_ = delay_ + duration_ * double(last + 1);
    rendered_ = true;
    renderedTime_ = clock_;
    beforeStart_ = false;
    Show(last, 1.0, true);
    KillAfterCompletion();
}

void Tween::Kill(bool complete) {
    if (killed_ || IsNested()) return;
    if (complete) Complete();
    // Complete may already have killed the tween through autoKill_, and onKill_ must not fire
    // twice.
    if (killed_) return;
    killed_ = true;
    Fire(onKill_);
    OnKilled(false);
}

void Tween::Goto(float time, bool andPlay) {
    if (killed_ || IsNested()) return;
    if (andPlay) paused_ = false;
    clock_ = delay_ + std::max(0.0, double(time));
    Render(clock_);
    KillAfterCompletion();
}

bool Tween::IsActive() const {
    if (killed_) return false;
    const auto parent = parent_.lock();
    // A child ends with its sequence, at whatever depth it is nested.
    return !parent || parent->IsActive();
}

bool Tween::IsPlaying() const {
    if (!IsActive() || complete_) return false;
    const auto parent = parent_.lock();
    return parent ? parent->IsPlaying() : !paused_;
}

float Tween::ElapsedTotal() const {
    if (!started_) return 0.0f;
    return float(std::max(0.0, renderedTime_ - delay_));
}

int Tween::CompletedLoops() const {
    if (complete_) return loops_ < 0 ? int(loop_ + 1) : loops_;
    return int(loop_);
}

double Tween::FullDuration() const {
    // Place resets endless children to one loop before it asks for this length.
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return delay_ + duration_ * loops_;
}

void Tween::Advance(double seconds) {
    if (killed_ || IsNested()) return;
    // Checked first so that a paused or finished tween also lets go of a dead target.
    if (TargetLost()) {
        EndSilently();
        return;
    }
    if (paused_ || complete_) return;
    clock_ += seconds;
    Render(clock_);
    KillAfterCompletion();
}

void Tween::EndSilently() {
    if (killed_) return;
    killed_ = true;
    OnKilled(true);
}

void Tween::Render(double time) {
    if (killed_) return;
    if (TargetLost()) {
        EndSilently();
        return;
    }
    // Keeps onUpdate_ from firing again when the time has not moved.
    if (rendered_ && time == renderedTime_) return;
    rendered_ = true;
    renderedTime_ = time;

    if (time < delay_ - kTimeTolerance) {
        // Only a rewind (restart, sequence loop) brings a started tween back
        // here; it then shows its start value once.
        if (!started_ || beforeStart_) return;
        beforeStart_ = true;
        loop_ = 0;
        position_ = 0;
        complete_ = false;
        ShowBeforeStart();
        if (!killed_) Fire(onUpdate_);
        return;
    }
    beforeStart_ = false;
    EnsureStarted();
    if (killed_) return;

    if (duration_ <= 0) {
        // An endless zero-length tween rests on its end value.
        if (loops_ < 0) {
            Show(0, 1.0, false);
        } else {
            Show(loops_ - 1, 1.0, true);
        }
        return;
    }
    // With delay 1, duration 2 and three loops, time 4.5 gives local 3.5, loop 1, position 1.5 and
    // fraction 0.75.
    const double local = std::max(0.0, time - delay_);
    const double done = std::floor((local + kTimeTolerance) / duration_);
    if (loops_ >= 0 && done >= loops_) {
        Show(loops_ - 1, 1.0, true);
        return;
    }
    // The tolerance can round done up past local, which would leave a small negative position.
    const double position = std::max(0.0, local - done * duration_);
    Show(std::int64_t(done), std::min(1.0, position / duration_), false);
}

void Tween::Show(std::int64_t loop, double fraction, bool finished) {
    if (finished && complete_) return;
    loop_ = loop;
    position_ = fraction * duration_;
    // Odd Yoyo loops run the curve in reverse: fraction 0.25 is eased as 0.75.
    const bool backward = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    Apply(loop, EaseAt(backward ? 1.0 - fraction : fraction));
    if (killed_) return;
    Fire(onUpdate_);
    if (killed_) return;
    if (!finished) {
        // Moving back from the end reopens the tween, so it can complete again.
        complete_ = false;
        return;
    }
    complete_ = true;
    Fire(onComplete_);
}

void Tween::EnsureStarted() {
    if (started_) return;
    // Set before the callback, so a call made from onStart_ cannot start the tween twice.
    started_ = true;
    CaptureStart();
    Fire(onStart_);
}

double Tween::EaseAt(double fraction) const {
    if (curve_) return curve_(float(fraction));
    if (ease_ == Ease::Linear) return fraction;
    return EaseFunctions::Evaluate(ease_, float(fraction));
}

void Tween::KillAfterCompletion() {
    // Runs after onComplete_, so a Restart in that callback clears complete_ and saves the tween.
    // Sequences call Render directly and never come here, which keeps finished children for later
    // loops.
    if (complete_ && autoKill_ && !killed_) Kill(false);
}

void Tween::Fire(const Callback& fn) {
    if (!fn) return;
    // A callback may replace itself or kill its tween while it runs.
    const Callback call = fn;
    call();
}

}  // namespace engine
