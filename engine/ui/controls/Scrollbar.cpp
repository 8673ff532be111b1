/*
 * Keeps a value and a relative handle size, both from 0 to 1, and shows them by setting the
 * handle's anchors within its parent. Presses and drags turn the pointer into a value and pass it
 * to Set, the one place where the value changes.
 */
#include "engine/ui/controls/Scrollbar.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

namespace {

// The handle's centre in the track's space.
Vector2 CentreIn(const RectNode& track, const RectNode& handle) {
    const Vector3 world =
        handle.TransformPoint(Vector3(handle.rect().center().x, handle.rect().center().y, 0));
    return Vector2(track.InverseTransformPoint(world));
}

}  // namespace

void Scrollbar::SetSize(float s) {
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    numberOfSteps_ = steps;
    Set(value_, true);
    UpdateVisuals();
}

void Scrollbar::SetDirection(SlideDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(Ref<RectNode> rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Scrollbar::OnEnable() {
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    v = Mathf::Clamp01(v);
    // One step or none skips the snap, which also avoids dividing by zero. With 5 steps the
    // spacing is 0.25, so 0.6 becomes 0.5.
    if (numberOfSteps_ > 1) {
        const float step = 1.0f / float(numberOfSteps_ - 1);
        v = Mathf::Round(v / step) * step;
    }
    if (v == value_) return;
    value_ = v;
    // The handle moves before listeners run, so they see it in its new place.
    UpdateVisuals();
    if (notify) onValueChanged_.Raise(value_);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button != PointerButton::Left || !IsInteractable() || !handleRect_) return;
    RectNode* track = handleRect_->parentRect();
    if (!track) return;
    // Cleared on each press, or an earlier grip would shift a press beside the handle.
    grip_ = {};
    const Camera* camera = data.pressEventCamera();
    if (RectUtility::RectangleContainsScreenPoint(*handleRect_, data.position, camera)) {
        if (auto local =
                RectUtility::ScreenPointToLocalPointInRectangle(*track, data.position, camera))
            grip_ = *local - CentreIn(*track, *handleRect_);
    }
    UpdateFromPointer(data);
}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (data.button == PointerButton::Left && IsInteractable()) UpdateFromPointer(data);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void Scrollbar::UpdateFromPointer(const PointerEventData& data) {
    RectNode* track = handleRect_ ? handleRect_->parentRect() : nullptr;
    if (!track) return;
    if (const auto v = SlideValueAtPointer(*track, data, direction_, size_, grip_)) SetValue(*v);
}

void Scrollbar::UpdateVisuals() {
    if (!handleRect_) return;
    const int axis = SlideAxis(direction_);
    // Scaling by 1 - size keeps the handle inside the track: value 0.5 with size 0.2 spans 0.4 to
    // 0.6, and value 1 spans 0.8 to 1.
    const float start = (SlideReversed(direction_) ? 1 - value_ : value_) * (1 - size_);
    Vector2 lo = handleRect_->anchorMin(), hi = handleRect_->anchorMax();
    lo[axis] = start;
    hi[axis] = start + size_;
    handleRect_->SetAnchorMin(lo);
    handleRect_->SetAnchorMax(hi);
}

}  // namespace engine
