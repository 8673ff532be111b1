/*
 * Holds world copies of a box, a sphere and a mesh and answers ray and sphere tests on them.
 * RefreshShape builds the copies from the node's matrix and reports whether there is anything to
 * hit; the tests read those copies, so after a change a refresh has to come first. Boxes are
 * tested against rays in their own local space, spheres and triangles in world space.
 */
#include "engine/physics/Colliders3D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeMath.h"

namespace engine {

namespace {

float MaxAxisScale(const Matrix4x4& m) {
    const float sx = Vector3(m(0, 0), m(1, 0), m(2, 0)).magnitude();
    const float sy = Vector3(m(0, 1), m(1, 1), m(2, 1)).magnitude();
    const float sz = Vector3(m(0, 2), m(1, 2), m(2, 2)).magnitude();
    return std::max({sx, sy, sz});
}

}  // namespace

void BoxCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
    size_ = s;
    ShapeChanged();
}

bool BoxCollider::RefreshShape(const Matrix4x4& m, Aabb& bounds) {
    world_ = m;
    const float det = m.determinant();
    // A collapsed matrix has no inverse, and both tests depend on inverse_, so the shape is
    // reported as missing.
    if (!std::isfinite(det) || std::abs(det) < 1e-18f) return false;
    inverse_ = m.inverse();
    const Vector3 h = half();
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i pick the side on each axis: 5 is binary 101, giving +x, -y, +z.
        const Vector3 local(center_.x + ((i & 1) ? h.x : -h.x), center_.y + ((i & 2) ? h.y : -h.y),
                            center_.z + ((i & 4) ? h.z : -h.z));
        corners_[size_t(i)] = m.MultiplyPoint3x4(local);
        bounds.Add(corners_[size_t(i)]);
    }
    return h.x > 0 && h.y > 0 && h.z > 0;
}

std::optional<RaycastHit> BoxCollider::IntersectRay(const Ray& ray, float maxDistance) const {
    // In the box's space the ray keeps its parameter, so t is a world distance.
    const Vector3 o = inverse_.MultiplyPoint3x4(ray.origin) - center_;
    const Vector3 d = inverse_.MultiplyVector(ray.direction);
    const Vector3 h = half();
    // Each axis cuts the ray to the span between two faces; t0 keeps the latest entry and t1 the
    // earliest exit, and the ray misses once they cross. With half size 1, origin x -5 and
    // direction +1, the x faces give 4 and 6, so the ray enters at 4 through the -x face and sign
    // is -1.
    float t0 = -std::numeric_limits<float>::max(), t1 = std::numeric_limits<float>::max();
    int axis = -1;
    float sign = 0;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to these faces never crosses them: it misses if it starts outside them,
        // else this axis sets no limit. Either way the division by a near-zero value is avoided.
        if (std::abs(d[a]) < 1e-12f) {
            if (o[a] < -h[a] || o[a] > h[a]) return std::nullopt;
            continue;
        }
        float near = (-h[a] - o[a]) / d[a];
        float far = (h[a] - o[a]) / d[a];
        float s = -1;
        if (near > far) {
            std::swap(near, far);
            s = 1;
        }
        if (near > t0) {
            t0 = near;
            axis = a;
            sign = s;
        }
        t1 = std::min(t1, far);
        if (t0 > t1) return std::nullopt;
    }
    // A negative t0 means the ray starts inside the box or past it, and neither counts as a hit.
    if (axis < 0 || t0 < 0 || t0 > maxDistance) return std::nullopt;
    Vector3 localNormal;
    localNormal[axis] = sign;
    // Normals go through the inverse transpose.
    const Vector3 n(inverse_(0, 0) * localNormal.x + inverse_(1, 0) * localNormal.y +
                        inverse_(2, 0) * localNormal.z,
                    inverse_(0, 1) * localNormal.x + inverse_(1, 1) * localNormal.y +
                        inverse_(2, 1) * localNormal.z,
                    inverse_(0, 2) * localNormal.x + inverse_(1, 2) * localNormal.y +
                        inverse_(2, 2) * localNormal.z);
    RaycastHit hit;
    hit.distance = t0;
    hit.point = ray.GetPoint(t0);
    hit.normal = n.normalized();
    return hit;
}

bool BoxCollider::OverlapsSphere(const Vector3& centre, float radius) const {
    const Vector3 local = inverse_.MultiplyPoint3x4(centre) - center_;
    const Vector3 h = half();
    // Clamping finds the point in local space, but the distance is taken in world space, where the
    // radius is given. A box of half size 0.5 under scale 2 and a centre 3 away along x give local
    // 1.5, clamped 0.5, world 1 and distance 2.
    const Vector3 clamped(std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
                          std::clamp(local.z, -h.z, h.z));
    const Vector3 nearest = world_.MultiplyPoint3x4(clamped + center_);
    return (nearest - centre).sqrMagnitude() <= radius * radius;
}

void SphereCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

bool SphereCollider::RefreshShape(const Matrix4x4& m, Aabb& bounds) {
    worldCentre_ = m.MultiplyPoint3x4(center_);
    worldRadius_ = std::abs(radius_) * MaxAxisScale(m);
    if (!std::isfinite(worldRadius_) || worldRadius_ <= 0) return false;
    const Vector3 r(worldRadius_, worldRadius_, worldRadius_);
    bounds.Add(worldCentre_ - r);
    bounds.Add(worldCentre_ + r);
    return true;
}

std::optional<RaycastHit> SphereCollider::IntersectRay(const Ray& ray, float maxDistance) const {
    const Vector3 oc = ray.origin - worldCentre_;
    const float b = Vector3::Dot(oc, ray.direction);
    const float c = oc.sqrMagnitude() - worldRadius_ * worldRadius_;
    if (c <= 0) return std::nullopt;  // starts inside
    // For a unit direction, which this form relies on, the hits solve t*t + 2*b*t + c = 0 and the
    // smaller root is the entry. From 5 away, aimed at the centre of a sphere of radius 1, b is
    // -5, c is 24, disc is 1 and t is 4.
    const float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return std::nullopt;
    RaycastHit hit;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = (hit.point - worldCentre_).normalized();
    return hit;
}

bool SphereCollider::OverlapsSphere(const Vector3& centre, float radius) const {
    const float r = worldRadius_ + radius;
    return (centre - worldCentre_).sqrMagnitude() <= r * r;
}

void MeshCollider::SetSharedMesh(Mesh* mesh) {
    mesh_ = mesh;
    ShapeChanged();
}

bool MeshCollider::stale() const {
    return mesh_.get() && mesh_->version() != meshVersion_;
}

bool MeshCollider::RefreshShape(const Matrix4x4& m, Aabb& bounds) {
    triangles_.clear();
    const Mesh* mesh = mesh_.get();
    if (!mesh) return false;
    meshVersion_ = mesh->version();
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    // Indices left over after the last full triple are ignored: 7 indices give 2 triangles.
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        WorldTriangle w;
        // The index counts skipped triangles too, so it still points into the mesh's own triangle
        // list.
        w.index = int(i / 3);
        for (size_t k = 0; k < 3; ++k) w.p[k] = m.MultiplyPoint3x4(v[size_t(t[i + k])]);
        if (shape_math::Degenerate(w.p)) continue;
        for (const Vector3& p : w.p) bounds.Add(p);
        triangles_.push_back(w);
    }
    return !triangles_.empty();
}

std::optional<RaycastHit> MeshCollider::IntersectRay(const Ray& ray, float maxDistance) const {
    // Starts at the limit itself, so a first hit exactly at maxDistance counts;
    // PhysicsWorld::Raycast passes its current best distance here and settles that tie itself.
    float bestT = maxDistance;
    Vector2 bary;
    const WorldTriangle* hitTriangle = nullptr;
    for (const WorldTriangle& w : triangles_) {
        Vector2 b;
        const auto t = shape_math::RayTriangle(ray.origin, ray.direction, w.p, b);
        // The first triangle in mesh order wins a tie.
        if (t && *t <= bestT && (!hitTriangle || *t < bestT)) {
            bestT = *t;
            bary = b;
            hitTriangle = &w;
        }
    }
    if (!hitTriangle) return std::nullopt;
    RaycastHit hit;
    hit.distance = bestT;
    hit.point = ray.GetPoint(bestT);
    Vector3 n =
        Vector3::Cross(hitTriangle->p[1] - hitTriangle->p[0], hitTriangle->p[2] - hitTriangle->p[0])
            .normalized();
    if (Vector3::Dot(n, ray.direction) > 0) n = n * -1.0f;
    hit.normal = n;
    hit.triangleIndex = hitTriangle->index;
    const auto& uv = mesh_->uv();
    const auto& t = mesh_->triangles();
    const size_t base = size_t(hitTriangle->index) * 3;
    if (uv.size() == mesh_->vertices().size()) {
        const Vector2& a = uv[size_t(t[base])];
        const Vector2& b = uv[size_t(t[base + 1])];
        const Vector2& c = uv[size_t(t[base + 2])];
        // bary holds the weights of the second and third corners and the first gets the rest:
        // (0.25, 0.5) leaves 0.25 for a.
        hit.textureCoord = a * (1 - bary.x - bary.y) + b * bary.x + c * bary.y;
    }
    return hit;
}

bool MeshCollider::OverlapsSphere(const Vector3& centre, float radius) const {
    for (const WorldTriangle& w : triangles_) {
        const Vector3 p = shape_math::ClosestPointOnTriangle(centre, w.p);
        if ((p - centre).sqrMagnitude() <= radius * radius) return true;
    }
    return false;
}

}  // namespace engine
