#pragma once

#include <string>
#include <string_view>

#include "engine/base/Subscription.h"
#include "engine/core/Ref.h"
#include "engine/ui/controls/InputField.h"

namespace client {

class UIMod;

// An input field that refuses emoji and reports submit as UIINPUT_SUBMIT
// and, with enableValueChangeEvent, each change and the end of editing as
// UIINPUT_VALUECHANGED and UIINPUT_ONENDEDIT, each with the current text.
class UIInputField : public engine::InputField {
  public:
    std::string_view TypeName() const override { return "UIInputField"; }

    engine::Ref<UIMod> uiMod;
    int controlID = 0;
    bool enableValueChangeEvent = false;

    // The input filter: an emoji becomes 0 (refused), anything else passes.
    static char32_t CheckEmoji(const std::string& text, int index, char32_t c);

    void OnSubmit(engine::BaseEventData& data) override;
    void OnPointerDown(engine::PointerEventData& data) override;

  protected:
    void OnStart() override;
    void OnDestroy() override;

  private:
    void Report(int eventID);

    engine::Subscription _changeSubscription;
    engine::Subscription _endEditSubscription;
};

}  // namespace client
