/*
 * Sets the drawing order of a nested canvas or a sprite group once at start; only the canvas
 * adapter can be told to do it again later.
 */
#include "client/ui/CanvasAdapters.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Canvas.h"

namespace client {

void UICanvasAdapter::ResetCanvasLayer() {
    auto* canvas = sceneObject()->GetComponent<engine::Canvas>();
    engine::Canvas* above = canvas ? canvas->parentCanvas() : nullptr;
    if (!above) return;
    canvas->SetOverrideSorting(true);
    // With the canvas above at order 10, an offset of 2 gives 12 and -1 gives 9.
    canvas->SetSortingOrder(above->renderOrder() + offset);
}

void UISortingGroupAdapter::OnStart() {
    engine::Canvas* canvas = engine::FindCanvasFor(sceneObject());
    auto* group = sceneObject()->GetComponent<engine::SortingGroup>();
    if (!canvas || !group) return;
    group->SetSortingOrder(canvas->renderOrder() + offset);
}

}  // namespace client
