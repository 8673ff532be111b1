#pragma once

#include "engine/reflect/Module.h"

namespace client {

// The network manager and its status codes.
engine::reflect::Module NetworkModule();

}  // namespace client
