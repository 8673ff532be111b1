#pragma once

namespace engine {

// An OpenGL ES 3.0 context with a default framebuffer: an offscreen one
// (headless EGL) or a window's (SDL2). The renderer draws the screen into
// screenFramebuffer().
class GlContext {
  public:
    virtual ~GlContext() = default;

    virtual unsigned screenFramebuffer() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void Resize(int width, int height) = 0;
    // Shows the frame; a headless context keeps it for reading.
    virtual void Present() = 0;
};

}  // namespace engine
