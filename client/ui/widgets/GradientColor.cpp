/*
 * Recolours a text mesh by cutting each glyph quad into strips, one between each two neighbouring
 * gradient keys. ModifyMesh reads the mesh as a flat triangle stream, six vertices to a quad,
 * builds the strips in a second list and then replaces the mesh with it. The helpers blend
 * position, normal, tangent and texture coordinates at a cut, so the glyph image runs on unbroken
 * from strip to strip.
 */
#include "client/ui/widgets/GradientColor.h"

#include <vector>

namespace client {
namespace {

// The products are taken as int, so 255 * 255 does not overflow a byte; 200 * 128 / 256 gives 100.
engine::Color32 Multiply(const engine::Color32& a, const engine::Color32& b) {
    return {std::uint8_t(a.r * b.r / 256), std::uint8_t(a.g * b.g / 256),
            std::uint8_t(a.b * b.b / 256), std::uint8_t(a.a * b.a / 256)};
}

engine::Vector4 Lerp4(const engine::Vector4& a, const engine::Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t};
}

engine::Vector3 Lerp3(const engine::Vector3& a, const engine::Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

void GradientColor::ModifyMesh(engine::VertexHelper& vh) {
    if (vh.currentVertCount() == 0) return;
    const std::vector<engine::UIVertex> verts = vh.GetUIVertexStream();
    const auto& keys = gradient.colorKeys;
    auto take = [this](engine::UIVertex& v, const engine::Color32& key) {
        v.color = isMultiplyTextColor ? Multiply(v.color, key) : key;
    };
    auto between = [&](const engine::UIVertex& from, const engine::UIVertex& to, float t) {
        engine::UIVertex v;
        v.position = Lerp3(from.position, to.position, t);
        v.normal = Lerp3(from.normal, to.normal, t);
        v.tangent = Lerp4(from.tangent, to.tangent, t);
        v.uv0 = Lerp4(from.uv0, to.uv0, t);
        v.uv1 = Lerp4(from.uv1, to.uv1, t);
        const engine::Color32 key = gradient.Evaluate(t);
        v.color = isMultiplyTextColor
                      ? Multiply(engine::Color32::LerpUnclamped(from.color, to.color, t), key)
                      : key;
        return v;
    };

    std::vector<engine::UIVertex> out;
    out.reserve(verts.size() / 6 * (keys.size() > 1 ? keys.size() - 1 : 0) * 6);
    for (size_t i = 0; i + 6 <= verts.size() && keys.size() > 1; i += 6) {
        // Bands are cut from the glyph's own corners, so every key lands at its
        // time whatever the keys before it.
        const engine::UIVertex a0 = verts[i];
        // The stream lists a quad's corners as 0, 1, 2, 2, 3, 0, so offset 4 is corner 3 and
        // offset 3 is corner 2. a and b span the starting edge, c and d the opposite one;
        // isVertical swaps which corners serve as b and c.
        const engine::UIVertex b0 = verts[i + (isVertical ? 1 : 4)];
        const engine::UIVertex c0 = verts[i + (isVertical ? 4 : 1)];
        const engine::UIVertex d0 = verts[i + (isVertical ? 3 : 2)];
        engine::UIVertex a = a0, b = b0, c = c0, d = d0;
        for (size_t k = 0; k < keys.size(); ++k) {
            const engine::Color32 key = keys[k].color;
            if (k == 0) {
                take(a, key);
                take(b, key);
            } else if (k + 1 < keys.size()) {
                // Inner keys cut at their own time: 0.25 ends the strip a quarter of the way from
                // a0 to c0. The first and last keys take the glyph's edges whatever their times.
                const float t = keys[k].time;
                engine::UIVertex nb = between(b0, d0, t);
                engine::UIVertex na = between(a0, c0, t);
                out.insert(out.end(), {a, b, nb, nb, na, a});
                a = na;
                b = nb;
            } else {
                take(c, key);
                take(d, key);
                out.insert(out.end(), {a, b, d, d, c, a});
            }
        }
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(out);
}

}  // namespace client
