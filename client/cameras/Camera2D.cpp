/*
 * Drives an orthographic 2D camera over a bounded map, from touches and from timed requests.
 * OnUpdate sorts the touches: one finger presses, drags or pans, two fingers zoom, and none lets
 * an overstretched zoom spring back. A pan leaves a momentum that ApplyMomentum turns into
 * movement, and most movement ends in Move, which clamps to the map. Timed requests run as tasks,
 * with _TweenPosTask and _TweenSizeTask refusing a second request while one runs. OnStart records
 * the initial size and position that Reset returns to.
 */
#include "client/cameras/Camera2D.h"

#include <algorithm>
#include <cmath>

#include "client/base/Debugger.h"
#include "client/behaviours/Shake.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/ui/events/EventSystem.h"

namespace client {

namespace {

// (0, 0) stands for "no position stored" in the touch fields.
bool IsUnset(const engine::Vector2& v) {
    return v.x == 0 && v.y == 0;
}

}  // namespace

void Camera2D::OnCreate() {
    _Camera = GetComponent<engine::Camera>();
}

void Camera2D::OnStart() {
    // Both initial values must be read before Reset, which writes them back to the camera.
    _initOrthographicSize = viewSize();
    _TweenSize = _initOrthographicSize;
    const engine::Vector3 p = node()->position();
    _initPos = {p.x, p.y};
    Reset();
}

void Camera2D::OnDisable() {
    // Clears the lock, the glide and the old touch points, so the first touch after enabling is
    // not measured against a stale one.
    _Lock = false;
    _Momentum = {};
    _OldPosition1 = {};
    _OldPosition2 = {};
}

float Camera2D::viewSize() const {
    return _Camera ? _Camera->orthographicSize() : 0;
}

void Camera2D::SetViewSize(float size) {
    if (_Camera) _Camera->SetOrthographicSize(size);
}

// --- moving ---

void Camera2D::Move(float offsetX, float offsetY) {
    const float s = viewSize();
    const float r = _Camera ? _Camera->rect().width : 1;
    const float w = float(engine::Screen::width());
    // At least 1, so the aspect ratio below never divides by zero.
    const float h = float(std::max(1, engine::Screen::height()));
    // How far the centre may go from the map's middle before the view passes its edge. mapSize
    // counts 100 to a world unit: width 2000, aspect 1.5, size 5 and a full-width rect give (1000
    // - 750) / 100 = 2.5.
    const float hx = (mapSize.x * 0.5f - r * w / h * s * 100) / 100;
    const float hy = (mapSize.y * 0.5f - s * 100) / 100;
    engine::Vector3 p = node()->position();
    // Offsets are subtracted: a finger moving right moves the camera left, so the map follows the
    // finger. mapExpand widens the limits in the order x top, y right, z bottom, w left.
    float x = p.x - offsetX;
    if (x < -hx - mapExpand.w) {
        x = -hx - mapExpand.w;
    } else if (x > hx + mapExpand.y) {
        x = hx + mapExpand.y;
    }
    float y = p.y - offsetY;
    if (y < -hy - mapExpand.z) {
        y = -hy - mapExpand.z;
    } else if (y > hy + mapExpand.x) {
        y = hy + mapExpand.x;
    }
    node()->SetPosition({x, y, p.z});
}

void Camera2D::MoveTo(const engine::Vector3& position) {
    // Expressed as an offset, so Move clamps the target too; the z of the argument is ignored.
    const engine::Vector3 p = node()->position();
    Move(p.x - position.x, p.y - position.y);
}

void Camera2D::Zoom(float length, const engine::Vector3& focus) {
    // Equal limits switch zooming off.
    if (zoomInLimit == zoomOutLimit) return;
    const engine::Vector2 at{focus.x, focus.y};
    const engine::Vector3 before = WorldPoint(at);
    float size = viewSize() - zoomSpeed * length;
    if (size < zoomInLimit) {
        size = zoomInLimit;
    } else if (size > zoomOutLimit) {
        size = zoomOutLimit;
    }
    SetViewSize(size);
    const engine::Vector3 after = WorldPoint(at);
    // Keeps the world point under the focus in place. If it read x = 3 before and 2 after, the
    // offset -1 moves the camera by +1 and it reads 3 again, unless the map limits stop the move.
    Move(after.x - before.x, after.y - before.y);
    RefreshSubCamera();
}

void Camera2D::ZoomMove(float length, const engine::Vector3& focus,
                        const engine::Vector3& direction) {
    if (zoomInLimit == zoomOutLimit) return;
    const engine::Vector2 at{focus.x, focus.y};
    const engine::Vector3 before = WorldPoint(at);
    float size = viewSize() - zoomSpeed * length;
    // Lets the size pass either limit by zoomRestrict while the fingers are down; SpringBack takes
    // it back once no touch is left. With zoomInLimit 3 and zoomRestrict 0.5 the size may shrink
    // to 2.5.
    if (size < zoomInLimit - zoomRestrict) {
        size = zoomInLimit - zoomRestrict;
    } else if (size > zoomOutLimit + zoomRestrict) {
        size = zoomOutLimit + zoomRestrict;
    }
    SetViewSize(size);
    const engine::Vector3 after = WorldPoint(at);
    constexpr float kFingerShare = 0.0065f;
    Move(after.x - before.x + direction.x * kFingerShare,
         after.y - before.y + direction.y * kFingerShare);
    RefreshSubCamera();
}

void Camera2D::RefreshSubCamera() {
    if (!subCamera || !_Camera) return;
    if (subCamera->orthographic()) {
        subCamera->SetOrthographicSize(viewSize());
    } else {
        // A perspective camera gets a field of view derived from the size: size 5 gives 5 * 4.9 +
        // 10 = 34.5 degrees.
        subCamera->SetFieldOfView(viewSize() * 4.9f + 10);
    }
}

void Camera2D::Reset() {
    _TweenSize = _initOrthographicSize;
    SetViewSize(_initOrthographicSize);
    // A zero length keeps the size unless it lies beyond the stretched limits, and brings the sub
    // camera in line.
    ZoomMove(0, {}, {});
    MoveTo({_initPos.x, _initPos.y, 0});
}

void Camera2D::Shake(float strength, float rate, float time) {
    // The class needs its namespace here, since the member function Shake hides its name. The
    // component is added on first use and reused afterwards.
    auto* shake = GetComponent<client::Shake>();
    if (!shake) shake = sceneObject()->AddComponent<client::Shake>();
    shake->Play(strength, rate, time);
}

// --- timed requests ---

void Camera2D::StartPosTween(engine::Task task) {
    _TweenPosTask = StartTask(std::move(task));
    // A leftover glide would otherwise keep pushing the camera during the tween.
    _Momentum = {};
}

void Camera2D::TweenPosTo(const engine::Vector3& pos, float duration) {
    // Noted before the early return, as the place TweenAllBack goes back to; the other position
    // requests leave it unchanged.
    _TweenPosition = node()->position();
    if (pos == node()->position() || _TweenPosTask.running()) return;
    StartPosTween(TweenPos(pos, duration));
}

void Camera2D::TweenPosBy(const engine::Vector3& offset, float duration) {
    if (offset == engine::Vector3::zero || _TweenPosTask.running()) return;
    StartPosTween(TweenPosInBound(node()->position() + offset, duration));
}

void Camera2D::TweenPosToInBound(const engine::Vector3& pos, float duration) {
    if (pos == node()->position() || _TweenPosTask.running()) return;
    StartPosTween(TweenPosInBound(pos, duration));
}

float Camera2D::TweenPosToInBoundAtSpeed(const engine::Vector3& pos, float speed) {
    const engine::Vector3 from = node()->position();
    if (pos == from || _TweenPosTask.running()) return 0;
    // Written as a negation so that NaN is refused along with zero and negative speeds.
    if (!(speed > 0)) {
        Debugger::LogError("<Camera2D> TweenPosToInBoundAtSpeed: speed must be positive");
        return 0;
    }
    // Takes the camera's own z, so the distance is measured in the plane: 3 across and 4 up at
    // speed 2 take 5 / 2 = 2.5 seconds.
    const engine::Vector3 target{pos.x, pos.y, from.z};
    const float duration = (target - from).magnitude() / speed;
    StartPosTween(TweenPosInBound(target, duration));
    return duration;
}

void Camera2D::TweenSizeTo(float size, float duration) {
    // The size and duration kept here are what TweenSizeBack and TweenAllBack use for the way
    // back.
    _TweenSize = viewSize();
    if (size == viewSize() || _TweenSizeTask.running()) return;
    _TweenDuration = duration;
    _TweenSizeTask = StartTask(TweenSize(size, duration));
    _Momentum = {};
}

void Camera2D::TweenSizeBack() {
    StartTask(TweenSize(_TweenSize, _TweenDuration));
}

void Camera2D::TweenAllBack() {
    StartTask(TweenSize(_TweenSize, _TweenDuration));
    // The position leg uses the duration stored by TweenSizeTo, so both legs take equally long.
    StartTask(TweenPos(_TweenPosition, _TweenDuration));
    _Momentum = {};
}

void Camera2D::TweenStop() {
    // Also ends the return tweens, whose handles are not kept. The camera stays where it was at
    // that moment.
    StopAllTasks();
    _TweenPosTask = {};
    _TweenSizeTask = {};
}

engine::Task Camera2D::TweenPos(engine::Vector3 pos, float duration) {
    const engine::Vector3 start = node()->position();
    const engine::Vector3 target{pos.x, pos.y, start.z};
    float timer = 0;
    while (timer < duration) {
        timer += engine::Time::deltaTime();
        // Capped at 1 so that a long last frame does not overshoot. This tween sets the position
        // directly and so is not held to the map limits, unlike TweenPosInBound.
        const float t = std::min(timer / duration, 1.0f);
        node()->SetPosition(start + (target - start) * t);
        RefreshSubCamera();
        OnTween();
        co_await engine::NextFrame();
    }
    node()->SetPosition(target);
    // Cleared before the last OnTween, so the handle no longer refers to this task when the hook
    // runs.
    _TweenPosTask = {};
    RefreshSubCamera();
    OnTween();
}

engine::Task Camera2D::TweenPosInBound(engine::Vector3 pos, float duration) {
    const engine::Vector3 from = node()->position();
    if (!(duration > 0)) {
        // No time to spread the move over: one clamped move by the whole offset.
        Move(from.x - pos.x, from.y - pos.y);
        _TweenPosTask = {};
        co_return;
    }
    const engine::Vector2 v{(pos.x - from.x) / duration, (pos.y - from.y) / duration};
    float timer = 0;
    while (timer < duration) {
        const float previous = timer;
        timer += engine::Time::deltaTime();
        // The last step is cut to the time left: duration 1 with frames of 0.4 gives steps of 0.4,
        // 0.4 and 0.2, which add up to the whole offset.
        const float step = timer >= duration ? duration - previous : engine::Time::deltaTime();
        Move(-v.x * step, -v.y * step);
        co_await engine::NextFrame();
    }
    _TweenPosTask = {};
}

engine::Task Camera2D::TweenSize(float size, float duration) {
    const float start = viewSize();
    float timer = 0;
    while (timer < duration) {
        SetViewSize(start + timer / duration * (size - start));
        timer += engine::Time::deltaTime();
        RefreshSubCamera();
        OnTween();
        co_await engine::NextFrame();
    }
    // The loop leaves before timer / duration reaches 1, so the exact end size is set here. A
    // duration of 0 skips the loop and jumps straight to it.
    SetViewSize(size);
    _TweenSizeTask = {};
    RefreshSubCamera();
    OnTween();
}

// --- touches ---

engine::Vector3 Camera2D::WorldPoint(const engine::Vector2& screenPoint) const {
    if (!_Camera) return {};
    return _Camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
}

engine::Collider* Camera2D::HitAt(const engine::Vector2& screenPoint) const {
    const engine::Vector3 world = WorldPoint(screenPoint);
    return engine::Physics2D::OverlapPoint({world.x, world.y});
}

engine::Collider* Camera2D::TapHit(const engine::Vector2& screenPoint) const {
    return HitAt(screenPoint);
}

engine::Vector3 Camera2D::PointerPosition() {
    return engine::Input::mousePosition();
}

bool Camera2D::IsUIAt(const engine::Vector2& screenPoint) const {
    // The UI manager's event system is the current one.
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    const int uiLayer = engine::LayerMask::NameToLayer("UI");
    // A hit on the UI layer counts wherever it stands in the list, even behind other hits.
    for (const auto& hit : events->RaycastAll(screenPoint)) {
        if (hit.layer == uiLayer) return true;
    }
    return false;
}

bool Camera2D::IsTouchUI() const {
    const engine::Vector3 p = PointerPosition();
    return IsUIAt({p.x, p.y});
}

void Camera2D::SwitchEventSystem(bool on) const {
    if (!_style.switchesEventSystem) return;
    if (engine::EventSystem* events = engine::EventSystem::current()) events->SetEnabled(on);
}

void Camera2D::OnUpdate() {
    if (!_Camera) return;
    const int count = engine::Input::touchCount();
    if (count == 0) {
        SpringBack();
        // The lock lasts until every finger is up, so a touch that began on the UI cannot turn
        // into a pan halfway.
        _Lock = false;
        ApplyMomentum();
        return;
    }
    const engine::Touch first = engine::Input::GetTouch(0);
    // Must run before OneTouch, whose Ended case resets _Moved and would hide whether this touch
    // had moved.
    if (count == 1 && first.phase == engine::TouchPhase::Ended) {
        if (_style.moveEndOnRelease && _Moved) {
            OnMoveEnd();
            SwitchEventSystem(true);
        } else if (!_Moved) {
            OnTouchRelease(PointerPosition());
        }
    }
    if (!_Lock) {
        if (LockOnUI()) return;
        if (count == 1) {
            OneTouch(first);
        } else if (count == 2) {
            TwoTouches(first, engine::Input::GetTouch(1));
        } else {
            // Three or more fingers do nothing until one lifts; then the old points are dropped so
            // that the remaining fingers start measuring afresh.
            for (const auto& touch : engine::Input::touches()) {
                if (touch.phase != engine::TouchPhase::Ended) continue;
                _OldPosition1 = {};
                _OldPosition2 = {};
                break;
            }
        }
    }
    ApplyMomentum();
}

void Camera2D::SpringBack() {
    const float size = viewSize();
    constexpr float kStep = 0.05f;
    if (size < zoomInLimit) {
        // Creeps back by 0.05 a frame without passing the limit: from 2.5 to a limit of 3 takes
        // about 10 frames.
        SetViewSize(std::min(size + kStep, zoomInLimit));
    } else if (size > zoomOutLimit) {
        SetViewSize(std::max(size - kStep, zoomOutLimit));
    } else {
        return;
    }
    // A zero move still clamps, which is needed because the allowed range changes with the size.
    Move(0, 0);
    if (_style.refreshAfterSpringBack) RefreshSubCamera();
}

bool Camera2D::LockOnUI() {
    for (const auto& touch : engine::Input::touches()) {
        if (touch.phase != engine::TouchPhase::Began) continue;
        const bool overUI =
            _style.lockTestAtTouch ? IsUIAt(engine::Input::GetTouch(0).position) : IsTouchUI();
        if (!overUI) continue;
        _Lock = true;
        return true;
    }
    return false;
}

void Camera2D::OneTouch(const engine::Touch& touch) {
    switch (touch.phase) {
        case engine::TouchPhase::Began: {
            OnTouch(PointerPosition());
            engine::Collider* hit = HitAt(touch.position);
            if (!hit) return;
            OnPress(hit->node());
            // _DragState goes from 0 to 1 on pressing an object tagged "Dragable", to 2 on its
            // first real movement, and back to 0 on release. While it is not 0, movement goes to
            // the drag hooks and not to the map.
            if (hit->sceneObject()->CompareTag("Dragable")) _DragState = 1;
            return;
        }
        case engine::TouchPhase::Moved: {
            // The first Moved event just stores its position: the difference is then zero and the
            // case returns below.
            if (IsUnset(_OldPosition1)) _OldPosition1 = touch.position;
            const engine::Vector3 now = WorldPoint(touch.position);
            const engine::Vector3 d = now - WorldPoint(_OldPosition1);
            if (d.magnitude() <= 0) {
                _Momentum = {};
                return;
            }
            if (_DragState == 2) {
                OnDrag(now);
            } else if (_DragState == 1) {
                _DragState = 2;
                OnDragStart(now);
            } else {
                if (!_Moved) OnMoveStart();
                _Moved = true;
                // Holds the pan in world units; the camera itself moves in ApplyMomentum, later in
                // the same update.
                _Momentum = {d.x, d.y};
                SwitchEventSystem(false);
            }
            _OldPosition1 = touch.position;
            return;
        }
        case engine::TouchPhase::Ended: {
            if (_DragState == 2) {
                OnDragEnd();
            } else if (!_Moved && !IsTouchUI()) {
                if (engine::Collider* hit = TapHit(touch.position)) OnClick(hit->node());
            }
            _DragState = 0;
            _Moved = false;
            _TargetPos = {};
            _OldPosition1 = {};
            _OldPosition2 = {};
            return;
        }
        default:
            return;
    }
}

void Camera2D::TwoTouches(const engine::Touch& t0, const engine::Touch& t1) {
    if (IsUnset(_OldPosition1)) _OldPosition1 = t0.position;
    if (IsUnset(_OldPosition2)) _OldPosition2 = t1.position;
    if (t0.phase == engine::TouchPhase::Moved || t1.phase == engine::TouchPhase::Moved) {
        const engine::Vector2 p1 = t0.position;
        const engine::Vector2 p2 = t1.position;
        // The midpoint is fixed at the first movement and kept for the whole gesture, so the zoom
        // focus does not wander with the fingers.
        if (IsUnset(_TargetPos)) _TargetPos = (p1 + p2) * 0.5f;
        const float d0 = (_OldPosition1 - _OldPosition2).magnitude();
        const float d1 = (p1 - p2).magnitude();
        // Fingers moving in parallel keep their distance and are ignored. Spreading from 200 to
        // 230 passes a length of 30, which at zoomSpeed 0.01 takes 0.3 off the size.
        if (std::abs(d1 - d0) > 0.0001f) {
            const engine::Vector2 direction = (p1 - _OldPosition1) + (p2 - _OldPosition2);
            ZoomMove(d1 - d0, {_TargetPos.x, _TargetPos.y, 0}, {direction.x, direction.y, 0});
        }
        _OldPosition1 = p1;
        _OldPosition2 = p2;
        // Keeps the release of the last finger from counting as a tap.
        _Moved = true;
    }
    if (t0.phase == engine::TouchPhase::Ended) _OldPosition1 = {};
    if (t1.phase == engine::TouchPhase::Ended) _OldPosition2 = {};
}

void Camera2D::ApplyMomentum() {
    // A moveDecay of 0 stops here, so momentum then moves nothing.
    if (moveDecay == 0 || _Momentum == engine::Vector2::zero) return;
    Move(_Momentum.x, _Momentum.y);
    // Shrinks per frame, not per second: moveDecay 0.1 takes 1 to 0.9, then 0.81. Below 0.001 it
    // snaps to zero, which ends the glide.
    _Momentum -= _Momentum * moveDecay;
    if (_Momentum.magnitude() < 0.001f) _Momentum = {};
}

}  // namespace client
