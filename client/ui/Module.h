#pragma once

#include "engine/reflect/Module.h"

namespace client {

// Modules, the UI manager, their enumerations and the event codes.
engine::reflect::Module UiModule();

}  // namespace client
