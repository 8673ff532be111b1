/*
 * Creates an OpenGL ES 3.0 context without a window or surface, and takes it down again. Create
 * runs the EGL steps in the order they depend on each other and stops at the first failure with
 * the reason in error. Each handle is stored in self once it exists, so on an early return the
 * destructor knows how far setup got.
 */
#include "engine/render/gl/EglHeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <fmt/format.h>

namespace engine {

namespace {
std::string EglError(const char* what) {
    // eglGetError reports the latest EGL call and resets the code, so this must run directly after
    // the call that failed.
    return fmt::format("{} failed (EGL error 0x{:x})", what, unsigned(eglGetError()));
}
}  // namespace

std::unique_ptr<EglHeadlessContext> EglHeadlessContext::Create(int width, int height,
                                                               std::string& error) {
    // An extension function has to be looked up at run time.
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
    // Initialising a display that is already initialised succeeds, so a later Create can reuse the
    // one left open by the destructor.
    if (!eglInitialize(display, &major, &minor)) {
        error = EglError("eglInitialize");
        return nullptr;
    }
    std::unique_ptr<EglHeadlessContext> self(new EglHeadlessContext());
    self->display_ = display;
    // eglCreateContext makes a context for the API currently bound, so this has to come first.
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
    // The framebuffer is made with GL calls, which need the context made current above.
    self->screen_ = std::make_unique<GlScreenTarget>(width, height);
    if (!self->screen_->complete()) {
        error = "the offscreen screen framebuffer is incomplete";
        return nullptr;
    }
    return self;
}

EglHeadlessContext::~EglHeadlessContext() {
    if (!display_) return;
    if (context_) {
        // GL objects must go while their context is still current. The context is then unbound,
        // since EGL defers destroying one that is current.
        screen_.reset();
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    // The display stays initialised: it is one per process, and terminating
    // it would unload the driver under every later context.
}

}  // namespace engine
