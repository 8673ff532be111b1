/*
 * Decides which components may receive an event, and logs a handler's exception so that delivery
 * goes on to the next one.
 */
#include "engine/ui/events/ExecuteEvents.h"

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/platform/Console.h"

namespace engine {

bool ExecuteEvents::IsLive(const Component& component) {
    if (component.destroyRequested()) return false;
    const SceneObject* o = component.sceneObject();
    if (!o || !o->activeInHierarchy()) return false;
    const auto* b = dynamic_cast<const Behaviour*>(&component);
    // A component that is not a Behaviour has no enabled state to check, so an active object is
    // enough.
    return !b || b->isActiveAndEnabled();
}

void ExecuteEvents::Report(const Component& handler, std::string_view what) {
    Console::Error("Event handler " + std::string(handler.TypeName()) + " on \"" +
                   handler.sceneObject()->name() + "\" failed: " + std::string(what));
}

}  // namespace engine
