#pragma once

#include "engine/reflect/Module.h"

namespace client {

// Gestures, click handlers and the accelerometer parallax as document types.
engine::reflect::Module UiInputModule();

}  // namespace client
