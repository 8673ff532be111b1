#pragma once

namespace engine {
class SdlWindowContext;
}

namespace app {

// Feeds the window's pending SDL events to the engine: the mouse as finger 0
// plus mouse buttons and position, touch devices as fingers, keys by the
// engine's KeyCode and typed text, a resize as a new screen size (window
// pixels back to screen pixels at the opening scale), closing the window as
// Application.Quit(0).
void PumpWindowEvents(engine::SdlWindowContext& window);

// A window side in screen pixels at that scale: rounded, at least 1.
int ScreenPixels(int windowPixels, float scale);

}  // namespace app
