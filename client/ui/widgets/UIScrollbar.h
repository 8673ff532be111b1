#pragma once

#include <string>
#include <string_view>

#include "engine/base/Subscription.h"
#include "engine/core/Ref.h"
#include "engine/ui/controls/Scrollbar.h"

namespace client {

class UIMod;

// A scrollbar that reports its value as UISCROLLBAR_ONVALUECHANGE and press
// and release as UISCROLLBAR_PRESS (0, then 1).
class UIScrollbar : public engine::Scrollbar {
  public:
    std::string_view TypeName() const override { return "UIScrollbar"; }

    engine::Ref<UIMod> uiMod;
    int controlID = 0;
    std::string soundSn;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    bool _isPressDown = false;
    engine::Subscription _valueSubscription;
};

}  // namespace client
