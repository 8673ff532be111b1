#pragma once

#include "engine/reflect/Module.h"

namespace engine {

// The skeleton graphic, the scene skeleton and its afterimage.
reflect::Module SkeletonModule();

}  // namespace engine
