/*
 * Computes easing curves, turning a time fraction into a value fraction. Evaluate settles both
 * ends itself and passes what lies strictly between them to EvaluateInner, which picks the formula
 * by enum value. The in-out curves squeeze two half curves into the two halves of the time range
 * so that they meet at 0.5, and the bounce, elastic and flash families share the helpers above the
 * switch. Nothing here keeps state.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolic arcs that join at 1. As n equals d squared, the first reaches 1 at t = 1/d; the
// others dip to 0.75, 0.9375 and 0.984375 at their middles. At t = 2/d the second gives 0.25 +
// 0.75 = 1, just where the third takes over.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Amplitude 1, so the phase shift is a quarter period.
float InElastic(float t, float period) {
    // The quarter-period shift makes the sine -1 at t = 1, so the negated product ends on 1. In
    // OutElastic the same shift gives -1 + 1 = 0 at t = 0.
    const float shift = period / 4.0f;
    const float u = t - 1.0f;
    return -std::pow(2.0f, 10.0f * u) * std::sin((u - shift) * 2.0f * kPi / period);
}

float OutElastic(float t, float period) {
    const float shift = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period) + 1.0f;
}

// Triangle wave between 0 and 1 over kFlashHalfWaves half-waves.
float FlashWave(float t) {
    // With 5 half-waves, t = 0.25 gives s = 1.25: half-wave 1 is odd and falls, so the result is 1
    // - 0.25 = 0.75. The last half-wave, number 4, is even and rises to 1.
    const float s = t * float(EaseFunctions::kFlashHalfWaves);
    const int half = int(std::floor(s));
    const float f = s - float(half);
    return half % 2 == 0 ? f : 1.0f - f;
}

float InOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
}

// The factor 2^(power - 1) brings the first half to 0.5 at t = 0.5, where the second starts. For
// power 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 mirrors it with 0.9375.
float InOutPower(float t, float power) {
    if (t < 0.5f) return std::pow(2.0f, power - 1.0f) * std::pow(t, power);
    return 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

// Expects t strictly between 0 and 1, as Evaluate ensures.
float EvaluateInner(Ease ease, float t) {
    constexpr float back = EaseFunctions::kBackOvershoot;
    constexpr float backInOut = back * 1.525f;
    constexpr float period = EaseFunctions::kElasticPeriod;
    switch (ease) {
        case Ease::Unset:
            return EvaluateInner(EaseFunctions::kDefault, t);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return InOutQuad(t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return InOutPower(t, 3.0f);
        case Ease::InQuart:
            return std::pow(t, 4.0f);
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return InOutPower(t, 4.0f);
        case Ease::InQuint:
            return std::pow(t, 5.0f);
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return InOutPower(t, 5.0f);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f;
            return (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            if (t < 0.5f) return (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f;
            return (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic:
            return InElastic(t, period);
        case Ease::OutElastic:
            return OutElastic(t, period);
        case Ease::InOutElastic: {
            // The usual in-out elastic uses a 1.5 times longer period on each half.
            const float halfPeriod = period * 1.5f;
            // InElastic ends on 1 and OutElastic starts on 0, so both halves give 0.5 in the
            // middle.
            if (t < 0.5f) return InElastic(2.0f * t, halfPeriod) / 2.0f;
            return OutElastic(2.0f * t - 1.0f, halfPeriod) / 2.0f + 0.5f;
        }
        case Ease::InBack:
            // Negative while t is below back / (back + 1), about 0.63: the value first pulls back,
            // to about -0.088 at t = 0.5, then runs to 1.
            return t * t * ((back + 1.0f) * t - back);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((back + 1.0f) * u + back) + 1.0f;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((backInOut + 1.0f) * u - backInOut) / 2.0f;
            }
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((backInOut + 1.0f) * u + backInOut) + 2.0f) / 2.0f;
        }
        case Ease::InBounce:
            // OutBounce mirrored in both time and value.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f;
            return (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Flash:
            return FlashWave(t);
        case Ease::InFlash:
            // Squaring t warps the wave's time, so the flashes start slowly and quicken: t = 0.5
            // reads the wave at 0.25.
            return FlashWave(t * t);
        case Ease::OutFlash:
            return FlashWave(1.0f - (1.0f - t) * (1.0f - t));
        case Ease::InOutFlash:
            return FlashWave(InOutQuad(t));
    }
    // Reached only by a value that matches no enumerator, such as an int cast straight to Ease.
    return EvaluateInner(EaseFunctions::kDefault, t);
}

}  // namespace

float EaseFunctions::Evaluate(Ease ease, float t) {
    // Some formulas miss their ends: InExpo would give 2^-10, about 0.001, at t = 0. Beyond 1,
    // InCirc would take the root of a negative number.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return EvaluateInner(ease, t);
}

Ease EaseFunctions::FromCode(int code) {
    // The enumerators run from 0 to 35 without gaps, so a range check is enough; 36 or -1 becomes
    // Unset, which evaluates as kDefault.
    if (code < int(Ease::Unset) || code > int(Ease::InOutFlash)) return Ease::Unset;
    return Ease(code);
}

}  // namespace engine
