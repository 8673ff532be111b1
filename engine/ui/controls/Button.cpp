/*
 * Left clicks and submits both end in one interactability check, and only when it passes do the
 * listeners hear.
 */
#include "engine/ui/controls/Button.h"

#include "engine/ui/events/PointerEventData.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
}

void Button::Press() {
    if (IsInteractable()) onClick_.Raise();
}

}  // namespace engine
