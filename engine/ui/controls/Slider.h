#pragma once

#include "engine/base/Listeners.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/SlideDirection.h"

namespace engine {

// A value between min and max set by pressing or dragging along the
// slider's axis. The pointer's place in the handle's parent rectangle (or
// the fill's parent, or the slider's own) is the normalized value. The fill
// rectangle is anchored from the start up to the value; the handle's
// anchors sit at the value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    std::string_view TypeName() const override { return "Slider"; }

    float minValue() const { return minValue_; }
    void SetMinValue(float v);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    SlideDirection direction() const { return direction_; }
    void SetDirection(SlideDirection d);

    float value() const { return value_; }
    // Clamped (and rounded for whole numbers); raises onValueChanged when it changes.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    RectNode* fillRect() const { return fillRect_.get(); }
    void SetFillRect(Ref<RectNode> rect);
    RectNode* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(Ref<RectNode> rect);

    Listeners<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    // The slider follows the pointer from the press, without a drag threshold.
    void OnInitializePotentialDrag(PointerEventData& data) override;

  protected:
    void OnEnable() override;

  private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateFromPointer(const PointerEventData& data);
    void UpdateVisuals();

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    SlideDirection direction_ = SlideDirection::LeftToRight;
    float value_ = 0;
    Ref<RectNode> fillRect_;
    Ref<RectNode> handleRect_;
    Listeners<float> onValueChanged_;
};

}  // namespace engine
