#pragma once

#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"

namespace engine {

class Camera;
class RectNode;

// Conversions between screen points and UI rectangles. A null camera is the
// world of a screen canvas without a camera: screen pixels with the screen's
// centre at the origin, looked at straight down +z.
struct RectUtility {
    static Ray ScreenPointToRay(const Camera* camera, const Vector2& screenPoint);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);

    // Where the ray through the screen point meets the rectangle's plane;
    // empty when it runs parallel to the plane.
    static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectNode& rect,
                                                                     const Vector2& screenPoint,
                                                                     const Camera* camera);
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectNode& rect,
                                                                     const Vector2& screenPoint,
                                                                     const Camera* camera);
    // Edges included, so a point on a shared border hits both neighbours.
    static bool RectangleContainsScreenPoint(const RectNode& rect, const Vector2& screenPoint,
                                             const Camera* camera);
};

}  // namespace engine
