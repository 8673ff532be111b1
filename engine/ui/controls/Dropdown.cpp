/*
 * Keeps a list of options and the index of the chosen one, and opens a list of toggles to pick
 * from. Show copies the template's item once per option and subscribes to each copy's toggle; a
 * toggle turning on goes through SetValue, which updates the caption and notifies, and then Hide,
 * which destroys the copies. Disabling the control closes the list too.
 */
#include "engine/ui/controls/Dropdown.h"

#include <algorithm>

#include "engine/assets/Sprite.h"
#include "engine/core/SceneObject.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    // Clamps the old index to the new list: 4 with three options becomes 2, and listeners are
    // told.
    Set(value_, true);
    // Set returns early when the index is unchanged, yet the text behind it may be new, so the
    // caption is refreshed regardless.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options_.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

std::vector<std::string> Dropdown::optionTexts() const {
    std::vector<std::string> texts;
    for (const auto& o : options_) texts.push_back(o.text);
    return texts;
}

void Dropdown::SetOptionTexts(const std::vector<std::string>& texts) {
    options_.clear();
    AddOptions(texts);
}

void Dropdown::SetCaptionText(Ref<Text> text) {
    captionText_ = text;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    v = options_.empty() ? 0 : std::clamp(v, 0, int(options_.size()) - 1);
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged_.Raise(value_);
}

void Dropdown::RefreshShownValue() {
    if (!captionText_) return;
    // With no options value_ is 0 and points at nothing; the caption then goes blank.
    const bool valid = value_ >= 0 && size_t(value_) < options_.size();
    captionText_->SetText(valid ? options_[size_t(value_)].text : std::string());
}

void Dropdown::Show() {
    if (isExpanded() || !IsInteractable() || !listTemplate_) return;
    auto* item = listTemplate_->GetComponentInChildren<Toggle>(true);
    if (!item) return;
    // With no options shown_ stays empty, so this flag alone marks the list as open.
    expanded_ = true;
    listTemplate_->SetActive(true);
    SceneObject* itemObject = item->sceneObject();
    for (size_t i = 0; i < options_.size(); ++i) {
        SceneObject* copy = Instantiate(*itemObject, itemObject->parent(), false);
        if (!copy) continue;
        copy->SetName("Item " + std::to_string(i) + ": " + options_[i].text);
        copy->SetActive(true);
        auto* toggle = copy->GetComponent<Toggle>();
        if (auto* label = copy->GetComponentInChildren<Text>(true))
            label->SetText(options_[i].text);
        if (!toggle) continue;
        // Marked silently and before subscribing, so showing the current choice does not count as
        // picking it and close the list.
        toggle->SetIsOnWithoutNotify(int(i) == value_);
        const int index = int(i);
        itemSubscriptions_.push_back(toggle->onValueChanged().Subscribe([this, index](bool on) {
            if (!on) return;
            SetValue(index);
            Hide();
        }));
        shown_.emplace_back(toggle);
    }
    itemObject->SetActive(false);
}

void Dropdown::Hide() {
    if (!isExpanded()) return;
    // isExpanded looks at both this flag and shown_, so both must be cleared.
    expanded_ = false;
    itemSubscriptions_.clear();
    for (const auto& t : shown_) {
        if (t) Object::Destroy(t->sceneObject());
    }
    shown_.clear();
    if (listTemplate_) listTemplate_->SetActive(false);
}

std::vector<Toggle*> Dropdown::shownItems() const {
    std::vector<Toggle*> items;
    for (const auto& t : shown_) {
        if (t) items.push_back(t.get());
    }
    return items;
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    isExpanded() ? Hide() : Show();
}

void Dropdown::OnSubmit(BaseEventData&) {
    isExpanded() ? Hide() : Show();
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

}  // namespace engine
