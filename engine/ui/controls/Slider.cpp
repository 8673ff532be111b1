/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle
 * rectangle. A press or drag becomes a fraction of the track, then a value between the two ends,
 * and finishes in Set, which clamps, stores, redraws and notifies in that order.
 */
#include "engine/ui/controls/Slider.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    // Needed even though Set redraws, since Set returns early when the value is unchanged: with
    // value 5, moving the maximum from 10 to 20 keeps 5 but shifts its place from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(SlideDirection d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, n));
}

void Slider::SetFillRect(Ref<RectNode> rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(Ref<RectNode> rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Set(value_, false);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // Ordering the ends here lets the minimum lie above the maximum, for a range that runs
    // downwards.
    const float lo = Mathf::Min(minValue_, maxValue_);
    const float hi = Mathf::Max(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers_ ? Mathf::Round(v) : v;
}

void Slider::Set(float v, bool notify) {
    const float clamped = Clamp(v);
    if (clamped == value_) return;
    value_ = clamped;
    // Redrawn before listeners run, so they find the rectangles already matching the new value.
    UpdateVisuals();
    if (notify) onValueChanged_.Raise(value_);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button == PointerButton::Left && IsInteractable()) UpdateFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button == PointerButton::Left && IsInteractable()) UpdateFromPointer(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void Slider::UpdateFromPointer(const PointerEventData& data) {
    RectNode* area = handleRect_ ? handleRect_->parentRect() : nullptr;
    if (!area && fillRect_) area = fillRect_->parentRect();
    if (!area) area = rectNode();
    if (!area) return;
    // With no result from the pointer, the value stays as it was.
    if (const auto n = SlideValueAtPointer(*area, data, direction_)) SetNormalizedValue(*n);
}

void Slider::UpdateVisuals() {
    const int axis = SlideAxis(direction_);
    const bool reversed = SlideReversed(direction_);
    const float n = normalizedValue();
    if (fillRect_) {
        Vector2 lo = fillRect_->anchorMin(), hi = fillRect_->anchorMax();
        // Only the sliding axis is written; the other keeps its anchors. At 0.25 reversed, the
        // fill spans 0.75 to 1 and the handle sits at 0.75.
        lo[axis] = reversed ? 1 - n : 0;
        hi[axis] = reversed ? 1 : n;
        fillRect_->SetAnchorMin(lo);
        fillRect_->SetAnchorMax(hi);
    }
    if (handleRect_) {
        Vector2 lo = handleRect_->anchorMin(), hi = handleRect_->anchorMax();
        lo[axis] = hi[axis] = reversed ? 1 - n : n;
        handleRect_->SetAnchorMin(lo);
        handleRect_->SetAnchorMax(hi);
    }
}

}  // namespace engine
