#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/math/Aabb.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"

namespace engine {

enum class ShapeKind { Box2D, Circle2D, Box, Sphere, Mesh };

// A shape under its node's transform that queries and triggers find while
// its object is active and it is enabled. Colliders keep a world copy of
// their shape, refreshed by the physics world when nodes moved.
class Collider : public Behaviour {
  public:
    Collider();
    ~Collider() override;
    std::string_view TypeName() const override { return "Collider"; }

    virtual ShapeKind shape() const = 0;
    bool is2D() const { return shape() == ShapeKind::Box2D || shape() == ShapeKind::Circle2D; }

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // Order of construction in the current Player: the tie-break of every query.
    std::uint64_t creationOrder() const { return creationOrder_; }
    // The world box of the shape as last refreshed.
    const Aabb& worldBounds() const { return bounds_; }
    bool hasShape() const { return valid_; }

    // Recomputes the world shape from the node.
    void Refresh();

    // 3D queries on the world shape; rays starting inside a box or sphere
    // do not hit it.
    virtual std::optional<RaycastHit> IntersectRay(const Ray&, float) const { return std::nullopt; }
    virtual bool OverlapsSphere(const Vector3&, float) const { return false; }
    // 2D: the world xy point lies on or inside.
    virtual bool ContainsPoint(const Vector2&) const { return false; }

  protected:
    // Fills the world shape and its bounds; false for a shape with no area.
    virtual bool RefreshShape(const Matrix4x4& localToWorld, Aabb& bounds) = 0;
    // A size or offset changed: the world refreshes this one.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool isTrigger_ = false;
    bool valid_ = false;
    bool registered_ = false;
    std::uint64_t creationOrder_ = 0;
    Aabb bounds_;
};

}  // namespace engine
