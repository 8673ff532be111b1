/*
 * Measures and draws the glyphs of one TrueType face through stb_truetype. FromBytes is the way
 * in: it takes over the font's bytes, parses them and keeps the result in a Face that the const
 * queries then read without changing. Each query takes its own pixel size and scales the face's
 * font units by it, so no size is stored. Measurements have y up, rendered bitmaps y down.
 */
#include "engine/ui/text/TrueTypeFont.h"

#include <utility>

#include "engine/ui/text/BuiltinFont.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wcast-qual"
#endif
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

struct TrueTypeFont::Face {
    // stbtt_fontinfo points into bytes, so they must not move after init.
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
    // Vertical metrics stay in unscaled font units with y up, so descent is normally negative.
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;

    // Pixels per font unit. With 2048 units to the em, size 16 gives 16 / 2048 = 1/128, so an
    // advance of 1024 units becomes 8 pixels.
    float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

std::unique_ptr<TrueTypeFont> TrueTypeFont::FromBytes(std::vector<std::uint8_t> bytes,
                                                      std::string name, int faceIndex) {
    if (bytes.empty() || faceIndex < 0) return nullptr;
    auto face = std::make_unique<Face>();
    // The bytes reach their final place before parsing; later only the pointer to the Face moves,
    // so what info points at stays put.
    face->bytes = std::move(bytes);
    // Negative when the data has no face of that index; a plain font file has only face 0.
    const int offset = stbtt_GetFontOffsetForIndex(face->bytes.data(), faceIndex);
    if (offset < 0) return nullptr;
    if (stbtt_InitFont(&face->info, face->bytes.data(), offset) == 0) return nullptr;
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    return std::unique_ptr<TrueTypeFont>(new TrueTypeFont(std::move(face), std::move(name)));
}

TrueTypeFont::TrueTypeFont(std::unique_ptr<Face> face, std::string name)
    : face_(std::move(face)), name_(std::move(name)) {}

TrueTypeFont::~TrueTypeFont() = default;

// Glyph 0 is .notdef, which stb_truetype returns for a character the face does not map.
bool TrueTypeFont::HasCharacter(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint)) != 0;
}

CharacterInfo TrueTypeFont::GetCharacterInfo(char32_t codepoint, float size,
                                             FontStyle style) const {
    CharacterInfo result;
    if (IsControl(codepoint)) return result;
    const int glyph = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
    const float scale = face_->Scale(size);
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
    result.advance = static_cast<float>(advance) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Blank characters and empty glyphs keep their advance, but their box stays as the default
    // result has it.
    if (!IsBlank(codepoint) && !stbtt_IsGlyphEmpty(&face_->info, glyph) &&
        stbtt_GetGlyphBox(&face_->info, glyph, &x0, &y0, &x1, &y1) != 0) {
        result.minX = static_cast<float>(x0) * scale;
        result.maxX = static_cast<float>(x1) * scale;
        result.minY = static_cast<float>(y0) * scale;
        result.maxY = static_cast<float>(y1) * scale;
    }
    ApplySyntheticBold(result, size, style);
    return result;
}

FontMetrics TrueTypeFont::GetMetrics(float size) const {
    const float scale = face_->Scale(size);
    // Descent is subtracted, so a negative one adds to the line height: 1900 − (−500) + 0 = 2400
    // units, or 18.75 pixels at a scale of 1/128.
    return {static_cast<float>(face_->ascent) * scale, static_cast<float>(face_->descent) * scale,
            static_cast<float>(face_->ascent - face_->descent + face_->lineGap) * scale};
}

// Takes no style, so the pixels lack the synthetic bold that GetCharacterInfo applies to its
// measurements.
TrueTypeFont::GlyphBitmap TrueTypeFont::RenderGlyph(char32_t codepoint, float size) const {
    GlyphBitmap bitmap;
    const int glyph = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
    const float scale = face_->Scale(size);
    stbtt_GetGlyphBitmapBox(&face_->info, glyph, scale, scale, &bitmap.x0, &bitmap.y0, &bitmap.x1,
                            &bitmap.y1);
    // A glyph without pixels, such as a space, gives a default bitmap: a zero box and no coverage.
    if (bitmap.width() <= 0 || bitmap.height() <= 0) return {};
    bitmap.coverage.resize(static_cast<size_t>(bitmap.width()) *
                           static_cast<size_t>(bitmap.height()));
    // The row stride equals the width, so rows are packed without padding.
    stbtt_MakeGlyphBitmap(&face_->info, bitmap.coverage.data(), bitmap.width(), bitmap.height(),
                          bitmap.width(), scale, scale, glyph);
    return bitmap;
}

}  // namespace engine
