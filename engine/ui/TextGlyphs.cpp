#include "engine/ui/TextGlyphs.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/TrueTypeFont.h"
#include "engine/ui/text/Utf8.h"

namespace engine {

TextGlyphs::Face TextGlyphs::FaceOf(const Graphic& graphic) {
    const auto* text = dynamic_cast<const Text*>(&graphic);
    if (!text) return {};
    const auto* font = dynamic_cast<const TrueTypeFont*>(text->effectiveFont().get());
    if (!font) return {};
    const float size =
        float(text->cachedTextGenerator().fontSizeUsedForBestFit()) * text->pixelsPerUnit();
    return {text, font, std::max(1, int(std::lround(size)))};
}

void TextGlyphs::Prepare(const Graphic& graphic) {
    const Face face = FaceOf(graphic);
    if (!face.text) return;
    for (char32_t c : DecodeUtf8(face.text->text())) atlas_.Get(*face.font, c, face.pixelSize);
}

bool TextGlyphs::Pieces(const Graphic& graphic, std::vector<UiMeshPiece>& out) {
    const Face face = FaceOf(graphic);
    if (!face.text) return false;
    const std::u32string characters = DecodeUtf8(face.text->text());
    const size_t perBlock = characters.size() + 1;  // the layout's final quad
    const auto& vertices = graphic.mesh().vertices();
    const Matrix4x4 toWorld = graphic.sceneObject()->node()->localToWorldMatrix();
    // Effects append copies of the whole block, so quad q shows character q % perBlock.
    for (size_t q = 0; q * 4 + 3 < vertices.size(); ++q) {
        const size_t index = q % perBlock;
        if (index >= characters.size()) continue;
        const UIVertex* v = &vertices[q * 4];
        if (v[0].position == v[2].position) continue;  // draws nothing
        const char32_t c = characters[index];
        const CharacterInfo info =
            face.font->GetCharacterInfo(c, float(face.pixelSize), face.text->fontStyle());
        if (!info.HasGlyph()) continue;
        const GlyphAtlas::Glyph& glyph = atlas_.Get(*face.font, c, face.pixelSize);
        if (glyph.page < 0) continue;
        const Texture2D& page = atlas_.page(glyph.page);
        if (out.empty() || out.back().texture != &page) out.push_back({&page, {}, {}});
        UiMeshPiece& piece = out.back();
        // The glyph box in the bitmap's texels; y up from the bitmap's bottom row.
        const float side = float(page.width());
        const float left = (float(glyph.x) + info.minX - float(glyph.x0)) / side;
        const float right = (float(glyph.x) + info.maxX - float(glyph.x0)) / side;
        const float bottom = (float(glyph.y) + info.minY + float(glyph.y1)) / side;
        const float top = (float(glyph.y) + info.maxY + float(glyph.y1)) / side;
        const float uv[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        const auto base = std::uint32_t(piece.vertices.size());
        for (int k = 0; k < 4; ++k) {
            const Vector3 p = toWorld.MultiplyPoint3x4(v[k].position);
            piece.vertices.push_back({p.x, p.y, p.z, v[k].color, uv[k][0], uv[k][1]});
        }
        for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) piece.indices.push_back(base + i);
    }
    return true;
}

}  // namespace engine
