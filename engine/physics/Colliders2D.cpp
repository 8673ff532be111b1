/*
 * Keeps world-space copies of a rectangle and a circle and tests points against them. Setters
 * store local values and call ShapeChanged; the copies stay as they were until RefreshShape runs
 * with the node's matrix, so ContainsPoint needs a refresh after a change.
 */
#include "engine/physics/Colliders2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A 2D shape spans every depth: 2D queries ignore z.
void SpanDepth(Aabb& bounds) {
    bounds.min.z = -1;
    bounds.max.z = 1;
}

}  // namespace

void BoxCollider2D::SetOffset(const Vector2& offset) {
    offset_ = offset;
    ShapeChanged();
}

void BoxCollider2D::SetSize(const Vector2& size) {
    size_ = size;
    ShapeChanged();
}

bool BoxCollider2D::RefreshShape(const Matrix4x4& m, Aabb& bounds) {
    axisX_ = {m(0, 0), m(1, 0)};
    axisY_ = {m(0, 1), m(1, 1)};
    const Vector3 o = m.MultiplyPoint3x4({offset_.x, offset_.y, 0});
    origin_ = {o.x, o.y};
    // The axes are the matrix's x and y columns, and det is the area scale between them. Near zero
    // the rectangle has collapsed to a line and cannot be inverted. With scales 2 and 3 and no
    // rotation det is 6 and inv_ becomes 0.5, 0, 0, 1/3.
    const float det = axisX_.x * axisY_.y - axisY_.x * axisX_.y;
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;
    inv_[0] = axisY_.y / det;
    inv_[1] = -axisY_.x / det;
    inv_[2] = -axisX_.y / det;
    inv_[3] = axisX_.x / det;
    const Vector2 h = half();
    const std::array<Vector2, 4> local{{{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}};
    for (size_t i = 0; i < 4; ++i) {
        corners_[i] = FromLocal(local[i]);
        bounds.Add(Vector3(corners_[i].x, corners_[i].y, 0));
    }
    SpanDepth(bounds);
    return h.x > 0 && h.y > 0;
}

Vector2 BoxCollider2D::FromLocal(const Vector2& l) const {
    return origin_ + axisX_ * l.x + axisY_ * l.y;
}

Vector2 BoxCollider2D::ToLocal(const Vector2& w) const {
    const Vector2 d = w - origin_;
    return {inv_[0] * d.x + inv_[1] * d.y, inv_[2] * d.x + inv_[3] * d.y};
}

bool BoxCollider2D::ContainsPoint(const Vector2& world) const {
    const Vector2 l = ToLocal(world);
    const Vector2 h = half();
    // ToLocal already takes the offset out, so the box is centred on zero here; the slack is in
    // local units and keeps points on an edge inside despite rounding.
    constexpr float kSlack = 1e-5f;
    return std::abs(l.x) <= h.x + kSlack && std::abs(l.y) <= h.y + kSlack;
}

void CircleCollider2D::SetOffset(const Vector2& offset) {
    offset_ = offset;
    ShapeChanged();
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

bool CircleCollider2D::RefreshShape(const Matrix4x4& m, Aabb& bounds) {
    const Vector3 c = m.MultiplyPoint3x4({offset_.x, offset_.y, 0});
    centre_ = {c.x, c.y};
    const float sx = Vector2(m(0, 0), m(1, 0)).magnitude();
    const float sy = Vector2(m(0, 1), m(1, 1)).magnitude();
    // A negative radius counts by its size, and the larger scale keeps the shape a circle: radius
    // 0.5 under scales 2 and 3 gives 1.5.
    worldRadius_ = std::abs(radius_) * std::max(sx, sy);
    if (!std::isfinite(worldRadius_) || worldRadius_ <= 0) return false;
    bounds.Add(Vector3(centre_.x - worldRadius_, centre_.y - worldRadius_, 0));
    bounds.Add(Vector3(centre_.x + worldRadius_, centre_.y + worldRadius_, 0));
    SpanDepth(bounds);
    return true;
}

bool CircleCollider2D::ContainsPoint(const Vector2& world) const {
    return (world - centre_).sqrMagnitude() <= worldRadius_ * worldRadius_;
}

}  // namespace engine
