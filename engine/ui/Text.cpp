/*
 * Feeds the component's fields to the text generator and turns the resulting vertices into a mesh
 * whose vertices also carry their character, pixel size and style. Measuring and mesh building
 * share GetGenerationSettings and the canvas scale, so they agree on the font and its size. The
 * one generator keeps the last layout, which glyphPixelSize() reads, so LayOut() has to run before
 * it.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/text/BuiltinFont.h"
#include "engine/ui/text/Utf8.h"

namespace engine {

void Text::SetText(std::string text) {
    Set(text_, text);
}

void Text::SetFont(std::shared_ptr<const Font> font) {
    if (font_ == font) return;
    font_ = std::move(font);
    SetAllDirty();
}

float Text::pixelsPerUnit() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

TextSettings Text::GetGenerationSettings(const Vector2& extents) const {
    TextSettings s;
    s.font = effectiveFont();
    s.fontSize = fontSize_;
    s.fontStyle = fontStyle_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.alignment = alignment_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.resizeTextForBestFit = bestFit_;
    s.resizeTextMinSize = bestFitMin_;
    s.resizeTextMaxSize = bestFitMax_;
    s.color = color();
    s.generationExtents = extents;
    s.pivot = rectNode() ? rectNode()->pivot() : Vector2(0.5f, 0.5f);
    s.scaleFactor = pixelsPerUnit();
    return s;
}

// Measures at the scaled size and divides back to units: size 14 at scale 2 is measured at 28, and
// an advance of 16 pixels becomes 8 units. The size is fontSize_, even when best fit has picked
// another.
float Text::CharacterAdvance(char32_t codepoint) const {
    const Font& face = effectiveFont() ? *effectiveFont() : *BuiltinFont::Default();
    const float scale = pixelsPerUnit();
    return face.GetCharacterInfo(codepoint, float(fontSize_) * scale, fontStyle_).advance / scale;
}

float Text::preferredWidth() const {
    return generator_.GetPreferredWidth(text_, GetGenerationSettings({0, 0}));
}

// Wraps at the rectangle's current width, so the width has to be settled before this height is of
// use.
float Text::preferredHeight() const {
    const float width = rectNode() ? rectNode()->size().x : 0.0f;
    return generator_.GetPreferredHeight(text_, GetGenerationSettings({width, 0}));
}

const TextGenerator& Text::LayOut(std::string_view text) {
    const Vector2 extents = rectNode() ? rectNode()->size() : Vector2::zero;
    generator_.Populate(text, GetGenerationSettings(extents));
    return generator_;
}

int Text::glyphPixelSize() const {
    const float size = float(generator_.fontSizeUsedForBestFit()) * pixelsPerUnit();
    return std::max(1, int(std::lround(size)));
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    const auto& verts = LayOut(text_).vertices();
    const std::u32string chars = DecodeUtf8(text_);
    // Has to follow LayOut(), since best fit may have just changed the size.
    const int pixelSize = glyphPixelSize();
    if (verts.empty()) return;
    // Snap the block to whole canvas pixels by its first corner, as a renderer would.
    const float ppu = pixelsPerUnit();
    const Vector3 first = verts[0].position;
    // The whole block gets one offset, which keeps the spacing between glyphs. At 2 pixels per
    // unit a first x of 10.3 is pixel 20.6, rounds to 21 and becomes 10.5, an offset of 0.2.
    const Vector2 offset{std::round(first.x * ppu) / ppu - first.x,
                         std::round(first.y * ppu) / ppu - first.y};
    std::array<UIVertex, 4> quad;
    for (size_t i = 0; i + 3 < verts.size(); i += 4) {
        for (size_t k = 0; k < 4; ++k) {
            const TextVertex& t = verts[i + k];
            quad[k] = UIVertex::At(t.position + Vector3(offset), t.color, t.uv0);
            // Quad number equals character number, so i / 4 finds the character; the final extra
            // quad has none and stays unmarked.
            if (i / 4 < chars.size()) MarkGlyph(quad[k], chars[i / 4], pixelSize, fontStyle_);
        }
        vh.AddUIVertexQuad(quad);
    }
}

}  // namespace engine
