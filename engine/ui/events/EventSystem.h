#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

struct Touch;

// Turns the frame's touches and mouse into pointer events for the objects
// under them, in the frame's pointer phase. The most recently enabled event
// system is the current one and the only one that runs; switching it off
// ends every pointer in progress (release without click, end of drag, exit).
//
// Per pointer and frame: enter/exit, then press, then drag (only in frames
// where the pointer moved), then release. A frame with touches reads only
// the touches (each finger is a pointer, id = finger id); other frames read
// the mouse (ids -1, -2, -3 for the left, right and middle buttons).
//
// Handlers may switch the system off or destroy objects: a switch-off during
// processing stops the frame's processing after that handler and ends the
// pointers once it is over; the system's own object cannot be destroyed at
// once while it processes (Destroy, at the end of the frame, works).
class EventSystem : public Behaviour {
  public:
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;
    static constexpr float kMultiClickSeconds = 0.3f;

    EventSystem() = default;
    ~EventSystem() override;
    std::string_view TypeName() const override { return "EventSystem"; }

    static EventSystem* current();

    // Distance in pixels from the press before a drag begins.
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels; }

    SceneObject* currentSelectedObject() const { return selected_.get(); }
    // Deselect handlers of the old object run, then select handlers of the new.
    void SetSelectedObject(SceneObject* object);

    // What lies under a screen point, topmost first.
    std::vector<GraphicHit> RaycastAll(const Vector2& screenPoint) const;
    // The pointer is over some UI object (the mouse when id is a mouse id).
    bool IsPointerOverObject(int pointerId = kMouseLeftId) const;
    // The tracked state of a pointer, or null.
    const PointerEventData* pointer(int pointerId) const;

    // One frame of event processing; the frame hook calls it.
    void Process();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    PointerEventData& Data(int pointerId, const Vector2& position, bool& created);
    void UpdateHit(PointerEventData& data);
    void ProcessTouches();
    void ProcessTouch(const Touch& touch);
    void ProcessMouse();
    bool MouseEchoesTouch() const;
    void ProcessKeys();

    void HandleEnterExit(PointerEventData& data, SceneObject* target);
    // tapCount 0: counted here from the time since the last press.
    void ProcessPress(PointerEventData& data, int tapCount);
    void ProcessDrag(PointerEventData& data);
    void ProcessRelease(PointerEventData& data, bool canceled);
    void CancelPointer(PointerEventData& data);
    void CancelAll();
    // Processing stops after a handler that switched the system off.
    bool Halted() const { return halted_; }

    static inline std::vector<EventSystem*> enabled_;

    int pixelDragThreshold_ = 10;
    Ref<SceneObject> selected_;
    bool selecting_ = false;
    bool processing_ = false;
    bool halted_ = false;
    std::map<int, PointerEventData> pointers_;
    std::optional<Vector2> touchMousePosition_;  // where a lifted finger left the mouse
    Subscription hook_;
};

}  // namespace engine
