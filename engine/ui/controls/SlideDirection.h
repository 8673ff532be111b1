#pragma once

namespace engine {

// Which way a slider or scrollbar grows from its minimum.
enum class SlideDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// 0 for x, 1 for y.
constexpr int SlideAxis(SlideDirection d) {
    return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1;
}
constexpr bool SlideReversed(SlideDirection d) {
    return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}

}  // namespace engine
