#pragma once

#include "engine/reflect/Module.h"

namespace engine {

// The application as a class-wide table.
reflect::Module PlatformModule();

}  // namespace engine
