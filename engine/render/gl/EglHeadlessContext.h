#pragma once

#include <memory>
#include <string>

#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlScreenTarget.h"

namespace engine {

// OpenGL ES 3.0 without a window: EGL on Mesa's surfaceless platform (llvmpipe
// on a machine without a GPU), drawing the screen into a framebuffer object.
class EglHeadlessContext final : public GlContext {
  public:
    // Null with the reason when no such context can be made here.
    static std::unique_ptr<EglHeadlessContext> Create(int width, int height, std::string& error);
    ~EglHeadlessContext() override;
    EglHeadlessContext(const EglHeadlessContext&) = delete;
    EglHeadlessContext& operator=(const EglHeadlessContext&) = delete;

    unsigned screenFramebuffer() const override { return screen_->framebuffer(); }
    int width() const override { return screen_->width(); }
    int height() const override { return screen_->height(); }
    void Resize(int width, int height) override { screen_->Resize(width, height); }
    void Present() override {}

  private:
    EglHeadlessContext() = default;

    void* display_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlScreenTarget> screen_;
};

}  // namespace engine
