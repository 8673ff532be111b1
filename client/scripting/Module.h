#pragma once

#include "engine/reflect/Module.h"

namespace client {

// The Lua manager as the scripts see it.
engine::reflect::Module ScriptingModule();

}  // namespace client
