#pragma once

namespace engine {

class BaseEventData;
class PointerEventData;

// What a component implements to receive an event. The event system finds
// handlers by these interfaces on the components of an object.

class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

// Press and release of a pointer button.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

// Release over the object that took the press, with no drag elsewhere between.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

// At the press, to the object that would receive the drag (it may switch
// off the drag threshold here).
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// The end of a drag over this object.
class IDropHandler {
  public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};

// Mouse wheel over the object.
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

// The selected object and the keyboard: selection changes, a frame of
// typing, and the submit key.
class ISelectHandler {
  public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& data) = 0;
};

class IDeselectHandler {
  public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& data) = 0;
};

class IUpdateSelectedHandler {
  public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& data) = 0;
};

class ISubmitHandler {
  public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& data) = 0;
};

}  // namespace engine
