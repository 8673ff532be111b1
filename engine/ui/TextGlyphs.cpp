/*
 * Builds textured mesh pieces for texts with a TrueType face, reading from each triangle's
 * vertices which glyph it shows. Prepare() asks the atlas for the glyphs first, and Pieces() then
 * looks them up again and writes their page coordinates. Run Prepare() for the texts before
 * Pieces(), because coordinates already handed out depend on the pages staying as they are.
 */
#include "engine/ui/TextGlyphs.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/text/TrueTypeFont.h"

namespace engine {
namespace {

struct GlyphKey {
    char32_t codepoint;
    int pixelSize;
    FontStyle style;
};

// Reads back what Text::MarkGlyph stored. Codepoints survive the trip through float exactly, as
// they all lie below 2^24.
GlyphKey KeyOf(const UIVertex& v) {
    return {char32_t(v.uv1.x), std::max(1, int(v.uv1.y)), FontStyle(int(v.uv1.z))};
}

}  // namespace

const TrueTypeFont* TextGlyphs::FaceOf(const Graphic& graphic) {
    return dynamic_cast<const TrueTypeFont*>(graphic.glyphFace());
}

void TextGlyphs::Prepare(const Graphic& graphic) {
    const TrueTypeFont* font = FaceOf(graphic);
    if (!font) return;
    const auto& vertices = graphic.mesh().vertices();
    const auto& indices = graphic.mesh().indices();
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        // The first corner speaks for the whole triangle, here and in Pieces(), so an effect that
        // builds new triangles must keep uv1 the same on all three corners.
        const GlyphKey key = KeyOf(vertices[size_t(indices[t])]);
        if (key.codepoint > U' ') atlas_.Get(*font, key.codepoint, key.pixelSize);
    }
}

bool TextGlyphs::Pieces(const Graphic& graphic, std::vector<UiMeshPiece>& out) {
    const TrueTypeFont* font = FaceOf(graphic);
    if (!font) return false;
    const auto& vertices = graphic.mesh().vertices();
    const auto& indices = graphic.mesh().indices();
    const Matrix4x4 toWorld = graphic.sceneObject()->node()->localToWorldMatrix();
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const UIVertex* v[3] = {&vertices[size_t(indices[t])], &vertices[size_t(indices[t + 1])],
                                &vertices[size_t(indices[t + 2])]};
        // Characters that draw nothing arrive as quads collapsed to one point; dropping them here
        // saves the glyph lookup.
        if (v[0]->position == v[1]->position && v[1]->position == v[2]->position) continue;
        if (v[0]->uv1.w == 1) {
            // A solid quad of a text (an underline): untextured.
            if (out.empty() || out.back().texture != nullptr) out.push_back({nullptr, {}, {}});
            UiMeshPiece& piece = out.back();
            const auto base = std::uint32_t(piece.vertices.size());
            for (const UIVertex* corner : v) {
                const Vector3 p = toWorld.MultiplyPoint3x4(corner->position);
                piece.vertices.push_back({p.x, p.y, p.z, corner->color, 0, 0});
            }
            for (std::uint32_t i : {0u, 1u, 2u}) piece.indices.push_back(base + i);
            continue;
        }
        const GlyphKey key = KeyOf(*v[0]);
        // Spaces and control characters have nothing to draw, and neither has an unmarked quad
        // whose codepoint is 0.
        if (key.codepoint <= U' ') continue;
        const CharacterInfo info =
            font->GetCharacterInfo(key.codepoint, float(key.pixelSize), key.style);
        if (!info.HasGlyph()) continue;
        const GlyphAtlas::Glyph& glyph = atlas_.Get(*font, key.codepoint, key.pixelSize);
        if (glyph.page < 0) continue;
        const Texture2D& page = atlas_.page(glyph.page);
        // Only the last piece is extended, which keeps the triangles in drawing order: glyphs on
        // pages A, B, A give three pieces.
        if (out.empty() || out.back().texture != &page) out.push_back({&page, {}, {}});
        UiMeshPiece& piece = out.back();
        // The glyph box in the bitmap's texels; y up from the bitmap's bottom row.
        const float side = float(page.width());
        // With the glyph stored at x 100, minX 1.5 and x0 1, the left edge is texel 100.5, divided
        // by the page side. The width serves both axes, so pages have to be square.
        const float left = (float(glyph.x) + info.minX - float(glyph.x0)) / side;
        const float right = (float(glyph.x) + info.maxX - float(glyph.x0)) / side;
        const float bottom = (float(glyph.y) + info.minY + float(glyph.y1)) / side;
        const float top = (float(glyph.y) + info.maxY + float(glyph.y1)) / side;
        const auto base = std::uint32_t(piece.vertices.size());
        // uv0 is taken as a fraction of the glyph box, so a split quad still gets its own part:
        // 0.5 between 0.2 and 0.4 gives 0.3.
        for (const UIVertex* corner : v) {
            const Vector3 p = toWorld.MultiplyPoint3x4(corner->position);
            piece.vertices.push_back({p.x, p.y, p.z, corner->color,
                                      left + (right - left) * corner->uv0.x,
                                      bottom + (top - bottom) * corner->uv0.y});
        }
        for (std::uint32_t i : {0u, 1u, 2u}) piece.indices.push_back(base + i);
    }
    // True even when no piece was added, so that a text of spaces alone is not drawn from its
    // plain mesh instead.
    return true;
}

}  // namespace engine
