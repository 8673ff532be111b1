#pragma once

#include "engine/reflect/Module.h"

namespace client {

// Small motion components placed on scene objects: Shake and Elastic.
engine::reflect::Module BehavioursModule();

}  // namespace client
