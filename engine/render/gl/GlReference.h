#pragma once

#include <cstdint>
#include <span>

#include "engine/render/Renderer.h"

namespace engine {

class RenderTexture;

// Hand-written GL paths that the renderer's own are measured against (bench/render.cpp):
// the least a caller could do for the same pixels. Lives inside the
// renderer's context (current while it is made, used and destroyed).
class GlReference {
  public:
    GlReference();
    ~GlReference();
    GlReference(const GlReference&) = delete;
    GlReference& operator=(const GlReference&) = delete;

    // Uploads the vertices and indices once and issues one draw per range of
    // (first index, index count), with one program that samples a texture.
    void DrawRanges(std::span<const RenderVertex> vertices, std::span<const std::uint32_t> indices,
                    std::span<const std::pair<std::uint32_t, std::uint32_t>> ranges,
                    const Matrix4x4& viewProjection);
    // glBlitFramebuffer of source's colour into destination, same size.
    static void BlitFramebuffer(Renderer& renderer, RenderTexture& source,
                                RenderTexture& destination);
    // Waits until the GPU has done everything asked so far.
    static void Finish();

  private:
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, texture_ = 0;
    int viewProjection_ = -1;
};

}  // namespace engine
