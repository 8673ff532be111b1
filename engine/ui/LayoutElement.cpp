/*
 * Queues a layout rebuild for the element's rectangle, if it has a scene object.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void LayoutElement::MarkDirty() {
    if (sceneObject()) LayoutRebuilder::MarkLayoutForRebuild(sceneObject()->nodeAs<RectNode>());
}

}  // namespace engine
