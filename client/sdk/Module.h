#pragma once

#include "engine/reflect/Module.h"

namespace client {

// The SDK bridges.
engine::reflect::Module SdkModule();

}  // namespace client
