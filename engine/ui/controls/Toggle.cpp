/*
 * Keeps a switch's on state, its graphic and its group in agreement. Clicks, submits and setters
 * end in Set, which asks the group before turning off and tells it after turning on. Group
 * membership lasts while the toggle is enabled, so a disabled one changes without asking.
 */
#include "engine/ui/controls/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

Toggle::~Toggle() {
    if (group_) group_->UnregisterToggle(this);
}

void Toggle::SetGroup(Ref<ToggleGroup> group) {
    if (group_ == group) return;
    if (group_) group_->UnregisterToggle(this);
    group_ = group;
    if (!group_ || !isActiveAndEnabled()) return;
    group_->RegisterToggle(this);
    if (isOn_) group_->NotifyToggleOn(this);
}

void Toggle::SetGraphic(Ref<Graphic> graphic) {
    graphic_ = graphic;
    UpdateGraphic();
}

void Toggle::OnEnable() {
    if (group_) {
        group_->RegisterToggle(this);
        if (isOn_) group_->NotifyToggleOn(this);
    }
    UpdateGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (group_) group_->UnregisterToggle(this);
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) return;
    if (!value && group_ && isActiveAndEnabled() && !group_->MaySwitchOff(this)) return;
    // Stored before the group is told: the others may switch off only because MaySwitchOff already
    // finds this toggle on. Their listeners run before this one's.
    isOn_ = value;
    UpdateGraphic();
    if (value && group_ && isActiveAndEnabled()) group_->NotifyToggleOn(this, notify);
    if (notify) onValueChanged_.Raise(isOn_);
}

void Toggle::Flip() {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerButton::Left) Flip();
}

void Toggle::OnSubmit(BaseEventData&) {
    Flip();
}

void Toggle::UpdateGraphic() {
    if (graphic_) graphic_->SetEnabled(isOn_);
}

}  // namespace engine
