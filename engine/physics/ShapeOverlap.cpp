/*
 * Decides whether the world shapes of two colliders touch. ShapesOverlap rejects pairs by
 * dimension, missing shape and bounds, then orders the two by kind and casts them for the matching
 * pair test. Circles compare distances, boxes and triangles look for a separating axis, spheres
 * ask the other collider, and meshes are tried triangle by triangle. Both shapes must have been
 * refreshed beforehand.
 */
#include "engine/physics/ShapeOverlap.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/Colliders2D.h"
#include "engine/physics/Colliders3D.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

namespace {

using shape_math::SeparatedOnSomeAxis;

// Compares squares to avoid a root. Touching counts: radii 1 and 2 with centres 3 apart give 9 <=
// 9.
bool CircleCircle(const CircleCollider2D& a, const CircleCollider2D& b) {
    const float r = a.worldRadius() + b.worldRadius();
    return (a.worldCentre() - b.worldCentre()).sqrMagnitude() <= r * r;
}

// Clamps the circle's centre to the box in the box's own frame, then measures in world space,
// where the radius is given. A centre inside the box clamps to itself, so its distance is zero up
// to rounding.
bool BoxCircle(const BoxCollider2D& box, const CircleCollider2D& c) {
    const Vector2 local = box.ToLocal(c.worldCentre());
    const Vector2 h = box.half();
    const Vector2 nearest =
        box.FromLocal({std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y)});
    return (nearest - c.worldCentre()).sqrMagnitude() <= c.worldRadius() * c.worldRadius();
}

Vector2 Perp(const Vector2& v) {
    return {-v.y, v.x};
}

bool BoxBox2D(const BoxCollider2D& a, const BoxCollider2D& b) {
    const auto& ca = a.worldCorners();
    const auto& cb = b.worldCorners();
    // Corners 1 and 3 must be the neighbours of corner 0. Opposite edges are parallel, so two
    // normals per box are enough.
    const std::array<Vector2, 4> axes{Perp(ca[1] - ca[0]), Perp(ca[3] - ca[0]), Perp(cb[1] - cb[0]),
                                      Perp(cb[3] - cb[0])};
    return !SeparatedOnSomeAxis(std::span<const Vector2>(ca), std::span<const Vector2>(cb), axes);
}

// Relies on the corner order: 1, 2 and 4 must be the neighbours of corner 0 along the three box
// axes.
std::array<Vector3, 3> BoxEdges(const BoxCollider& box) {
    const auto& c = box.worldCorners();
    return {c[1] - c[0], c[2] - c[0], c[4] - c[0]};
}

// Face normals and pairwise edge crosses of two convex sets.
template <size_t A, size_t B>
std::array<Vector3, A + B + A * B> Axes(const std::array<Vector3, A>& edgesA,
                                        const std::array<Vector3, B>& edgesB,
                                        const std::array<Vector3, A>& facesA,
                                        const std::array<Vector3, B>& facesB) {
    // Two boxes, with three edge directions each, give 3 + 3 + 9 = 15 axes.
    std::array<Vector3, A + B + A * B> axes;
    size_t k = 0;
    for (const Vector3& f : facesA) axes[k++] = f;
    for (const Vector3& f : facesB) axes[k++] = f;
    for (const Vector3& ea : edgesA) {
        for (const Vector3& eb : edgesB) axes[k++] = Vector3::Cross(ea, eb);
    }
    return axes;
}

// Crosses of edges, not the edges themselves, so the normals stay right even if a transform has
// skewed the box.
std::array<Vector3, 3> BoxFaces(const std::array<Vector3, 3>& e) {
    return {Vector3::Cross(e[1], e[2]), Vector3::Cross(e[2], e[0]), Vector3::Cross(e[0], e[1])};
}

bool BoxBox(const BoxCollider& a, const BoxCollider& b) {
    const auto ea = BoxEdges(a), eb = BoxEdges(b);
    const auto axes = Axes(ea, eb, BoxFaces(ea), BoxFaces(eb));
    return !SeparatedOnSomeAxis(std::span<const Vector3>(a.worldCorners()),
                                std::span<const Vector3>(b.worldCorners()), axes);
}

std::array<Vector3, 3> TriangleEdges(const std::array<Vector3, 3>& p) {
    return {p[1] - p[0], p[2] - p[1], p[0] - p[2]};
}

