#include "client/ui/widgets/UIToggle.h"

#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "client/ui/widgets/PressGate.h"

namespace client {

void UIToggle::OnCreate() {
    engine::Toggle::OnCreate();
    _valueSubscription = onValueChanged().Subscribe([this](bool value) { OnValueChange(value); });
}

void UIToggle::OnStart() {
    engine::Toggle::OnStart();
    _lastValue = isOn();
}

void UIToggle::OnDestroy() {
    _valueSubscription.Cancel();
    engine::Toggle::OnDestroy();
}

void UIToggle::OnValueChange(bool value) {
    if (!uiMod || value == _lastValue) return;
    _lastValue = value;
    uiMod->OnEvent(UIEVENT::UITOGGLE_ONVALUECHANGE, controlID, value);
}

void UIToggle::OnPointerClick(engine::PointerEventData& data) {
    if (!PressGate(*this, uiMod.get(), &data)) return;
    engine::Toggle::OnPointerClick(data);
    PlayControlSound(soundSn, *uiMod);
    uiMod->OnEvent(UIEVENT::UITOGGLE_CLICK, controlID, 0);
}

}  // namespace client
