#pragma once

#include "engine/reflect/Module.h"

namespace engine {

// The skeleton graphic as a document type.
reflect::Module SkeletonModule();

}  // namespace engine
