/*
 * Gives the event tests components that record the calls they receive. Handlers append a line to
 * one shared log, which shows the order across objects, and the press and drag recorders also keep
 * a copy of the latest event data for checks on its fields. A test has to empty the log itself
 * before it starts.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine::test {

// Everything the handlers saw, as "label:event".
inline std::vector<std::string>& EventLog() {
    // A static in an inline function is one object for the whole program, so a handler and a test
    // in different source files see the same log.
    static std::vector<std::string> log;
    return log;
}

// Handles press, release and click.
class PressRecorder : public Behaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
  public:
    // When empty, the object's name is used. Set it to tell apart several recorders on one object.
    std::string label;
    // A copy, so it can still be read after the event system has changed or dropped its own data.
    PointerEventData last{nullptr};
    void OnPointerDown(PointerEventData& d) override { Log("down", d); }
    void OnPointerUp(PointerEventData& d) override { Log("up", d); }
    void OnPointerClick(PointerEventData& d) override { Log("click", d); }

  protected:
    void Log(const std::string& what, PointerEventData& d) {
        last = d;
        EventLog().push_back((label.empty() ? sceneObject()->name() : label) + ":" + what);
    }
};

// Handles the drag and its drop.
class DragRecorder : public PressRecorder,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
  public:
    // The inherited press handlers stay active, so an object with this recorder logs down, up and
    // click as well as the drag.
    void OnInitializePotentialDrag(PointerEventData& d) override { Log("init", d); }
    void OnBeginDrag(PointerEventData& d) override { Log("begin", d); }
    void OnDrag(PointerEventData& d) override { Log("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Log("end", d); }
    void OnDrop(PointerEventData& d) override { Log("drop", d); }
};

// Kept apart from the press recorder so that hover lines appear in the log just where a test asks
// for them.
class HoverRecorder : public Behaviour, public IPointerEnterHandler, public IPointerExitHandler {
  public:
    void OnPointerEnter(PointerEventData&) override {
        EventLog().push_back(sceneObject()->name() + ":enter");
    }
    void OnPointerExit(PointerEventData&) override {
        EventLog().push_back(sceneObject()->name() + ":exit");
    }
};

}  // namespace engine::test
