#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Graphic;
class Material;
class Mask;
class Node;
class SceneObject;
class Texture;

// A run of triangles drawn with one material, texture and clip state.
struct UiBatch {
    const Material* material = nullptr;
    const Texture* texture = nullptr;
    std::optional<PixelRect> scissor;
    bool stencilTest = false;
    int stencilRef = 0;
    StencilOp stencilOp = StencilOp::Keep;
    bool colorWrite = true;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    int graphicCount = 0;
};

// A part of a graphic's mesh drawn with one texture, in world space.
struct UiMeshPiece {
    const Texture* texture = nullptr;
    std::vector<RenderVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Turns graphics in drawing order into batches. Consecutive graphics with the
// same material, texture and clipping share a batch: merging neighbours in
// drawing order never changes what source-over blending shows. RectMask2D
// clips by scissor (the intersection of every one above, in target pixels
// through the camera); Mask clips through the stencil: a mask's graphic adds
// one where it covers and its subtree draws where the stencil equals the
// number of masks above it, then the mask takes its one away again once the
// drawing order leaves the subtree.
class UiBatcher {
  public:
    // Pieces of a graphic without a main texture of its own other than its
    // plain mesh (text glyphs); false: use the mesh.
    using PieceSource = std::function<bool(const Graphic&, std::vector<UiMeshPiece>&)>;

    void SetPieceSource(PieceSource source) { pieceSource_ = std::move(source); }

    // camera null: a screen canvas without one (screen pixels, centred).
    void Build(const std::vector<Ref<Graphic>>& graphics, const Camera* camera, int targetWidth,
               int targetHeight);

    const std::vector<UiBatch>& batches() const { return batches_; }
    const std::vector<RenderVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

    // Draws every batch with the view-projection.
    void Submit(Renderer& renderer, const Matrix4x4& viewProjection) const;

  private:
    struct Clip {
        std::optional<PixelRect> scissor;
        std::vector<const Mask*> masks;  // stencil masks above, outermost first
        const Mask* ownMask = nullptr;   // a mask on the graphic's own object
    };
    Clip ClipOf(const Graphic& g);
    // What clips the children of o (memoised for one build).
    const Clip& ClipBelow(const SceneObject* o);
    std::optional<PixelRect> ScissorOf(const SceneObject& o) const;
    void Pieces(const Graphic& g, std::vector<UiMeshPiece>& out);
    void PlainPiece(const Graphic& g, UiMeshPiece& piece);
    // A node's local-to-world matrix, parents memoised for one build.
    const Matrix4x4& WorldOf(const Node* node);
    void Add(const UiMeshPiece& piece, const Material* material, const UiBatch& state,
             bool mergeable);
    void Stencil(const Mask& mask, int ref, StencilOp op, bool colorWrite,
                 const std::optional<PixelRect>& scissor);

    PieceSource pieceSource_;
    const Camera* camera_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::vector<UiBatch> batches_;
    std::vector<RenderVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    bool lastMergeable_ = false;
    UiMeshPiece scratch_;
    std::unordered_map<const SceneObject*, Clip> clipsBelow_;
    std::unordered_map<const Node*, Matrix4x4> worlds_;
};

}  // namespace engine
