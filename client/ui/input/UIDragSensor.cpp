/*
 * Sorts a drag into horizontal or vertical at its beginning, reports it to the UI module and
 * forwards the pointer events to the dragger for that direction. The direction and isDragValid
 * last from begin to end, and the two sensor classes differ here in the value they report for each
 * step.
 */
#include "client/ui/input/UIDragSensor.h"

#include <cmath>

#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/events/PointerEventData.h"

namespace client {

// A uiMod that is already set wins over the search. With none found, the whole scene object is
// destroyed, not just this component.
void DragSensorBase::OnStart() {
    if (!uiMod) uiMod = GetComponentInParent<UIMod>();
    if (uiMod) return;
    engine::Console::Error("Can't Find UIMod:" + sceneObject()->name());
    engine::SceneObject::Destroy(sceneObject());
}

// 1 is horizontal and 2 vertical; 0, an unclassified drag, has no receiver.
engine::SceneObject* DragSensorBase::Receiver() const {
    if (_dragType == 1) return horDragger.get();
    if (_dragType == 2) return vicDragger.get();
    return nullptr;
}

void DragSensorBase::OnBeginDrag(engine::PointerEventData& data) {
    // Checked at the beginning only, so a second finger put down later does not stop a running
    // drag.
    if (!uiMod || !uiMod->InputValid()) return;
    isDragValid = true;
    if (data.delta.magnitude() < dragThreshold) return;  // valid, but unclassified
    // A tie counts as vertical. A delta of (3, -4) has length 5 and, as 4 >= 3, gives 2.
    _dragType = std::abs(data.delta.y) >= std::abs(data.delta.x) ? 2 : 1;
    if (ReportsBeforeForwarding()) uiMod->OnEvent(UIEVENT::DRAGSENSOR_BEGIN, controlID, _dragType);
    if (auto* receiver = Receiver())
        engine::ExecuteEvents::Execute(receiver, &engine::IBeginDragHandler::OnBeginDrag, data);
    if (!ReportsBeforeForwarding()) uiMod->OnEvent(UIEVENT::DRAGSENSOR_BEGIN, controlID, _dragType);
}

void DragSensorBase::OnDrag(engine::PointerEventData& data) {
    if (!isDragValid) return;
    if (enableOnDragEvent && uiMod)
        uiMod->OnEvent(UIEVENT::DRAGSENSOR_ON, controlID, StepValue(data));
    if (auto* receiver = Receiver())
        engine::ExecuteEvents::Execute(receiver, &engine::IDragHandler::OnDrag, data);
}

void DragSensorBase::OnEndDrag(engine::PointerEventData& data) {
    if (!isDragValid) return;
    if (uiMod) uiMod->OnEvent(UIEVENT::DRAGSENSOR_END, controlID, {});
    if (auto* receiver = Receiver())
        engine::ExecuteEvents::Execute(receiver, &engine::IEndDragHandler::OnEndDrag, data);
    // Reset after forwarding, because Receiver() reads _dragType.
    _dragType = 0;
    isDragValid = false;
}

engine::Vector2 UIDragSensor::StepValue(const engine::PointerEventData& data) const {
    return data.delta;
}

engine::Vector2 UIDragSensorByPos::StepValue(const engine::PointerEventData& data) const {
    return data.position;
}

}  // namespace client
