/*
 * Passes pointer events to the base button and then to the UI module, with PressGate deciding
 * whether clicks and presses count.
 */
#include "client/ui/widgets/UIButton.h"

#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "client/ui/widgets/PressGate.h"

namespace client {

void UIButton::OnStart() {
    engine::Button::OnStart();
    if (!uiMod) uiMod = GetComponentInParent<UIMod>();
}

void UIButton::OnPointerClick(engine::PointerEventData& data) {
    if (!PressGate(*this, uiMod.get())) return;
    engine::Button::OnPointerClick(data);
    PlayControlSound(soundSn, *uiMod);
    uiMod->OnEvent(UIEVENT::UIBUTTON_CLICK, controlID, 0);
}

void UIButton::OnPointerDown(engine::PointerEventData& data) {
    if (!PressGate(*this, uiMod.get())) return;
    _isPressDown = true;
    engine::Button::OnPointerDown(data);
    uiMod->OnEvent(UIEVENT::UIBUTTON_PRESS, controlID, 0);
}

void UIButton::OnPointerUp(engine::PointerEventData& data) {
    // Does not ask InputValid as the press did, so a release is still reported when the module has
    // stopped taking input meanwhile. Without an accepted press it is ignored.
    if (!IsInteractable() || !uiMod || !_isPressDown) return;
    engine::Button::OnPointerUp(data);
    uiMod->OnEvent(UIEVENT::UIBUTTON_PRESS, controlID, 1);
    _isPressDown = false;
}

}  // namespace client
