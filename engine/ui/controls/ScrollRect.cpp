/*
 * Moves the content by measuring it and the view in the view's local space, working out a step
 * there and converting that step to the content's anchored position. Drag, wheel, normalized
 * position and the late step all end in MoveContentBy, which goes through
 * SetContentAnchoredPosition, where locked axes are dropped and the bounds refreshed.
 * CalculateOffset works on the stored bounds, so UpdateBounds has to run before it. Pointer
 * handlers move the content at once, while springing, inertia and change notification wait for
 * OnLateUpdate.
 */
#include "engine/ui/controls/ScrollRect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

namespace {

// Content that fits within this much counts as not larger than the view.
constexpr float kFitTolerance = 1e-3f;

struct Bounds {
    Rect view;
    Rect content;
};

// Without a view both rectangles stay default; without content the content is an empty rectangle
// at the view's centre. Otherwise all four corners are transformed, so a rotated or scaled content
// gets its enclosing box in view space.
Bounds ComputeBounds(const RectNode* view, const RectNode* content) {
    Bounds b;
    if (!view) return b;
    b.view = view->rect();
    if (!content) {
        b.content = Rect(b.view.center(), {});
        return b;
    }
    Vector2 lo{Mathf::Infinity, Mathf::Infinity};
    Vector2 hi{Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    for (const Vector3& corner : content->GetWorldCorners()) {
        const Vector2 p(view->InverseTransformPoint(corner));
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    // Smaller than the view: widened around the pivot to the view's size.
    const Vector2 excess = b.view.size() - (hi - lo);
    // The pivot splits the missing size: a view 100 high with content 40 high and pivot y 1 has an
    // excess of 60, all of it added below, so the content rests against the top.
    const Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] <= 0) continue;
        lo[axis] -= excess[axis] * pivot[axis];
        hi[axis] += excess[axis] * (1 - pivot[axis]);
    }
    b.content = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    return b;
}

}  // namespace

RectNode* ScrollRect::viewRect() const {
    if (viewport_) return viewport_.get();
    return sceneObject() ? sceneObject()->nodeAs<RectNode>() : nullptr;
}

void ScrollRect::UpdateBounds() {
    const Bounds b = ComputeBounds(viewRect(), content_.get());
    viewBounds_ = b.view;
    contentBounds_ = b.content;
}

// Measures afresh instead of reading the stored bounds, so it is right even if the content moved
// since the last update. With the view at 0..100 and the content at -150..150, 200 is hidden and
// the result is 150 / 200 = 0.75.
float ScrollRect::NormalizedPosition(int axis) const {
    const Bounds b = ComputeBounds(viewRect(), content_.get());
    const float viewMin = b.view.min()[axis];
    const float contentMin = b.content.min()[axis];
    const float hidden = b.content.size()[axis] - b.view.size()[axis];
    if (hidden <= kFitTolerance) return viewMin > contentMin + kFitTolerance ? 1.0f : 0.0f;
    return (viewMin - contentMin) / hidden;
}

Vector2 ScrollRect::normalizedPosition() const {
    return {NormalizedPosition(0), NormalizedPosition(1)};
}

void ScrollRect::SetNormalizedPosition(const Vector2& n) {
    SetNormalizedPosition(n.x, 0);
    SetNormalizedPosition(n.y, 1);
}

// Inverts NormalizedPosition: with the view's minimum at 0, 200 hidden and n = 0.25, the content's
// minimum must be at -50. The value is not clamped, so n outside 0..1 places the content beyond
// its bounds.
void ScrollRect::SetNormalizedPosition(float n, int axis) {
    if (!content_ || !viewRect()) return;
    UpdateBounds();
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    const float wantedMin = viewBounds_.min()[axis] - n * hidden;
    Vector2 shift;
    shift[axis] = wantedMin - contentBounds_.min()[axis];
    MoveContentBy(shift);
    velocity_[axis] = 0;
}

void ScrollRect::SetContentAnchoredPosition(const Vector2& position) {
    if (!content_) return;
    const Vector2 current = content_->anchoredPosition();
    Vector2 p = position;
    if (!horizontal_) p.x = current.x;
    if (!vertical_) p.y = current.y;
    // An unchanged position leaves the content untouched and skips the bounds update.
    if (p == current) return;
    content_->SetAnchoredPosition(p);
    UpdateBounds();
}

Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(axis)) continue;
        // The bounds are at least as large as the view, so a gap can open at one end at a time.
        // With the view at 0..100 and the moved content at 30..230, the offset is -30.
        const float lo = contentBounds_.min()[axis] + delta[axis];
        const float hi = contentBounds_.max()[axis] + delta[axis];
        if (lo > viewBounds_.min()[axis]) {
            offset[axis] = viewBounds_.min()[axis] - lo;
        } else if (hi < viewBounds_.max()[axis]) {
            offset[axis] = viewBounds_.max()[axis] - hi;
        }
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    constexpr float kStiffness = 0.55f;
    // Grows with the pull but stays below viewSize: a pull of 100 in a view of 200 gives 1 - 1 /
    // 1.275, about 0.216, so about 43 units. The sign of the pull is kept.
    const float pulled = 1 - 1 / (Mathf::Abs(overStretching) * kStiffness / viewSize + 1);
    return pulled * viewSize * Mathf::Sign(overStretching);
}

Vector2 ScrollRect::ContentPositionInView() const {
    const RectNode* view = viewRect();
    if (!content_ || !view) return {};
    return Vector2(view->InverseTransformPoint(content_->position()));
}

