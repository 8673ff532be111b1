/*
 * Turns a sprite's pixel rectangle into a textured, tinted quad in world space. LocalCorners gives
 * the quad's size and place around the pivot, and both bounds and Render transform those corners
 * by the node's matrix, so the two agree.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/core/Node.h"

namespace engine {

bool SpriteRenderer::LocalCorners(Vector3 (&corners)[4]) const {
    const Sprite* s = sprite_.get();
    // The second test also keeps the divisions below from dividing by zero.
    if (!s || s->pixelsPerUnit() <= 0) return false;
    const float w = s->rect().width / s->pixelsPerUnit();
    const float h = s->rect().height / s->pixelsPerUnit();
    // The pivot is a fraction of the size: 100 x 50 pixels at 100 per unit with pivot (0.5, 0.5)
    // spans (-0.5, -0.25) to (0.5, 0.25).
    const float x0 = -s->pivot().x * w, y0 = -s->pivot().y * h;
    corners[0] = {x0, y0, 0};
    corners[1] = {x0 + w, y0, 0};
    corners[2] = {x0 + w, y0 + h, 0};
    corners[3] = {x0, y0 + h, 0};
    return true;
}

Aabb SpriteRenderer::bounds() const {
    Aabb box;
    Vector3 corners[4];
    if (!LocalCorners(corners) || !node()) return box;
    const Matrix4x4 m = node()->localToWorldMatrix();
    for (const Vector3& c : corners) box.Add(m.MultiplyPoint3x4(c));
    return box;
}

void SpriteRenderer::Render(const Camera& camera, Renderer& renderer) {
    Vector3 corners[4];
    const Sprite* s = sprite_.get();
    if (!LocalCorners(corners) || !s->texture()) return;
    const Texture& t = *s->texture();
    const Rect& r = s->rect();
    float u0 = r.x / float(t.width()), u1 = (r.x + r.width) / float(t.width());
    const float v0 = r.y / float(t.height()), v1 = (r.y + r.height) / float(t.height());
    // Swapping u mirrors the image inside an unmoved quad: 0.25 to 0.75 becomes 0.75 to 0.25.
    if (flipX_) std::swap(u0, u1);
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    const Matrix4x4 m = node()->localToWorldMatrix();
    RenderVertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = m.MultiplyPoint3x4(corners[i]);
        v[i] = {p.x, p.y, p.z, Color32(color_), us[i], vs[i]};
    }
    const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    Submit(camera, renderer, v, indices, &t);
}

}  // namespace engine
