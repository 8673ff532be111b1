#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace client {

class UIMod;

// A two-finger pinch as the scripts receive it (a copy per event).
struct PinchGesture {
    float PreGap = 0;  // the gap at the previous pinch frame; 0 before the first
    float Gap = 0;     // screen pixels
    float delta = 0;   // Gap - PreGap
    engine::Vector2 PosA;
    engine::Vector2 PosB;
    engine::Vector2 StartPos;  // the midpoint at the first pinch frame
    engine::Vector2 Pos;       // the midpoint now
};

// A one-pointer drag as the scripts receive it (a copy per event).
struct DragGetstrue {
    engine::Vector2 Pos;       // the pointer now
    engine::Vector2 StartPos;  // where it went down
    float MoveDelta = 0;       // distance from StartPos when the drag was recognised
};

enum class currState { NONE = 0, PINCHING = 1, DRAGING = 2 };

// Turns touches into pinches (each frame) and drags of the primary pointer
// (each fixed step), reported to the owning module as UIGESTURE_* events.
class UIGesture : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "UIGesture"; }

    engine::Ref<UIMod> uiMod;  // unset: the nearest module above, at the first frame
    int controlID = 0;
    float maxDot = -0.7f;
    float minDistance = 0.25f;
    float moveTolerance = 0.25f;

    currState state = currState::NONE;
    bool dragJudge = false;
    const PinchGesture& pinchGesture() const { return _pinchGesture; }
    const DragGetstrue& dragGesture() const { return _dragGesture; }

  protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnDisable() override;

  private:
    bool CanBeginPinch(const engine::Touch& a, const engine::Touch& b) const;
    void OnBeginPinch(const engine::Touch& a, const engine::Touch& b);
    engine::Task DragTask();
    void Raise(int eventID, const PinchGesture& pinch);
    void Raise(int eventID, const DragGetstrue& drag);

    PinchGesture _pinchGesture;
    DragGetstrue _dragGesture;
};

}  // namespace client
