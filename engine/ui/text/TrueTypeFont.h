#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/text/Font.h"

namespace engine {

// A TrueType face read from the font file's bytes. Sizes map to the em square
// (size 16 means 16 pixels per em); vertical metrics come from the hhea table,
// line height = ascent − descent + line gap. Missing characters measure as the
// face's .notdef glyph. No kerning: advances are the glyphs' own.
class TrueTypeFont final : public Font {
  public:
    // Null when the bytes are not a font stb_truetype can read. For a
    // collection, faceIndex picks the face.
    static std::unique_ptr<TrueTypeFont> FromBytes(std::vector<std::uint8_t> bytes,
                                                   std::string name, int faceIndex = 0);
    ~TrueTypeFont() override;
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    const std::string& name() const override { return name_; }
    bool HasCharacter(char32_t codepoint) const override;
    CharacterInfo GetCharacterInfo(char32_t codepoint, float size, FontStyle style) const override;
    FontMetrics GetMetrics(float size) const override;

    // A glyph's coverage at a size: rows top to bottom, one byte a pixel;
    // the box (x0, y0)-(x1, y1) is relative to the pen on the baseline, y down.
    struct GlyphBitmap {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        std::vector<std::uint8_t> coverage;
        int width() const { return x1 - x0; }
        int height() const { return y1 - y0; }
    };
    GlyphBitmap RenderGlyph(char32_t codepoint, float size) const;

  private:
    struct Face;
    TrueTypeFont(std::unique_ptr<Face> face, std::string name);

    std::unique_ptr<Face> face_;
    std::string name_;
};

}  // namespace engine
