/*
 * Holds one line of text and edits it at its end while the field has focus. Typed characters,
 * Backspace and the text setters all lead to Set, which applies the limit, stores the text,
 * updates the display and notifies if asked. Limits and edits work on decoded characters, while
 * text_ stays UTF-8.
 */
#include "engine/ui/controls/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/text/Utf8.h"

namespace engine {

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    Set(text_, true);
}

void InputField::SetTextComponent(Ref<Text> text) {
    textComponent_ = text;
    UpdateDisplay();
}

void InputField::SetPlaceholder(Ref<Graphic> graphic) {
    placeholder_ = graphic;
    UpdateDisplay();
}

void InputField::Set(std::string text, bool notify) {
    if (characterLimit_ > 0) {
        // The limit counts characters, not bytes: with a limit of 3, "héllo" becomes "hél", which
        // takes 4 bytes.
        std::u32string chars = DecodeUtf8(text);
        if (chars.size() > size_t(characterLimit_)) {
            chars.resize(size_t(characterLimit_));
            text = EncodeUtf8(chars);
        }
    }
    if (text == text_) return;
    text_ = std::move(text);
    UpdateDisplay();
    if (notify) onValueChanged_.Raise(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    Select();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before raising, so a listener that deselects or disables the field does not raise
    // onEndEdit a second time.
    focused_ = false;
    onEndEdit_.Raise(text_);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    if (!IsInteractable()) return;
    if (!focused_) {
        ActivateInputField();
        return;
    }
    onSubmit_.Raise(text_);
    DeactivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData&) {
    if (!focused_) return;
    // Backspace acts before this frame's typed text, so it removes a character from the earlier
    // text.
    if (Input::GetKeyDown(KeyCode::Backspace)) RemoveLast();
    for (char32_t c : DecodeUtf8(Input::inputString())) {
        // Line breaks and control characters are keys, not text, on one line.
        if (c < 0x20 || c == 0x7f) continue;
        Append(c);
    }
}

void InputField::OnDeselect(BaseEventData& data) {
    DeactivateInputField();
    Selectable::OnDeselect(data);
}

void InputField::OnEnable() {
    UpdateDisplay();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Append(char32_t c) {
    std::u32string chars = DecodeUtf8(text_);
    if (characterLimit_ > 0 && chars.size() >= size_t(characterLimit_)) return;
    // The index counts characters, so after "é" it is 1 although the string holds 2 bytes. A full
    // field returns before the validator is asked.
    if (validator_) c = validator_(text_, int(chars.size()), c);
    if (c == 0) return;
    chars.push_back(c);
    Set(EncodeUtf8(chars), true);
}

void InputField::RemoveLast() {
    std::u32string chars = DecodeUtf8(text_);
    if (chars.empty()) return;
    // Drops a whole code point, never part of its bytes.
    chars.pop_back();
    Set(EncodeUtf8(chars), true);
}

void InputField::UpdateDisplay() {
    if (textComponent_) textComponent_->SetText(text_);
    if (placeholder_) placeholder_->SetEnabled(text_.empty());
}

}  // namespace engine
