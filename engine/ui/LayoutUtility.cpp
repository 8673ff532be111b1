/*
 * Combines the size wishes of the components on one object into a single number per axis, and
 * passes rebuild requests on to the CanvasUpdater. Each query asks the components afresh, so
 * nothing here can go stale.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

namespace {

// The member pointer picks which value to read and still dispatches to the component's override.
// If priority 1 says 50 and priority 0 says 80, the result is 50; at equal priority it is 80.
float Query(const RectNode& rect, float fallback, float (ILayoutElement::*value)() const) {
    float result = fallback;
    // Starts far below ordinary priorities so that the first opinion replaces the fallback.
    int bestPriority = -1000000;
    for (const auto& c : rect.sceneObject()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || c->destroyRequested()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        const float v = (e->*value)();
        // Skipped before priority is looked at, so a high-priority element without an opinion does
        // not silence lower ones.
        if (v < 0) continue;
        const int priority = e->layoutPriority();
        if (priority > bestPriority) {
            bestPriority = priority;
            result = v;
        } else if (priority == bestPriority) {
            result = std::max(result, v);
        }
    }
    return result;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectNode& rect, Axis axis) {
    return Query(rect, 0,
                 axis == Axis::Horizontal ? &ILayoutElement::minWidth : &ILayoutElement::minHeight);
}

float LayoutUtility::GetPreferredSize(const RectNode& rect, Axis axis) {
    const float preferred = Query(rect, 0,
                                  axis == Axis::Horizontal ? &ILayoutElement::preferredWidth
                                                           : &ILayoutElement::preferredHeight);
    // A minimum of 120 with a preferred size of 80 gives 120, even when different components
    // supplied them.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectNode& rect, Axis axis) {
    return Query(rect, 0,
                 axis == Axis::Horizontal ? &ILayoutElement::flexibleWidth
                                          : &ILayoutElement::flexibleHeight);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectNode* rect) {
    if (CanvasUpdater* u = CanvasUpdater::Current()) u->MarkLayoutForRebuild(rect);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectNode* rect) {
    CanvasUpdater::RebuildLayoutImmediate(rect);
}

}  // namespace engine
