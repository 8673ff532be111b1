#pragma once

#include "engine/reflect/Module.h"

namespace engine {

// Touches, keys and the input state as the scripts see them.
reflect::Module InputModule();

}  // namespace engine
