/*
 * Keeps an offscreen framebuffer with colour and depth-stencil renderbuffers that stands in for
 * the screen. The GL names are made once, and MakeStorage gives them memory both at construction
 * and on each change of size, so the framebuffer name stays valid across resizes.
 */
#include "engine/render/gl/GlScreenTarget.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace engine {

GlScreenTarget::GlScreenTarget(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depthStencil_);
    MakeStorage();
}

GlScreenTarget::~GlScreenTarget() {
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depthStencil_);
    glDeleteFramebuffers(1, &framebuffer_);
}

// Leaves this framebuffer bound.
bool GlScreenTarget::complete() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// New storage discards the old contents, and the framebuffer is left bound.
void GlScreenTarget::MakeStorage() {
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthStencil_);
}

void GlScreenTarget::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Compared after clamping, so repeated calls with 0 x 0 don't allocate 1 x 1 again.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    MakeStorage();
}

}  // namespace engine
