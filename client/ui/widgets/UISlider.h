#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/controls/Slider.h"

namespace client {

class UIMod;

// A slider that reports press and release as UISLIDER_PRESS (0, then 1) and
// every drag step as UISLIDER_DRAG (1). It looks up no module itself: the
// template or the scripts set uiMod.
class UISlider : public engine::Slider {
  public:
    std::string_view TypeName() const override { return "UISlider"; }

    engine::Ref<UIMod> uiMod;
    int controlID = 0;
    std::string soundSn;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;

  protected:
    // After a reported drag step.
    virtual void OnDragReported() {}

  private:
    bool _isPressDown = false;
};

}  // namespace client
