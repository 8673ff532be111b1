#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger as seen in the current frame. Positions are screen pixels with
// the origin at the bottom left.
struct Touch {
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Canceled;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    float deltaTime = 0;    // seconds since the previous frame; 0 when it began
    int tapCount = 0;
};

}  // namespace engine
