/*
 * Supplies the Begin step for each kind of tweened value: it writes the start value at once, then
 * returns an engine tween towards the other end. The path tween differs, as it sets no start and
 * follows its points. Tween::Play calls Begin and configures the handle it returns.
 */
#include "client/behaviours/TweenMembers.h"

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Slider.h"

namespace client {

engine::TweenHandle TweenPosition::Begin(bool forward) {
    engine::Node& node = *sceneObject()->node();
    // With from 0 and to 5 on an axis, forward jumps to 0 and runs to 5; backward jumps to 5 and
    // runs to 0.
    node.SetPosition(forward ? from : to);
    return engine::Tweens::Move(node, forward ? to : from, duration);
}

void TweenPosition::ToInit() {
    // Killed first, or the running tween would overwrite the restored value.
    Kill();
    sceneObject()->node()->SetPosition(from);
}

engine::TweenHandle TweenLocalPosition::Begin(bool forward) {
    engine::Node& node = *sceneObject()->node();
    node.SetLocalPosition(forward ? from : to);
    return engine::Tweens::MoveLocal(node, forward ? to : from, duration);
}

void TweenLocalPosition::ToInit() {
    Kill();
    sceneObject()->node()->SetLocalPosition(from);
}

engine::Image* TweenFill::Graphic() {
    // The image is looked up once and kept; a failed lookup is tried again on the next call.
    if (!_Graphic) _Graphic = GetComponent<engine::Image>();
    return _Graphic.get();
}

// Backwards starts at the forward end, as the other members do, so that a
// backward play is visible.
engine::TweenHandle TweenFill::Begin(bool forward) {
    engine::Image* image = Graphic();
    // Without an image there is nothing to tween, so the handle is empty.
    if (!image) return {};
    image->SetFillAmount(forward ? from : to);
    return engine::UiTweens::FillAmount(*image, forward ? to : from, duration);
}

void TweenFill::ToInit() {
    Kill();
    if (engine::Image* image = Graphic()) image->SetFillAmount(from);
}

engine::TweenHandle TweenSlider::Begin(bool forward) {
    if (!_slider) _slider = GetComponent<engine::Slider>();
    if (!_slider) return {};
    _slider->SetValue(forward ? from : to);
    return engine::UiTweens::SliderValue(*_slider, forward ? to : from, duration);
}

engine::TweenHandle TweenScroll::Begin(bool forward) {
    if (!_scrollRect) _scrollRect = GetComponent<engine::ScrollRect>();
    if (!_scrollRect) return {};
    _scrollRect->SetNormalizedPosition(forward ? from : to);
    // The factor scales the time: duration 2 with durationFactor 0.5 runs for 1 second.
    return engine::UiTweens::NormalizedPosition(*_scrollRect, forward ? to : from,
                                                duration * durationFactor);
}

void TweenLocalPath::Play(int pathType, int resolution, int mode, int orientType, bool forward) {
    // Stored before Tween::Play, because Begin reads these fields during that call.
    _pathType = pathType;
    _resolution = resolution;
    _mode = mode;
    _orientType = orientType;
    Tween::Play(forward);
}

engine::TweenHandle TweenLocalPath::Begin(bool) {
    const engine::PathOptions options{
        .type = _pathType == 1 ? engine::PathType::CatmullRom : engine::PathType::Linear,
        .resolution = _resolution,
        .mode = engine::PathMode(_mode),
        .orient = engine::OrientType(_orientType)};
    return engine::Tweens::PathLocal(*sceneObject()->node(), wps, duration, options);
}

}  // namespace client
