/*
 * Collects pointer and selection events into three flags, from which currentSelectionState derives
 * one state on demand. Select only asks the event system; the selection flag itself changes in
 * OnSelect and OnDeselect.
 */
#include "engine/ui/controls/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order sets the priority: a control that is both pressed and hovered reports Pressed, and
    // a selected one reports Selected even under the pointer.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* system = EventSystem::current();
    if (system && IsInteractable()) system->SetSelectedObject(sceneObject());
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    if (IsInteractable()) Select();
    // Recorded even when not interactable, so a control enabled for interaction while held reports
    // Pressed.
    pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
}

void Selectable::OnDisable() {
    // Cleared here so that no hover or press from before is still reported when the control is
    // enabled again.
    pointerInside_ = pointerDown_ = hasSelection_ = false;
}

RectNode* Selectable::rectNode() const {
    return sceneObject() ? sceneObject()->nodeAs<RectNode>() : nullptr;
}

}  // namespace engine
