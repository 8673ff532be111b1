#pragma once

#include "engine/reflect/Module.h"

namespace engine {

// Textures and sprites as document references.
reflect::Module AssetsModule();

}  // namespace engine
