/*
 * Passes pointer input to the base slider and reports it to the module. _isPressDown pairs each
 * release with an accepted press, so a refused press yields no release event either.
 */
#include "client/ui/widgets/UISlider.h"

#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "client/ui/widgets/PressGate.h"

namespace client {

void UISlider::OnPointerDown(engine::PointerEventData& data) {
    if (!PressGate(*this, uiMod.get(), &data)) return;
    engine::Slider::OnPointerDown(data);
    _isPressDown = true;
    PlayControlSound(soundSn, *uiMod);
    uiMod->OnEvent(UIEVENT::UISLIDER_PRESS, controlID, 0);
}

void UISlider::OnPointerUp(engine::PointerEventData& data) {
    if (!IsPrimary(data) || !uiMod || !_isPressDown) return;
    engine::Slider::OnPointerUp(data);
    uiMod->OnEvent(UIEVENT::UISLIDER_PRESS, controlID, 1);
    _isPressDown = false;
}

void UISlider::OnDrag(engine::PointerEventData& data) {
    // A drag the module refuses (a forbidden second finger) moves nothing.
    if (uiMod && !uiMod->InputValid()) return;
    engine::Slider::OnDrag(data);
    // The base has already handled the drag here; without a module the slider still receives it
    // but reports nothing.
    if (!IsInteractable() || !IsPrimary(data) || !uiMod) return;
    uiMod->OnEvent(UIEVENT::UISLIDER_DRAG, controlID, 1);
    OnDragReported();
}

}  // namespace client
