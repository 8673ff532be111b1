/*
 * Forwards value changes and presses to the module. A press that passes the gate reaches the base
 * scrollbar, sets _isPressDown, plays the sound and is reported; the release is handled only if
 * that flag is set.
 */
#include "client/ui/widgets/UIScrollbar.h"

#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "client/ui/widgets/PressGate.h"

namespace client {

void UIScrollbar::OnCreate() {
    engine::Scrollbar::OnCreate();
    _valueSubscription = onValueChanged().Subscribe([this](float value) {
        if (uiMod) uiMod->OnEvent(UIEVENT::UISCROLLBAR_ONVALUECHANGE, controlID, double(value));
    });
}

void UIScrollbar::OnDestroy() {
    // The callback captures this, so it is cancelled before the base is torn down.
    _valueSubscription.Cancel();
    engine::Scrollbar::OnDestroy();
}

void UIScrollbar::OnPointerDown(engine::PointerEventData& data) {
    if (!PressGate(*this, uiMod.get(), &data)) return;
    engine::Scrollbar::OnPointerDown(data);
    _isPressDown = true;
    PlayControlSound(soundSn, *uiMod);
    uiMod->OnEvent(UIEVENT::UISCROLLBAR_PRESS, controlID, 0);
}

void UIScrollbar::OnPointerUp(engine::PointerEventData& data) {
    if (!IsPrimary(data) || !uiMod || !_isPressDown) return;
    engine::Scrollbar::OnPointerUp(data);
    uiMod->OnEvent(UIEVENT::UISCROLLBAR_PRESS, controlID, 1);
    _isPressDown = false;
}

}  // namespace client
