#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/core/Ref.h"
#include "engine/ui/controls/Dropdown.h"

namespace client {

class UIMod;

// A dropdown that reports the chosen option's index as
// UIDROPDOWN_ONVALUECHANGED to its module (the nearest one above when unset).
class UIDropdown : public engine::Dropdown {
  public:
    std::string_view TypeName() const override { return "UIDropdown"; }

    engine::Ref<UIMod> uiMod;
    int controlID = 0;

    // Replaces the options by one option per text, in order.
    void RushOption(const std::vector<std::string>& textList);

  protected:
    void OnStart() override;
    void OnDestroy() override;

  private:
    engine::Subscription _valueSubscription;
};

}  // namespace client
