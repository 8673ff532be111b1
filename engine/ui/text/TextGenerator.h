#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/text/TextSettings.h"

namespace engine {

struct TextVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv0;
};

// A visible line: the index of its first character, the y of its top edge and
// its height (before line spacing), in the rectangle's units.
struct TextLineInfo {
    int startCharIdx = 0;
    float topY = 0.0f;
    float height = 0.0f;
};

// The pen position on the baseline where a character starts, and how far it
// moves the pen (0 for markup and line breaks).
struct TextCharInfo {
    Vector2 cursorPos;
    float charWidth = 0.0f;
};

// Lays text out in a rectangle. Output is indexed by character, a character
// being one Unicode code point of the UTF-8 string: four vertices (top left,
// top right, bottom right, bottom left) and one TextCharInfo per character,
// then one more of each for the end of the text. Characters that draw nothing
// (blanks, controls, line breaks, rich-text markup, lines cut by vertical
// truncation) get their four vertices collapsed onto their cursor position.
class TextGenerator {
  public:
    // Fills the outputs below; returns fits().
    bool Populate(std::string_view utf8, const TextSettings& settings);
    bool Populate(std::u32string_view text, const TextSettings& settings);

    // Widest line, laid out without wrapping.
    float GetPreferredWidth(std::string_view utf8, const TextSettings& settings) const;
    // Height of all lines, wrapped to the rectangle's width as the settings say.
    float GetPreferredHeight(std::string_view utf8, const TextSettings& settings) const;

    const std::vector<TextVertex>& vertices() const { return vertices_; }
    const std::vector<TextLineInfo>& lines() const { return lines_; }
    const std::vector<TextCharInfo>& characters() const { return characters_; }
    // The base font size the text was laid out with: the best fit when on.
    int fontSizeUsedForBestFit() const { return fontSizeUsed_; }
    // Every line lies within the rectangle, nothing had to be truncated.
    bool fits() const { return fits_; }

  private:
    std::vector<TextVertex> vertices_;
    std::vector<TextLineInfo> lines_;
    std::vector<TextCharInfo> characters_;
    int fontSizeUsed_ = 0;
    bool fits_ = false;
};

}  // namespace engine
