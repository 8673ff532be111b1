#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

class Camera;
class EventSystem;
class SceneObject;

// Passed to every handler. A handler may mark it used; the event system
// itself does not read the mark.
class BaseEventData {
  public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
    virtual ~BaseEventData() = default;

    EventSystem* eventSystem;
    bool used = false;
    void Use() { used = true; }
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// One pointer (a finger, or a mouse button) as the event system tracks it
// from frame to frame. Screen pixels, origin at the bottom left.
class PointerEventData : public BaseEventData {
  public:
    using BaseEventData::BaseEventData;

    int pointerId = 0;
    PointerButton button = PointerButton::Left;  // touches report Left
    Vector2 position;
    Vector2 delta;  // since the previous frame
    Vector2 pressPosition;
    Vector2 scrollDelta;

    GraphicHit pointerCurrentRaycast;  // topmost hit this frame (empty object: nothing)
    GraphicHit pointerPressRaycast;    // the hit at the press

    Ref<SceneObject> pointerEnter;          // deepest object the pointer is over
    std::vector<Ref<SceneObject>> hovered;  // pointerEnter and its ancestors
    Ref<SceneObject> pointerPress;          // took the press (handles press or click)
    Ref<SceneObject> rawPointerPress;       // was hit at the press
    Ref<SceneObject> lastPress;
    Ref<SceneObject> pointerDrag;  // receives the drag

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;  // unscaled time of the last press

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
    // The camera that turns this pointer into the pressed canvas's world.
    Camera* pressEventCamera() const { return pointerPressRaycast.camera.get(); }
    Camera* enterEventCamera() const { return pointerCurrentRaycast.camera.get(); }
};

}  // namespace engine
