#pragma once

#include <string>
#include <vector>

#include "engine/base/Listeners.h"
#include "engine/base/Subscription.h"
#include "engine/ui/controls/Selectable.h"

namespace engine {

class SceneObject;
class Sprite;
class Text;
class Toggle;

// A choice among text options. The caption shows the chosen option. A click
// opens the list: the list template (an inactive object holding one item
// with a Toggle and a Text) is shown with one copy of the item per option;
// choosing one sets the value and closes the list.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    struct OptionData {
        std::string text;
        Ref<Sprite> image;
    };

    std::string_view TypeName() const override { return "Dropdown"; }

    const std::vector<OptionData>& options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // The option texts, as templates store them.
    std::vector<std::string> optionTexts() const;
    void SetOptionTexts(const std::vector<std::string>& texts);

    int value() const { return value_; }
    // Clamped to the options; raises onValueChanged when it changes.
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    Listeners<int>& onValueChanged() { return onValueChanged_; }

    Text* captionText() const { return captionText_.get(); }
    void SetCaptionText(Ref<Text> text);
    SceneObject* listTemplate() const { return listTemplate_.get(); }
    void SetListTemplate(Ref<SceneObject> object) { listTemplate_ = object; }

    void RefreshShownValue();
    void Show();
    void Hide();
    bool isExpanded() const { return !shown_.empty() || expanded_; }
    // The option items of the open list, in option order.
    std::vector<Toggle*> shownItems() const;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

  protected:
    void OnDisable() override;

  private:
    void Set(int v, bool notify);

    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<Text> captionText_;
    Ref<SceneObject> listTemplate_;
    Listeners<int> onValueChanged_;
    bool expanded_ = false;
    std::vector<Ref<Toggle>> shown_;
    std::vector<Subscription> itemSubscriptions_;
};

}  // namespace engine
