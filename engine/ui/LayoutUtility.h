#pragma once

#include "engine/ui/RectNode.h"

namespace engine {

// What the layout elements on a rectangle's object say together: per value,
// the highest-priority element that has an opinion wins (ties: the largest).
struct LayoutUtility {
    static float GetMinSize(const RectNode& rect, Axis axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectNode& rect, Axis axis);
    static float GetFlexibleSize(const RectNode& rect, Axis axis);
};

// Queues the layout around rect for the frame's rebuild, or runs it now.
struct LayoutRebuilder {
    static void MarkLayoutForRebuild(RectNode* rect);
    static void ForceRebuildLayoutImmediate(RectNode* rect);
};

}  // namespace engine
