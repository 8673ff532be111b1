/*
 * Builds a timeline of child tweens and plays it by turning its own eased progress into child
 * times. Children go in through Place, which sorts them by start and stretches the duration.
 * During play, Tween::Render leads to Apply, which deals with loop changes and then gives the
 * target time to MoveTo. MoveTo and Rewind drive the children through their own Render.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/platform/Console.h"

namespace engine {

namespace {

// A zero-length child whose completion is the callback.
class CallbackTween final : public Tween {
  public:
    // With duration 0, Render finishes this tween on the first step that reaches its start, and
    // the callback runs from onComplete_. complete_ then blocks a second run until a step to
    // before the start clears it.
    explicit CallbackTween(Callback fn) : Tween(0) { OnComplete(std::move(fn)); }

  protected:
    void CaptureStart() override {}
    void Apply(std::int64_t, double) override {}
};

}  // namespace

Sequence::Sequence() : Tween(0) {
    // EaseAt returns Linear fractions as doubles, so child times are not rounded to float.
    SetEase(Ease::Linear);
}

bool Sequence::CanChange() const {
    // A nested sequence is closed as well, because its parent has already counted its
    // FullDuration.
    return IsActive() && !IsStarted() && !IsNested();
}

bool Sequence::Append(const std::shared_ptr<Tween>& tween) {
    return Place(duration_, tween);
}

bool Sequence::Join(const std::shared_ptr<Tween>& tween) {
    return Place(lastPlacedStart_, tween);
}

bool Sequence::Insert(float atTime, const std::shared_ptr<Tween>& tween) {
    return Place(std::max(0.0f, atTime), tween);
}

bool Sequence::AppendInterval(float seconds) {
    if (!CanChange()) return false;
    // lastPlacedStart_ stays put, so a Join after an interval still lines up with the last placed
    // child.
    SetDuration(duration_ + std::max(0.0f, seconds));
    return true;
}

bool Sequence::PrependInterval(float seconds) {
    if (!CanChange()) return false;
    const double shift = std::max(0.0f, seconds);
    for (auto& item : items_) item.start += shift;
    lastPlacedStart_ += shift;
    SetDuration(duration_ + shift);
    return true;
}

bool Sequence::AppendCallback(Callback fn) {
    return Place(duration_, std::make_shared<CallbackTween>(std::move(fn)));
}

bool Sequence::InsertCallback(float atTime, Callback fn) {
    return Place(std::max(0.0f, atTime), std::make_shared<CallbackTween>(std::move(fn)));
}

bool Sequence::Place(double start, const std::shared_ptr<Tween>& tween) {
    if (!CanChange() || !tween || tween.get() == this) return false;
    if (!tween->IsActive() || tween->IsStarted() || tween->IsNested()) {
        Console::Warning("Sequence: a killed, started or already nested tween cannot be added");
        return false;
    }
    // An endless child would make FullDuration, and so the sequence's duration, infinite.
    if (tween->loops_ < 0) tween->loops_ = 1;
    tween->parent_ = weak_from_this();
    // upper_bound lands behind equal starts, which keeps them in the order added.
    const auto at = std::upper_bound(items_.begin(), items_.end(), start,
                                     [](double s, const Item& item) { return s < item.start; });
    items_.insert(at, Item{start, tween});
    lastPlacedStart_ = start;
    // A child at 1 with delay 0.5 and two loops of 2 ends at 5.5; one that ends earlier than the
    // timeline leaves the duration alone.
    SetDuration(std::max(duration_, start + tween->FullDuration()));
    return true;
}

void Sequence::Apply(std::int64_t loop, double eased) {
    const double length = duration_;
    const double target = eased == 1.0 ? length : eased * length;
    // Reaching the end is a forward move; reaching 0 to play forwards again
    // is a rewind.
    auto turn = [&](bool atEnd) { atEnd ? MoveTo(length) : Rewind(); };
    if (loop < lastLoop_) {
        Rewind();
    } else if (loop > lastLoop_) {
        if (GetLoopType() == LoopType::Yoyo) {
            // Pass the turning points crossed since the last step.
            turn(lastLoop_ % 2 == 0);
            // A step from loop 0 to loop 2 plays to the end, rewinds, then moves to the target.
            // Two turns are the most that one step replays.
            if (loop - lastLoop_ >= 2) turn(lastLoop_ % 2 != 0);
        } else {
            // Finishing the old loop first lets children near its end play even when a long frame
            // jumps past them.
            MoveTo(length);
            Rewind();
        }
    }
    lastLoop_ = loop;
    MoveTo(target);
}

void Sequence::MoveTo(double time) {
    const bool forward = time >= time_;
    time_ = time;
    // Children placed during a callback are not shown in this step.
    const size_t count = items_.size();
    auto show = [&](size_t i) {
        const Item item = items_[i];
        // The cap gives a finished child the same time on each later step, so its Render returns
        // early.
        item.tween->Render(std::min(time - item.start, item.tween->FullDuration()));
    };
    if (forward) {
        for (size_t i = 0; i < count && IsActive(); ++i) show(i);
    } else {
        for (size_t i = count; i-- > 0 && IsActive();) show(i);
    }
}

void Sequence::Rewind() {
    // Any negative child time lies before the child's delay ends.
    constexpr double kBeforeStart = -1.0;
    time_ = 0;
    const size_t count = items_.size();
    for (size_t i = count; i-- > 0 && IsActive();) {
        const Item item = items_[i];
        item.tween->Render(kBeforeStart);
    }
}

void Sequence::ShowBeforeStart() {
    Rewind();
    lastLoop_ = 0;
}

void Sequence::OnRestart() {
    Rewind();
    lastLoop_ = 0;
}

void Sequence::OnKilled(bool silent) {
    for (const auto& item : items_) {
        if (silent) {
            item.tween->EndSilently();
            continue;
        }
        // Children end with their sequence and hear of it.
        Tween& child = *item.tween;
        if (child.killed_) continue;
        child.killed_ = true;
        child.Fire(child.onKill_);
        child.OnKilled(false);
    }
}

}  // namespace engine
