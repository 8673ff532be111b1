#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

// A 2D polygon in its object's local xy plane (offset added), hit by the
// even-odd rule, so self-crossing outlines such as a pentagram leave their
// centre out.
class PolygonCollider2D : public Component {
  public:
    std::string_view TypeName() const override { return "PolygonCollider2D"; }

    std::vector<Vector2> points;
    Vector2 offset;

    // A point of the local plane.
    bool ContainsLocal(const Vector2& local) const;
    // A world point, brought into the object's local plane.
    bool OverlapPoint(const Vector2& world) const;
};

}  // namespace engine
