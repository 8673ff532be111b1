/*
 * Turns a string and its settings into vertices, line records and cursor positions for a
 * rectangle. Populate picks a font size, lays the text out in scaled pixels, counts the lines that
 * may show, then aligns the block vertically and each line horizontally. Positions stay in pixels
 * until they are stored, when they are divided by the scale factor. The preferred-size methods
 * share the same layout step but skip placement and leave the stored results untouched.
 */
#include "engine/ui/text/TextGenerator.h"

#include <algorithm>

#include "engine/ui/text/BuiltinFont.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/Utf8.h"

namespace engine {

namespace {

// Synthetic italic: x moves by this much per unit of height above the baseline.
constexpr float kItalicSlant = 0.25f;

// The fallback reference outlives the temporary pointer because Default keeps its instance in a
// static.
const Font& FontOf(const TextSettings& settings) {
    if (settings.font) return *settings.font;
    return *BuiltinFont::Default();
}

// A zero or negative factor counts as 1, which keeps the divisions by the scale defined.
float ScaleOf(const TextSettings& settings) {
    return settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0f;
}

enum class Wrapping { AsSettings, None };

TextLayout LayOut(std::u32string_view text, const TextSettings& settings, int fontSize,
                  Wrapping wrapping) {
    const float scale = ScaleOf(settings);
    const BaseStyle base{static_cast<float>(fontSize) * scale, settings.fontStyle,
                         Color32(settings.color)};
    const bool wrap =
        wrapping == Wrapping::AsSettings && settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    // LayOutText takes a width of 0 as no wrapping, so a rectangle with zero width does not wrap
    // either.
    const float wrapWidth = wrap ? settings.generationExtents.x * scale : 0.0f;
    return LayOutText(ApplyRichText(text, base, settings.richText, scale), FontOf(settings),
                      base.size, wrapWidth);
}

// Measures all lines, including those that truncation would hide. The width is checked even when
// wrapping, since a single character wider than the rectangle still gets a line of its own.
bool FitsExtents(const TextLayout& layout, const TextSettings& settings) {
    const float scale = ScaleOf(settings);
    const float height =
        layout.HeightOfLines(static_cast<int>(layout.lines.size()), settings.lineSpacing);
    return !ExceedsLimit(height, settings.generationExtents.y * scale) &&
           !ExceedsLimit(layout.MaxLineWidth(), settings.generationExtents.x * scale);
}

// Largest size in [min, max] whose layout fits; the minimum when none does.
int BestFitSize(std::u32string_view text, const TextSettings& settings) {
    // Clamping gives 1 <= low <= high whatever the settings hold, so at least one size is tried.
    int low = std::max(1, settings.resizeTextMinSize);
    int high = std::max(low, settings.resizeTextMaxSize);
    int best = low;
    // Binary search, laying the text out again at each step. For 10 to 40 it tries 25 first, then
    // 33 if that fits or 17 if it does not.
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        if (FitsExtents(LayOut(text, settings, mid, Wrapping::AsSettings), settings)) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

// Counts whole lines from the top, so a line that fits only in part is hidden. Three lines of
// height 10 at spacing 1 in a limit of 25 give 2; a first line that is too tall gives 0.
int VisibleLineCount(const TextLayout& layout, const TextSettings& settings) {
    const int count = static_cast<int>(layout.lines.size());
    if (settings.verticalOverflow == VerticalWrapMode::Overflow) return count;
    const float limit = settings.generationExtents.y * ScaleOf(settings);
    int visible = 0;
    while (visible < count &&
           !ExceedsLimit(layout.HeightOfLines(visible + 1, settings.lineSpacing), limit)) {
        ++visible;
    }
    return visible;
}

// The rectangle in pixels, relative to its pivot.
struct Frame {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

Frame FrameOf(const TextSettings& settings) {
    const float scale = ScaleOf(settings);
    const float width = settings.generationExtents.x * scale;
    const float height = settings.generationExtents.y * scale;
    // y points up, so with height 100 and pivot.y 0.25 the top lies at 75 and the bottom at -25.
    return {-settings.pivot.x * width, (1.0f - settings.pivot.y) * height, width, height};
}

// This and LineLeft rely on the anchor values running in rows of three, top row first and left to
// right: value 5 is row 1, column 2, which is middle right.
float TextTop(const Frame& frame, TextAnchor anchor, float textHeight) {
    switch (static_cast<int>(anchor) / 3) {
        case 0:
            return frame.top;
        case 1:
            // Text taller than the frame makes the difference negative and so sticks out equally
            // above and below.
            return frame.top - (frame.height - textHeight) * 0.5f;
        default:
            return frame.top - frame.height + textHeight;
    }
}

float LineLeft(const Frame& frame, TextAnchor anchor, float lineWidth) {
    switch (static_cast<int>(anchor) % 3) {
        case 0:
            return frame.left;
        case 1:
            return frame.left + (frame.width - lineWidth) * 0.5f;
        default:
            return frame.left + frame.width - lineWidth;
    }
}

}  // namespace

bool TextGenerator::Populate(std::string_view utf8, const TextSettings& settings) {
    return Populate(DecodeUtf8(utf8), settings);
}

bool TextGenerator::Populate(std::u32string_view text, const TextSettings& settings) {
    fontSizeUsed_ = settings.resizeTextForBestFit ? BestFitSize(text, settings) : settings.fontSize;
    const TextLayout layout = LayOut(text, settings, fontSizeUsed_, Wrapping::AsSettings);
    fits_ = FitsExtents(layout, settings);

    const int visibleLines = VisibleLineCount(layout, settings);
    const Frame frame = FrameOf(settings);
    // Only the visible lines count towards the height, so truncated text is aligned as the block
    // that shows.
    const float textTop = TextTop(frame, settings.alignment,
                                  layout.HeightOfLines(visibleLines, settings.lineSpacing));
    const float toUnits = 1.0f / ScaleOf(settings);

    // Lines past the visible ones keep their places below, so their characters'
    // cursors stay meaningful even though they draw nothing.
    std::vector<float> lineTop(layout.lines.size());
    float top = textTop;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        lineTop[i] = top;
        // Spacing scales the step to the next line, in agreement with HeightOfLines; the height
        // stored in lines_ leaves it out.
        top -= layout.lines[i].height * settings.lineSpacing;
    }
    auto baselineOf = [&](int line) { return lineTop[line] - layout.lines[line].ascent; };
    auto leftOf = [&](int line) {
        return LineLeft(frame, settings.alignment, layout.lines[line].width);
    };

    lines_.clear();
    for (int i = 0; i < visibleLines; ++i) {
        lines_.push_back(
            {layout.lines[i].start, lineTop[i] * toUnits, layout.lines[i].height * toUnits});
    }

    vertices_.clear();
    vertices_.reserve((layout.characters.size() + 1) * 4);
    characters_.clear();
    characters_.reserve(layout.characters.size() + 1);
    // Four equal vertices make a quad without area. Emitting it for undrawn characters keeps the
    // vertices of character i starting at index 4 * i.
    auto emitPoint = [&](float x, float y, Color32 color) {
        const Vector3 point{x * toUnits, y * toUnits, 0.0f};
        for (int corner = 0; corner < 4; ++corner) vertices_.push_back({point, color, {}});
    };

    for (const auto& c : layout.characters) {
        const float penX = leftOf(c.line) + c.penX;
        const float baseline = baselineOf(c.line);
        characters_.push_back({{penX * toUnits, baseline * toUnits}, c.glyph.advance * toUnits});
        const bool draws = c.line < visibleLines && !c.source.markup && c.glyph.HasGlyph();
        if (!draws) {
            emitPoint(penX, baseline, c.source.color);
            continue;
        }
        // The shear pivots on the baseline: an italic corner 8 above it moves right by 2, one 2
        // below it moves left by 0.5.
        const float slant = HasItalic(c.source.style) ? kItalicSlant : 0.0f;
        const float yTop = c.glyph.maxY;
        const float yBottom = c.glyph.minY;
        auto corner = [&](float x, float y, float u, float v) {
            vertices_.push_back({{(penX + x + slant * y) * toUnits, (baseline + y) * toUnits, 0.0f},
                                 c.source.color,
                                 {u, v}});
        };
        const Rect& uv = c.glyph.uv;
        // This corner order is part of the output's contract. v grows upward, so yMax belongs to
        // the top corners.
        corner(c.glyph.minX, yTop, uv.xMin(), uv.yMax());
        corner(c.glyph.maxX, yTop, uv.xMax(), uv.yMax());
        corner(c.glyph.maxX, yBottom, uv.xMax(), uv.yMin());
        corner(c.glyph.minX, yBottom, uv.xMin(), uv.yMin());
    }

    // The layout has at least one line even for empty text, so this index is valid. After a final
    // newline it is the empty line below, which is where the end cursor belongs.
    const int lastLine = static_cast<int>(layout.lines.size()) - 1;
    const float endX = leftOf(lastLine) + layout.endPenX;
    const float endY = baselineOf(lastLine);
    characters_.push_back({{endX * toUnits, endY * toUnits}, 0.0f});
    emitPoint(endX, endY, Color32(settings.color));
    return fits_;
}

// Both preferred sizes measure at settings.fontSize, even with best fit on, and divide by the
// scale to return to the units of the settings.
float TextGenerator::GetPreferredWidth(std::string_view utf8, const TextSettings& settings) const {
    const TextLayout layout = LayOut(DecodeUtf8(utf8), settings, settings.fontSize, Wrapping::None);
    return layout.MaxLineWidth() / ScaleOf(settings);
}

float TextGenerator::GetPreferredHeight(std::string_view utf8, const TextSettings& settings) const {
    const TextLayout layout =
        LayOut(DecodeUtf8(utf8), settings, settings.fontSize, Wrapping::AsSettings);
    const int count = static_cast<int>(layout.lines.size());
    return layout.HeightOfLines(count, settings.lineSpacing) / ScaleOf(settings);
}

}  // namespace engine
