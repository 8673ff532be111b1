#include "engine/render/gl/EglHeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <fmt/format.h>
#include <algorithm>

namespace engine {

namespace {
std::string EglError(const char* what) {
    return fmt::format("{} failed (EGL error 0x{:x})", what, unsigned(eglGetError()));
}
}  // namespace

std::unique_ptr<EglHeadlessContext> EglHeadlessContext::Create(int width, int height,
                                                               std::string& error) {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error = "EGL has no eglGetPlatformDisplayEXT";
        return nullptr;
    }
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        error = EglError("eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA)");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = EglError("eglInitialize");
        return nullptr;
    }
    std::unique_ptr<EglHeadlessContext> self(new EglHeadlessContext());
    self->display_ = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = EglError("eglBindAPI(EGL_OPENGL_ES_API)");
        return nullptr;
    }
    // Surfaceless: no config is needed, the framebuffer object is the screen.
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                 EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        error = EglError("eglCreateContext(OpenGL ES 3.0)");
        return nullptr;
    }
    self->context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = EglError("eglMakeCurrent");
        return nullptr;
    }
    self->width_ = std::max(width, 1);
    self->height_ = std::max(height, 1);
    glGenFramebuffers(1, &self->framebuffer_);
    glGenRenderbuffers(1, &self->color_);
    glGenRenderbuffers(1, &self->depthStencil_);
    self->MakeStorage();
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen screen framebuffer is incomplete";
        return nullptr;
    }
    return self;
}

void EglHeadlessContext::MakeStorage() {
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthStencil_);
}

void EglHeadlessContext::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    MakeStorage();
}

EglHeadlessContext::~EglHeadlessContext() {
    if (!display_) return;
    if (context_) {
        glDeleteRenderbuffers(1, &color_);
        glDeleteRenderbuffers(1, &depthStencil_);
        glDeleteFramebuffers(1, &framebuffer_);
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    eglTerminate(display_);
}

}  // namespace engine
