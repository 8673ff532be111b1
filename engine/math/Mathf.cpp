/*
 * Eases, wraps and rounds scalar values. The angle functions rest on DeltaAngle, which wraps
 * through Repeat, and add the short signed turn to the current angle, so their results can run
 * past 360. Nothing is stored here between calls: the spring's speed lives in the caller's
 * velocity.
 */
#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Mathf::Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x). For x >= 0 it stays between 0 and 1, so a long time step cannot make
    // the spring grow.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // The approximation can step past the target; land on it instead.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    // Going from 350 to 10 turns the target into 370, so the spring moves 20 degrees forward and
    // not 340 back.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::Repeat(float t, float length) {
    // Using floor makes negative t wrap upwards: -30 with length 360 becomes -30 + 360 = 330. The
    // clamp catches rounding error at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::Sqrt(float f) {
    return std::sqrt(f);
}
float Mathf::Pow(float f, float p) {
    return std::pow(f, p);
}
float Mathf::Floor(float f) {
    return std::floor(f);
}
float Mathf::Ceil(float f) {
    return std::ceil(f);
}

// 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
float Mathf::Round(float f) {
    const float rounded = std::round(f);
    // std::round takes halves away from zero; pull exact halves back to even.
    if (std::fabs(f - std::trunc(f)) == 0.5f) return 2.0f * std::round(f * 0.5f);
    return rounded;
}

// The cast alone would truncate towards zero; flooring first turns -1.5 into -2. The result must
// fit in an int.
int Mathf::FloorToInt(float f) {
    return static_cast<int>(std::floor(f));
}
int Mathf::CeilToInt(float f) {
    return static_cast<int>(std::ceil(f));
}
int Mathf::RoundToInt(float f) {
    return static_cast<int>(Round(f));
}

}  // namespace engine
