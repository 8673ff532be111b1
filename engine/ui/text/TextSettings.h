#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/text/Font.h"

namespace engine {

// Row-major from the upper left, so anchor / 3 is the row and anchor % 3 the column.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextSettings {
    // Null lays out with BuiltinFont::Default().
    std::shared_ptr<const Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    // Multiplies each line's height to get the distance to the next line.
    float lineSpacing = 1.0f;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Accepted for compatibility; lines always align by their advances.
    bool alignByGeometry = false;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    Color color = Color::white;
    // Size of the rectangle the text is laid out in.
    Vector2 generationExtents{0.0f, 0.0f};
    // Where the rectangle's origin lies inside it, (0, 0) lower left.
    Vector2 pivot{0.5f, 0.5f};
    // Canvas pixels per unit: fonts are measured at size × scaleFactor and
    // positions are divided back, so output is always in units.
    float scaleFactor = 1.0f;
};

}  // namespace engine
