/*
 * Holds the 2D vector operations that need a square root, an arc cosine or Mathf. MoveTowards and
 * ClampMagnitude compare squared lengths and take the root only when they have to scale.
 * SmoothDamp carries state between calls, in the velocity its caller owns.
 */
#include "engine/math/Vector2.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace {
// Shorter than this has no usable direction.
constexpr float kNormalizeEpsilon = 1e-5f;
}  // namespace

Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

float Vector2::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector2 Vector2::normalized() const {
    return Normalize(*this);
}

void Vector2::Normalize() {
    *this = Normalize(*this);
}

float Vector2::Magnitude(const Vector2& v) {
    return v.magnitude();
}

Vector2 Vector2::Normalize(const Vector2& v) {
    const float length = v.magnitude();
    if (length < kNormalizeEpsilon) return zero;
    return v / length;
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistance) {
    const Vector2 delta = target - current;
    const float sqrDistance = delta.sqrMagnitude();
    // Squaring loses the sign, so a negative maxDistance is kept out of the reach test and steps
    // away from the target. The zero test guards the division below.
    if (sqrDistance == 0.0f || (maxDistance >= 0.0f && sqrDistance <= maxDistance * maxDistance)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDistance) * maxDistance;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x): at x = 1 it gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // Limits the gap the spring acts on, and with it the speed.
    const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector2 clampedTarget = current - change;

    const Vector2 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector2 output = clampedTarget + (change + temp) * decay;

    // Stepped past the target: land on it.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = zero;
    }
    return output;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos returns NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The z part of the 3D cross product: (1, 0) to (0, 1) gives 1, hence +90 degrees.
    const float cross = from.x * to.y - from.y * to.x;
    return Angle(from, to) * Mathf::Sign(cross);
}

Vector2 Vector2::Project(const Vector2& v, const Vector2& onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < Mathf::Epsilon) return zero;
    // Dividing by the squared length lets onNormal have other lengths than 1: (3, 4) on (2, 0)
    // gives 6 / 4 * (2, 0) = (3, 0).
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    const float sqrLength = v.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) return v;
    return v / std::sqrt(sqrLength) * maxLength;
}

}  // namespace engine
