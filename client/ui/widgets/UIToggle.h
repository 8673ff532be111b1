#pragma once

#include <string>
#include <string_view>

#include "engine/base/Subscription.h"
#include "engine/core/Ref.h"
#include "engine/ui/controls/Toggle.h"

namespace client {

class UIMod;

// A toggle that reports a changed value as UITOGGLE_ONVALUECHANGE (the new
// bool, only when it differs from the last one reported) and a click as
// UITOGGLE_CLICK (0), after the change the click caused.
class UIToggle : public engine::Toggle {
  public:
    std::string_view TypeName() const override { return "UIToggle"; }

    engine::Ref<UIMod> uiMod;
    int controlID = 0;
    std::string soundSn;

    void OnPointerClick(engine::PointerEventData& data) override;

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    void OnValueChange(bool value);

    bool _isPressDown = false;
    bool _lastValue = false;
    engine::Subscription _valueSubscription;
};

}  // namespace client
