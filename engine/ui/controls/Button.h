#pragma once

#include "engine/base/Listeners.h"
#include "engine/ui/controls/Selectable.h"

namespace engine {

// Raises onClick on a left click or on submit while interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    std::string_view TypeName() const override { return "Button"; }

    Listeners<>& onClick() { return onClick_; }

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

  private:
    void Press();
    Listeners<> onClick_;
};

}  // namespace engine
