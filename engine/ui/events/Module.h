#pragma once

#include "engine/reflect/Module.h"

namespace engine {

// The event system that dispatches pointer events to the UI.
reflect::Module EventsModule();

}  // namespace engine
