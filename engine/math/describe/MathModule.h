#pragma once

#include "engine/reflect/Module.h"

namespace engine {

// The math values as script value classes.
reflect::Module MathModule();

}  // namespace engine
