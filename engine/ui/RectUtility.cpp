/*
 * Carries a screen point into a rectangle's own space in stages: point to ray, ray to world point
 * on the rectangle's plane, world point to local point, then the bounds test. Each stage calls the
 * one before it, so an empty plane hit passes along and ends as false in the hit test.
 * WorldToScreenPoint goes the other way, and a null camera uses the same half-screen shift in both
 * directions.
 */
#include "engine/ui/RectUtility.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectNode.h"

namespace engine {

namespace {
Vector2 HalfScreen() {
    return Vector2(float(Screen::width()), float(Screen::height())) * 0.5f;
}
}  // namespace

Ray RectUtility::ScreenPointToRay(const Camera* camera, const Vector2& screenPoint) {
    if (camera) return camera->ScreenPointToRay(screenPoint);
    const Vector2 p = screenPoint - HalfScreen();
    // On a 1920 by 1080 screen, (960, 540) gives a ray from the origin and (0, 0) one from (-960,
    // -540, 0).
    return Ray({p.x, p.y, 0}, Vector3::forward);
}

Vector2 RectUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (camera) return Vector2(camera->WorldToScreenPoint(world));
    return Vector2(world.x, world.y) + HalfScreen();
}

std::optional<Vector3> RectUtility::ScreenPointToWorldPointInRectangle(const RectNode& rect,
                                                                       const Vector2& screenPoint,
                                                                       const Camera* camera) {
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    // The normal turns with the node, so the plane follows a tilted rectangle.
    const Vector3 normal = rect.rotation() * Vector3::back;
    const auto distance = ray.IntersectPlane(rect.position(), normal);
    if (!distance) return std::nullopt;
    return ray.GetPoint(*distance);
}

std::optional<Vector2> RectUtility::ScreenPointToLocalPointInRectangle(const RectNode& rect,
                                                                       const Vector2& screenPoint,
                                                                       const Camera* camera) {
    const auto world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
    if (!world) return std::nullopt;
    return Vector2(rect.InverseTransformPoint(*world));
}

bool RectUtility::RectangleContainsScreenPoint(const RectNode& rect, const Vector2& screenPoint,
                                               const Camera* camera) {
    const auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    if (!local) return false;
    // Both sides are measured from the pivot: a 100 by 50 rectangle with a centred pivot spans -50
    // to 50 and -25 to 25.
    const Rect r = rect.rect();
    return local->x >= r.xMin() && local->x <= r.xMax() && local->y >= r.yMin() &&
           local->y <= r.yMax();
}

}  // namespace engine
