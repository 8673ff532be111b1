#pragma once

#include <functional>

namespace engine {

// Easing curves by the numeric codes stored in content and passed by scripts.
// The numbering is a contract: never reorder.
enum class Ease : int {
    Unset = 0,  // resolves to EaseFunctions::kDefault
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash = 32,
    InFlash,
    OutFlash,
    InOutFlash,
};

// A custom curve: maps the time fraction [0, 1] to the value fraction.
using EaseFunction = std::function<float(float)>;

struct EaseFunctions {
    static constexpr Ease kDefault = Ease::OutQuad;
    static constexpr float kBackOvershoot = 1.70158f;
    static constexpr float kElasticAmplitude = 1.0f;
    static constexpr float kElasticPeriod = 0.3f;
    // Half-waves of the flash curves; odd, so every flash curve ends on 1.
    static constexpr int kFlashHalfWaves = 5;

    // Value fraction at time fraction t. t <= 0 gives exactly 0 and t >= 1
    // exactly 1, so a tween's ends never carry rounding from the curve.
    static float Evaluate(Ease ease, float t);

    // Unknown codes (scripts pass plain ints) fall back to the default.
    static Ease FromCode(int code);
};

}  // namespace engine
