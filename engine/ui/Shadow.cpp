/*
 * Makes shadows and outlines by expanding the mesh into a flat triangle list, growing it with
 * recoloured copies and writing it back. Shared vertices are not restored, so a quad returns as
 * six vertices.
 */
#include "engine/ui/Shadow.h"

namespace engine {

void Shadow::SetEffectColor(const Color& c) {
    effectColor_ = c;
    Invalidate();
}

void Shadow::SetEffectDistance(const Vector2& d) {
    effectDistance_ = d;
    Invalidate();
}

void Shadow::SetUseGraphicAlpha(bool v) {
    useGraphicAlpha_ = v;
    Invalidate();
}

void Shadow::ApplyShadow(std::vector<UIVertex>& verts, const Color32& color, size_t start,
                         size_t end, float x, float y) const {
    verts.reserve(verts.size() + (end - start));
    for (size_t i = start; i < end; ++i) {
        UIVertex v = verts[i];
        verts.push_back(v);
        v.position.x += x;
        v.position.y += y;
        Color32 c = color;
        // verts[i] still holds the source colour here. Alphas 128 and 128 give 16384 / 255, cut to
        // 64.
        if (useGraphicAlpha_) c.a = std::uint8_t(int(c.a) * int(verts[i].color.a) / 255);
        v.color = c;
        verts[i] = v;
    }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    auto verts = vh.GetUIVertexStream();
    ApplyShadow(verts, effectColor_, 0, verts.size(), effectDistance_.x, effectDistance_.y);
    // The stream adds to what the helper holds, so without this the original triangles would stay
    // in front of it in the list.
    vh.Clear();
    vh.AddUIVertexTriangleStream(verts);
}

void Outline::ModifyMesh(VertexHelper& vh) {
    auto verts = vh.GetUIVertexStream();
    const size_t n = verts.size();
    const float x = effectDistance().x;
    const float y = effectDistance().y;
    const Vector2 offsets[4] = {{x, y}, {x, -y}, {-x, y}, {-x, -y}};
    size_t start = 0;
    for (const Vector2& o : offsets) {
        // With n = 6 the passes start at 0, 6, 12 and 18, and the list ends at 30 vertices.
        ApplyShadow(verts, effectColor(), start, start + n, o.x, o.y);
        start += n;
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(verts);
}

}  // namespace engine
