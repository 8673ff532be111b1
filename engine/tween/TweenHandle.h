/*
 * Gives callers chainable access to a tween without owning it. The handle stores only a weak
 * pointer, and each call locks it for as long as the call lasts. Setters pass through Do, which
 * returns the handle for chaining, controls through Call, and queries through Read, which supplies
 * a fallback when the tween is gone. SequenceHandle adds the calls that fill a sequence, sent
 * through With.
 */
#pragma once

#include <memory>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

// A caller's safe view of a tween: it never dangles. Once the tween is killed
// or completed (and auto-killed) the handle reads as inactive and every call
// on it does nothing. Setters chain: handle.SetEase(...).SetLoops(...).
template <class Self>
class BasicTweenHandle {
  public:
    // An empty handle acts like one whose tween is gone: calls do nothing and queries return their
    // fallbacks.
    BasicTweenHandle() = default;
    explicit BasicTweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    Self& SetEase(Ease ease) {
        return Do([&](Tween& t) { t.SetEase(ease); });
    }
    Self& SetEase(EaseFunction curve) {
        // The lambda captures the parameter by reference and moves from it, which is fine because
        // Do runs it before returning. If the tween is gone, the curve is dropped with the
        // parameter.
        return Do([&](Tween& t) { t.SetEase(std::move(curve)); });
    }
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Do([&](Tween& t) { t.SetLoops(loops, type); });
    }
    Self& SetDelay(float seconds) {
        return Do([&](Tween& t) { t.SetDelay(seconds); });
    }
    Self& SetAutoKill(bool autoKill) {
        return Do([&](Tween& t) { t.SetAutoKill(autoKill); });
    }
    Self& SetUpdate(bool independentOfTimeScale) {
        return Do([&](Tween& t) { t.SetUpdate(independentOfTimeScale); });
    }
    Self& SetTarget(Ref<Object> target) {
        return Do([&](Tween& t) { t.SetTarget(std::move(target)); });
    }
    Self& SetRelative(bool relative = true) {
        // Tween's own SetRelative and From are empty, so they matter only for a derived class that
        // overrides them. Sequence does not.
        return Do([&](Tween& t) { t.SetRelative(relative); });
    }
    Self& From() {
        return Do([](Tween& t) { t.From(); });
    }
    Self& OnStart(Tween::Callback fn) {
        return Do([&](Tween& t) { t.OnStart(std::move(fn)); });
    }
    Self& OnUpdate(Tween::Callback fn) {
        return Do([&](Tween& t) { t.OnUpdate(std::move(fn)); });
    }
    Self& OnComplete(Tween::Callback fn) {
        return Do([&](Tween& t) { t.OnComplete(std::move(fn)); });
    }
    Self& OnKill(Tween::Callback fn) {
        return Do([&](Tween& t) { t.OnKill(std::move(fn)); });
    }

    // The controls are const because they change the tween and not the handle, so a const handle
    // can still pause or kill.
    void Pause() const {
        Call([](Tween& t) { t.Pause(); });
    }
    void Play() const {
        Call([](Tween& t) { t.Play(); });
    }
    void Restart(bool includeDelay = true) const {
        Call([=](Tween& t) { t.Restart(includeDelay); });
    }
    void Complete() const {
        Call([](Tween& t) { t.Complete(); });
    }
    void Kill(bool complete = false) const {
        Call([=](Tween& t) { t.Kill(complete); });
    }
    void Goto(float time, bool andPlay = false) const {
        Call([=](Tween& t) { t.Goto(time, andPlay); });
    }

    bool IsActive() const {
        return Read(false, [](const Tween& t) { return t.IsActive(); });
    }
    bool IsPlaying() const {
        return Read(false, [](const Tween& t) { return t.IsPlaying(); });
    }
    bool IsComplete() const {
        // Reads true only while the tween exists. After an auto-killed tween has been released by
        // its last owner, this is false although it did complete.
        return Read(false, [](const Tween& t) { return t.IsComplete(); });
    }
    float Duration() const {
        return Read(0.0f, [](const Tween& t) { return t.Duration(); });
    }
    float Delay() const {
        return Read(0.0f, [](const Tween& t) { return t.Delay(); });
    }
    float Elapsed() const {
        return Read(0.0f, [](const Tween& t) { return t.Elapsed(); });
    }
    float ElapsedTotal() const {
        return Read(0.0f, [](const Tween& t) { return t.ElapsedTotal(); });
    }
    int CompletedLoops() const {
        return Read(0, [](const Tween& t) { return t.CompletedLoops(); });
    }

    // Goes by IsActive and not by the pointer, so a killed tween that still has an owner already
    // reads as false.
    explicit operator bool() const { return IsActive(); }
    // Lets go of this handle's reference only; the tween plays on and other handles keep working.
    void reset() { tween_.reset(); }
    // The tween while it exists, for code that nests it or inspects it.
    std::shared_ptr<Tween> lock() const { return tween_.lock(); }

    // owner_before compares the shared ownership records, which outlive the tween. Handles to two
    // different dead tweens therefore stay unequal, where comparing lock() results would find null
    // on both sides. Two empty handles are equal.
    friend bool operator==(const BasicTweenHandle& a, const BasicTweenHandle& b) {
        return !a.tween_.owner_before(b.tween_) && !b.tween_.owner_before(a.tween_);
    }

  protected:
    template <class Fn>
    void Call(Fn fn) const {
        // Holding the tween across the call keeps it alive if a callback kills it.
        if (const auto tween = tween_.lock()) fn(*tween);
    }
    template <class Fn>
    Self& Do(Fn fn) {
        Call(fn);
        // Self is the derived handle, so a chain such as SetEase(...).Append(...) keeps the
        // SequenceHandle type.
        return static_cast<Self&>(*this);
    }
    template <class R, class Fn>
    R Read(R fallback, Fn fn) const {
        // The shared pointer also keeps the tween in place while fn reads it.
        const auto tween = tween_.lock();
        return tween ? fn(*tween) : fallback;
    }

    std::weak_ptr<Tween> tween_;
};

