/*
 * Opens an SDL window with an OpenGL ES 3.0 context and keeps a separate screen framebuffer that
 * Present stretches into it. Create builds the object step by step, and a failing step returns
 * null while the destructor releases what exists so far.
 */
#include "engine/render/gl/SdlWindowContext.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>

namespace engine {

std::unique_ptr<SdlWindowContext> SdlWindowContext::Create(int width, int height,
                                                           const std::string& title,
                                                           std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindowContext> self(new SdlWindowContext());
    // SDL applies these attributes when the window and context are created, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Scaled down to fit the desktop (with a margin for its panels), never up.
    SDL_DisplayMode desktop{};
    // The smaller ratio wins, so both sides fit and the aspect stays: a 1920x1080 screen on a
    // 1920x1080 desktop gets 0.9 and opens at 1728x972.
    float scale = 1;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        scale = std::min({1.0f, 0.9f * float(desktop.w) / float(width),
                          0.9f * float(desktop.h) / float(height)});
    }
    self->scale_ = scale;
    self->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(1, int(float(width) * scale)),
                                     std::max(1, int(float(height) * scale)),
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!self->window_) {
        error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    self->context_ = SDL_GL_CreateContext(self->window_);
    if (!self->context_) {
        error = std::string("OpenGL ES 3.0 context in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(self->window_, self->context_);
    SDL_GL_SetSwapInterval(1);
    self->screen_ = std::make_unique<GlScreenTarget>(width, height);
    if (!self->screen_->complete()) {
        error = "the window's screen framebuffer is incomplete";
        return nullptr;
    }
    SDL_StartTextInput();
    return self;
}

SdlWindowContext::~SdlWindowContext() {
    // Goes before the context, since deleting GL objects needs the context they belong to; as a
    // member it would otherwise outlive this body.
    screen_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL's video stays up, as the headless EGL display does: shutting it down
    // would unload the GL driver under any later context of the process.
}

unsigned SdlWindowContext::windowId() const {
    return SDL_GetWindowID(window_);
}

void SdlWindowContext::Present() {
    int w = 0, h = 0;
    // Asked anew each frame, so the picture follows a resized window.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // A scissor rectangle left by earlier drawing would clip the blit; the test stays off on
    // return.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_->framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen_->width(), screen_->height(), 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    SDL_GL_SwapWindow(window_);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
}

}  // namespace engine
