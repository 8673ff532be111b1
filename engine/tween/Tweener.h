#pragma once

#include <concepts>
#include <functional>
#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color>;

// A tween of one value read and written through a getter and a setter:
// value = start + (end - start) * ease(fraction).
template <Tweenable T>
class Tweener final : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    Tweener(Getter getter, Setter setter, const T& end, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), endParam_(end) {}

    // The end is an offset from the start value captured at the start.
    void SetRelative(bool relative) override { relative_ = relative; }

    // Swaps the ends: the value jumps to the given end now and tweens back to
    // where it was. Only before the start.
    void From() override {
        if (IsStarted()) return;
        const T current = getter_();
        const T from = relative_ ? current + endParam_ : endParam_;
        fixedStart_ = from;
        endParam_ = current;
        relative_ = false;
        setter_(from);
    }

    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

  protected:
    void CaptureStart() override {
        start_ = fixedStart_ ? *fixedStart_ : getter_();
        end_ = relative_ ? start_ + endParam_ : endParam_;
        change_ = end_ - start_;
    }

    void Apply(std::int64_t loop, double eased) override {
        T value = eased == 0.0 ? start_ : (eased == 1.0 ? end_ : start_ + change_ * float(eased));
        if (GetLoopType() == LoopType::Incremental && loop > 0)
            value = value + change_ * float(loop);
        setter_(value);
    }

  private:
    Getter getter_;
    Setter setter_;
    T endParam_;
    std::optional<T> fixedStart_;
    bool relative_ = false;
    T start_{};
    T end_{};
    T change_{};
};

}  // namespace engine
