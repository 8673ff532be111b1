#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/RenderCommandLog.h"
#include "engine/render/RenderTexturePool.h"

namespace engine {

class Material;
class Texture;
class Texture2D;

// Whole pixels of a target, origin at the bottom left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    PixelRect Intersect(const PixelRect& other) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// What the renderer's shaders read per vertex: a world position, a colour and
// the first texture coordinates.
struct RenderVertex {
    float x = 0, y = 0, z = 0;
    Color32 color{255, 255, 255, 255};
    float u = 0, v = 0;
};

// How a draw meets the stencil buffer (UI masks): compare against ref, then
// keep, add one or take one where the draw covers.
enum class StencilOp { Keep, Increment, Decrement };

struct DrawRequest {
    const Material* material = nullptr;  // null: "UI/Default"
    const Texture* texture = nullptr;    // bound as _MainTex when set, else the material's
    int pass = 0;
    std::span<const RenderVertex> vertices;
    std::span<const std::uint32_t> indices;  // triangles
    // Non-zero (from NewVertexStream): the vertices are the same as the last
    // draw's of this id and need no upload, so a batcher's draws share one.
    std::uint64_t vertexStream = 0;
    // With a stream: every index of it, uploaded once; indices lies inside.
    std::span<const std::uint32_t> streamIndices;
    std::uint32_t vertexCount = 0;  // for the log: vertices this draw uses (0: all)
    Matrix4x4 viewProjection = Matrix4x4::identity;
    std::optional<PixelRect> scissor;
    bool stencilTest = false;  // pass where the stencil equals stencilRef
    int stencilRef = 0;
    StencilOp stencilOp = StencilOp::Keep;
    bool colorWrite = true;
    // Nearer or equal fragments pass and write their depth (scene geometry);
    // off, the depth buffer is neither read nor written (UI, blits).
    bool depthTest = false;
    bool sourceOver = true;  // UI blending whatever the shader says
    // Adds the colour, weighted by its alpha, onto the target (glows, afterimages).
    bool additive = false;
    int graphicCount = 1;  // for the command log
};

// The drawing device: one implementation over OpenGL ES 3 (engine/render/gl).
// Targets are the screen (null) or render textures; commands go to the
// active target and are recorded in the log while it records.
class Renderer {
  public:
    virtual ~Renderer() = default;

    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual void ResizeScreen(int width, int height) = 0;
    virtual int maxTextureSize() const = 0;

    // Null: the screen. The viewport becomes the whole target. With depth, a
    // render texture draws into color with the depth and stencil of depth
    // (another render texture, shared between targets); the screen keeps its own.
    virtual void SetTarget(RenderTexture* color, RenderTexture* depth) = 0;
    void SetTarget(RenderTexture* target) { SetTarget(target, nullptr); }
    virtual RenderTexture* activeTarget() const = 0;
    virtual void SetViewport(const PixelRect& viewport) = 0;
    virtual void Clear(bool color, bool depth, const Color& background) = 0;
    virtual void Draw(const DrawRequest& request) = 0;
    // source into destination (null: the screen), through the material's pass
    // or the blit copy; the source is the material's _MainTex.
    virtual void Blit(const Texture* source, RenderTexture* destination,
                      const Material* material = nullptr, int pass = 0) = 0;
    // A quad over the whole viewport of the active target.
    virtual void DrawFullScreenQuad(const Material& material, int pass = 0) = 0;
    // Pixels of the active target from (x, y) into destination (its size),
    // rows bottom to top. False when the rectangle leaves the target.
    virtual bool ReadPixels(int x, int y, Texture2D& destination) = 0;
    // From now on draws use shader instead of their material's. With a tag,
    // only draws whose shader has that tag are drawn (when the replacement
    // has the tag too, only those with the same value); the rest are skipped.
    // An empty shader ends the replacement.
    virtual void SetReplacementShader(std::string shader, std::string tag = {}) = 0;
    // Shows the frame (a window swaps, headless does nothing) and frees what
    // belonged to destroyed textures.
    virtual void EndFrame() = 0;

    // An id for draws that share one vertex upload.
    std::uint64_t NewVertexStream() { return ++streams_; }

    RenderCommandLog& log() { return log_; }
    RenderTexturePool& pool() { return pool_; }

  protected:
    RenderCommandLog log_;
    RenderTexturePool pool_;
    std::uint64_t streams_ = 0;
};

}  // namespace engine
