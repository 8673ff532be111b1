/*
 * Finds the two keys around a time and blends their values and slopes. The constructor and AddKey
 * both keep keys_ ordered by time, which the binary searches rely on.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>

namespace engine {

namespace {

float SlopeBetween(const Keyframe& a, const Keyframe& b) {
    const float dt = b.time - a.time;
    // Keys sharing a time give slope 0 instead of a division by zero.
    return dt > 0 ? (b.value - a.value) / dt : 0;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::AddKey(Keyframe key) {
    // Inserting after keys of equal time matches the constructor's stable sort, so duplicates keep
    // arrival order.
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                     [](float time, const Keyframe& k) { return time < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::InSlope(size_t i) const {
    if (keys_[i].inTangent) return *keys_[i].inTangent;
    return i == 0 ? 0 : SlopeBetween(keys_[i - 1], keys_[i]);
}

float AnimationCurve::OutSlope(size_t i) const {
    if (keys_[i].outTangent) return *keys_[i].outTangent;
    return i + 1 == keys_.size() ? 0 : SlopeBetween(keys_[i], keys_[i + 1]);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    // A time strictly between the first and last keys puts next past begin() and before end(), so
    // both indices are valid.
    const size_t i1 = size_t(next - keys_.begin());
    const size_t i0 = i1 - 1;
    const Keyframe& a = keys_[i0];
    const Keyframe& b = keys_[i1];
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Slopes are per unit of time, so dt scales them to s. Keys (0, 0) and (2, 4) without tangents
    // have slope 2; time 1 gives 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * dt * OutSlope(i0) + h01 * b.value + h11 * dt * InSlope(i1);
}

}  // namespace engine
