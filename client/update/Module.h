#pragma once

#include "engine/reflect/Module.h"

namespace client {

// The update screen as a document type.
engine::reflect::Module UpdateModule();

}  // namespace client
