/*
 * Runs once a frame from the player's hook and turns input into handler calls. Process first
 * updates the selected object, then reads touches or the mouse, then the Return key. Each
 * pointer's state stays in pointers_ between frames; a raycast refreshes its hit, and the
 * enter/exit, press, drag and release steps compare that with what they stored earlier. Handlers
 * can disable the system from inside any of these steps, so the steps test halted_ after their
 * calls and return, leaving the stored state fit for CancelAll to finish.
 */
#include "engine/ui/events/EventSystem.h"

#include <algorithm>
#include <set>

#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/ExecuteEvents.h"

namespace engine {

namespace {

using EE = ExecuteEvents;

// The target comes first and the root last. A null target gives an empty chain, which makes
// HandleEnterExit exit all that was entered.
std::vector<Ref<SceneObject>> ChainOf(SceneObject* target) {
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* o = target; o; o = o->parent()) chain.emplace_back(o);
    return chain;
}

bool Contains(const std::vector<Ref<SceneObject>>& list, const Ref<SceneObject>& o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

}  // namespace

EventSystem::~EventSystem() {
    std::erase(enabled_, this);
}

EventSystem* EventSystem::current() {
    return enabled_.empty() ? nullptr : enabled_.back();
}

void EventSystem::OnEnable() {
    // Erasing first avoids a duplicate and moves a system enabled again to the back, where
    // current() looks.
    std::erase(enabled_, this);
    enabled_.push_back(this);
    if (Player* p = Player::Current()) {
        hook_ = p->AddHook(FramePhase::PointerEvents, [this] {
            // Tested at each call, as several enabled systems may have hooks at once. When the
            // current one is disabled, the one enabled before it takes over without a new hook.
            if (current() == this) Process();
        });
    }
}

void EventSystem::OnDisable() {
    hook_.Cancel();
    std::erase(enabled_, this);
    // Handlers up the stack still hold pointer state: end it after them.
    if (processing_) {
        halted_ = true;
        return;
    }
    CancelAll();
}

void EventSystem::SetSelectedObject(SceneObject* object) {
    // While select or deselect handlers run, selecting_ turns further calls into no-ops, so a
    // handler cannot change the selection from inside.
    if (selecting_ || selected_.get() == object) return;
    selecting_ = true;
    BaseEventData data(this);
    Ref<SceneObject> old = selected_;
    // Set before the deselect handlers run, so they already see the new selection. It is tested
    // again below because one of them may destroy the new object.
    selected_ = object;
    if (old) EE::Execute(old.get(), &IDeselectHandler::OnDeselect, data);
    if (selected_) EE::Execute(selected_.get(), &ISelectHandler::OnSelect, data);
    selecting_ = false;
}

std::vector<GraphicHit> EventSystem::RaycastAll(const Vector2& screenPoint) const {
    return GraphicRaycaster::RaycastAll(screenPoint);
}

bool EventSystem::IsPointerOverObject(int pointerId) const {
    const PointerEventData* data = pointer(pointerId);
    return data && data->pointerEnter;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::Process() {
    if (processing_) return;
    processing_ = true;
    halted_ = false;
    {
        // Handlers may not destroy this system's object underneath it.
        SceneObject::BusyScope busy(sceneObject());
        if (selected_) {
            BaseEventData data(this);
            EE::Execute(selected_.get(), &IUpdateSelectedHandler::OnUpdateSelected, data);
        }
        if (!halted_) {
            if (Input::touchCount() > 0) {
                ProcessTouches();
            } else {
                ProcessMouse();
            }
        }
        // Keys come after the pointers, so a press that moves the selection this frame also
        // decides who gets the submit.
        if (!halted_) ProcessKeys();
    }
    processing_ = false;
    if (halted_) {
        // Cleared before CancelAll, because the release and exit steps return early while halted_
        // is set and would leave pointers half ended.
        halted_ = false;
        CancelAll();
    }
}

PointerEventData& EventSystem::Data(int pointerId, const Vector2& position, bool& created) {
    auto [it, inserted] = pointers_.try_emplace(pointerId, this);
    created = inserted;
    PointerEventData& data = it->second;
    if (inserted) {
        // A new pointer starts at its current position, so its first delta is zero. Later calls
        // measure from the last one: from (100, 50) to (104, 50) gives (4, 0).
        data.pointerId = pointerId;
        data.position = position;
    }
    data.delta = position - data.position;
    data.position = position;
    data.scrollDelta = {};
    return data;
}

void EventSystem::UpdateHit(PointerEventData& data) {
    auto hits = RaycastAll(data.position);
    data.pointerCurrentRaycast = hits.empty() ? GraphicHit{} : hits.front();
}

void EventSystem::ProcessTouches() {
    std::set<int> seen;
    for (const Touch& touch : Input::touches()) {
        seen.insert(touch.fingerId);
        ProcessTouch(touch);
        if (halted_) return;
    }
    // Fingers that vanished without an end (an input reset) are let go.
    std::vector<int> vanished;
    for (const auto& [id, data] : pointers_) {
        // Mouse ids are negative and are left alone here. Ids are collected first because erasing
        // within this loop would invalidate its iterator.
        if (id >= 0 && !seen.contains(id)) vanished.push_back(id);
    }
    for (int id : vanished) {
        auto it = pointers_.find(id);
        if (it == pointers_.end()) continue;
        CancelPointer(it->second);
        if (halted_) return;
        pointers_.erase(id);
    }
    // Remembered so that MouseEchoesTouch can recognise the resting mouse in the next frame
    // without touches.
    if (Input::simulateMouseWithTouches()) touchMousePosition_ = Vector2(Input::mousePosition());
}

void EventSystem::ProcessTouch(const Touch& touch) {
    bool created = false;
    PointerEventData& data = Data(touch.fingerId, touch.position, created);
    data.button = PointerButton::Left;
    UpdateHit(data);
    // The map keeps its nodes while processing, so data stays valid; objects
    // may die in any handler, so they are held as Refs.
    switch (touch.phase) {
        case TouchPhase::Began:
            HandleEnterExit(data, data.pointerCurrentRaycast.object.get());
            // At least 1, since ProcessPress takes 0 to mean that it must count the clicks itself.
            if (!halted_) ProcessPress(data, std::max(touch.tapCount, 1));
            return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            HandleEnterExit(data, data.pointerCurrentRaycast.object.get());
            if (!halted_) ProcessDrag(data);
            return;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // The last movement is delivered before the release, so the drag handler sees the
            // final position.
            ProcessDrag(data);
            if (halted_) return;
            ProcessRelease(data, touch.phase == TouchPhase::Canceled);
            if (halted_) return;
            HandleEnterExit(data, nullptr);
            if (halted_) return;
            // Erased last. After a halt above, the entry stays in the map for CancelAll to end.
            pointers_.erase(touch.fingerId);
            return;
    }
}

// After a finger lifts, a simulated mouse rests where it was, button up; it
// is no pointer of its own until the mouse moves or clicks.
bool EventSystem::MouseEchoesTouch() const {
    if (!touchMousePosition_) return false;
    if (Vector2(Input::mousePosition()) != *touchMousePosition_) return false;
    for (int b = 0; b < 3; ++b) {
        if (Input::GetMouseButton(b) || Input::GetMouseButtonDown(b) || Input::GetMouseButtonUp(b))
            return false;
    }
    return true;
}

void EventSystem::ProcessMouse() {
    if (MouseEchoesTouch()) return;
    // Forgotten once the mouse acts by itself, so coming back to the same point later does not
    // silence it.
    touchMousePosition_.reset();
    const Vector2 position(Input::mousePosition());
    bool created = false;
    PointerEventData& left = Data(kMouseLeftId, position, created);
    left.button = PointerButton::Left;
    left.scrollDelta = Input::mouseScrollDelta();
    UpdateHit(left);
    const Ref<SceneObject> over = left.pointerCurrentRaycast.object;
    HandleEnterExit(left, over.get());
    if (halted_) return;

    const int ids[] = {kMouseLeftId, kMouseRightId, kMouseMiddleId};
    for (int b = 0; b < 3; ++b) {
        // The left pointer is not fetched again: a second Data call in the frame would zero its
        // delta and scrollDelta.
        PointerEventData& data = b == 0 ? left : Data(ids[b], position, created);
        if (b != 0) {
            data.button = PointerButton(b);
            data.pointerCurrentRaycast = left.pointerCurrentRaycast;
            // hovered is not copied. Enter and exit go through the left pointer alone, and
            // cancelling the other two sends no second exit.
            data.pointerEnter = left.pointerEnter;
        }
        // Separate tests rather than alternatives, so a button pressed and released within one
        // frame still gets both steps, in order.
        if (Input::GetMouseButtonDown(b)) ProcessPress(data, 0);
        if (halted_) return;
        if (Input::GetMouseButton(b) || Input::GetMouseButtonUp(b)) ProcessDrag(data);
        if (halted_) return;
        if (Input::GetMouseButtonUp(b)) ProcessRelease(data, false);
        if (halted_) return;
    }
    if (over && left.scrollDelta.sqrMagnitude() > 0) {
        EE::ExecuteHierarchy(over.get(), &IScrollHandler::OnScroll, left);
    }
}

void EventSystem::ProcessKeys() {
    if (!selected_ || !Input::GetKeyDown(KeyCode::Return)) return;
    BaseEventData data(this);
    EE::Execute(selected_.get(), &ISubmitHandler::OnSubmit, data);
}

// Exits go to the objects the pointer left, enters to those it reached,
// deepest first; objects above both stay entered. hovered always lists the
// objects entered and not yet exited, so a halt in between ends them once.
void EventSystem::HandleEnterExit(PointerEventData& data, SceneObject* target) {
    // A null target must go on: pointerEnter also reads null once its object is destroyed, while
    // parents in hovered still await their exit.
    if (data.pointerEnter.get() == target && target) return;
    const auto newChain = ChainOf(target);
    const auto oldChain = data.hovered;
    data.pointerEnter = target;
    // Moving from a button to its sibling in the same panel exits the button and enters the
    // sibling; the panel is in both chains and hears nothing.
    for (const auto& o : oldChain) {
        if (!o || Contains(newChain, o)) continue;
        // Removed before the call, so a halt in the exit handler does not lead to a second exit
        // from CancelAll.
        std::erase(data.hovered, o);
        EE::Execute(o.get(), &IPointerExitHandler::OnPointerExit, data);
        if (halted_) return;
    }
    std::vector<Ref<SceneObject>> pending;
    for (const auto& o : newChain) {
        if (o && !Contains(oldChain, o)) pending.push_back(o);
    }
    auto entered = [&] {
        std::vector<Ref<SceneObject>> out;
        for (const auto& o : newChain) {
            if (o && !Contains(pending, o)) out.push_back(o);
        }
        return out;
    };
    data.hovered = entered();
    while (!pending.empty()) {
        const Ref<SceneObject> o = pending.front();
        // Taken off pending before its handler runs, so hovered counts it as entered. Objects
        // still pending at a halt get no exit.
        pending.erase(pending.begin());
        data.hovered = entered();
        if (!o) continue;
        EE::Execute(o.get(), &IPointerEnterHandler::OnPointerEnter, data);
        if (halted_) return;
    }
}

void EventSystem::ProcessPress(PointerEventData& data, int tapCount) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.used = false;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // A handler may destroy the hit object (a parent may destroy its child).
    const Ref<SceneObject> over = data.pointerCurrentRaycast.object;

    // Pressing elsewhere than the selected object ends its selection.
    if (selected_ && EE::GetEventHandler<ISelectHandler>(over.get()) != selected_.get()) {
        SetSelectedObject(nullptr);
        if (halted_) return;
    }

    SceneObject* pressed = EE::GetEventHandler<IPointerDownHandler>(over.get());
    const bool handlesDown = pressed != nullptr;
    // Without a press handler the nearest click handler takes the press, so objects that only
    // handle clicks can still be clicked.
    if (!pressed) pressed = EE::GetEventHandler<IPointerClickHandler>(over.get());
    const float now = Time::unscaledTime();
    if (tapCount > 0) {
        data.clickCount = tapCount;
    } else {
        // With a 0.3 second limit, mouse presses on one object at 1.0, 1.2 and 1.6 seconds count
        // 1, 2 and 1. lastPress is set at release, and is null after a drag that another object
        // took, which restarts the count.
        const bool repeat =
            pressed && data.lastPress.get() == pressed && now - data.clickTime < kMultiClickSeconds;
        data.clickCount = repeat ? data.clickCount + 1 : 1;
    }
    data.clickTime = now;
    // Stored before OnPointerDown, so that a handler that halts the system still gets its
    // OnPointerUp from the cancel.
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    if (handlesDown) EE::Execute(pressed, &IPointerDownHandler::OnPointerDown, data);
    if (halted_) return;

    data.pointerDrag = EE::GetEventHandler<IDragHandler>(over.get());
    if (data.pointerDrag) {
        EE::Execute(data.pointerDrag.get(),
                    &IInitializePotentialDragHandler::OnInitializePotentialDrag, data);
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.pointerDrag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        const float threshold = float(pixelDragThreshold_);
        const float moved = (data.position - data.pressPosition).sqrMagnitude();
        // Squares are compared to save a root. With a threshold of 10, a move of (6, 7) gives 85
        // and waits, while (6, 8) gives 100 and starts the drag.
        if (data.useDragThreshold && moved < threshold * threshold) return;
        EE::Execute(data.pointerDrag.get(), &IBeginDragHandler::OnBeginDrag, data);
        // Set before the halt test, so an OnBeginDrag that halts is still matched by OnEndDrag.
        data.dragging = true;
        if (halted_) return;
    }
    // A drag taken by another object ends the press without a click.
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
        EE::Execute(data.pointerPress.get(), &IPointerUpHandler::OnPointerUp, data);
        data.eligibleForClick = false;
        // Cleared so that the release does not send a second OnPointerUp.
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        if (halted_) return;
    }
    if (data.pointerDrag) EE::Execute(data.pointerDrag.get(), &IDragHandler::OnDrag, data);
}

