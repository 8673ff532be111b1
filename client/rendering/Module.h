#pragma once

#include "engine/reflect/Module.h"

namespace client {

// Post effects and masks.
engine::reflect::Module RenderingModule();

}  // namespace client
