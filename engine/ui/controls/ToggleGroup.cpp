/*
 * Holds the enabled toggles of a group and keeps at most one on. A toggle that turns on calls
 * NotifyToggleOn, which sets the others off, and each of those asks MaySwitchOff in turn. Toggles
 * must register before they notify, or the others find none on and refuse.
 */
#include "engine/ui/controls/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/controls/Toggle.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& t : toggles_) {
        if (t && t->isOn()) on.push_back(t.get());
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff_;
    // Lifted for the loop, since the last toggle on would otherwise refuse. The loop runs over a
    // copy because listeners may change toggles_.
    allowSwitchOff_ = true;
    for (const auto& t : std::vector<Ref<Toggle>>(toggles_)) {
        if (t) t->Set(false, notify);
    }
    allowSwitchOff_ = allowed;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end())
        toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    for (const auto& t : std::vector<Ref<Toggle>>(toggles_)) {
        if (t && t.get() != toggle && t->isOn()) t->Set(false, notify);
    }
}

bool ToggleGroup::MaySwitchOff(const Toggle* toggle) const {
    if (allowSwitchOff_) return true;
    return std::any_of(toggles_.begin(), toggles_.end(), [toggle](const Ref<Toggle>& t) {
        return t && t.get() != toggle && t->isOn();
    });
}

}  // namespace engine