class TweenHandle final : public BasicTweenHandle<TweenHandle> {
  public:
    using BasicTweenHandle::BasicTweenHandle;
};

// A handle to a sequence, with the calls that fill it. Adding a tween hands
// it to the sequence: its own handle stays valid for queries, while control
// goes through the sequence.
class SequenceHandle final : public BasicTweenHandle<SequenceHandle> {
  public:
    using BasicTweenHandle::BasicTweenHandle;

    // A dead handle locks to null, which Place refuses. The bool result is dropped here, so a
    // refused tween does not break the chain, and the caller can tell only from the warning or
    // from childCount.
    SequenceHandle& Append(const TweenHandle& tween) {
        return With([&](Sequence& s) { s.Append(tween.lock()); });
    }
    SequenceHandle& Append(const SequenceHandle& sequence) {
        return With([&](Sequence& s) { s.Append(sequence.lock()); });
    }
    // There is no overload for sequences here or in Insert; a SequenceHandle gets in through its
    // conversion to TweenHandle.
    SequenceHandle& Join(const TweenHandle& tween) {
        return With([&](Sequence& s) { s.Join(tween.lock()); });
    }
    SequenceHandle& Insert(float atTime, const TweenHandle& tween) {
        return With([&](Sequence& s) { s.Insert(atTime, tween.lock()); });
    }
    SequenceHandle& AppendInterval(float seconds) {
        return With([&](Sequence& s) { s.AppendInterval(seconds); });
    }
    SequenceHandle& PrependInterval(float seconds) {
        return With([&](Sequence& s) { s.PrependInterval(seconds); });
    }
    SequenceHandle& AppendCallback(Tween::Callback fn) {
        return With([&](Sequence& s) { s.AppendCallback(std::move(fn)); });
    }
    SequenceHandle& InsertCallback(float atTime, Tween::Callback fn) {
        return With([&](Sequence& s) { s.InsertCallback(atTime, std::move(fn)); });
    }

    // The result refers to the same tween, so control through either handle acts on the one
    // sequence.
    operator TweenHandle() const { return TweenHandle(tween_); }

  private:
    template <class Fn>
    SequenceHandle& With(Fn fn) {
        // The cast is unchecked: a SequenceHandle must be built from a pointer to a real Sequence,
        // since its constructor accepts any Tween.
        if (const auto tween = tween_.lock()) fn(static_cast<Sequence&>(*tween));
        return *this;
    }
};

}  // namespace engine
