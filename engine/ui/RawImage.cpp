/*
 * Draws a texture as one quad, with uvRect choosing the part shown. Setters ignore unchanged
 * values and otherwise mark what must be rebuilt.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectNode.h"

namespace engine {

void RawImage::SetTexture(Texture* texture) {
    if (texture_.get() == texture) return;
    texture_ = texture;
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::SetUVRect(const Rect& r) {
    if (uvRect_ == r) return;
    uvRect_ = r;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectNode* rect = rectNode();
    if (!texture_ || !rect) return;
    // With the anchors together, the size delta is the full size. A 64-pixel-wide texture with uv
    // width 0.5 gives 32.
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta(
        {float(texture_->width()) * uvRect_.width, float(texture_->height()) * uvRect_.height});
    SetAllDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = rectNode() ? rectNode()->rect() : Rect();
    const Rect& u = uvRect_;
    const Color32 c = color();
    // Position and uv corners are paired in the same order, top-left first, so the picture stays
    // upright.
    vh.AddUIVertexQuad({UIVertex::At({r.xMin(), r.yMax()}, c, {u.xMin(), u.yMax()}),
                        UIVertex::At({r.xMax(), r.yMax()}, c, {u.xMax(), u.yMax()}),
                        UIVertex::At({r.xMax(), r.yMin()}, c, {u.xMax(), u.yMin()}),
                        UIVertex::At({r.xMin(), r.yMin()}, c, {u.xMin(), u.yMin()})});
}

}  // namespace engine
