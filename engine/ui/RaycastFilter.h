#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class Camera;

// A component that can refuse pointer hits on the graphics of its object and
// of everything below it (masks, hit holes).
class RaycastFilter {
  public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* camera) const = 0;
    // Masks clip only maskable graphics.
    virtual bool isMaskFilter() const { return false; }
};

}  // namespace engine
