#pragma once

#include "engine/reflect/Module.h"

namespace engine {

// The colliders as document and script types.
reflect::Module PhysicsModule();

}  // namespace engine
