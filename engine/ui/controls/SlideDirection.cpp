/*
 * Turns a pointer position into a slide value from 0 to 1 along a track, or into no value when the
 * position cannot be mapped or the handle has no room to travel.
 */
#include "engine/ui/controls/SlideDirection.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

std::optional<float> SlideValueAtPointer(const RectNode& track, const PointerEventData& data,
                                         SlideDirection direction, float handleSize, Vector2 grip) {
    const auto local = RectUtility::ScreenPointToLocalPointInRectangle(track, data.position,
                                                                       data.pressEventCamera());
    if (!local) return std::nullopt;
    const int axis = SlideAxis(direction);
    const Rect r = track.rect();
    const float length = axis == 0 ? r.width : r.height;
    const float travel = length * (1 - handleSize);
    if (travel <= 0) return std::nullopt;
    // On a track of length 100 with handle size 0.2 and no grip, a pointer at 50 gives 40 of 80,
    // so 0.5.
    const float handleStart =
        ((*local)[axis] - grip[axis]) - r.min()[axis] - length * handleSize / 2;
    const float v = Mathf::Clamp01(handleStart / travel);
    return SlideReversed(direction) ? 1 - v : v;
}

}  // namespace engine
