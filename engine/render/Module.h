#pragma once

#include "engine/reflect/Module.h"

namespace engine {

// Cameras and sorting groups, and materials as document references.
reflect::Module RenderModule();

}  // namespace engine
