#pragma once

#include <limits>

namespace engine {

// Scalar helpers shared by the vector, colour and rotation types. Angles are in
// degrees unless a name says otherwise.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Smallest positive float (a denormal), not the machine epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // Zero counts as positive.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        if (a == b) return 0.0f;
        return Clamp01((value - a) / (b - a));
    }

    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    // Hermite ease between from and to; t is clamped.
    static float SmoothStep(float from, float to, float t);

    // Equal within a relative tolerance, with a tiny absolute floor so values
    // near zero still compare.
    static bool Approximately(float a, float b);

    // Critically damped spring towards target. velocity is the caller's state
    // between calls; the change per call is limited to maxSpeed * smoothTime
    // and the result never passes the target.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    // t wrapped into [0, length).
    static float Repeat(float t, float length);
    // t bounced back and forth between 0 and length.
    static float PingPong(float t, float length);
    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    static float Sqrt(float f);
    static float Pow(float f, float p);
    static float Floor(float f);
    static float Ceil(float f);
    // Halves round to even, as the scripts' number rounding does.
    static float Round(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    static int RoundToInt(float f);
};

}  // namespace engine
