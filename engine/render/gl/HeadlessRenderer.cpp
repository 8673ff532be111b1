/*
 * Opens an EGL context without a window and hands it to a GlRenderer; a failed context yields
 * null, with error already filled.
 */
#include "engine/render/gl/HeadlessRenderer.h"

#include "engine/render/gl/EglHeadlessContext.h"
#include "engine/render/gl/GlRenderer.h"

namespace engine {

std::unique_ptr<Renderer> MakeHeadlessRenderer(int width, int height, std::string& error) {
    auto context = EglHeadlessContext::Create(width, height, error);
    if (!context) return nullptr;
    return std::make_unique<GlRenderer>(std::move(context));
}

}  // namespace engine
