/*
 * Moves and tests a rectangle held as a min corner plus a size, so a new min edge has to rewrite
 * both corner and size, while a new max edge changes the size alone.
 */
#include "engine/math/Rect.h"

#include "engine/math/Mathf.h"

namespace engine {

void Rect::SetXMin(float value) {
    // Read before x changes, since xMax() is x + width: from x 2 and width 10, SetXMin(5) keeps 12
    // and leaves width 7.
    const float right = xMax();
    x = value;
    width = right - value;
}

void Rect::SetXMax(float value) {
    width = value - x;
}

void Rect::SetYMin(float value) {
    const float top = yMax();
    y = value;
    height = top - value;
}

void Rect::SetYMax(float value) {
    height = value - y;
}

void Rect::SetPosition(const Vector2& value) {
    x = value.x;
    y = value.y;
}

void Rect::SetSize(const Vector2& value) {
    width = value.x;
    height = value.y;
}

void Rect::SetCenter(const Vector2& value) {
    // Depends on the current width and height, so call SetSize first.
    x = value.x - width * 0.5f;
    y = value.y - height * 0.5f;
}

bool Rect::Contains(const Vector2& point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Overlaps(const Rect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() &&
           other.yMin() < yMax();
}

Vector2 Rect::NormalizedToPoint(const Vector2& normalized) const {
    return {Mathf::Lerp(xMin(), xMax(), normalized.x), Mathf::Lerp(yMin(), yMax(), normalized.y)};
}

Vector2 Rect::PointToNormalized(const Vector2& point) const {
    return {Mathf::InverseLerp(xMin(), xMax(), point.x),
            Mathf::InverseLerp(yMin(), yMax(), point.y)};
}

}  // namespace engine
