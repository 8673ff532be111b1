#pragma once

#include <memory>
#include <string>

#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlScreenTarget.h"

struct SDL_Window;

namespace engine {

// OpenGL ES 3.0 in an SDL2 window. The screen is drawn into a framebuffer
// object of the device's screen size, exactly as headless, and each frame is
// scaled into the window and swapped with vsync; so a screenshot reads the
// same pixels in both. The window opens at the screen's size, scaled down to
// fit the desktop with the aspect kept.
class SdlWindowContext final : public GlContext {
  public:
    static std::unique_ptr<SdlWindowContext> Create(int width, int height, const std::string& title,
                                                    std::string& error);
    ~SdlWindowContext() override;
    SdlWindowContext(const SdlWindowContext&) = delete;
    SdlWindowContext& operator=(const SdlWindowContext&) = delete;

    unsigned screenFramebuffer() const override { return screen_->framebuffer(); }
    int width() const override { return screen_->width(); }
    int height() const override { return screen_->height(); }
    void Resize(int width, int height) override { screen_->Resize(width, height); }
    void Present() override;

    // Window pixels per screen pixel (below 1 when the window was scaled down).
    float scale() const { return scale_; }
    unsigned windowId() const;

  private:
    SdlWindowContext() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlScreenTarget> screen_;
    float scale_ = 1;
};

}  // namespace engine
