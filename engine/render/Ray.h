#pragma once

#include <optional>

#include "engine/math/Vector3.h"

namespace engine {

// A half-line from origin along a unit direction.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_), direction(direction_.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    // Signed distance along the ray to the plane through point with normal;
    // empty when the ray runs parallel to it.
    std::optional<float> IntersectPlane(const Vector3& point, const Vector3& normal) const {
        const float along = Vector3::Dot(direction, normal);
        if (along > -1e-8f && along < 1e-8f) return std::nullopt;
        return Vector3::Dot(point - origin, normal) / along;
    }
};

}  // namespace engine
