#pragma once

#include <vector>

#include "engine/ui/text/Font.h"
#include "engine/ui/text/RichText.h"

namespace engine {

// A character measured and placed on its line. penX is relative to the line's
// start; markup and line breaks have an empty glyph and no advance.
struct MeasuredCharacter {
    StyledCharacter source;
    CharacterInfo glyph;
    float penX = 0.0f;
    int line = 0;
};

// Characters [start, end) of the text. width excludes a blank the line was
// wrapped at; ascent and height are the largest of the line's characters.
struct LayoutLine {
    int start = 0;
    int end = 0;
    float width = 0.0f;
    float ascent = 0.0f;
    float height = 0.0f;
};

// Lines before vertical placement, in the pixels of the font sizes used.
struct TextLayout {
    std::vector<MeasuredCharacter> characters;
    std::vector<LayoutLine> lines;  // never empty
    float endPenX = 0.0f;           // pen after the last character, on the last line

    float MaxLineWidth() const;
    // From the top of the first line to the bottom of line count − 1.
    float HeightOfLines(int count, float lineSpacing) const;
};

// True when value passes limit by more than float rounding of summed advances.
bool ExceedsLimit(float value, float limit);

// Breaks at "\n" and, with wrapWidth > 0, where a line would pass it: after a
// space, before or after a CJK character (from U+2E80), else between any two
// characters of a word too long for the line. A space that passes the width
// hangs at the line's end. baseSize measures lines holding only markup.
TextLayout LayOutText(std::vector<StyledCharacter> text, const Font& font, float baseSize,
                      float wrapWidth);

}  // namespace engine