// The step is a direction, not a point, so it is transformed as a vector from view to world to the
// content's parent, the space in which the anchored position is expressed.
void ScrollRect::MoveContentBy(const Vector2& viewDelta) {
    const RectNode* view = viewRect();
    if (!content_ || !view) return;
    const Vector3 world = view->TransformVector(Vector3(viewDelta.x, viewDelta.y, 0));
    const Node* parent = content_->parent();
    const Vector3 local = parent ? parent->InverseTransformVector(world) : world;
    SetContentAnchoredPosition(content_->anchoredPosition() + Vector2(local));
}

bool ScrollRect::PointerInView(const PointerEventData& data, Vector2& local) const {
    const RectNode* view = viewRect();
    if (!view) return false;
    const auto p = RectUtility::ScreenPointToLocalPointInRectangle(*view, data.position,
                                                                   data.pressEventCamera());
    if (!p) return false;
    local = *p;
    return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
    // If the pointer can't be projected onto the view, dragging_ stays unset and the following
    // OnDrag calls do nothing.
    if (!PointerInView(data, pointerStartLocal_)) return;
    UpdateBounds();
    contentStartInView_ = ContentPositionInView();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != PointerButton::Left || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!PointerInView(data, local)) return;
    UpdateBounds();
    // The target is taken from the start of the drag, not summed from single moves, so the damping
    // beyond the bounds does not build up and the content meets the pointer again when it returns.
    const Vector2 target = contentStartInView_ + (local - pointerStartLocal_);
    Vector2 step = target - ContentPositionInView();
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(axis)) step[axis] = 0;
    }
    const Vector2 offset = CalculateOffset(step);
    step += offset;
    // The step now ends exactly at the bound. The offset points back inside, so subtracting its
    // damped value lets the content go past by a part of the pull: an offset of -100 in a view of
    // 200 gives about +43.
    if (movementType_ == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0)
                step[axis] -= RubberDelta(offset[axis], viewBounds_.size()[axis]);
        }
    }
    MoveContentBy(step);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    // The velocity estimated during the drag is kept, so inertia can carry on from it.
    dragging_ = false;
}

// The view moves the way the wheel turns; a wheel on the other axis drives
// a view that scrolls along one axis only.
void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    Vector2 wheel = data.scrollDelta;
    if (vertical_ && !horizontal_ && Mathf::Abs(wheel.x) > Mathf::Abs(wheel.y)) wheel.y = wheel.x;
    if (horizontal_ && !vertical_ && Mathf::Abs(wheel.y) > Mathf::Abs(wheel.x)) wheel.x = wheel.y;
    Vector2 step = -wheel * scrollSensitivity_;
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(axis)) step[axis] = 0;
    }
    // Elastic content may be carried past the bound here; the late step then pulls it back.
    if (movementType_ == MovementType::Clamped) step += CalculateOffset(step);
    MoveContentBy(step);
}

void ScrollRect::OnEnable() {
    UpdateBounds();
    // Taking the present state as the previous one keeps enabling alone from counting as a change.
    RememberState();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::RememberState() {
    prevPosition_ = ContentPositionInView();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
}

void ScrollRect::OnLateUpdate() {
    if (!content_ || !viewRect()) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    // An offset also counts as movement, so content left out of bounds by a resize is brought back
    // even at zero velocity.
    const bool moving = velocity_.sqrMagnitude() > 0 || offset.sqrMagnitude() > 0;
    if (!dragging_ && moving) {
        const Vector2 position = ContentPositionInView();
        Vector2 step;
        for (int axis = 0; axis < 2; ++axis) {
            if (!Scrolls(axis)) {
                velocity_[axis] = 0;
                continue;
            }
            if (movementType_ == MovementType::Elastic && offset[axis] != 0) {
                // SmoothDamp updates speed in place; storing it back keeps the spring continuous
                // from one frame to the next.
                float speed = velocity_[axis];
                const float next = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis],
                                                     speed, elasticity_, Mathf::Infinity, dt);
                step[axis] = next - position[axis];
                velocity_[axis] = speed;
            } else if (inertia_) {
                // The power of dt makes the decay independent of the frame rate: at a rate of
                // 0.25, two steps of 0.25 s halve the velocity just as one step of 0.5 s does.
                velocity_[axis] *= std::pow(decelerationRate_, dt);
                if (Mathf::Abs(velocity_[axis]) < 1) velocity_[axis] = 0;
                step[axis] = velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            const Vector2 back = CalculateOffset(step);
            step += back;
            for (int axis = 0; axis < 2; ++axis) {
                // Hitting the bound ends the motion on that axis, so no velocity is left pushing
                // against it.
                if (back[axis] != 0) velocity_[axis] = 0;
            }
        }
        MoveContentBy(step);
    }
    if (dragging_ && inertia_) {
        const Vector2 measured = (ContentPositionInView() - prevPosition_) / dt;
        // Blending evens out jerky pointer input: at dt = 0.02 the velocity moves a fifth of the
        // way to the measured one.
        velocity_ = Vector2::Lerp(velocity_, measured, dt * 10);
    }
    const bool changed = ContentPositionInView() != prevPosition_ ||
                         !(viewBounds_ == prevViewBounds_) ||
                         !(contentBounds_ == prevContentBounds_);
    // Stored before raising, so content moved by a listener is noticed as a change in the next
    // late step.
    RememberState();
    if (changed) onValueChanged_.Raise(normalizedPosition());
}

}  // namespace engine
