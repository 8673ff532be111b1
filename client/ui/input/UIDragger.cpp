/*
 * Moves a node with the pointer and tells the module about it. OnBeginDrag opens the drag by
 * setting isDragValid and storing two start points, which the later handlers build on; without
 * that flag they return at once. Each step places the node and, with checkDropper on, looks for a
 * dropper beneath it. Events sent through Raise share the one value array, so a method fills its
 * slots right before the call.
 */
#include "client/ui/input/UIDragger.h"

#include <algorithm>
#include <cmath>

#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "client/ui/input/UIDropper.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/PointerEventData.h"

namespace client {

void UIDragger::OnStart() {
    if (!uiMod) uiMod = GetComponentInParent<UIMod>();
    if (!dragObj) dragObj = sceneObject()->node();
}

// Without a RectNode the screen point itself serves as the world point, with z 0; when the
// conversion yields no point, the element's own position stands in.
engine::Vector3 UIDragger::WorldPoint(const engine::PointerEventData& data) const {
    const auto* rect = sceneObject()->nodeAs<engine::RectNode>();
    if (!rect) return {data.position.x, data.position.y, 0};
    const auto world = engine::RectUtility::ScreenPointToWorldPointInRectangle(
        *rect, data.position, data.pressEventCamera());
    return world.value_or(sceneObject()->node()->position());
}

// Returns the first hit that is neither the dragged object nor one of its descendants, found by
// walking up each hit's parents, and null when there is none. Without an event system it falls
// back on the event's own raycast, unfiltered.
engine::SceneObject* UIDragger::ElementUnder(const engine::PointerEventData& data) const {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return data.pointerCurrentRaycast.object.get();
    const engine::SceneObject* dragged = dragObj ? dragObj->sceneObject() : nullptr;
    for (const engine::GraphicHit& hit : events->RaycastAll(data.position)) {
        engine::SceneObject* object = hit.object.get();
        if (!object) continue;
        // The dragged node follows the pointer; look through it.
        bool inDragged = false;
        for (const engine::SceneObject* o = object; o; o = o->parent()) inDragged |= o == dragged;
        if (!inDragged) return object;
    }
    return nullptr;
}

void UIDragger::OnBeginDrag(engine::PointerEventData& data) {
    if (!canDrag || !uiMod || !uiMod->InputValid() || !dragObj) return;
    isDragValid = true;
    _startPos = WorldPoint(data);
    // Taken before the node jumps to the pointer: offset mode adds its steps to this place, and
    // both modes keep its z.
    _dragObjStartPos = dragObj->position();
    dragObj->SetPosition(_startPos);
    value[0] = 0;
    Raise(UIEVENT::UIDRAG);
}

void UIDragger::OnDrag(engine::PointerEventData& data) {
    if (!canDrag || !isDragValid || !dragObj) return;
    const engine::Vector3 world = WorldPoint(data);
    engine::Vector2 v{world.x, world.y};
    if (HasMoveLimit() && navigation == Navigation::follow) {
        // Here v stays a world position, clamped around this element: with own.x at 100 and
        // moveLimit.x at 30, a pointer at 150 gives 130.
        const engine::Vector3 own = sceneObject()->node()->position();
        v.x = std::clamp(v.x, own.x - std::abs(moveLimit.x), own.x + std::abs(moveLimit.x));
        v.y = std::clamp(v.y, own.y - std::abs(moveLimit.y), own.y + std::abs(moveLimit.y));
    } else if (HasMoveLimit()) {
        v = {std::clamp(world.x - _startPos.x, -std::abs(moveLimit.x), std::abs(moveLimit.x)),
             std::clamp(world.y - _startPos.y, -std::abs(moveLimit.y), std::abs(moveLimit.y))};
    }
    if (navigation == Navigation::follow) {
        dragObj->SetPosition({v.x + offset.x, v.y + offset.y, _dragObjStartPos.z});
    } else {
        const engine::Vector2 step =
            normalization ? engine::Vector2{std::abs(v.x), std::abs(v.y)} : v;
        dragObj->SetPosition({_dragObjStartPos.x + scale * step.x,
                              _dragObjStartPos.y + scale * step.y, _dragObjStartPos.z});
    }
    if (dragEventOn) {
        value[0] = 3;
        value[1] = _startPos;
        value[2] = world;
        Raise(UIEVENT::UIDRAG);
    }
    if (checkDropper) CheckDropper(ElementUnder(data));
    if (HasMoveLimit() && std::abs(v.x) >= std::abs(moveLimit.x) &&
        std::abs(v.y) >= std::abs(moveLimit.y)) {
        value[0] = 2;
        value[1] = _startPos;
        value[2] = world;
        Raise(UIEVENT::UIDRAG);
    }
}

void UIDragger::CheckDropper(engine::SceneObject* under) {
    // Leaving comes first, so a move straight from one dropper to another raises UIDRAG_EXIT with
    // the old id, then UIDRAG_ENTER with the new one.
    if (_lastDropper && under != _lastGo.get()) {
        value[0] = _lastDropper->controlID;
        _lastGo = {};
        _lastDropper = {};
        Raise(UIEVENT::UIDRAG_EXIT);
    }
    if (!under || under == _lastGo.get() || !under->CompareTag(dropperTag)) return;
    auto* dropper = under->GetComponent<UIDropper>();
    if (!dropper) return;
    _lastGo = under;
    _lastDropper = dropper;
    value[0] = dropper->controlID;
    Raise(UIEVENT::UIDRAG_ENTER);
}

void UIDragger::OnEndDrag(engine::PointerEventData& data) {
    if (!canDrag || !isDragValid) return;
    value[0] = 1;
    value[1] = _startPos;
    value[2] = WorldPoint(data);
    value[3] = 0;
    engine::SceneObject* under = ElementUnder(data);
    if (auto* dropper = under ? under->GetComponent<UIDropper>() : nullptr) {
        // UIDROP goes out before the closing UIDRAG, whose slot 3 then says 1.
        value[3] = 1;
        dropper->OnDrop(*this);
    }
    Raise(UIEVENT::UIDRAG);
    isDragValid = false;
    _lastGo = {};
    _lastDropper = {};
}

void UIDragger::Raise(int eventID) {
    if (uiMod) uiMod->OnEvent(eventID, controlID, value);
}

}  // namespace client
