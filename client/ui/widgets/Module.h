#pragma once

#include "engine/reflect/Module.h"

namespace client {

// The widgets as document types.
engine::reflect::Module WidgetsModule();

}  // namespace client
