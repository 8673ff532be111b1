#pragma once

#include <limits>
#include <optional>
#include <span>

#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"

namespace engine {

class Collider;

// The 3D queries of the current Player's colliders. Inactive objects and
// disabled colliders are never found; ties go to the earlier-created
// collider. Layer masks hold one bit per object layer.
class Physics {
  public:
    // Every layer but "Ignore Raycast" (2).
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr int kAllLayers = -1;

    // The nearest hit within maxDistance; none for a zero or non-finite
    // direction or origin.
    static std::optional<RaycastHit> Raycast(
        const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
        int layerMask = kDefaultRaycastLayers, bool queryTriggers = true);
    // Colliders touching the sphere into buffer, in creation order, at most
    // its size; the count written. Allocates nothing once warmed up.
    static int OverlapSphere(const Vector3& centre, float radius, std::span<Collider*> buffer,
                             int layerMask = kAllLayers, bool includeTriggers = true);
};

// The 2D queries: shapes in the xy plane, z ignored.
class Physics2D {
  public:
    // The earliest-created 2D collider containing the world point, or null.
    static Collider* OverlapPoint(const Vector2& worldPoint,
                                  int layerMask = Physics::kDefaultRaycastLayers);
};

}  // namespace engine
