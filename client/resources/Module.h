#pragma once

#include "engine/reflect/Module.h"

namespace client {

// Resource handles, tables, caches and localized texts.
engine::reflect::Module ResourcesModule();

}  // namespace client
