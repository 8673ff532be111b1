/*
 * Turns touches into camera movement over a ground plane. Each frame OnUpdate hands the touches to
 * UpdateTouch, which sends a one-finger drag to Move and a two-finger pinch to Zoom. Both rest on
 * the looked-at point lying `distance` along the forward axis: Zoom changes that distance and then
 * has the camera limits rebuilt, and Move clamps against those limits. CameraMazeCtrl remembers
 * whether the last accepted touch panned, and if so sends the next centring through a glide task
 * whose target can still shift while it runs.
 */
#include "client/cameras/Camera3DCtrl.h"

#include "client/behaviours/Shake.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/ui/events/EventSystem.h"

namespace client {

namespace {

constexpr float kDeadZone = 0.2f;  // world units on the ground before a pan starts
// Ground farther than this along the ray gives no hit, and so no pan.
constexpr float kRayLength = 100;

engine::Vector3 ScreenPoint(const engine::Touch& touch) {
    return {touch.position.x, touch.position.y, 0};
}

bool IsUIAt(const engine::Vector3& screenPoint) {
    // The UI manager's event system is the current one.
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    const int uiLayer = engine::LayerMask::NameToLayer("UI");
    for (const auto& hit : events->RaycastAll({screenPoint.x, screenPoint.y})) {
        if (hit.layer == uiLayer) return true;
    }
    return false;
}

void SwitchEventSystem(bool on) {
    if (engine::EventSystem* events = engine::EventSystem::current()) events->SetEnabled(on);
}

}  // namespace

void Camera3DCtrl::OnCreate() {
    _Camera = GetComponent<engine::Camera>();
    moveValid = true;
    const int layer = engine::LayerMask::NameToLayer("Draggable");
    // Shifting by a negative number is undefined in C++, so a negative layer gives an empty mask;
    // layer 8 gives 256.
    _dragLayer = layer < 0 ? 0 : 1 << layer;
}

void Camera3DCtrl::OnStart() {
    CaculateViewBounds();
}

// The camera itself stays where it is; the new limits take hold at the next Move.
void Camera3DCtrl::SetMapLimit(const engine::Vector4& limit) {
    _mapLimit = limit;
    CaculateViewBounds();
}

engine::Vector3 Camera3DCtrl::forward() const {
    return node()->forward();
}

void Camera3DCtrl::LookAtPos(const engine::Vector3& pos) {
    // With forward (0, -0.6, 0.8) and distance 10, looking at (5, 0, 5) puts the camera at (5, 6,
    // -3). The position is not clamped here.
    node()->SetPosition(pos - forward() * distance);
}

bool Camera3DCtrl::ZoomAllowed() const {
    // Equal limits switch zooming off. Without this test, the clamp would pull any other distance
    // to that single value on the first pinch.
    return !engine::Mathf::Approximately(zoomInLimit, zoomOutLimit);
}

float Camera3DCtrl::ClampedDistance(float length) const {
    // A positive length brings the camera closer: from 10, a length of 1.5 gives 8.5, and a length
    // of 5 stops at the default limit of 6.
    float next = distance - length;
    if (next < zoomInLimit) next = zoomInLimit;
    if (next > zoomOutLimit) next = zoomOutLimit;
    return next;
}

void Camera3DCtrl::Zoom(float length, const engine::Vector3&) {
    if (!ZoomAllowed()) return;
    const float next = ClampedDistance(length);
    // Uses the old distance, so it must run before the assignment below. Going from 10 to 8 moves
    // the camera 2 units forward, which keeps the looked-at point in place.
    node()->SetPosition(node()->position() - forward() * (next - distance));
    distance = next;
    CaculateViewBounds();
}

void Camera3DCtrl::Move(const engine::Vector3& delta) {
    // Subtracting makes the ground follow the finger: dragging it 2 units right moves the camera 2
    // units left. Height is never changed by a pan.
    const engine::Vector3 p = node()->position() - delta;
    float x = p.x;
    if (x < _camLimit.x) {
        x = _camLimit.x;
    } else if (x > _camLimit.y) {
        x = _camLimit.y;
    }
    float z = p.z;
    if (z < _camLimit.z) {
        z = _camLimit.z;
    } else if (z > _camLimit.w) {
        z = _camLimit.w;
    }
    node()->SetPosition({x, p.y, z});
}

// Shifts the ground limits back along the view to get the camera's own range, so it must run again
// whenever the distance or the map limit changes. With forward (0, -0.6, 0.8), distance 10 and the
// default map, x runs from -50 to 50 and z from -58 to 42.
void Camera3DCtrl::CaculateViewBounds() {
    const engine::Vector3 back = forward() * distance;
    const engine::Vector3 low = engine::Vector3{_mapLimit.x, 0, _mapLimit.z} - back;
    const engine::Vector3 high = engine::Vector3{_mapLimit.y, 0, _mapLimit.w} - back;
    _camLimit = {low.x, high.x, low.z, high.z};
}

void Camera3DCtrl::Shake(float strength, float rate, float time) {
    auto* shake = GetComponent<client::Shake>();
    if (!shake) shake = sceneObject()->AddComponent<client::Shake>();
    shake->Play(strength, rate, time);
}

// On failure `hit` keeps its old contents, so callers must test the result first.
bool Camera3DCtrl::GetHit(const engine::Vector3& screenPoint, engine::RaycastHit& hit) const {
    if (!_Camera) return false;
    const auto found = engine::Physics::Raycast(
        _Camera->ScreenPointToRay({screenPoint.x, screenPoint.y}), kRayLength, _dragLayer);
    if (!found) return false;
    hit = *found;
    return true;
}

void Camera3DCtrl::OnUpdate() {
    if (!moveValid) {
        // A finger already down cannot resume panning when moveValid returns; a new touch has to
        // begin.
        _inputValid = false;
        return;
    }
    UpdateTouch();
}

void Camera3DCtrl::UpdateTouch() {
    const int count = engine::Input::touchCount();
    if (count == 1) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        const engine::Vector3 at = ScreenPoint(touch);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                // Returning before _inputValid is set keeps a press on the UI from starting a pan.
                if (IsUIAt(at)) return;
                _inputValid = true;
                _zoom = false;
                OnTouch(at);
                _OldPosition1 = at;
                return;
            case engine::TouchPhase::Moved: {
                // After a pinch the remaining finger may not be the one _OldPosition1 belongs to,
                // so panning waits for a fresh touch instead of jumping.
                if (!_inputValid || _zoom) return;
                engine::RaycastHit now, before;
                // Both rays use the camera as it stands now, so their difference is pure finger
                // travel measured on the ground.
                if (!GetHit(at, now) || !GetHit(_OldPosition1, before)) return;
                const engine::Vector3 d = now.point - before.point;
                if (d == engine::Vector3::zero) return;
                // The anchor stays put while the drag is too short, so small steps add up: 0.15 is
                // ignored, and reaching 0.25 pans by the full 0.25. Once moving, the threshold no
                // longer applies.
                if (!_Moved && d.magnitude() < kDeadZone) return;
                SwitchEventSystem(false);
                Move(d);
                _OldPosition1 = at;
                _Moved = true;
                return;
            }
            case engine::TouchPhase::Ended:
                if (!_inputValid) return;
                _inputValid = false;
                // The hook has to run while _Moved still tells a pan from a tap.
                OnTouchRelease(at);
                if (_Moved) {
                    SwitchEventSystem(true);
                    _Moved = false;
                }
                return;
            default:
                return;
        }
    }
    if (count != 2) return;
    const engine::Touch t0 = engine::Input::GetTouch(0);
    const engine::Touch t1 = engine::Input::GetTouch(1);
    const engine::Vector3 p0 = ScreenPoint(t0);
    const engine::Vector3 p1 = ScreenPoint(t1);
    // A new finger only sets the anchors; comparing it with older positions would zoom by a false
    // amount.
    if (t0.phase == engine::TouchPhase::Began || t1.phase == engine::TouchPhase::Began) {
        _OldPosition1 = p0;
        _OldPosition2 = p1;
        return;
    }
    if (t0.phase != engine::TouchPhase::Moved && t1.phase != engine::TouchPhase::Moved) return;
    const float d0 = (_OldPosition1 - _OldPosition2).magnitude();
    const float d1 = (p0 - p1).magnitude();
    if (engine::Mathf::Approximately(d0, d1)) return;
    // Fingers spreading from 200 to 240 pixels at speed 0.05 give a length of 2, so distance 10
    // becomes 8. The focus argument is ignored by both versions of Zoom here.
    Zoom((d1 - d0) * zoomSpeed, engine::Vector3::zero);
    _OldPosition1 = p0;
    _OldPosition2 = p1;
    _zoom = true;
}

