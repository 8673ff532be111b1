#include "engine/ui/events/Module.h"

#include "engine/reflect/Class.h"
#include "engine/ui/events/EventSystem.h"

namespace engine {

reflect::Module EventsModule() {
    return {.name = "ui/events", .describe = [] {
                using reflect::Use;
                reflect::Class<EventSystem, Use::Both>("EventSystem")
                    .Base<Behaviour>()
                    .Property<Use::Saved>("pixelDragThreshold", &EventSystem::pixelDragThreshold,
                                          &EventSystem::SetPixelDragThreshold);
            }};
}

}  // namespace engine
