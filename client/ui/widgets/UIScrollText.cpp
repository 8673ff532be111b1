/*
 * Measures a text against its mask and runs a looping tween when it does not fit. Both setters
 * change the text and then call Refresh, which either restores the designed layout or anchors the
 * text at the left and builds a new sequence. Disabling pauses the sequence, enabling starts it
 * over, and destroying kills it.
 */
#include "client/ui/widgets/UIScrollText.h"

#include "client/ui/widgets/UIText.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectNode.h"

namespace client {

void UIScrollText::OnCreate() {
    RememberDesign();
}

void UIScrollText::RememberDesign() {
    // Taken only once, because Refresh later overwrites these same values while the text scrolls.
    if (_designRemembered || !text || !text->rectNode()) return;
    _designRemembered = true;
    const engine::RectNode* r = text->rectNode();
    _anchoredPosition = r->anchoredPosition();
    _pivot = r->pivot();
    _anchorMin = r->anchorMin();
    _anchorMax = r->anchorMax();
}

void UIScrollText::SetText(const std::string& textID, const FormatArgs& args) {
    if (!text) return;
    text->SetText(textID, args);
    Refresh();
}

void UIScrollText::SetTextStr(const std::string& str) {
    if (!text) return;
    text->SetBase(str);
    Refresh();
}

void UIScrollText::Stop() {
    tweenSeq.Kill();
    tweenSeq = {};
}

void UIScrollText::Refresh() {
    auto* fitter = text->GetComponent<engine::ContentSizeFitter>();
    // The same text again leaves a running scroll undisturbed instead of starting it over.
    if ((_hasLast && text->text() == lastText) || !fitter || !mask) return;
    RememberDesign();  // a text given after creation
    lastText = text->text();
    _hasLast = true;
    // Fits the width to the new text now, since the size read below would otherwise still be that
    // of the old one.
    fitter->SetLayoutHorizontal();
    engine::RectNode* r = text->rectNode();
    _overflow = r->size().x - mask->size().x;
    // The old sequence has to end before the layout changes, as it moves the same rectangle.
    Stop();
    if (_overflow <= 0) {
        r->SetPivot(_pivot);
        r->SetAnchorMin(_anchorMin);
        r->SetAnchorMax(_anchorMax);
        r->SetAnchoredPosition(_anchoredPosition);
        return;
    }
    // With pivot and anchors at the left, position 0 shows the start of the text and -_overflow
    // shows its end.
    r->SetPivot({0, _pivot.y});
    r->SetAnchorMin({0, 0.5f});
    r->SetAnchorMax({0, 0.5f});
    r->SetAnchoredPosition({0, 0});
    tweenSeq = engine::Tweens::Sequence();
    // A text 260 wide in a mask of 200 overflows by 60, which takes 6 seconds at speed 10, with a
    // wait of delay before and after.
    tweenSeq.AppendInterval(delay)
        .Append(engine::UiTweens::AnchoredPositionBy(*r, {-_overflow, 0}, _overflow / speed)
                    .SetEase(engine::Ease::InOutCubic))
        .AppendInterval(delay)
        .SetLoops(-1, loopType)
        .SetTarget(engine::Ref<engine::Object>(sceneObject()));
    tweenSeq.Play();
}

void UIScrollText::OnEnable() {
    if (tweenSeq.IsActive()) tweenSeq.Restart();
}

void UIScrollText::OnDisable() {
    if (tweenSeq.IsActive()) tweenSeq.Pause();
}

void UIScrollText::OnDestroy() {
    Stop();
}

}  // namespace client
