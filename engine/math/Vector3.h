/*
 * Gives three floats the arithmetic of points and directions. The implicit constructor lets a
 * Vector2 stand in for a const Vector3 argument, with z taken as 0. Plain arithmetic is inline and
 * constexpr, while lengths, angles and the stepping functions are only declared. Quaternion relies
 * on Cross and the scalar operators to rotate a vector.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// 3D point or direction. Left-handed: x right, y up, z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Widening from 2D is lossless, so it is implicit (z = 0).
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;

    // Index 0 is x, 1 is y and any other value, negative ones included, is z.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const;
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const;
    // Normalises in place; becomes zero when too short to have a direction.
    void Normalize();

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Order matters: Cross(right, up) is forward and Cross(up, right) is back. Parallel inputs
    // give zero; otherwise the length is the product of both lengths and the sine of the angle
    // between them.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Magnitude(const Vector3& v);
    static constexpr float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
    static Vector3 Normalize(const Vector3& v);
    static float Distance(const Vector3& a, const Vector3& b);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    // Turns a towards b along the great circle while their lengths blend.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    // Lets t run past the ends, so the turn carries on beyond b and the length keeps changing at
    // the same rate.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Returns target itself once it is within reach, so a caller can compare the result with
    // target to know when to stop.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
    // velocity carries the motion from step to step: start it at zero for a motion from rest and
    // keep one per moving value.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                              float smoothTime, float maxSpeed, float deltaTime);
    // Unsigned angle in degrees, in [0, 180].
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle in degrees around axis, with the sign of the turn about it.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    // There is no Vector3 * Vector3 operator, unlike Vector2, so per-axis products go through
    // here.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Component of v along onNormal; zero when onNormal is zero.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    // v with its component along planeNormal removed.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    // Takes away twice the part of direction along normal, which holds for a unit normal: (1, -1,
    // 0) off (0, 1, 0) gives (1, 1, 0).
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y, f * normal.z + direction.z};
    }
    // Works per axis, so folding Min and Max over a set of points gives the two corners of its
    // bounding box.
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    // Keeps the direction and shortens what is too long: (6, 8, 0) with a limit of 5 becomes (3,
    // 4, 0).
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);

    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    friend constexpr Vector3 operator+(Vector3 a, const Vector3& b) { return a += b; }
    friend constexpr Vector3 operator-(Vector3 a, const Vector3& b) { return a -= b; }
    friend constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3 operator*(Vector3 v, float s) { return v *= s; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v *= s; }
    friend constexpr Vector3 operator/(Vector3 v, float s) { return v /= s; }
    // Exact comparison with no tolerance, so values that differ by rounding are unequal.
    friend constexpr bool operator==(const Vector3&, const Vector3&) = default;
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

}  // namespace engine
