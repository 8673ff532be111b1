#pragma once

#include "engine/reflect/Module.h"

namespace client {

// The camera agents that report to UI modules and scripts, and the UI
// follower of scene objects.
engine::reflect::Module CameraAgentsModule();

}  // namespace client
