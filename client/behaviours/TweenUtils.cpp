/*
 * Starts single tweens on a node or image from static calls that keep no state. The four node
 * calls create an engine tween and pass it through Eased; the caller gets the handle, which
 * KillTween can end early. A null node or image yields an empty handle instead of a tween.
 */
#include "client/behaviours/TweenUtils.h"

#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

namespace client {

namespace {

engine::TweenHandle Eased(engine::TweenHandle tween, int ease) {
    // The int code is turned into an ease function here, so the callers share one mapping.
    tween.SetEase(engine::EaseFunctions::FromCode(ease)).SetAutoKill(true);
    return tween;
}

}  // namespace

engine::TweenHandle TweenUtils::DOMove(engine::Node* node, const engine::Vector3& to,
                                       float duration, int ease) {
    // Checked before the dereference below, since the engine call takes a reference.
    if (!node) return {};
    return Eased(engine::Tweens::Move(*node, to, duration), ease);
}

engine::TweenHandle TweenUtils::DOLocalMove(engine::Node* node, const engine::Vector3& to,
                                            float duration, int ease) {
    if (!node) return {};
    return Eased(engine::Tweens::MoveLocal(*node, to, duration), ease);
}

engine::TweenHandle TweenUtils::DOScale(engine::Node* node, const engine::Vector3& to,
                                        float duration, int ease) {
    if (!node) return {};
    return Eased(engine::Tweens::Scale(*node, to, duration), ease);
}

engine::TweenHandle TweenUtils::DOLocalRoataion(engine::Node* node, const engine::Vector3& to,
                                                float duration, int ease) {
    if (!node) return {};
    return Eased(engine::Tweens::RotateLocal(*node, to, duration), ease);
}

engine::TweenHandle TweenUtils::DOImageColor(engine::Image* image, const engine::Color& color,
                                             float duration) {
    if (!image) return {};
    // Takes no ease code and skips Eased, so neither ease nor auto-kill is set here.
    return engine::UiTweens::GraphicColor(*image, color, duration);
}

void TweenUtils::KillTween(const engine::TweenHandle& tween) {
    tween.Kill();
}

}  // namespace client
