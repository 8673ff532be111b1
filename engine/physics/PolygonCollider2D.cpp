/*
 * Counts the polygon edges crossed by a ray towards +x from the point; an odd count means inside.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Node.h"

namespace engine {

bool PolygonCollider2D::ContainsLocal(const Vector2& local) const {
    const Vector2 p = local - offset;
    bool inside = false;
    const size_t n = points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2& a = points[i];
        const Vector2& b = points[j];
        // The height test runs first, so a horizontal edge, where b.y equals a.y, never reaches
        // the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool PolygonCollider2D::OverlapPoint(const Vector2& world) const {
    const Vector3 local = node()->InverseTransformPoint({world.x, world.y, 0});
    return ContainsLocal({local.x, local.y});
}

}  // namespace engine
