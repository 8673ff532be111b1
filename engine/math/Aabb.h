#pragma once

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box in world space, min <= max on every axis.
struct Aabb {
    Vector3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::max()};
    Vector3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                -std::numeric_limits<float>::max()};

    void Add(const Vector3& p) {
        min = Vector3::Min(min, p);
        max = Vector3::Max(max, p);
    }
    void Add(const Aabb& b) {
        min = Vector3::Min(min, b.min);
        max = Vector3::Max(max, b.max);
    }
    Vector3 center() const { return (min + max) * 0.5f; }
    bool Overlaps(const Aabb& b) const {
        return min.x <= b.max.x && b.min.x <= max.x && min.y <= b.max.y && b.min.y <= max.y &&
               min.z <= b.max.z && b.min.z <= max.z;
    }
    bool ContainsXY(float x, float y) const {
        return x >= min.x && x <= max.x && y >= min.y && y <= max.y;
    }
    // Entry distance of origin + t * direction (t in [0, maxT]), through the
    // inverse direction; empty when it misses.
    std::optional<float> Enter(const Vector3& origin, const Vector3& inverseDirection,
                               float maxT) const {
        float t0 = 0, t1 = maxT;
        for (int a = 0; a < 3; ++a) {
            float near = (min[a] - origin[a]) * inverseDirection[a];
            float far = (max[a] - origin[a]) * inverseDirection[a];
            if (near > far) std::swap(near, far);
            // NaN (0 * inf on a face plane) must not widen the interval.
            if (near > t0) t0 = near;
            if (far < t1) t1 = far;
            if (t0 > t1) return std::nullopt;
        }
        return t0;
    }
};

}  // namespace engine
