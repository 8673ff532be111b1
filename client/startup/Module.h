#pragma once

#include "engine/reflect/Module.h"

namespace client {

// Boot, the scripts' component helpers and the start scenes.
engine::reflect::Module StartupModule();

}  // namespace client
