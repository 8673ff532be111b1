#pragma once

#include "engine/reflect/Module.h"

namespace engine {

// The video player and its display as scripts and documents see them.
reflect::Module VideoModule();

}  // namespace engine
