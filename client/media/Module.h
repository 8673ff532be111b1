#pragma once

#include "engine/reflect/Module.h"

namespace client {

// Sound, voice and video managers as the scripts and documents see them.
engine::reflect::Module MediaModule();

}  // namespace client
