/*
 * Computes character and line measurements from the code point and size alone, with no font data
 * behind them.
 */
#include "engine/ui/text/BuiltinFont.h"

namespace engine {

bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

bool IsBlank(char32_t c) {
    return c == U' ' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::shared_ptr<const BuiltinFont> BuiltinFont::Default() {
    static const auto instance = std::make_shared<const BuiltinFont>();
    return instance;
}

CharacterInfo BuiltinFont::GetCharacterInfo(char32_t codepoint, float size, FontStyle style) const {
    CharacterInfo info;
    // Returning before the bold step keeps the advance of a bold control character at zero.
    if (IsControl(codepoint)) return info;
    info.advance = (codepoint < kFirstWide ? kNarrowAdvance : kWideAdvance) * size;
    if (!IsBlank(codepoint)) {
        info.maxX = info.advance;
        info.minY = kDescent * size;
        info.maxY = kAscent * size;
    }
    // Must follow the box, since bold widens only a box already set: a bold 'A' at size 16
    // advances 8 + 1 = 9.
    ApplySyntheticBold(info, size, style);
    return info;
}

FontMetrics BuiltinFont::GetMetrics(float size) const {
    return {kAscent * size, kDescent * size, kLineHeight * size};
}

}  // namespace engine
