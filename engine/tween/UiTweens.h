#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Graphic;
class Image;
class RectNode;
class ScrollRect;
class Slider;

// Tweens of UI properties; the UI object is the target, so the tween ends
// with it.
struct UiTweens {
    static TweenHandle FillAmount(Image& image, float end, float duration,
                                  TweenManager& manager = TweenManager::Default());
    static TweenHandle SliderValue(Slider& slider, float end, float duration,
                                   TweenManager& manager = TweenManager::Default());
    static TweenHandle NormalizedPosition(ScrollRect& scroll, const Vector2& end, float duration,
                                          TweenManager& manager = TweenManager::Default());
    static TweenHandle GraphicColor(Graphic& graphic, const Color& end, float duration,
                                    TweenManager& manager = TweenManager::Default());
    static TweenHandle AnchoredPosition(RectNode& rect, const Vector2& end, float duration,
                                        TweenManager& manager = TweenManager::Default());
    // By an offset from where the rectangle stands when the tween starts.
    static TweenHandle AnchoredPositionBy(RectNode& rect, const Vector2& offset, float duration,
                                          TweenManager& manager = TweenManager::Default());
};

}  // namespace engine
