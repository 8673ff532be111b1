/*
 * Describes the event system, the pointer buttons and the pointer data to the reflection layer, as
 * one named module.
 */
#include "engine/ui/events/Module.h"

#include "engine/reflect/Class.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

reflect::Module EventsModule() {
    // Calling EventsModule registers nothing by itself; the registrations below run when the
    // describe callback is invoked.
    return {.name = "ui/events", .describe = [] {
                using reflect::Use;
                // The threshold goes through its getter and setter because the member behind them
                // is private.
                reflect::Class<EventSystem, Use::Both>("EventSystem")
                    .Base<Behaviour>()
                    .Property<Use::Saved>("pixelDragThreshold", &EventSystem::pixelDragThreshold,
                                          &EventSystem::SetPixelDragThreshold);
                // Names are paired with values by hand, so a button added to the enum needs its
                // own entry here to be known by name.
                reflect::Enum<PointerButton>("PointerButton", {{"Left", PointerButton::Left},
                                                               {"Right", PointerButton::Right},
                                                               {"Middle", PointerButton::Middle}});
                // A copy in Lua, so scripts can forward or make the data a
                // widget's drag handlers take.
                reflect::Class<PointerEventData>("PointerEventData")
                    .Constructor<>()
                    .Field("pointerId", &PointerEventData::pointerId)
                    .Field("button", &PointerEventData::button)
                    .Field("position", &PointerEventData::position)
                    .Field("delta", &PointerEventData::delta)
                    .Field("pressPosition", &PointerEventData::pressPosition)
                    .Field("dragging", &PointerEventData::dragging);
            }};
}

}  // namespace engine