// --- CameraMazeCtrl ---

void CameraMazeCtrl::OnTouchRelease(const engine::Vector3&) {
    // Read before the base clears it: the gesture that just ended was a pan.
    _isDrag = _Moved;
}

void CameraMazeCtrl::LookAtPos(const engine::Vector3& pos) {
    if (!_isDrag) {
        Camera3DCtrl::LookAtPos(pos);
        return;
    }
    _targetPos = pos - forward() * distance;
    // A running glide reads _targetPos on each step, so it turns to the new target without a
    // second task.
    if (!_posCor.running()) _posCor = StartTask(Glide());
}

// While a glide runs it sets the position every frame and would overwrite a direct zoom, so the
// change goes into its target instead.
void CameraMazeCtrl::Zoom(float length, const engine::Vector3& focus) {
    if (!_isDrag || !_posCor.running()) {
        Camera3DCtrl::Zoom(length, focus);
        return;
    }
    if (!ZoomAllowed()) return;
    const float next = ClampedDistance(length);
    _targetPos -= forward() * (next - distance);
    distance = next;
    CaculateViewBounds();
}

engine::Task CameraMazeCtrl::Glide() {
    const engine::Vector3 origin = node()->position();
    // The time is fixed at the start: 50 units at 0.01 take half a second, even if the target
    // shifts later.
    const float duration = tweenDuraPerM * (_targetPos - origin).magnitude();
    float time = 0;
    while (time < duration) {
        time += engine::Time::deltaTime();
        node()->SetPosition(engine::Vector3::Slerp(origin, _targetPos, time / duration));
        co_await engine::NextFrame();
    }
    // Lands exactly on the latest target; clearing _isDrag below makes the next centring jump
    // again.
    node()->SetPosition(_targetPos);
    _posCor = {};
    _isDrag = false;
}

}  // namespace client
