/*
 * A plain value type of four floats whose operators work channel by channel, alpha included, and
 * clamp nothing. Results can therefore leave [0, 1], and a caller that needs the range must
 * restore it. The named constants are declared inside the struct and defined after it, because a
 * constexpr object needs the complete type.
 */
#pragma once

#include "engine/math/Vector4.h"

namespace engine {

// RGBA with float channels, nominally in [0, 1]; values outside are kept so
// over-bright tints survive arithmetic. What materials and graphics carry.
struct Color {
    // A default-constructed Color is transparent black, whereas giving just r, g and b yields an
    // opaque one.
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Both Vector4 conversions are explicit, so a color and a vector do not mix by accident; x, y,
    // z, w map to r, g, b, a.
    explicit constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    explicit constexpr operator Vector4() const { return {r, g, b, a}; }

    static const Color white;
    static const Color black;
    static const Color clear;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;

    // Indexes 0, 1 and 2 select r, g and b; other values select a, without a range check.
    constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    // Perceived brightness (Rec. 601 weights).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out, so a result above 1 means an over-bright tint.
    constexpr float maxColorComponent() const {
        const float rg = r > g ? r : g;
        return rg > b ? rg : b;
    }

    static Color Lerp(const Color& from, const Color& to, float t);
    // A t outside [0, 1] extrapolates: from 0.2 to 0.6 with t = 1.5 gives 0.8.
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }

    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Channel-wise product: tinting.
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Scaling includes alpha: white * 0.5f is half-transparent gray, not opaque gray.
    friend constexpr Color operator*(const Color& c, float s) {
        return {c.r * s, c.g * s, c.b * s, c.a * s};
    }
    friend constexpr Color operator*(float s, const Color& c) { return c * s; }
    friend constexpr Color operator/(const Color& c, float s) {
        return {c.r / s, c.g / s, c.b / s, c.a / s};
    }
    // Compares floats exactly, so colors that differ by rounding are unequal, as is one holding
    // NaN, even to itself.
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// inline lets each source file that includes the header share one definition.
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// Slightly warm yellow, easier on the eye than pure (1, 1, 0).
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace engine
