#pragma once

#include <array>

#include "engine/physics/Collider.h"

namespace engine {

// A rectangle in the node's xy plane: offset and size in local units
// (negative sizes count by their magnitude).
class BoxCollider2D : public Collider {
  public:
    std::string_view TypeName() const override { return "BoxCollider2D"; }
    ShapeKind shape() const override { return ShapeKind::Box2D; }

    const Vector2& offset() const { return offset_; }
    void SetOffset(const Vector2& offset);
    const Vector2& size() const { return size_; }
    void SetSize(const Vector2& size);

    bool ContainsPoint(const Vector2& world) const override;
    // The world corners, counter-clockwise from the local bottom left.
    const std::array<Vector2, 4>& worldCorners() const { return corners_; }
    // World xy to the box's local xy; the box is |x|,|y| <= half.
    Vector2 ToLocal(const Vector2& world) const;
    Vector2 FromLocal(const Vector2& local) const;
    Vector2 half() const { return {std::abs(size_.x) / 2, std::abs(size_.y) / 2}; }

  protected:
    bool RefreshShape(const Matrix4x4& localToWorld, Aabb& bounds) override;

  private:
    Vector2 offset_{0, 0};
    Vector2 size_{1, 1};
    // local xy -> world xy: origin + x * axisX + y * axisY; and its inverse.
    Vector2 origin_, axisX_, axisY_;
    float inv_[4] = {0, 0, 0, 0};
    std::array<Vector2, 4> corners_{};
};

// A circle in the node's xy plane; the radius scales by the larger of the
// node's x and y scales.
class CircleCollider2D : public Collider {
  public:
    std::string_view TypeName() const override { return "CircleCollider2D"; }
    ShapeKind shape() const override { return ShapeKind::Circle2D; }

    const Vector2& offset() const { return offset_; }
    void SetOffset(const Vector2& offset);
    float radius() const { return radius_; }
    void SetRadius(float radius);

    bool ContainsPoint(const Vector2& world) const override;
    const Vector2& worldCentre() const { return centre_; }
    float worldRadius() const { return worldRadius_; }

  protected:
    bool RefreshShape(const Matrix4x4& localToWorld, Aabb& bounds) override;

  private:
    Vector2 offset_{0, 0};
    float radius_ = 0.5f;
    Vector2 centre_;
    float worldRadius_ = 0;
};

}  // namespace engine
