#pragma once

#include "engine/reflect/Module.h"

namespace client {

// The tween components and TweenUtils as document and script types.
engine::reflect::Module TweenBehavioursModule();

}  // namespace client
