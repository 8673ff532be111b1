#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// Numeric codes are stored in content.
enum class PathType : int { Linear = 0, CatmullRom = 1 };

// A path through points, walked at constant speed by arc length. A
// Catmull-Rom path is drawn with `resolution` straight pieces per segment;
// its two ends continue the first and last segments straight out.
class TweenPath {
  public:
    TweenPath() = default;
    TweenPath(std::vector<Vector3> points, PathType type, int resolution);

    // Point at a fraction of the length, clamped to the ends, which are exact.
    Vector3 PointAt(float fraction) const;
    // Unit direction of travel at a fraction of the length (of the nearest
    // piece with a length at the ends); zero for a path without length.
    Vector3 DirectionAt(float fraction) const;
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    const std::vector<Vector3>& samples() const { return samples_; }
    Vector3 first() const { return samples_.empty() ? Vector3::zero : samples_.front(); }
    Vector3 last() const { return samples_.empty() ? Vector3::zero : samples_.back(); }

  private:
    std::vector<Vector3> samples_;
    std::vector<float> lengths_;  // arc length at each sample
};

}  // namespace engine
