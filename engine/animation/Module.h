#pragma once

#include "engine/reflect/Module.h"

namespace engine {

// The animator as a document type.
reflect::Module AnimationModule();

}  // namespace engine
