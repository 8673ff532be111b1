#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// The GL objects behind engine textures, keyed by instance: uploaded again
// when a texture's pixels change, render textures (re)allocated in their
// format and size, everything freed once its texture is destroyed.
class GlTextures {
  public:
    GlTextures();
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // The texture name to sample (a white texel for null or pixel-less ones).
    unsigned Bind(const Texture* texture);
    // The framebuffer drawing into target, storage made when needed; with
    // depth, its depth and stencil come from that render texture instead.
    unsigned Framebuffer(RenderTexture& target, RenderTexture* depth = nullptr);
    void FreeDestroyed();
    // Whether RGBA16F targets really hold half floats (else they are RGBA8).
    bool halfFloatTargets() const { return halfFloatTargets_; }

  private:
    struct Entry {
        Ref<Texture> texture;
        unsigned name = 0;
        unsigned framebuffer = 0;
        unsigned depthStencil = 0;
        std::uint64_t version = ~std::uint64_t(0);
        RenderTextureFormat format = RenderTextureFormat::RGBA8;
        FilterMode filter = FilterMode::Bilinear;
        TextureWrapMode wrap = TextureWrapMode::Clamp;
        bool sampled = false;  // sampler state applied once
        int depthFrom = 0;     // the render texture whose depth is attached (0: its own)
    };
    // Whether a texture fits the device; an error names it once per size.
    bool Fits(Entry& e, const Texture& texture);
    Entry& EntryFor(const Texture& texture);
    void ApplySampling(Entry& e, const Texture& texture);
    void Allocate(Entry& e, RenderTexture& target);
    // Attaches depth-stencil storage to the bound framebuffer (its depth only when depth).
    static void AttachDepth(unsigned depthStencil, bool depth);
    static void Free(Entry& e);

    std::unordered_map<int, Entry> entries_;
    unsigned white_ = 0;
    int maxSide_ = 0;
    bool halfFloatTargets_ = false;
    bool halfFloatWarned_ = false;
};

}  // namespace engine
