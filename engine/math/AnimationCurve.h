#pragma once

#include <optional>
#include <vector>

namespace engine {

// A key of an AnimationCurve. A slope left unset is the slope to the
// neighbouring key on that side (0 at the ends).
struct Keyframe {
    float time = 0;
    float value = 0;
    std::optional<float> inTangent;
    std::optional<float> outTangent;
};

// Cubic Hermite segments between keys sorted by time; constant before the
// first key and beyond the last.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    void AddKey(Keyframe key);

  private:
    float InSlope(size_t i) const;
    float OutSlope(size_t i) const;

    std::vector<Keyframe> keys_;
};

}  // namespace engine
