/*
 * Computes lengths, unit vectors, clamped blends, steps and projections over four components, with
 * w counted like the others.
 */
#include "engine/math/Vector4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Shorter than this has no usable direction.
constexpr float kNormalizeEpsilon = 1e-5f;
}  // namespace

float Vector4::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector4 Vector4::normalized() const {
    return Normalize(*this);
}

void Vector4::Normalize() {
    *this = Normalize(*this);
}

float Vector4::Magnitude(const Vector4& v) {
    return v.magnitude();
}

Vector4 Vector4::Normalize(const Vector4& v) {
    const float length = v.magnitude();
    // Returning zero avoids dividing by a length near zero, so callers that require a direction
    // have to check for a zero result.
    if (length < kNormalizeEpsilon) return zero;
    return v / length;
}

float Vector4::Distance(const Vector4& a, const Vector4& b) {
    return (a - b).magnitude();
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistance) {
    const Vector4 delta = target - current;
    const float sqrDistance = delta.sqrMagnitude();
    // When the points differ, a negative maxDistance falls through and steps away from target
    // along the same line.
    if (sqrDistance == 0.0f || (maxDistance >= 0.0f && sqrDistance <= maxDistance * maxDistance)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDistance) * maxDistance;
}

Vector4 Vector4::Project(const Vector4& v, const Vector4& onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    // Keeps a near-zero onNormal out of the division.
    if (sqrLength < Mathf::Epsilon) return zero;
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

}  // namespace engine
