#pragma once

namespace engine {

class Collider;

// Whether two refreshed shapes of the same dimension touch or overlap
// (2D with 2D, 3D with 3D; mixed pairs never do).
bool ShapesOverlap(const Collider& a, const Collider& b);

}  // namespace engine
