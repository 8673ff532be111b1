#pragma once

#include <string>

#include "engine/math/Rect.h"

namespace engine {

// Bit flags: Bold | Italic == BoldAndItalic, so rich-text tags can add to the
// base style.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

constexpr FontStyle operator|(FontStyle a, FontStyle b) {
    return static_cast<FontStyle>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasBold(FontStyle s) {
    return (static_cast<int>(s) & 1) != 0;
}
constexpr bool HasItalic(FontStyle s) {
    return (static_cast<int>(s) & 2) != 0;
}

// One character at one size. The glyph box is relative to the pen position on
// the baseline, y up; an empty box means nothing is drawn (blanks).
struct CharacterInfo {
    float advance = 0.0f;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    // Where the glyph sits in the font's texture; the whole texture until
    // fonts have an atlas.
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};

    constexpr bool HasGlyph() const { return maxX > minX && maxY > minY; }
};

// Vertical metrics for a size. descent is a y below the baseline (negative);
// lineHeight is the baseline-to-baseline distance at line spacing 1.
struct FontMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineHeight = 0.0f;
};

// A face the layout measures with. Sizes are in pixels (the em size); every
// answer scales with it. Fonts hold one face, so bold is synthesised by
// widening (kSyntheticBoldWidening × size added to the advance and the glyph
// box) and italic by the layout's shear.
class Font {
  public:
    static constexpr float kSyntheticBoldWidening = 1.0f / 16.0f;

    virtual ~Font() = default;

    virtual const std::string& name() const = 0;
    virtual bool HasCharacter(char32_t codepoint) const = 0;
    virtual CharacterInfo GetCharacterInfo(char32_t codepoint, float size,
                                           FontStyle style) const = 0;
    virtual FontMetrics GetMetrics(float size) const = 0;

  protected:
    static void ApplySyntheticBold(CharacterInfo& info, float size, FontStyle style);
};

}  // namespace engine
