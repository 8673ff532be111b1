/*
 * Narrows the hit test from the rectangle to a polygon by projecting the screen point onto the
 * rectangle's plane and testing the world point against the collider. A missing collider,
 * rectangle or projected point counts as a miss.
 */
#include "client/ui/widgets/UIRaycast.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/RectUtility.h"

namespace client {

bool UIPolygonRaycast::IsRaycastLocationValid(const engine::Vector2& screenPoint,
                                              const engine::Camera* camera) const {
    auto* collider = GetComponent<engine::PolygonCollider2D>();
    engine::RectNode* rect = rectNode();
    if (!collider || !rect) return false;
    const auto world =
        engine::RectUtility::ScreenPointToWorldPointInRectangle(*rect, screenPoint, camera);
    return world && collider->OverlapPoint({world->x, world->y});
}

}  // namespace client
