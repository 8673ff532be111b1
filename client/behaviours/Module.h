#pragma once

#include "engine/reflect/Module.h"

namespace client {

// Small components content places on scene objects: Shake, Elastic and the
// tween components with TweenUtils.
engine::reflect::Module BehavioursModule();

}  // namespace client
