#pragma once

#include "engine/reflect/Module.h"

namespace client {

// Constants, configuration and logs as the scripts see them.
engine::reflect::Module BaseModule();

}  // namespace client