void EventSystem::ProcessRelease(PointerEventData& data, bool canceled) {
    const Ref<SceneObject> over = data.pointerCurrentRaycast.object;
    // After a halt the press is over; the drag, if any, ends with the cancel.
    auto endPress = [&data] {
        data.eligibleForClick = false;
        data.lastPress = data.pointerPress;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    };
    if (data.pointerPress)
        EE::Execute(data.pointerPress.get(), &IPointerUpHandler::OnPointerUp, data);
    if (halted_) return endPress();
    SceneObject* clickHandler = EE::GetEventHandler<IPointerClickHandler>(over.get());
    // A click needs the object that took the press to be the nearest click handler under the
    // pointer now. A cancel skips click and drop but still sends the up and the end of drag.
    if (!canceled && data.eligibleForClick && data.pointerPress &&
        data.pointerPress.get() == clickHandler) {
        EE::Execute(clickHandler, &IPointerClickHandler::OnPointerClick, data);
        if (halted_) return endPress();
    }
    if (!canceled && data.dragging && data.pointerDrag && over) {
        EE::ExecuteHierarchy(over.get(), &IDropHandler::OnDrop, data);
        if (halted_) return endPress();
    }
    endPress();
    if (data.dragging && data.pointerDrag) {
        EE::Execute(data.pointerDrag.get(), &IEndDragHandler::OnEndDrag, data);
    }
    // Cleared even if OnEndDrag halted the system, so the cancel that follows does not end the
    // drag twice.
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void EventSystem::CancelPointer(PointerEventData& data) {
    data.delta = {};
    ProcessRelease(data, true);
    if (!halted_) HandleEnterExit(data, nullptr);
}

void EventSystem::CancelAll() {
    // Moved out first, so handlers that disable the system again or look up a pointer meet an
    // empty map, not one being iterated.
    auto pointers = std::move(pointers_);
    pointers_.clear();
    for (auto& [id, data] : pointers) CancelPointer(data);
}

}  // namespace engine
