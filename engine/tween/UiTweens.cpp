/*
 * Binds UI getters and setters to Tweens::Of, which sets the target and checks for a destroyed
 * object. The type of end picks the tweened type (float, Vector2 or Color), and the getter's
 * result is converted to it.
 */
#include "engine/tween/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Slider.h"

namespace engine {

TweenHandle UiTweens::FillAmount(Image& image, float end, float duration, TweenManager& manager) {
    return Tweens::Of(image, &Image::fillAmount, &Image::SetFillAmount, end, duration, manager);
}

TweenHandle UiTweens::SliderValue(Slider& slider, float end, float duration,
                                  TweenManager& manager) {
    return Tweens::Of(slider, &Slider::value, &Slider::SetValue, end, duration, manager);
}

TweenHandle UiTweens::NormalizedPosition(ScrollRect& scroll, const Vector2& end, float duration,
                                         TweenManager& manager) {
    // Of accepts any callable taking the object and a value, so a lambda can stand where the other
    // calls pass a member pointer.
    return Tweens::Of(
        scroll, &ScrollRect::normalizedPosition,
        [](ScrollRect& s, const Vector2& n) { s.SetNormalizedPosition(n); }, end, duration,
        manager);
}

TweenHandle UiTweens::GraphicColor(Graphic& graphic, const Color& end, float duration,
                                   TweenManager& manager) {
    return Tweens::Of(graphic, &Graphic::color, &Graphic::SetColor, end, duration, manager);
}

TweenHandle UiTweens::AnchoredPosition(RectNode& rect, const Vector2& end, float duration,
                                       TweenManager& manager) {
    return Tweens::Of(rect, &RectNode::anchoredPosition, &RectNode::SetAnchoredPosition, end,
                      duration, manager);
}

TweenHandle UiTweens::AnchoredPositionBy(RectNode& rect, const Vector2& offset, float duration,
                                         TweenManager& manager) {
    // The flag has to be set before the start is captured, which happens at a later manager
    // update. A rectangle then at (10, 0) with offset (5, 0) ends at (15, 0).
    return AnchoredPosition(rect, offset, duration, manager).SetRelative();
}

}  // namespace engine
