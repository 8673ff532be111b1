/*
 * Evaluates colour and alpha as two separate key tracks through one shared sampler, so their keys
 * need not line up in time.
 */
#include "engine/ui/Gradient.h"

#include <cstddef>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Blends the two keys around t; before the first or after the last key, that key.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after t closes the segment: with keys at 0 and 0.5, t = 0.25 gives f
        // = 0.5.
        if (t > keys[i].time) continue;
        if (mode == Gradient::Mode::Fixed) return get(keys[i]);
        const float span = keys[i].time - keys[i - 1].time;
        const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
        return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
    }
    return get(keys.back());
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    Color c = Sample(colorKeys, t, mode, Color::white, [](const ColorKey& k) { return k.color; });
    // Replaces the alpha blended from the colour keys, so a ColorKey's own a has no effect.
    c.a = Sample(alphaKeys, t, mode, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return c;
}

}  // namespace engine
