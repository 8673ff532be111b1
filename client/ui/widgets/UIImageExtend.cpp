/*
 * Reports a hit outside rectTrans and a miss inside it; with no rectangle set, the base class
 * decides.
 */
#include "client/ui/widgets/UIImageExtend.h"

#include <cmath>

#include "engine/ui/RectNode.h"
#include "engine/ui/RectUtility.h"

namespace client {

bool UIImageExtend::IsRaycastLocationValid(const engine::Vector2& screenPoint,
                                           const engine::Camera* camera) const {
    if (!rectTrans) return UIImage::IsRaycastLocationValid(screenPoint, camera);
    const auto local =
        engine::RectUtility::ScreenPointToLocalPointInRectangle(*rectTrans, screenPoint, camera);
    if (!local) return true;
    const engine::Vector2 size = rectTrans->size();
    // The edges belong to the hole: at 200 by 100, local (100, 50) misses and (101, 0) hits.
    return !(std::abs(local->x) <= size.x / 2 && std::abs(local->y) <= size.y / 2);
}

}  // namespace client
