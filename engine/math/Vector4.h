/*
 * Carries four floats with the same arithmetic as Vector3. w has no special role: it enters
 * lengths, dot products and blends like the rest, and nothing here performs a perspective divide.
 * Smaller vectors widen into this type implicitly with w = 0, while going back needs a cast.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Homogeneous coordinates, matrix rows and columns, packed shader parameters.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    // With w left at 0, a matrix translation has no effect on the vector in homogeneous use; pass
    // 1 for a point.
    constexpr Vector4(float x_, float y_, float z_ = 0.0f, float w_ = 0.0f)
        : x(x_), y(y_), z(z_), w(w_) {}
    // Widening is lossless, so it is implicit; missing components are 0.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    // Needed beside the Vector3 constructor, because an implicit conversion may use just one
    // constructor, not Vector2 to Vector3 to Vector4.
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    // Narrowing drops components, so it has to be asked for.
    explicit constexpr operator Vector3() const { return {x, y, z}; }
    // Drops z as well as w; for projected coordinates, divide by w before casting.
    explicit constexpr operator Vector2() const { return {x, y}; }

    static const Vector4 zero;
    static const Vector4 one;

    // Indexes 0 to 2 pick x, y and z; everything else lands on w, out-of-range values included.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    float magnitude() const;
    // (0, 0, 0, 1) has length 1, so cast to Vector3 first to measure just the spatial part.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    Vector4 normalized() const;
    // Normalises in place; becomes zero when too short to have a direction.
    void Normalize();

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Magnitude(const Vector4& v);
    static constexpr float SqrMagnitude(const Vector4& v) { return v.sqrMagnitude(); }
    static Vector4 Normalize(const Vector4& v);
    static float Distance(const Vector4& a, const Vector4& b);
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    // t is not clamped: going from 2 to 4, t = -0.5 gives 1.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistance);
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // onNormal need not be a unit vector; one whose squared length is below Mathf::Epsilon gives
    // zero.
    static Vector4 Project(const Vector4& v, const Vector4& onNormal);
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z,
                a.w < b.w ? a.w : b.w};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z,
                a.w > b.w ? a.w : b.w};
    }

    constexpr Vector4& operator+=(const Vector4& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    // A zero s is not checked for and gives infinities or NaN.
    constexpr Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    friend constexpr Vector4 operator+(Vector4 a, const Vector4& b) { return a += b; }
    friend constexpr Vector4 operator-(Vector4 a, const Vector4& b) { return a -= b; }
    friend constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
    friend constexpr Vector4 operator*(Vector4 v, float s) { return v *= s; }
    friend constexpr Vector4 operator*(float s, Vector4 v) { return v *= s; }
    friend constexpr Vector4 operator/(Vector4 v, float s) { return v /= s; }
    friend constexpr bool operator==(const Vector4&, const Vector4&) = default;
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
// w is 1 here as well, and casting down gives Vector3::one or Vector2::one.
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace engine
