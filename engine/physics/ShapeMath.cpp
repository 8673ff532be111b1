/*
 * Geometry on bare points, with no colliders and no state: a test for flat triangles, ray and
 * closest-point queries on one triangle, and a separating-axis test. Both public separation
 * overloads feed one template and differ only in the dot product. The caller supplies the axes, so
 * a false result means just that none of those axes shows a gap.
 */
#include "engine/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::shape_math {

bool Degenerate(const std::array<Vector3, 3>& p) {
    const Vector3 e1 = p[1] - p[0];
    const Vector3 e2 = p[2] - p[0];
    const float area2 = Vector3::Cross(e1, e2).sqrMagnitude();
    const float scale = std::max(e1.sqrMagnitude(), e2.sqrMagnitude());
    // area2 grows with the fourth power of length, so it is compared with scale squared and the
    // limit does not depend on size. Edges (1,0,0) and (1,1e-7,0) give about 1e-14 against 1e-12:
    // degenerate. Overflow and NaN count as degenerate too.
    return !std::isfinite(area2) || area2 <= 1e-12f * scale * scale || scale == 0;
}

// Solves origin + t * direction = p[0] + u * e1 + v * e2 by determinants (Möller-Trumbore).
// barycentric is written only on a hit.
std::optional<float> RayTriangle(const Vector3& origin, const Vector3& direction,
                                 const std::array<Vector3, 3>& p, Vector2& barycentric) {
    const Vector3 e1 = p[1] - p[0];
    const Vector3 e2 = p[2] - p[0];
    const Vector3 pv = Vector3::Cross(direction, e2);
    const float det = Vector3::Dot(e1, pv);
    // Near zero the ray runs parallel to the plane. Only the size of det is tested, so both faces
    // can be hit.
    if (std::abs(det) < 1e-12f) return std::nullopt;
    const float inv = 1 / det;
    const Vector3 tv = origin - p[0];
    const float u = Vector3::Dot(tv, pv) * inv;
    if (u < 0 || u > 1) return std::nullopt;
    const Vector3 qv = Vector3::Cross(tv, e1);
    const float v = Vector3::Dot(direction, qv) * inv;
    if (v < 0 || u + v > 1) return std::nullopt;
    const float t = Vector3::Dot(e2, qv) * inv;
    if (t < 0) return std::nullopt;
    barycentric = {u, v};
    return t;
}

// Rules out corners, then edges, then takes the face. With a (0,0,0), b (2,0,0), c (0,2,0) and x
// (1,-1,0), d1 is 2, d3 is -2 and vc is -8, so edge ab answers with a + ab * 0.5 = (1,0,0).
Vector3 ClosestPointOnTriangle(const Vector3& x, const std::array<Vector3, 3>& p) {
    const Vector3 &a = p[0], &b = p[1], &c = p[2];
    const Vector3 ab = b - a, ac = c - a, ap = x - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = x - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = x - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    const float denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

namespace {

template <class V, class Dot>
bool Separated(std::span<const V> a, std::span<const V> b, std::span<const V> axes, Dot dot) {
    for (const V& axis : axes) {
        if (dot(axis, axis) < 1e-12f) continue;  // parallel edges give no axis
        float aMin = std::numeric_limits<float>::max(), aMax = -aMin;
        float bMin = aMin, bMax = -aMin;
        for (const V& p : a) {
            const float d = dot(p, axis);
            aMin = std::min(aMin, d);
            aMax = std::max(aMax, d);
        }
        for (const V& p : b) {
            const float d = dot(p, axis);
            bMin = std::min(bMin, d);
            bMax = std::max(bMax, d);
        }
        // Strict, so intervals that only touch, such as [0,1] and [1,2], are not separated.
        if (aMax < bMin || bMax < aMin) return true;
    }
    return false;
}

}  // namespace

bool SeparatedOnSomeAxis(std::span<const Vector3> a, std::span<const Vector3> b,
                         std::span<const Vector3> axes) {
    return Separated(a, b, axes,
                     [](const Vector3& x, const Vector3& y) { return Vector3::Dot(x, y); });
}

bool SeparatedOnSomeAxis(std::span<const Vector2> a, std::span<const Vector2> b,
                         std::span<const Vector2> axes) {
    return Separated(a, b, axes,
                     [](const Vector2& x, const Vector2& y) { return x.x * y.x + x.y * y.y; });
}

}  // namespace engine::shape_math
