#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

// 8 bits per channel: pixels, vertex colours in meshes, colours in content files.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Channels are clamped to [0, 1] and rounded to the nearest step.
    Color32(const Color& c);
    constexpr operator Color() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }

    // Per channel, rounded to the nearest step; t is clamped.
    static Color32 Lerp(const Color32& from, const Color32& to, float t);
    static Color32 LerpUnclamped(const Color32& from, const Color32& to, float t);

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace engine
