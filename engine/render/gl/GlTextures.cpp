/*
 * Maps engine textures to GL objects, created when first bound or drawn into. Bind uploads
 * ordinary pixels or makes sure a render texture has storage, while Framebuffer supplies the
 * object to draw into. Both find their Entry by instance ID and compare its version with the
 * texture's, so unchanged textures cost no upload. Entries outlive their textures until
 * FreeDestroyed or the destructor deletes the GL names.
 */
#include "engine/render/gl/GlTextures.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <cstring>

#include "engine/platform/Console.h"

namespace engine {

GlTextures::GlTextures() {
    // Stands in for textures that are null, empty or too large, so a shader that multiplies by the
    // sample still shows its colour.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide_);
    GLint extensions = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    for (GLint i = 0; i < extensions; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        // Without this extension GL ES 3.0 cannot render to RGBA16F, and Allocate falls back to
        // RGBA8.
        if (name && std::strcmp(name, "GL_EXT_color_buffer_float") == 0) halfFloatTargets_ = true;
    }
}

GlTextures::~GlTextures() {
    for (auto& [id, e] : entries_) Free(e);
    glDeleteTextures(1, &white_);
}

void GlTextures::Free(Entry& e) {
    if (e.framebuffer) glDeleteFramebuffers(1, &e.framebuffer);
    if (e.depthStencil) glDeleteRenderbuffers(1, &e.depthStencil);
    if (e.name) glDeleteTextures(1, &e.name);
    // Resets the names to their defaults, so freeing the entry twice deletes nothing twice.
    e = Entry{};
}

void GlTextures::FreeDestroyed() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture) {
            ++it;
            continue;
        }
        Free(it->second);
        // Erasing returns the next entry, so the loop steps forward only in the other branch.
        it = entries_.erase(it);
    }
}

GlTextures::Entry& GlTextures::EntryFor(const Texture& texture) {
    Entry& e = entries_[texture.GetInstanceID()];
    // Either a new entry or one whose texture is gone; old GL names are freed before the ID is
    // used for this texture.
    if (!e.texture) {
        Free(e);
        e.texture = const_cast<Texture*>(&texture);
        glGenTextures(1, &e.name);
    }
    return e;
}

void GlTextures::ApplySampling(Entry& e, const Texture& texture) {
    // Filter and wrap are stored in the GL texture object, so they are sent only when they change.
    // The texture has to be bound already.
    if (e.sampled && e.filter == texture.filterMode() && e.wrap == texture.wrapMode()) return;
    e.sampled = true;
    e.filter = texture.filterMode();
    e.wrap = texture.wrapMode();
    const GLint filter = e.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = e.wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

unsigned GlTextures::Bind(const Texture* texture) {
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return white_;
    }
    if (auto* target = dynamic_cast<RenderTexture*>(const_cast<Texture*>(texture))) {
        // Creates the storage if the target was not drawn into yet, so that sampling it works.
        Framebuffer(*target);
        Entry& e = entries_[texture->GetInstanceID()];
        glBindTexture(GL_TEXTURE_2D, e.name);
        ApplySampling(e, *texture);
        return e.name;
    }
    if (texture->pixels().empty()) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return white_;
    }
    Entry& e = EntryFor(*texture);
    if (!Fits(e, *texture)) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return white_;
    }
    glBindTexture(GL_TEXTURE_2D, e.name);
    // The version goes up to date with the upload, so the pixels are sent once for each change.
    if (e.version != texture->pixelsVersion()) {
        e.version = texture->pixelsVersion();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Color32 is four bytes r, g, b, a; rows bottom to top as GL expects.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels().data());
    }
    ApplySampling(e, *texture);
    return e.name;
}

bool GlTextures::Fits(Entry& e, const Texture& texture) {
    if (texture.width() <= maxSide_ && texture.height() <= maxSide_) return true;
    // Recording the version here limits the error to one for each version of the pixels, though
    // Bind comes by on every draw.
    if (e.version != texture.pixelsVersion()) {
        e.version = texture.pixelsVersion();
        Console::Error(
            fmt::format("Texture \"{}\": {} x {} is above the device's limit of {} pixels a side",
                        texture.name(), texture.width(), texture.height(), maxSide_));
    }
    return false;
}

