#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Unit quaternion rotation. Left-handed, y up, z forward: a positive angle
// turns clockwise as seen from the tip of the axis, so a turn about +y takes
// +z towards +x. Euler angles are degrees, applied z first, then x, then y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    // Each angle read back in [0, 360); x comes out in [0, 90] or [270, 360).
    Vector3 eulerAngles() const;
    Quaternion normalized() const;
    void Normalize();

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& angles) { return Euler(angles.x, angles.y, angles.z); }
    // Identity for a zero axis.
    static Quaternion AngleAxis(float angleDegrees, const Vector3& axis);
    // Splits into degrees and a unit axis (right for the identity).
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;
    // Turns forward onto +z and keeps up as close to +y as it can. Identity
    // for a zero forward; an up parallel to forward is replaced by a free choice.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    // Shortest rotation taking from's direction onto to's.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion Inverse(const Quaternion& q);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Degrees between two rotations, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Identity when too small to carry a rotation.
    static Quaternion Normalize(const Quaternion& q);
    // Normalised linear blend along the shorter arc; t is clamped.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Constant angular speed along the shorter arc; t is clamped.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                    float maxDegreesDelta);

    // a * b applies b first, then a.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr Quaternion& operator*=(Quaternion& a, const Quaternion& b) {
        return a = a * b;
    }
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        // v + 2w(u x v) + 2u x (u x v), with u the vector part.
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
    // Exact component comparison; q and -q are the same rotation but compare
    // unequal. Use Angle for "same rotation" questions.
    friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
