#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/ui/text/Font.h"

namespace engine {

// One code point of the source string with the style it is drawn in. Markup
// characters stay in the sequence (marked) so indices match the string.
struct StyledCharacter {
    char32_t codepoint = 0;
    bool markup = false;
    float size = 0.0f;
    FontStyle style = FontStyle::Normal;
    Color32 color;
};

struct BaseStyle {
    float size = 0.0f;
    FontStyle style = FontStyle::Normal;
    Color32 color;
};

// Applies <b>, <i>, <color=…> and <size=N> with their closing tags. A tag
// that cannot be read, or a closing tag with nothing open, is plain text.
// sizeScale multiplies the sizes of <size> tags (the canvas scale factor).
std::vector<StyledCharacter> ApplyRichText(std::u32string_view text, const BaseStyle& base,
                                           bool richText, float sizeScale);

// "#RRGGBB", "#RRGGBBAA" or a colour name (lower case: aqua, black, blue,
// brown, cyan, darkblue, fuchsia, green, grey, gray, lightblue, lime, magenta,
// maroon, navy, olive, orange, purple, red, silver, teal, white, yellow).
std::optional<Color32> ParseTagColor(std::u32string_view value);

}  // namespace engine
