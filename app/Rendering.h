#pragma once

#include <memory>
#include <string>

#include "app/Options.h"

namespace engine {
class Player;
class RenderSystem;
class SdlWindowContext;
}  // namespace engine

namespace app {

// Drawing for a run that wants pixels: the context of the mode, the renderer
// and the canvases drawn through it, at the screen's size. Null with the
// reason when the context cannot be made. In a window, window is set to it.
std::unique_ptr<engine::RenderSystem> StartRendering(engine::Player& player, RenderMode mode,
                                                     engine::SdlWindowContext*& window,
                                                     std::string& error);

// Writes the screen as last drawn; logs the outcome.
bool WriteScreenshot(engine::RenderSystem& rendering, const std::string& file);

}  // namespace app
