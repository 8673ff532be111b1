/*
 * Clips one pixel rectangle against another, as the overlap of their edges.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

PixelRect PixelRect::Intersect(const PixelRect& other) const {
    const int x0 = std::max(x, other.x);
    const int y0 = std::max(y, other.y);
    const int x1 = std::min(x + width, other.x + other.width);
    const int y1 = std::min(y + height, other.y + other.height);
    // Disjoint spans 0..10 and 20..30 give 10 - 20 = -10, clamped to 0, so empty() holds.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace engine
