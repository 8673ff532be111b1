#pragma once

namespace engine {

// The screen as a framebuffer object: RGBA8 colour and a 24/8 depth-stencil
// buffer of the screen's size. Needs a current context.
class GlScreenTarget {
  public:
    GlScreenTarget(int width, int height);
    ~GlScreenTarget();
    GlScreenTarget(const GlScreenTarget&) = delete;
    GlScreenTarget& operator=(const GlScreenTarget&) = delete;

    unsigned framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool complete() const;
    // Sizes below 1 become 1.
    void Resize(int width, int height);

  private:
    void MakeStorage();

    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depthStencil_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
