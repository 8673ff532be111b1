#pragma once

#include "engine/reflect/Module.h"

namespace engine {

// Cameras and sorting groups.
reflect::Module RenderModule();

}  // namespace engine
