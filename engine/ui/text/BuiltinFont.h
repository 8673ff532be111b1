#pragma once

#include <memory>
#include <string>

#include "engine/ui/text/Font.h"

namespace engine {

// The default face: metrics are a simple function of the code point, so layout
// results are exact in tests and the same on every machine.
//   advance:   0.5 × size below U+2E80, 1.0 × size from U+2E80 (CJK and beyond);
//              0 for control characters (below U+0020, and U+007F)
//   glyph box: x from 0 to the advance, y from −0.2 × size to 0.8 × size;
//              empty for blanks (white space) and control characters
//   metrics:   ascent 0.8 × size, descent −0.2 × size, line height 1.0 × size
//   bold:      the synthetic widening of Font (+size / 16)
// Every code point is present.
class BuiltinFont final : public Font {
  public:
    static constexpr float kNarrowAdvance = 0.5f;
    static constexpr float kWideAdvance = 1.0f;
    static constexpr char32_t kFirstWide = 0x2E80;
    static constexpr float kAscent = 0.8f;
    static constexpr float kDescent = -0.2f;
    static constexpr float kLineHeight = 1.0f;

    // Shared, immutable instance used when settings name no font.
    static std::shared_ptr<const BuiltinFont> Default();

    const std::string& name() const override { return name_; }
    bool HasCharacter(char32_t) const override { return true; }
    CharacterInfo GetCharacterInfo(char32_t codepoint, float size, FontStyle style) const override;
    FontMetrics GetMetrics(float size) const override;

  private:
    std::string name_ = "Builtin";
};

// White space that advances the pen but draws nothing.
bool IsBlank(char32_t codepoint);
bool IsControl(char32_t codepoint);

}  // namespace engine
