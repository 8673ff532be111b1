#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Axis-aligned rectangle by its min corner (x, y) and size. A negative size is
// kept as given (xMax < xMin); nothing here reorders the edges.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static const Rect zero;

    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMin() const { return y; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edge setters keep the opposite edge where it is.
    void SetXMin(float value);
    void SetXMax(float value);
    void SetYMin(float value);
    void SetYMax(float value);
    void SetPosition(const Vector2& value);
    void SetSize(const Vector2& value);
    void SetCenter(const Vector2& value);

    // Half-open: the min edges are inside, the max edges are not, so tiled
    // rectangles never both claim a point.
    bool Contains(const Vector2& point) const;
    // True when the interiors intersect; touching edges do not overlap.
    bool Overlaps(const Rect& other) const;

    // Point for normalised coordinates ((0, 0) = min corner, (1, 1) = max), clamped.
    Vector2 NormalizedToPoint(const Vector2& normalized) const;
    // Inverse of NormalizedToPoint; components in [0, 1].
    Vector2 PointToNormalized(const Vector2& point) const;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
