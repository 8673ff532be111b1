/*
 * Converts float colours to bytes and blends byte colours channel by channel, working in float and
 * rounding once at the end. Lerp only limits t, then hands over to LerpUnclamped.
 */
#include "engine/math/Color32.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

std::uint8_t ToByte(float channel) {
    if (!(channel > 0.0f)) return 0;  // also NaN
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.0f));
}

// A t outside 0..1 can push the value out of byte range, so it is clamped before the cast: 100 to
// 200 at t = 2 gives 300, stored as 255.
std::uint8_t LerpByte(std::uint8_t from, std::uint8_t to, float t) {
    const float value = static_cast<float>(from) + (static_cast<float>(to) - from) * t;
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp(value, 0.0f, 255.0f)));
}

}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(const Color32& from, const Color32& to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

Color32 Color32::LerpUnclamped(const Color32& from, const Color32& to, float t) {
    return {LerpByte(from.r, to.r, t), LerpByte(from.g, to.g, t), LerpByte(from.b, to.b, t),
            LerpByte(from.a, to.a, t)};
}

}  // namespace engine
