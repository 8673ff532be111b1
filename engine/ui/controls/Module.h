#pragma once

#include "engine/reflect/Module.h"

namespace engine {

// The selectable controls and scrolling as document types.
reflect::Module ControlsModule();

}  // namespace engine
