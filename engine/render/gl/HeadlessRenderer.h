#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// A renderer on a headless EGL context with a screen of the given size; null
// with the reason when this machine has no such context.
std::unique_ptr<Renderer> MakeHeadlessRenderer(int width, int height, std::string& error);

}  // namespace engine
