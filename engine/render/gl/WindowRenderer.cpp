/*
 * Opens a window context, moves it into a GlRenderer and keeps a plain pointer to it for the
 * caller.
 */
#include "engine/render/gl/WindowRenderer.h"

#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/SdlWindowContext.h"

namespace engine {

std::unique_ptr<Renderer> MakeWindowRenderer(int width, int height, const std::string& title,
                                             SdlWindowContext*& window, std::string& error) {
    auto context = SdlWindowContext::Create(width, height, title, error);
    if (!context) return nullptr;
    // Taken before the move empties context; window stays untouched on failure.
    window = context.get();
    return std::make_unique<GlRenderer>(std::move(context));
}

}  // namespace engine
