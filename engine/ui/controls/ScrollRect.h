#pragma once

#include "engine/base/Listeners.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine {

class RectNode;

// Moves a content rectangle inside a viewport: it follows drags, carries on
// with inertia, and at the ends springs back (elastic) or stops (clamped).
//
// Bounds are the content's corners in the viewport's space, widened around
// the content's pivot to the viewport's size when smaller, so that small
// content rests where clamped movement keeps it. Per axis:
//   normalized = (viewMin - contentMin) / (contentSize - viewSize)
// and, when the content is not larger than the view, 1 if viewMin > contentMin
// else 0. Velocity is in viewport units per second.
//
// The late step (OnLateUpdate, unscaled time step dt), when not dragging:
// out of bounds with elastic movement, a critically damped step towards the
// bound with smoothing time = elasticity; otherwise, with inertia,
// v *= decelerationRate^dt, v = 0 when |v| < 1, position += v * dt. While
// dragging it estimates the velocity. It then raises onValueChanged once if
// the position or the bounds changed since the previous late step; nothing
// else raises it. The movement type is read at every step.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    std::string_view TypeName() const override { return "ScrollRect"; }

    RectNode* content() const { return content_.get(); }
    void SetContent(Ref<RectNode> content) { content_ = content; }
    RectNode* viewport() const { return viewport_.get(); }
    void SetViewport(Ref<RectNode> viewport) { viewport_ = viewport; }
    // The viewport, or this object's own rectangle without one.
    RectNode* viewRect() const;

    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    // Fraction of the velocity left after one second.
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }

    const Vector2& velocity() const { return velocity_; }
    void SetVelocity(const Vector2& v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& n);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float n) { SetNormalizedPosition(n, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float n) { SetNormalizedPosition(n, 1); }
    float NormalizedPosition(int axis) const;
    // Moves the content and zeroes the velocity along that axis.
    virtual void SetNormalizedPosition(float n, int axis);

    // Bounds in the viewport's space, as of the last update.
    const Rect& viewBounds() const { return viewBounds_; }
    const Rect& contentBounds() const { return contentBounds_; }
    void UpdateBounds();

    Listeners<Vector2>& onValueChanged() { return onValueChanged_; }

    // Places the content; only the scrolling axes change.
    virtual void SetContentAnchoredPosition(const Vector2& position);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    // How far the content, moved by delta (viewport space), must come back
    // to lie within the bounds; zero for unrestricted movement.
    Vector2 CalculateOffset(const Vector2& delta) const;
    // A pull beyond the bounds, damped to less than the view's size.
    static float RubberDelta(float overStretching, float viewSize);

  private:
    bool Scrolls(int axis) const { return axis == 0 ? horizontal_ : vertical_; }
    Vector2 ContentPositionInView() const;
    void MoveContentBy(const Vector2& viewDelta);
    bool PointerInView(const PointerEventData& data, Vector2& local) const;
    void RememberState();

    Ref<RectNode> content_;
    Ref<RectNode> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartInView_;

    Rect viewBounds_;
    Rect contentBounds_;
    Vector2 prevPosition_;
    Rect prevViewBounds_;
    Rect prevContentBounds_;
    Listeners<Vector2> onValueChanged_;
};

}  // namespace engine
