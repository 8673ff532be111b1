/*
 * Sets up drawing for a run and saves pictures of it. The setup makes a window or offscreen
 * renderer at the current screen size, wraps it in a render system tied to the player and adds the
 * drawer for UI canvases. The screen must have been given its size before that.
 */
#include "app/Rendering.h"

#include "engine/platform/Console.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/HeadlessRenderer.h"
#include "engine/render/gl/WindowRenderer.h"
#include "engine/ui/UiCanvasDrawer.h"

namespace app {

std::unique_ptr<engine::RenderSystem> StartRendering(engine::Player& player, RenderMode mode,
                                                     engine::SdlWindowContext*& window,
                                                     std::string& error) {
    // Cleared first, so a headless run leaves it null; the frame loop pumps window events only
    // when it is set.
    window = nullptr;
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    // Off would fall into the headless branch, so the caller tests for it beforehand.
    auto renderer = mode == RenderMode::Window
                        ? engine::MakeWindowRenderer(w, h, "game-client", window, error)
                        : engine::MakeHeadlessRenderer(w, h, error);
    if (!renderer) {
        // error already holds the reason from the failed call and is wrapped in place, as in "no
        // window: reason".
        error = std::string(mode == RenderMode::Window ? "no window"
                                                       : "no headless OpenGL ES 3 "
                                                         "context") +
                ": " + error;
        return nullptr;
    }
    auto rendering = std::make_unique<engine::RenderSystem>(player, std::move(renderer));
    rendering->SetContentDrawer(std::make_unique<engine::UiCanvasDrawer>());
    return rendering;
}

bool WriteScreenshot(engine::RenderSystem& rendering, const std::string& file) {
    std::string error;
    if (!rendering.WriteScreenshot(file, error)) {
        engine::Console::Error("game-client: screenshot: " + error);
        return false;
    }
    engine::Console::Info("game-client: screenshot \"" + file + "\" after frame " +
                          std::to_string(rendering.framesDrawn()));
    return true;
}

}  // namespace app
