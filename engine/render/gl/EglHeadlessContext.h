#pragma once

#include <memory>
#include <string>

#include "engine/render/gl/GlContext.h"

namespace engine {

// OpenGL ES 3.0 without a window: EGL on Mesa's surfaceless platform (llvmpipe
// on a machine without a GPU), drawing the screen into a framebuffer object
// with an RGBA8 colour and a depth-stencil buffer.
class EglHeadlessContext final : public GlContext {
  public:
    // Null with the reason when no such context can be made here.
    static std::unique_ptr<EglHeadlessContext> Create(int width, int height, std::string& error);
    ~EglHeadlessContext() override;
    EglHeadlessContext(const EglHeadlessContext&) = delete;
    EglHeadlessContext& operator=(const EglHeadlessContext&) = delete;

    unsigned screenFramebuffer() const override { return framebuffer_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void Resize(int width, int height) override;
    void Present() override {}

  private:
    EglHeadlessContext() = default;
    void MakeStorage();

    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depthStencil_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
