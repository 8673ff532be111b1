#pragma once

#include "engine/base/Listeners.h"
#include "engine/ui/controls/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off switch. A left click or submit flips it; in a group, turning one
// on turns the others off, and the last one on stays on unless the group
// allows switching off. The graphic (a check mark) is enabled while on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    ~Toggle() override;
    std::string_view TypeName() const override { return "Toggle"; }

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(Ref<ToggleGroup> group);
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Ref<Graphic> graphic);

    Listeners<bool>& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void Flip();
    void UpdateGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
    Listeners<bool> onValueChanged_;
};

}  // namespace engine
