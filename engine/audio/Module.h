#pragma once

#include "engine/reflect/Module.h"

namespace engine {

// Audio sources and the listener as scripts and documents see them.
reflect::Module AudioModule();

}  // namespace engine
