/*
 * Measures styled characters and breaks them into lines. LayOutText first gives each character its
 * glyph, then LineBreaker moves a pen along them, closing a line at a newline or where the wrap
 * width is passed, and stepping back when a word must move down. CloseLine starts each line where
 * the previous one ended, so the lines cover the text without gaps.
 */
#include "engine/ui/text/TextLayout.h"

#include <algorithm>
#include <utility>

#include "engine/ui/text/BuiltinFont.h"

namespace engine {

namespace {

constexpr char32_t kFirstCjk = 0x2E80;

bool IsWrapSpace(char32_t c) {
    return c == U' ';
}
bool IsCjk(char32_t c) {
    return c >= kFirstCjk;
}

class LineBreaker {
  public:
    LineBreaker(TextLayout& layout, const Font& font, float baseSize, float wrapWidth)
        : layout_(layout), font_(font), baseSize_(baseSize), wrapWidth_(wrapWidth) {}

    void Run() {
        auto& chars = layout_.characters;
        const int count = static_cast<int>(chars.size());
        for (int i = 0; i < count; ++i) {
            auto& c = chars[i];
            // Set before any check so that markup and newlines get a position too; a character
            // moved to the next line passes here again.
            c.penX = pen_;
            if (c.source.markup) continue;
            const char32_t cp = c.source.codepoint;
            if (cp == U'\n') {
                CloseLine(i + 1, pen_);
                continue;
            }
            const float advance = c.glyph.advance;
            // hasContent_ lets the first character of a line stay however wide it is; without it,
            // a glyph wider than the limit would be wrapped forever.
            if (wrapWidth_ > 0.0f && hasContent_ && ExceedsLimit(pen_ + advance, wrapWidth_)) {
                if (IsWrapSpace(cp)) {
                    CloseLine(i + 1, pen_);
                    continue;
                }
                // A CJK character may start a line, so it breaks right here; others go back to the
                // last chance. With advances of 5 and a width of 22, "ab cd" passes at 'd': the
                // line ends before 'c' with width 10.
                const bool atOpportunity = breakAt_ > start_ && !IsCjk(cp);
                const int next = atOpportunity ? breakAt_ : i;
                CloseLine(next, atOpportunity ? breakWidth_ : pen_);
                // The loop's increment then lands on next, and the characters from there are
                // placed again from pen 0.
                i = next - 1;
                continue;
            }
            pen_ += advance;
            hasContent_ = true;
            if (IsWrapSpace(cp)) {
                breakAt_ = i + 1;
                // Leaves this space out of the width, so it does not shift centred or
                // right-aligned text.
                breakWidth_ = pen_ - advance;
            } else if (IsCjk(cp)) {
                breakAt_ = i + 1;
                breakWidth_ = pen_;
            }
        }
        // Saved first because CloseLine resets the pen. That call also runs for empty text, which
        // is why lines is never empty.
        layout_.endPenX = pen_;
        CloseLine(count, pen_);
    }

  private:
    void CloseLine(int end, float width) {
        LayoutLine line;
        line.start = start_;
        line.end = end;
        line.width = width;
        bool measured = false;
        for (int i = start_; i < end; ++i) {
            auto& c = layout_.characters[i];
            // The line is pushed after this loop, so the current size is the index it will get.
            c.line = static_cast<int>(layout_.lines.size());
            if (c.source.markup) continue;
            Grow(line, c.source.size);
            measured = true;
        }
        if (!measured) Grow(line, baseSize_);
        layout_.lines.push_back(line);
        start_ = end;
        pen_ = 0.0f;
        breakAt_ = -1;
        hasContent_ = false;
    }

    void Grow(LayoutLine& line, float size) const {
        const FontMetrics metrics = font_.GetMetrics(size);
        line.ascent = std::max(line.ascent, metrics.ascent);
        line.height = std::max(line.height, metrics.lineHeight);
    }

    TextLayout& layout_;
    const Font& font_;
    float baseSize_;
    float wrapWidth_;
    int start_ = 0;
    float pen_ = 0.0f;
    int breakAt_ = -1;  // first character of the next line when wrapping at the last chance
    float breakWidth_ = 0.0f;
    bool hasContent_ = false;
};

}  // namespace

bool ExceedsLimit(float value, float limit) {
    // The slack has a fixed and a relative part: for a limit of 100 it is 0.0001 + 0.001 = 0.0011.
    return value > limit + 1e-4f + limit * 1e-5f;
}

float TextLayout::MaxLineWidth() const {
    float widest = 0.0f;
    for (const auto& line : lines) widest = std::max(widest, line.width);
    return widest;
}

float TextLayout::HeightOfLines(int count, float lineSpacing) const {
    if (count <= 0) return 0.0f;
    float height = 0.0f;
    // The last line counts without spacing: three lines of 20 at spacing 1.5 give 30 + 30 + 20 =
    // 80.
    for (int i = 0; i + 1 < count; ++i) height += lines[i].height * lineSpacing;
    return height + lines[count - 1].height;
}

TextLayout LayOutText(std::vector<StyledCharacter> text, const Font& font, float baseSize,
                      float wrapWidth) {
    TextLayout layout;
    layout.characters.reserve(text.size());
    for (auto& source : text) {
        MeasuredCharacter c;
        c.source = std::move(source);
        if (!c.source.markup && c.source.codepoint != U'\n') {
            c.glyph = font.GetCharacterInfo(c.source.codepoint, c.source.size, c.source.style);
        }
        layout.characters.push_back(c);
    }
    LineBreaker(layout, font, baseSize, wrapWidth).Run();
    return layout;
}

}  // namespace engine
