#pragma once

#include <optional>

#include "engine/math/Vector2.h"

namespace engine {

class RectNode;
class PointerEventData;

// Which way a slider or scrollbar grows from its minimum.
enum class SlideDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// 0 for x, 1 for y.
constexpr int SlideAxis(SlideDirection d) {
    return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1;
}
constexpr bool SlideReversed(SlideDirection d) {
    return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}

// The value (0 at the direction's start, 1 at its end) the pointer gives a
// handle spanning handleSize (0..1) of the track, held grip away from the
// handle's centre. None when the pointer misses the track's plane or the
// handle has no room to travel.
std::optional<float> SlideValueAtPointer(const RectNode& track, const PointerEventData& data,
                                         SlideDirection direction, float handleSize = 0,
                                         Vector2 grip = {});

}  // namespace engine
