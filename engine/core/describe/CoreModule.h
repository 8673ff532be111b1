#pragma once

#include "engine/reflect/Module.h"

namespace engine {

// Objects, scene objects, components, nodes and the frame clock.
reflect::Module CoreModule();

}  // namespace engine
