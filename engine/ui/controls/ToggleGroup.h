#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

// At most one of its toggles is on.
class ToggleGroup : public Behaviour {
  public:
    std::string_view TypeName() const override { return "ToggleGroup"; }

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

    // Toggles call these when they join or leave, and when one turns on.
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    // False when turning this toggle off would leave none on and that is not allowed.
    bool MaySwitchOff(const Toggle* toggle) const;

  private:
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
