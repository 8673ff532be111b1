/*
 * Follows the pointer in stages spread over several callbacks. OnUpdate looks at the touches and
 * notes where a press starts, OnFixedUpdate measures how far the pointer has gone from there, and
 * DragTask reports the drag until the button is up. The shared state decides what may start: a
 * press is noted only while it is NONE, and dragJudge marks one still waiting to become a drag.
 */
#include "client/ui/input/UIGesture.h"

#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "engine/input/Input.h"

namespace client {

namespace {

// The platform's primary pointer: the mouse, which the first touch drives.
bool PointerDown() {
    return engine::Input::GetMouseButton(0);
}

engine::Vector2 PointerPosition() {
    const engine::Vector3 p = engine::Input::mousePosition();
    return {p.x, p.y};
}

}  // namespace

void UIGesture::OnStart() {
    if (!uiMod) uiMod = GetComponentInParent<UIMod>();
}

void UIGesture::OnUpdate() {
    bool pinchHolds = false;
    if (engine::Input::touchCount() >= 2) {
        const engine::Touch a = engine::Input::GetTouch(0);
        const engine::Touch b = engine::Input::GetTouch(1);
        const bool moved =
            a.phase == engine::TouchPhase::Moved || b.phase == engine::TouchPhase::Moved;
        if (!moved) {
            pinchHolds = true;  // resting fingers keep an ongoing pinch on
        } else if (CanBeginPinch(a, b)) {
            OnBeginPinch(a, b);
            pinchHolds = true;
        }
    }
    if (!pinchHolds && state == currState::PINCHING) {
        state = currState::NONE;
        // Raised before the reset, so the listener gets the last measured gap; the cleared record
        // then has PreGap and Gap at 0 for the next pinch.
        Raise(UIEVENT::UIGESTURE_PINCHEND, _pinchGesture);
        _pinchGesture = {};
    }
    if (PointerDown() && state == currState::NONE && !dragJudge) {
        dragJudge = true;
        _dragGesture.StartPos = PointerPosition();
    }
}

bool UIGesture::CanBeginPinch(const engine::Touch& a, const engine::Touch& b) const {
    const float d =
        engine::Vector2::Dot(a.deltaPosition.normalized(), b.deltaPosition.normalized());
    if (d >= maxDot && a.phase == b.phase) return false;
    const float gapChange = _pinchGesture.PreGap - _pinchGesture.Gap;
    return !((gapChange < 0 ? -gapChange : gapChange) < minDistance && _pinchGesture.PreGap == 0);
}

void UIGesture::OnBeginPinch(const engine::Touch& a, const engine::Touch& b) {
    PinchGesture& p = _pinchGesture;
    p.PosA = a.position;
    p.PosB = b.position;
    // The old gap must move over before the new one is measured: a Gap of 100 followed by 120
    // leaves PreGap 100 and delta 20.
    p.PreGap = p.Gap;
    p.Gap = engine::Vector2::Distance(p.PosA, p.PosB);
    p.delta = p.Gap - p.PreGap;
    p.Pos = (p.PosA + p.PosB) * 0.5f;
    if (p.PreGap == 0) {
        p.StartPos = p.Pos;
        Raise(UIEVENT::UIGESTURE_PINCHSTART, p);
    }
    state = currState::PINCHING;
    Raise(UIEVENT::UIGESTURE_PINCH, p);
}

void UIGesture::OnFixedUpdate() {
    if (!dragJudge) return;
    _dragGesture.Pos = PointerPosition();
    _dragGesture.MoveDelta = engine::Vector2::Distance(_dragGesture.Pos, _dragGesture.StartPos);
    // The distance is taken from the start, not from the last step, so slow movement adds up: 0.1
    // and then 0.3 away passes a tolerance of 0.25.
    if (_dragGesture.MoveDelta < moveTolerance) return;
    dragJudge = false;
    state = currState::DRAGING;
    StartTask(DragTask());
}

void UIGesture::OnDisable() {
    // The drag task stops with the element; without this reset a drag cut
    // short would keep the state DRAGING and no drag could start again.
    state = currState::NONE;
    dragJudge = false;
    _pinchGesture = {};
    _dragGesture = {};
}

// While the button is held, the first UIGESTURE_DRAG follows the start event without a wait, then
// one comes per fixed step. The state returns to NONE after the end event, which lets OnUpdate
// note the next press.
engine::Task UIGesture::DragTask() {
    Raise(UIEVENT::UIGESTURE_DRAGSTART, _dragGesture);
    while (PointerDown()) {
        _dragGesture.Pos = PointerPosition();
        Raise(UIEVENT::UIGESTURE_DRAG, _dragGesture);
        co_await engine::NextFixedStep();
    }
    Raise(UIEVENT::UIGESTURE_ENDDRAG, _dragGesture);
    state = currState::NONE;
    _dragGesture = {};
}

void UIGesture::Raise(int eventID, const PinchGesture& pinch) {
    if (uiMod) uiMod->OnEvent(eventID, controlID, UIEventValue::Record(pinch));
}

void UIGesture::Raise(int eventID, const DragGetstrue& drag) {
    if (uiMod) uiMod->OnEvent(eventID, controlID, UIEventValue::Record(drag));
}

}  // namespace client
