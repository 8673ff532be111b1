#include "client/ui/widgets/UIButton.h"

#include "client/media/AudioManager.h"
#include "client/resources/ResModuleUtility.h"
#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"

namespace client {

void UIButton::OnStart() {
    engine::Button::OnStart();
    if (!uiMod) uiMod = GetComponentInParent<UIMod>();
}

bool UIButton::PressGate() {
    return IsInteractable() && uiMod && uiMod->InputValid();
}

void UIButton::OnPointerClick(engine::PointerEventData& data) {
    if (!PressGate()) return;
    engine::Button::OnPointerClick(data);
    PlayClickSound();
    uiMod->OnEvent(UIEVENT::UIBUTTON_CLICK, controlID, 0);
}

void UIButton::PlayClickSound() {
    if (soundSn.empty() || !AudioManager::instance) return;
    const std::string moduleName = uiMod->resUtility ? uiMod->resUtility->moduleName : "";
    AudioManager::instance->Play(soundSn, moduleName, -1, -1, false);
}

void UIButton::OnPointerDown(engine::PointerEventData& data) {
    if (!PressGate()) return;
    _isPressDown = true;
    engine::Button::OnPointerDown(data);
    uiMod->OnEvent(UIEVENT::UIBUTTON_PRESS, controlID, 0);
}

void UIButton::OnPointerUp(engine::PointerEventData& data) {
    if (!IsInteractable() || !uiMod || !_isPressDown) return;
    engine::Button::OnPointerUp(data);
    uiMod->OnEvent(UIEVENT::UIBUTTON_PRESS, controlID, 1);
    _isPressDown = false;
}

}  // namespace client
