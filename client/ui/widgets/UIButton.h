#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/controls/Button.h"

namespace client {

class UIMod;

// A button that reports to its UI module: a click as UIBUTTON_CLICK (value
// 0), press and release as UIBUTTON_PRESS (0, then 1), under its controlID.
// Presses count only while it is interactable and the module takes input.
class UIButton : public engine::Button {
  public:
    std::string_view TypeName() const override { return "UIButton"; }

    engine::Ref<UIMod> uiMod;  // unset: the nearest module above, at the first frame
    int controlID = 0;
    // The sound id a click plays, for the UI module's module.
    std::string soundSn;
    int clickInterval = 0;  // kept for the scripts; the button does not use it

    void OnPointerClick(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

  protected:
    void OnStart() override;

  private:
    bool _isPressDown = false;
};

}  // namespace client
