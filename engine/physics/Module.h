#pragma once

#include "engine/reflect/Module.h"

namespace engine {

// The 2D colliders.
reflect::Module PhysicsModule();

}  // namespace engine
