#pragma once

#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ControlTypes.h"

namespace engine::test {

// The controls' types, plus enough of the rectangle and graphic types to
// copy item templates in the tests.
inline void RegisterTypesForCopies() {
    RegisterControlTypes();
    TypeRegistry::Register<RectNode>("RectNode")
        .Property("anchorMin", &RectNode::anchorMin, &RectNode::SetAnchorMin)
        .Property("anchorMax", &RectNode::anchorMax, &RectNode::SetAnchorMax)
        .Property("pivot", &RectNode::pivot, &RectNode::SetPivot)
        .Property("anchoredPosition", &RectNode::anchoredPosition, &RectNode::SetAnchoredPosition)
        .Property("sizeDelta", &RectNode::sizeDelta, &RectNode::SetSizeDelta);
    TypeRegistry::Register<Image>("Image").Property("raycastTarget", &Graphic::raycastTarget,
                                                    &Graphic::SetRaycastTarget);
    TypeRegistry::Register<Text>("Text").Property("text", &Text::text, &Text::SetText);
}

}  // namespace engine::test
