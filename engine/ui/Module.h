#pragma once

#include "engine/reflect/Module.h"

namespace engine {

// The authorable UI components: rectangles, canvas, graphics, layout.
reflect::Module UiModule();

}  // namespace engine
