#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Degrees wrapped into [0, 360). Float rounding can turn 359.99999 into 360,
// which must read as 0 to stay in range.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const auto result = static_cast<float>(wrapped + 0.0);  // + 0.0 turns -0 into 0
    return result >= 360.0f ? 0.0f : result;
}

// Rotation matrix with the given columns (an orthonormal basis) as a quaternion.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const double m00 = right.x, m10 = right.y, m20 = right.z;
    const double m01 = up.x, m11 = up.y, m21 = up.z;
    const double m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const double trace = m00 + m11 + m22;
    double x, y, z, w;
    // Divide by the largest of the four candidates to stay well conditioned.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        w = 0.25 * s;
        x = (m21 - m12) / s;
        y = (m02 - m20) / s;
        z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        w = (m21 - m12) / s;
        x = 0.25 * s;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        w = (m02 - m20) / s;
        x = (m01 + m10) / s;
        y = 0.25 * s;
        z = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        w = (m10 - m01) / s;
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = 0.25 * s;
    }
    return Quaternion::Normalize(Quaternion(static_cast<float>(x), static_cast<float>(y),
                                            static_cast<float>(z), static_cast<float>(w)));
}

}  // namespace

Quaternion Quaternion::normalized() const {
    return Normalize(*this);
}

void Quaternion::Normalize() {
    *this = Normalize(*this);
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = Normalize(*this);
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Entries of the rotation matrix R = Ry * Rx * Rz that isolate each angle:
    // m12 = -sin x, m02 / m22 = tan y, m10 / m11 = tan z.
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double sinX = -m12 < -1.0 ? -1.0 : (-m12 > 1.0 ? 1.0 : -m12);
    const double angleX = std::asin(sinX);
    double angleY, angleZ;
    if (std::fabs(sinX) < 0.9999995) {
        angleY = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
        angleZ = std::atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
    } else {
        // Looking straight up or down, y and z turn about the same axis; give
        // it all to y.
        angleY = std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
        angleZ = 0.0;
    }
    return {WrapDegrees(angleX * kRad2Deg), WrapDegrees(angleY * kRad2Deg),
            WrapDegrees(angleZ * kRad2Deg)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::up) * AngleAxis(x, Vector3::right) *
           AngleAxis(z, Vector3::forward);
}

Quaternion Quaternion::AngleAxis(float angleDegrees, const Vector3& axis) {
    const Vector3 unit = axis.normalized();
    if (unit == Vector3::zero) return identity;
    const double half = angleDegrees * kDeg2Rad * 0.5;
    const auto s = static_cast<float>(std::sin(half));
    return {unit.x * s, unit.y * s, unit.z * s, static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    const double w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    const double s = std::sqrt(1.0 - w * w);
    if (s < 1e-6) {
        angleDegrees = 0.0f;
        axis = Vector3::right;
        return;
    }
    angleDegrees = static_cast<float>(2.0 * std::acos(w) * kRad2Deg);
    axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s),
                   static_cast<float>(q.z / s));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = forward.normalized();
    if (z == Vector3::zero) return identity;
    const Vector3 x = Vector3::Cross(up, z).normalized();
    if (x == Vector3::zero) return FromToRotation(Vector3::forward, z);
    return FromBasis(x, Vector3::Cross(z, x), z);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero || b == Vector3::zero) return identity;
    const float cosine = Vector3::Dot(a, b);
    if (cosine >= 1.0f - 1e-6f) return identity;
    if (cosine <= -1.0f + 1e-6f) {
        // Opposite directions: any axis perpendicular to a will do.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        return AngleAxis(180.0f, axis);
    }
    // Half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the
    // angle between them, without a trigonometric call.
    const Vector3 axis = Vector3::Cross(a, b);
    return Normalize({axis.x, axis.y, axis.z, 1.0f + cosine});
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float sqrLength = Dot(q, q);
    if (sqrLength < Mathf::Epsilon) return identity;
    return {-q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength, q.w / sqrLength};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The vector and scalar parts of the relative rotation give the half angle
    // through atan2, which keeps small angles exact where acos would not.
    const Quaternion r = a * Inverse(b);
    const double vectorLength =
        std::sqrt(double{r.x} * r.x + double{r.y} * r.y + double{r.z} * r.z);
    return static_cast<float>(2.0 * std::atan2(vectorLength, std::fabs(double{r.w})) * kRad2Deg);
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float length = std::sqrt(Dot(q, q));
    if (length < 1e-6f) return identity;
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Normalize({a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                      a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion from = Normalize(a);
    Quaternion to = Normalize(b);
    double cosine = Dot(from, to);
    if (cosine < 0.0) {
        to = {-to.x, -to.y, -to.z, -to.w};
        cosine = -cosine;
    }
    // Nearly the same rotation: the sine below would vanish.
    if (cosine > 0.9999) return LerpUnclamped(from, to, t);
    const double theta = std::acos(cosine > 1.0 ? 1.0 : cosine);
    const double sine = std::sin(theta);
    const auto wa = static_cast<float>(std::sin((1.0 - t) * theta) / sine);
    const auto wb = static_cast<float>(std::sin(t * theta) / sine);
    return Normalize({wa * from.x + wb * to.x, wa * from.y + wb * to.y, wa * from.z + wb * to.z,
                      wa * from.w + wb * to.w});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle <= maxDegreesDelta) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

}  // namespace engine
