#pragma once

#include "engine/base/Listeners.h"
#include "engine/math/Vector2.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/SlideDirection.h"

namespace engine {

// A handle of relative length `size` moving along its parent rectangle;
// value 0..1 is the handle's place. A press on the handle keeps the grip
// offset while dragging; a press beside it centres the handle on the pointer.
class Scrollbar : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    std::string_view TypeName() const override { return "Scrollbar"; }

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);
    // Above 1: the value snaps to that many evenly spaced steps.
    int numberOfSteps() const { return numberOfSteps_; }
    void SetNumberOfSteps(int steps);
    SlideDirection direction() const { return direction_; }
    void SetDirection(SlideDirection d);
    RectNode* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(Ref<RectNode> rect);

    Listeners<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

  protected:
    void OnEnable() override;

  private:
    void Set(float v, bool notify);
    void UpdateFromPointer(const PointerEventData& data);
    void UpdateVisuals();

    float value_ = 0;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    SlideDirection direction_ = SlideDirection::LeftToRight;
    Ref<RectNode> handleRect_;
    Vector2 grip_;  // pointer minus handle centre at the press, in the track's space
    Listeners<float> onValueChanged_;
};

}  // namespace engine
