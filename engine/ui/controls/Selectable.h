#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine {

class Graphic;
class RectNode;

// Base of the controls: an interactable flag, the graphic that takes the
// pointer, and the pointer state the controls build on. Every handler is
// virtual, so a derived control can run code around the base behaviour.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    std::string_view TypeName() const override { return "Selectable"; }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Ref<Graphic> graphic) { targetGraphic_ = graphic; }

    // Interactable and active.
    virtual bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return hasSelection_; }

    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

  protected:
    void OnDisable() override;
    // The rectangle of this control's object.
    RectNode* rectNode() const;

  private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
};

}  // namespace engine
