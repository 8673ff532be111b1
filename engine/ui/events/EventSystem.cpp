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
    std::erase(enabled_, this);
    enabled_.push_back(this);
    if (Player* p = Player::Current()) {
        hook_ = p->AddHook(FramePhase::PointerEvents, [this] {
            if (current() == this) Process();
        });
    }
}

void EventSystem::OnDisable() {
    hook_.Cancel();
    std::erase(enabled_, this);
    CancelAll();
}

void EventSystem::SetSelectedObject(SceneObject* object) {
    if (selecting_ || selected_.get() == object) return;
    selecting_ = true;
    BaseEventData data(this);
    Ref<SceneObject> old = selected_;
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
    if (selected_) {
        BaseEventData data(this);
        EE::Execute(selected_.get(), &IUpdateSelectedHandler::OnUpdateSelected, data);
    }
    if (Input::touchCount() > 0) {
        ProcessTouches();
    } else {
        ProcessMouse();
    }
    ProcessKeys();
}

PointerEventData& EventSystem::Data(int pointerId, const Vector2& position, bool& created) {
    auto [it, inserted] = pointers_.try_emplace(pointerId, this);
    created = inserted;
    PointerEventData& data = it->second;
    if (inserted) {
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
    }
    // Fingers that vanished without an end (an input reset) are let go.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->first >= 0 && !seen.contains(it->first)) {
            CancelPointer(it->second);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
    if (Input::simulateMouseWithTouches()) touchMousePosition_ = Vector2(Input::mousePosition());
}

void EventSystem::ProcessTouch(const Touch& touch) {
    bool created = false;
    PointerEventData& data = Data(touch.fingerId, touch.position, created);
    data.button = PointerButton::Left;
    UpdateHit(data);
    SceneObject* over = data.pointerCurrentRaycast.object.get();
    switch (touch.phase) {
        case TouchPhase::Began:
            HandleEnterExit(data, over);
            ProcessPress(data, std::max(touch.tapCount, 1));
            return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            HandleEnterExit(data, over);
            ProcessDrag(data);
            return;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            ProcessDrag(data);
            ProcessRelease(data, touch.phase == TouchPhase::Canceled);
            HandleEnterExit(data, nullptr);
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
    touchMousePosition_.reset();
    const Vector2 position(Input::mousePosition());
    bool created = false;
    PointerEventData& left = Data(kMouseLeftId, position, created);
    left.button = PointerButton::Left;
    left.scrollDelta = Input::mouseScrollDelta();
    UpdateHit(left);
    SceneObject* over = left.pointerCurrentRaycast.object.get();
    HandleEnterExit(left, over);

    const int ids[] = {kMouseLeftId, kMouseRightId, kMouseMiddleId};
    for (int b = 0; b < 3; ++b) {
        PointerEventData& data = b == 0 ? left : Data(ids[b], position, created);
        if (b != 0) {
            data.button = PointerButton(b);
            data.pointerCurrentRaycast = left.pointerCurrentRaycast;
            data.pointerEnter = left.pointerEnter;
        }
        if (Input::GetMouseButtonDown(b)) ProcessPress(data, 0);
        if (Input::GetMouseButton(b) || Input::GetMouseButtonUp(b)) ProcessDrag(data);
        if (Input::GetMouseButtonUp(b)) ProcessRelease(data, false);
    }
    if (left.scrollDelta.sqrMagnitude() > 0) {
        EE::ExecuteHierarchy(over, &IScrollHandler::OnScroll, left);
    }
}

void EventSystem::ProcessKeys() {
    if (!selected_ || !Input::GetKeyDown(KeyCode::Return)) return;
    BaseEventData data(this);
    EE::Execute(selected_.get(), &ISubmitHandler::OnSubmit, data);
}

// Exits go to the objects the pointer left, enters to those it reached,
// deepest first; objects above both stay entered.
void EventSystem::HandleEnterExit(PointerEventData& data, SceneObject* target) {
    if (data.pointerEnter.get() == target && target) return;
    auto newChain = ChainOf(target);
    const auto oldChain = std::move(data.hovered);
    data.hovered.clear();
    data.pointerEnter = target;
    for (const auto& o : oldChain) {
        if (o && !Contains(newChain, o))
            EE::Execute(o.get(), &IPointerExitHandler::OnPointerExit, data);
    }
    data.hovered = newChain;
    for (const auto& o : newChain) {
        if (o && !Contains(oldChain, o))
            EE::Execute(o.get(), &IPointerEnterHandler::OnPointerEnter, data);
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
    SceneObject* over = data.pointerCurrentRaycast.object.get();

    // Pressing elsewhere than the selected object ends its selection.
    if (selected_ && EE::GetEventHandler<ISelectHandler>(over) != selected_.get()) {
        SetSelectedObject(nullptr);
    }

    SceneObject* pressed = EE::GetEventHandler<IPointerDownHandler>(over);
    const bool handlesDown = pressed != nullptr;
    if (!pressed) pressed = EE::GetEventHandler<IPointerClickHandler>(over);
    const float now = Time::unscaledTime();
    if (tapCount > 0) {
        data.clickCount = tapCount;
    } else {
        const bool repeat =
            pressed && data.lastPress.get() == pressed && now - data.clickTime < kMultiClickSeconds;
        data.clickCount = repeat ? data.clickCount + 1 : 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    if (handlesDown) EE::Execute(pressed, &IPointerDownHandler::OnPointerDown, data);

    data.pointerDrag = EE::GetEventHandler<IDragHandler>(over);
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
        if (data.useDragThreshold && moved < threshold * threshold) return;
        EE::Execute(data.pointerDrag.get(), &IBeginDragHandler::OnBeginDrag, data);
        data.dragging = true;
    }
    // A drag taken by another object ends the press without a click.
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
        EE::Execute(data.pointerPress.get(), &IPointerUpHandler::OnPointerUp, data);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    if (data.pointerDrag) EE::Execute(data.pointerDrag.get(), &IDragHandler::OnDrag, data);
}

void EventSystem::ProcessRelease(PointerEventData& data, bool canceled) {
    SceneObject* over = data.pointerCurrentRaycast.object.get();
    if (data.pointerPress)
        EE::Execute(data.pointerPress.get(), &IPointerUpHandler::OnPointerUp, data);
    SceneObject* clickHandler = EE::GetEventHandler<IPointerClickHandler>(over);
    if (!canceled && data.eligibleForClick && data.pointerPress &&
        data.pointerPress.get() == clickHandler) {
        EE::Execute(clickHandler, &IPointerClickHandler::OnPointerClick, data);
    }
    if (!canceled && data.dragging && data.pointerDrag) {
        EE::ExecuteHierarchy(over, &IDropHandler::OnDrop, data);
    }
    data.eligibleForClick = false;
    data.lastPress = data.pointerPress;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (data.dragging && data.pointerDrag) {
        EE::Execute(data.pointerDrag.get(), &IEndDragHandler::OnEndDrag, data);
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void EventSystem::CancelPointer(PointerEventData& data) {
    data.delta = {};
    ProcessRelease(data, true);
    HandleEnterExit(data, nullptr);
}

void EventSystem::CancelAll() {
    auto pointers = std::move(pointers_);
    pointers_.clear();
    for (auto& [id, data] : pointers) CancelPointer(data);
}

}  // namespace engine