bool BoxTriangle(const BoxCollider& box, const std::array<Vector3, 3>& tri) {
    const auto eb = BoxEdges(box);
    const auto et = TriangleEdges(tri);
    const Vector3 n = Vector3::Cross(et[0], et[1]);
    // Axes takes as many face normals as edges, so the triangle's one normal is repeated. The
    // repeats cost projections but cannot change the answer.
    const auto axes = Axes(eb, et, BoxFaces(eb), {n, n, n});
    return !SeparatedOnSomeAxis(std::span<const Vector3>(box.worldCorners()),
                                std::span<const Vector3>(tri), axes);
}

bool TriangleTriangle(const std::array<Vector3, 3>& a, const std::array<Vector3, 3>& b) {
    const auto ea = TriangleEdges(a), eb = TriangleEdges(b);
    const Vector3 na = Vector3::Cross(ea[0], ea[1]), nb = Vector3::Cross(eb[0], eb[1]);
    const auto axes = Axes(ea, eb, {na, na, na}, {nb, nb, nb});
    if (SeparatedOnSomeAxis(std::span<const Vector3>(a), std::span<const Vector3>(b), axes)) {
        return false;
    }
    // Coplanar triangles are separated, if at all, by an in-plane edge normal.
    std::array<Vector3, 6> inPlane;
    // With parallel normals, each edge cross above points along the normal or vanishes, so that
    // pass cannot see a gap within the plane. Running these axes for other triangles does no harm,
    // since a gap on any axis proves separation.
    for (size_t i = 0; i < 3; ++i) {
        inPlane[i] = Vector3::Cross(na, ea[i]);
        inPlane[i + 3] = Vector3::Cross(nb, eb[i]);
    }
    return !SeparatedOnSomeAxis(std::span<const Vector3>(a), std::span<const Vector3>(b), inPlane);
}

// Tests the surface only: a box lying wholly inside a closed mesh, touching no triangle, does not
// overlap it. Two meshes cost up to the product of their triangle counts.
bool MeshWith(const MeshCollider& mesh, const Collider& other) {
    for (const auto& t : mesh.worldTriangles()) {
        if (other.shape() == ShapeKind::Box &&
            BoxTriangle(static_cast<const BoxCollider&>(other), t.p)) {
            return true;
        }
        if (other.shape() == ShapeKind::Mesh) {
            for (const auto& u : static_cast<const MeshCollider&>(other).worldTriangles()) {
                if (TriangleTriangle(t.p, u.p)) return true;
            }
        }
    }
    return false;
}

}  // namespace

bool ShapesOverlap(const Collider& a, const Collider& b) {
    if (a.is2D() != b.is2D() || !a.hasShape() || !b.hasShape()) return false;
    if (!a.worldBounds().Overlaps(b.worldBounds())) return false;
    // Order the pair so each combination has one case.
    const Collider& x = a.shape() <= b.shape() ? a : b;
    // Uses the same condition as x, so equal kinds give x = a and y = b, never one collider twice.
    const Collider& y = a.shape() <= b.shape() ? b : a;
    // The casts depend on the order of ShapeKind: Box2D before Circle2D, and Box before Sphere
    // before Mesh. The Box case, for instance, takes whatever is neither Box nor Sphere to be a
    // mesh, so a new or moved kind needs changes here.
    switch (x.shape()) {
        case ShapeKind::Box2D:
            return y.shape() == ShapeKind::Box2D
                       ? BoxBox2D(static_cast<const BoxCollider2D&>(x),
                                  static_cast<const BoxCollider2D&>(y))
                       : BoxCircle(static_cast<const BoxCollider2D&>(x),
                                   static_cast<const CircleCollider2D&>(y));
        case ShapeKind::Circle2D:
            return CircleCircle(static_cast<const CircleCollider2D&>(x),
                                static_cast<const CircleCollider2D&>(y));
        case ShapeKind::Box:
            if (y.shape() == ShapeKind::Box) {
                return BoxBox(static_cast<const BoxCollider&>(x),
                              static_cast<const BoxCollider&>(y));
            }
            if (y.shape() == ShapeKind::Sphere) {
                const auto& s = static_cast<const SphereCollider&>(y);
                return x.OverlapsSphere(s.worldCentre(), s.worldRadius());
            }
            return MeshWith(static_cast<const MeshCollider&>(y), x);
        case ShapeKind::Sphere: {
            const auto& s = static_cast<const SphereCollider&>(x);
            // y is a sphere or a mesh here, and its own OverlapsSphere answers for either.
            return y.OverlapsSphere(s.worldCentre(), s.worldRadius());
        }
        case ShapeKind::Mesh:
            return MeshWith(static_cast<const MeshCollider&>(x), y);
    }
    return false;
}

}  // namespace engine
