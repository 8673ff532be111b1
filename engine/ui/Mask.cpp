/*
 * Accepts a pointer hit only when the screen point lies inside the mask's own rectangle; both mask
 * kinds share one test.
 */
#include "engine/ui/Mask.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/RectUtility.h"

namespace engine {

namespace {
bool InsideOwnRect(const Component& c, const Vector2& screenPoint, const Camera* camera) {
    const auto* rect = c.sceneObject()->nodeAs<RectNode>();
    // An object without a RectNode gives false, so its mask refuses every hit.
    return rect && RectUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera);
}
}  // namespace

bool Mask::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* camera) const {
    return InsideOwnRect(*this, screenPoint, camera);
}

bool RectMask2D::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* camera) const {
    return InsideOwnRect(*this, screenPoint, camera);
}

}  // namespace engine
