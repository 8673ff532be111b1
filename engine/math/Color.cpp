/*
 * Lerp passes t through Clamp01, then leaves the blend to LerpUnclamped.
 */
#include "engine/math/Color.h"

#include "engine/math/Mathf.h"

namespace engine {

Color Color::Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

}  // namespace engine
