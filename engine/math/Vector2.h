/*
 * Gives a pair of floats vector arithmetic as constexpr inline code, and declares the operations
 * that need roots or trigonometry. The compound operators hold the arithmetic, and binary + and -
 * and the scalar * and / run them on a copy. Existing values change only through the compound
 * operators, the in-place Normalize, the writable index and the velocity passed to SmoothDamp.
 */
#pragma once

namespace engine {

// A forward declaration is enough for a reference parameter, and Vector3.h includes this header,
// so including it here would be circular.
struct Vector3;

// 2D point or direction: UI positions, sizes, pointer coordinates.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z; explicit because it loses data.
    explicit Vector2(const Vector3& v);

    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    // Index 0 is x and every other value gives y, with no range check.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    float magnitude() const;
    // Needs no root, so it works in constant expressions and is the cheaper way to compare two
    // lengths.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const;
    // Normalises in place; becomes zero when too short to have a direction.
    void Normalize();

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Magnitude(const Vector2& v);
    static constexpr float SqrMagnitude(const Vector2& v) { return v.sqrMagnitude(); }
    static Vector2 Normalize(const Vector2& v);
    static float Distance(const Vector2& a, const Vector2& b);
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    // t is used as given, so values outside 0 to 1 extrapolate: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistance);
    // Pass the same velocity variable on each step of one motion; it is both read and rewritten.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                              float smoothTime, float maxSpeed, float deltaTime);
    // Unsigned angle in degrees, in [0, 180].
    static float Angle(const Vector2& from, const Vector2& to);
    // Angle in degrees, positive when to is counter-clockwise from from.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
        return {a.x * b.x, a.y * b.y};
    }
    // Component of v along onNormal; zero when onNormal is zero.
    static Vector2 Project(const Vector2& v, const Vector2& onNormal);
    // normal must have unit length. Direction (1, -1) against (0, 1) has dot -1, so f is 2 and the
    // result is (1, 1).
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }
    // Rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // Picks per axis, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);

    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    friend constexpr Vector2 operator+(Vector2 a, const Vector2& b) { return a += b; }
    friend constexpr Vector2 operator-(Vector2 a, const Vector2& b) { return a -= b; }
    friend constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
    // Component-wise, as scaling a size by a factor per axis.
    friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) {
        return {a.x * b.x, a.y * b.y};
    }
    // A zero component in b gives infinity or NaN on that axis.
    friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) {
        return {a.x / b.x, a.y / b.y};
    }
    friend constexpr Vector2 operator*(Vector2 v, float s) { return v *= s; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v *= s; }
    friend constexpr Vector2 operator/(Vector2 v, float s) { return v /= s; }
    friend constexpr bool operator==(const Vector2&, const Vector2&) = default;
};

// Defined after the struct because a constexpr object needs a complete type; inline lets several
// source files include the header.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

}  // namespace engine
