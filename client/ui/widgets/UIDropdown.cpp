/*
 * Passes each change of the chosen index to a module, found at start unless set beforehand;
 * without one the change goes unreported.
 */
#include "client/ui/widgets/UIDropdown.h"

#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"

namespace client {

void UIDropdown::OnStart() {
    engine::Dropdown::OnStart();
    if (!uiMod) uiMod = GetComponentInParent<UIMod>();
    _valueSubscription = onValueChanged().Subscribe([this](int index) {
        if (uiMod) uiMod->OnEvent(UIEVENT::UIDROPDOWN_ONVALUECHANGED, controlID, index);
    });
}

void UIDropdown::OnDestroy() {
    // The callback holds this, so it is cancelled before the control goes.
    _valueSubscription.Cancel();
    engine::Dropdown::OnDestroy();
}

void UIDropdown::RushOption(const std::vector<std::string>& textList) {
    ClearOptions();
    AddOptions(textList);
}

}  // namespace client
