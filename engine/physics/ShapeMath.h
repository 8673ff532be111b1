#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::shape_math {

// A triangle with (nearly) no area.
bool Degenerate(const std::array<Vector3, 3>& p);
// Distance along a unit direction to the triangle (either side), with the
// barycentric weights of p[1] and p[2] at the hit.
std::optional<float> RayTriangle(const Vector3& origin, const Vector3& direction,
                                 const std::array<Vector3, 3>& p, Vector2& barycentric);
Vector3 ClosestPointOnTriangle(const Vector3& point, const std::array<Vector3, 3>& p);
// Whether some axis separates the two convex point sets.
bool SeparatedOnSomeAxis(std::span<const Vector3> a, std::span<const Vector3> b,
                         std::span<const Vector3> axes);
bool SeparatedOnSomeAxis(std::span<const Vector2> a, std::span<const Vector2> b,
                         std::span<const Vector2> axes);

}  // namespace engine::shape_math
