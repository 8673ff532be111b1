#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class SdlWindowContext;

// A renderer in an SDL2 window of the given screen size, and the window
// (for the host's event pump); null with the reason when none can be made.
std::unique_ptr<Renderer> MakeWindowRenderer(int width, int height, const std::string& title,
                                             SdlWindowContext*& window, std::string& error);

}  // namespace engine
