#pragma once

#include "engine/reflect/Module.h"

namespace client {

// The 2D and 3D camera controllers and the camera utilities.
engine::reflect::Module CamerasModule();

}  // namespace client
