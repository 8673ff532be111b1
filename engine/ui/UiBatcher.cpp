/*
 * Turns an ordered list of graphics into draw batches over one shared vertex and index array, then
 * hands them to a renderer. Build() works out each graphic's masks and scissor from its ancestors,
 * emits stencil draws to close and open masks as the list moves between them, and adds the
 * graphic's pieces, joining neighbours of equal state. Clips and world matrices are memoised for
 * one Build(). Submit() only reads the result, so it comes after Build().
 */
#include "engine/ui/UiBatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Material.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/RectUtility.h"

namespace engine {

namespace {

bool Live(const Behaviour* b) {
    return b && b->isActiveAndEnabled();
}

// The graphic a stencil mask draws its shape with, when it can.
const Graphic* ShapeOf(const Mask& mask) {
    // Takes the first graphic on the object. If that one is missing or disabled the result is
    // null, and callers then treat the mask as absent.
    const auto* g = mask.sceneObject()->GetComponent<Graphic>();
    return Live(g) ? g : nullptr;
}

// Compares what the renderer is told, not the ranges or counts. A state field added to UiBatch
// belongs here and in Submit(), or graphics that need different states would be merged.
bool SameState(const UiBatch& a, const UiBatch& b) {
    return a.material == b.material && a.texture == b.texture && a.scissor == b.scissor &&
           a.stencilTest == b.stencilTest && a.stencilRef == b.stencilRef &&
           a.stencilOp == b.stencilOp && a.colorWrite == b.colorWrite;
}

}  // namespace

// No value means no limit. The result is the screen-aligned box around the four projected corners,
// so a rotated rectangle clips to its bounds and not to its slanted edges.
std::optional<PixelRect> UiBatcher::ScissorOf(const SceneObject& o) const {
    const auto* mask = o.GetComponent<RectMask2D>();
    if (!Live(mask)) return std::nullopt;
    const auto* rect = o.nodeAs<RectNode>();
    if (!rect) return std::nullopt;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vector3& c : rect->GetWorldCorners()) {
        const Vector2 s = RectUtility::WorldToScreenPoint(camera_, c);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    const int ix0 = int(std::lround(x0));
    const int iy0 = int(std::lround(y0));
    // Edges are rounded, then subtracted: 10.4 to 20.6 becomes 10 to 21, width 11. Rounding the
    // width of 10.2 by itself would put the right edge at 20.
    return PixelRect{ix0, iy0, int(std::lround(x1)) - ix0, int(std::lround(y1)) - iy0};
}

static std::optional<PixelRect> Narrow(const std::optional<PixelRect>& a,
                                       const std::optional<PixelRect>& b) {
    if (!a) return b;
    if (!b) return a;
    return a->Intersect(*b);
}

// The clip that applies to children of o, its own masks included. Parents are resolved first, so
// masks run from outermost to innermost, the order Build() compares and opens them in. Siblings
// share the memoised entry.
const UiBatcher::Clip& UiBatcher::ClipBelow(const SceneObject* o) {
    static const Clip none;
    if (!o) return none;
    if (auto it = clipsBelow_.find(o); it != clipsBelow_.end()) return it->second;
    Clip clip = ClipBelow(o->parent());
    clip.scissor = Narrow(clip.scissor, ScissorOf(*o));
    if (const auto* m = o->GetComponent<Mask>(); Live(m) && ShapeOf(*m)) clip.masks.push_back(m);
    return clipsBelow_[o] = std::move(clip);
}

UiBatcher::Clip UiBatcher::ClipOf(const Graphic& g) {
    Clip clip;
    const SceneObject* own = g.sceneObject();
    // Most graphics are alone on their object: then it holds no mask of either kind.
    bool alone = true;
    for (const auto& c : own->components()) alone = alone && c.get() == &g;
    if (!alone) {
        const auto* m = own->GetComponent<Mask>();
        // Only the graphic that draws the mask's shape owns the mask; another graphic on the same
        // object does not.
        if (Live(m) && ShapeOf(*m) == &g) clip.ownMask = m;
    }
    // A graphic that is not maskable ignores masks and scissors above it, yet keeps ownMask and
    // can still open a mask for its children.
    if (!g.maskable()) return clip;
    const Clip& above = ClipBelow(own->parent());
    clip.masks = above.masks;
    clip.scissor = alone ? above.scissor : Narrow(above.scissor, ScissorOf(*own));
    return clip;
}

void UiBatcher::Pieces(const Graphic& g, std::vector<UiMeshPiece>& out) {
    if (!g.mainTexture() && pieceSource_ && pieceSource_(g, out)) return;
    out.emplace_back();
    PlainPiece(g, out.back());
}

// Walks up to the root once per node and Build(); later graphics under the same parent reuse the
// product.
const Matrix4x4& UiBatcher::WorldOf(const Node* node) {
    static const Matrix4x4 identity = Matrix4x4::identity;
    if (!node) return identity;
    if (auto it = worlds_.find(node); it != worlds_.end()) return it->second;
    const Matrix4x4 world = WorldOf(node->parent()) * node->localMatrix();
    return worlds_[node] = world;
}

void UiBatcher::PlainPiece(const Graphic& g, UiMeshPiece& piece) {
    // Parents are shared and memoised; the graphic's own node is not.
    const Node* node = g.sceneObject()->node();
    const Matrix4x4 toWorld = WorldOf(node->parent()) * node->localMatrix();
    // The piece may be the reused scratch_, so old contents go first; clear() keeps the capacity
    // for the next graphic.
    piece.vertices.clear();
    piece.indices.clear();
    piece.texture = g.mainTexture();
    if (!piece.texture) piece.texture = g.material()->mainTexture();
    const auto& mesh = g.mesh();
    piece.vertices.reserve(mesh.vertices().size());
    for (const UIVertex& v : mesh.vertices()) {
        const Vector3 p = toWorld.MultiplyPoint3x4(v.position);
        piece.vertices.push_back({p.x, p.y, p.z, v.color, v.uv0.x, v.uv0.y});
    }
    piece.indices.assign(mesh.indices().begin(), mesh.indices().end());
}

void UiBatcher::Add(const UiMeshPiece& piece, const Material* material, const UiBatch& state,
                    bool mergeable) {
    if (piece.indices.empty()) return;
    UiBatch key = state;
    key.material = material;
    key.texture = piece.texture;
    // Only the latest batch can take the piece, since joining an earlier one would change the
    // drawing order. Both sides must be mergeable, which keeps stencil draws apart.
    const bool merge =
        mergeable && lastMergeable_ && !batches_.empty() && SameState(batches_.back(), key);
    if (!merge) {
        key.firstVertex = std::uint32_t(vertices_.size());
        key.firstIndex = std::uint32_t(indices_.size());
        key.graphicCount = 0;
        batches_.push_back(key);
    }
    UiBatch& b = batches_.back();
    // Indices are stored relative to the shared array: with 40 vertices present, a piece's 0, 1, 2
    // become 40, 41, 42.
    const auto base = std::uint32_t(vertices_.size());
    vertices_.insert(vertices_.end(), piece.vertices.begin(), piece.vertices.end());
    for (std::uint32_t i : piece.indices) indices_.push_back(base + i);
    b.vertexCount += std::uint32_t(piece.vertices.size());
    b.indexCount += std::uint32_t(piece.indices.size());
    b.graphicCount += state.graphicCount;
    lastMergeable_ = mergeable;
}

// Draws the mask's shape just to change the stencil, and counts as no graphic. The mask must have
// a live shape, which holds for masks that ClipBelow() and ClipOf() let through.
void UiBatcher::Stencil(const Mask& mask, int ref, StencilOp op, bool colorWrite,
                        const std::optional<PixelRect>& scissor) {
    const Graphic* shape = ShapeOf(mask);
    std::vector<UiMeshPiece> pieces;
    Pieces(*shape, pieces);
    UiBatch state;
    state.scissor = scissor;
    state.stencilTest = true;
    state.stencilRef = ref;
    state.stencilOp = op;
    state.colorWrite = colorWrite;
    state.graphicCount = 0;
    for (const auto& p : pieces) Add(p, shape->material(), state, false);
}

void UiBatcher::Build(const std::vector<Ref<Graphic>>& graphics, const Camera* camera,
                      int targetWidth, int targetHeight) {
    camera_ = camera;
    width_ = targetWidth;
    height_ = targetHeight;
    batches_.clear();
    vertices_.clear();
    indices_.clear();
    lastMergeable_ = false;
    // Both caches are keyed by pointers and hold results for the hierarchy as it stands now, so
    // they must not outlive one build.
    clipsBelow_.clear();
    worlds_.clear();
    std::vector<const Mask*> current;
    std::vector<UiMeshPiece> pieces;
    for (const Ref<Graphic>& ref : graphics) {
        const Graphic* g = ref.get();
        if (!g) continue;
        Clip clip = ClipOf(*g);
        size_t common = 0;
        // Masks shared with the previous graphic stay open. Going from [A, B] to [A, C] gives
        // common = 1: B is closed, A is kept and C is opened.
        while (common < current.size() && common < clip.masks.size() &&
               current[common] == clip.masks[common]) {
            ++common;
        }
        // Closes innermost first, with the depth before the pop as reference. The scissor is that
        // of the mask's own shape, as when it was opened, so the same pixels are undone.
        while (current.size() > common) {
            const Mask* m = current.back();
            Stencil(*m, int(current.size()), StencilOp::Decrement, false,
                    ClipOf(*ShapeOf(*m)).scissor);
            current.pop_back();
        }
        // Needed when a mask's own graphic did not just open it, for instance after an unmaskable
        // graphic in between closed them all.
        while (current.size() < clip.masks.size()) {
            const Mask* m = clip.masks[current.size()];
            Stencil(*m, int(current.size()), StencilOp::Increment, false,
                    ClipOf(*ShapeOf(*m)).scissor);
            current.push_back(m);
        }
        UiBatch state;
        state.scissor = clip.scissor;
        // The depth of open masks, taken before ownMask is pushed: inside one mask, a nested
        // mask's graphic uses 1 and its children use 2.
        state.stencilRef = int(current.size());
        state.stencilTest = !current.empty();
        bool mergeable = true;
        // The graphic writes the stencil while it draws, which saves a separate opening draw;
        // showMaskGraphic() decides whether its colours appear too.
        if (clip.ownMask) {
            state.stencilTest = true;
            state.stencilOp = StencilOp::Increment;
            state.colorWrite = clip.ownMask->showMaskGraphic();
            mergeable = false;
            current.push_back(clip.ownMask);
        }
        pieces.clear();
        // Only graphics without a texture of their own (texts) may have other pieces.
        if (g->mainTexture() || !pieceSource_ || !pieceSource_(*g, pieces)) {
            // Most graphics: one piece, built in place without allocating.
            PlainPiece(*g, scratch_);
            state.graphicCount = 1;
            Add(scratch_, g->material(), state, mergeable);
            continue;
        }
        for (size_t i = 0; i < pieces.size(); ++i) {
            // A text split over several pages still counts as one graphic.
            state.graphicCount = i == 0 ? 1 : 0;
            Add(pieces[i], g->material(), state, mergeable);
        }
    }
    // Undo the masks still open, so the stencil is back to zero for whatever
    // draws next into this target (a camera above that does not clear it).
    while (!current.empty()) {
        const Mask* m = current.back();
        Stencil(*m, int(current.size()), StencilOp::Decrement, false, ClipOf(*ShapeOf(*m)).scissor);
        current.pop_back();
    }
}

void UiBatcher::Submit(Renderer& renderer, const Matrix4x4& viewProjection) const {
    // One upload of every vertex; each batch draws its range of indices.
    const std::uint64_t stream = renderer.NewVertexStream();
    for (const UiBatch& b : batches_) {
        DrawRequest r;
        r.material = b.material;
        r.texture = b.texture;
        // Each request gets the whole vertex array because the indices count from its start; only
        // the index range differs per batch.
        r.vertices = vertices_;
        r.vertexStream = stream;
        r.streamIndices = indices_;
        r.vertexCount = b.vertexCount;
        r.indices = std::span(indices_).subspan(b.firstIndex, b.indexCount);
        r.viewProjection = viewProjection;
        r.scissor = b.scissor;
        r.stencilTest = b.stencilTest;
        r.stencilRef = b.stencilRef;
        r.stencilOp = b.stencilOp;
        r.colorWrite = b.colorWrite;
        r.graphicCount = b.graphicCount;
        renderer.Draw(r);
    }
}

}  // namespace engine