void GlTextures::Allocate(Entry& e, RenderTexture& target) {
    // A draw may get here while binding a texture it samples, after its own target was bound, so
    // the binding is saved and put back at the end.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    e.version = target.pixelsVersion();
    e.format = target.format();
    // Too large a target gets a texel of storage, so drawing into it stays harmless.
    const bool fits = target.width() <= maxSide_ && target.height() <= maxSide_;
    if (!fits) {
        Console::Error(fmt::format(
            "RenderTexture \"{}\": {} x {} is above the device's limit of {} pixels a side",
            target.name(), target.width(), target.height(), maxSide_));
    }
    const int w = fits ? target.width() : 1;
    const int h = fits ? target.height() : 1;
    RenderTextureFormat format = target.format();
    // Warned once for all targets. The entry keeps the format that was asked for, otherwise
    // Framebuffer would see a mismatch and allocate again on each call.
    if (format == RenderTextureFormat::RGBAHalf && !halfFloatTargets_) {
        if (!halfFloatWarned_) {
            halfFloatWarned_ = true;
            Console::Warning(
                "RGBA16F render textures are stored as RGBA8: the context lacks "
                "EXT_color_buffer_float");
        }
        format = RenderTextureFormat::RGBA8;
    }
    glBindTexture(GL_TEXTURE_2D, e.name);
    switch (format) {
        case RenderTextureFormat::RGBA8:
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            break;
        case RenderTextureFormat::RGB565:
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, w, h, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                         nullptr);
            break;
        case RenderTextureFormat::RGBAHalf:
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, w, h, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
            break;
    }
    // Forces the filter and wrap to be set again for the new storage.
    e.sampled = false;
    ApplySampling(e, target);
    if (!e.framebuffer) glGenFramebuffers(1, &e.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.name, 0);
    // Always a stencil, since the UI may draw masks into any target; depth only when asked.
    if (!e.depthStencil) glGenRenderbuffers(1, &e.depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, e.depthStencil);
    const bool depth = target.depthBits() > 0;
    glRenderbufferStorage(GL_RENDERBUFFER, depth ? GL_DEPTH24_STENCIL8 : GL_STENCIL_INDEX8, w, h);
    AttachDepth(e.depthStencil, depth);
    // Zero means the target's own buffer is attached, as was just done.
    e.depthFrom = 0;
    // Checked once per allocation: a driver refusing the combination says so here.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Console::Error(fmt::format("RenderTexture \"{}\": the framebuffer is incomplete (0x{:x})",
                                   target.name(), unsigned(status)));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
}

// Works on the bound framebuffer. Renderbuffer 0 detaches depth, so a target without depth bits
// keeps only its stencil.
void GlTextures::AttachDepth(unsigned depthStencil, bool depth) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              depth ? depthStencil : 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
}

unsigned GlTextures::Framebuffer(RenderTexture& target, RenderTexture* depth) {
    Entry& e = EntryFor(target);
    if (!e.framebuffer || e.version != target.pixelsVersion() || e.format != target.format()) {
        Allocate(e, target);
    }
    if (depth == &target) depth = nullptr;
    // The attachment is remembered by the lender's instance ID, so repeated calls with the same
    // depth return early.
    const int wanted = depth ? depth->GetInstanceID() : 0;
    if (e.depthFrom == wanted) return e.framebuffer;
    // Another target's depth (or back to its own): attached to this framebuffer
    // until asked otherwise. Sizes may differ; drawing covers their overlap.
    const Entry* owner = &e;
    bool hasDepth = target.depthBits() > 0;
    if (depth) {
        // Called without a depth, so a lender that was itself borrowing gets its own buffer back.
        Framebuffer(*depth);  // its storage exists
        owner = &EntryFor(*depth);
        hasDepth = depth->depthBits() > 0;
    }
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
    // Depth and stencil both come from the owner, so masks drawn now go into the lender's stencil.
    AttachDepth(owner->depthStencil, hasDepth);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    e.depthFrom = wanted;
    return e.framebuffer;
}

}  // namespace engine
