/*
 * Holds the 3D vector operations that need roots, trigonometry or Mathf. Lerp and Slerp clamp t
 * and pass on to their unclamped forms, which do the blending. The angle functions work in radians
 * inside and return degrees. SmoothDamp is one step of a spring whose velocity the caller keeps
 * between steps.
 */
#include "engine/math/Vector3.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Shorter than this has no usable direction.
constexpr float kNormalizeEpsilon = 1e-5f;
}  // namespace

float Vector3::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector3 Vector3::normalized() const {
    return Normalize(*this);
}

void Vector3::Normalize() {
    *this = Normalize(*this);
}

float Vector3::Magnitude(const Vector3& v) {
    return v.magnitude();
}

Vector3 Vector3::Normalize(const Vector3& v) {
    const float length = v.magnitude();
    if (length < kNormalizeEpsilon) return zero;
    return v / length;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float ma = a.magnitude();
    const float mb = b.magnitude();
    // Without two directions there is no arc to follow, so blend in a straight line.
    if (ma < 1e-5f || mb < 1e-5f) return LerpUnclamped(a, b, t);
    const Vector3 ua = a / ma;
    const Vector3 ub = b / mb;
    const float dot = Mathf::Clamp(Dot(ua, ub), -1.0f, 1.0f);
    const float length = ma + (mb - ma) * t;
    // Within about 0.8 degrees the arc is nearly straight and side would be a tiny difference of
    // close values, so blend linearly and restore the length.
    if (dot > 0.9999f) return LerpUnclamped(ua, ub, t).normalized() * length;
    // The unit direction at right angles to ua in the plane towards ub.
    Vector3 side = ub - ua * dot;
    // Opposite inputs leave no side, so any perpendicular serves. The x axis is swapped for y when
    // ua lies close to x, since that cross product would nearly vanish.
    if (side.sqrMagnitude() < 1e-10f) {
        side = Cross(ua, std::abs(ua.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
    }
    side.Normalize();
    const float angle = std::acos(dot) * t;
    // From (1, 0, 0) to (0, 2, 0) at t = 0.5, side is (0, 1, 0), the angle 45 degrees and the
    // length 1.5, giving about (1.06, 1.06, 0).
    return (ua * std::cos(angle) + side * std::sin(angle)) * length;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float sqrDistance = delta.sqrMagnitude();
    if (sqrDistance == 0.0f || (maxDistance >= 0.0f && sqrDistance <= maxDistance * maxDistance)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDistance) * maxDistance;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // Keeps omega finite for a zero or negative smoothTime.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 clampedTarget = current - change;

    // Critically damped spring: the gap follows (change + (velocity + omega * change) * time) *
    // exp(-omega * time), so this needs the velocity from before the step.
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = clampedTarget + (change + temp) * decay;

    // Stepped past the target: land on it.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = zero;
    }
    return output;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Which side axis lies on decides the sign, not its length: right to up is +90 about forward
    // and -90 about back.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < Mathf::Epsilon) return zero;
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // Project returns zero for a near-zero normal, so v then comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqrLength = v.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) return v;
    return v / std::sqrt(sqrLength) * maxLength;
}

}  // namespace engine
