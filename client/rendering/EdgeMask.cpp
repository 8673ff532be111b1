/*
 * Positions four bars and switches them on or off through a shared helper that skips unset
 * references. Setting a width also hides the top and bottom bars, whereas setting a height leaves
 * the side bars alone.
 */
#include "client/rendering/EdgeMask.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace client {

namespace {

void Place(engine::RectNode* bar, engine::Vector2 position, bool shown) {
    if (!bar) return;
    bar->SetAnchoredPosition(position);
    bar->sceneObject()->SetActive(shown);
}

}  // namespace

void EdgeMask::SetEdgeWidth(float width) {
    float a = 0;
    if (width == kReset) {
        a = uiRoot ? uiRoot->offsetMin().x : 0;
    } else {
        // Rounded up to whole units: 12.3 becomes 13.
        a = std::ceil(width);
    }
    for (auto* bar : {leftTrans.get(), rightTrans.get()}) Place(bar, {a, 0}, a != 0);
    for (auto* bar : {upTrans.get(), downTrans.get()}) Place(bar, {0, 0}, false);
}

void EdgeMask::SetEdgeHeight(float height) {
    if (height == 0) {
        for (auto* bar : {upTrans.get(), downTrans.get()}) {
            if (bar) bar->sceneObject()->SetActive(false);
        }
        return;
    }
    // Both bars get the same negative offset, so 12.3 gives -13.
    for (auto* bar : {upTrans.get(), downTrans.get()}) Place(bar, {0, -std::ceil(height)}, true);
}

}  // namespace client
