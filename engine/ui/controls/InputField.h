#pragma once

#include <functional>
#include <string>

#include "engine/base/Listeners.h"
#include "engine/ui/controls/Selectable.h"

namespace engine {

class Text;

// A single line of text typed while the field is focused. A click focuses
// it; the submit key (raising onSubmit), selecting something else or
// disabling it ends the edit (raising onEndEdit). Typing arrives as the
// event system's per-frame update of the selected object: the frame's typed
// text (Input::inputString) is appended character by character, each passed
// through the validator first; Backspace removes the last character.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISubmitHandler,
                   public IUpdateSelectedHandler {
  public:
    // (text so far, index where c goes, c) -> the character to insert, or 0 to refuse it.
    using Validator = std::function<char32_t(const std::string& text, int index, char32_t c)>;

    std::string_view TypeName() const override { return "InputField"; }

    const std::string& text() const { return text_; }
    // Cut to the character limit; raises onValueChanged when it changes.
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    // Characters at most; 0 for no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Ref<Text> text);
    // Shown while the text is empty.
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Ref<Graphic> graphic);

    const Validator& onValidateInput() const { return validator_; }
    void SetOnValidateInput(Validator validator) { validator_ = std::move(validator); }

    Listeners<const std::string&>& onValueChanged() { return onValueChanged_; }
    Listeners<const std::string&>& onEndEdit() { return onEndEdit_; }
    Listeners<const std::string&>& onSubmit() { return onSubmit_; }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    // Focused: raises onSubmit, then ends the edit. Not focused: focuses.
    void OnSubmit(BaseEventData& data) override;
    void OnUpdateSelected(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Set(std::string text, bool notify);
    void Append(char32_t c);
    void RemoveLast();
    void UpdateDisplay();

    std::string text_;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Validator validator_;
    bool focused_ = false;
    Listeners<const std::string&> onValueChanged_;
    Listeners<const std::string&> onEndEdit_;
    Listeners<const std::string&> onSubmit_;
};

}  // namespace engine
