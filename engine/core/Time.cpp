/*
 * Checks changes to the fixed step and time scale, and restores the clock's starting values.
 */
#include "engine/core/Time.h"

#include <string>

#include "engine/platform/Console.h"

namespace engine {

void Time::SetFixedDeltaTime(double seconds) {
    // The negated comparison also rejects NaN, which fails every ordered test; the old step then
    // stays in force.
    if (!(seconds > 0)) {
        Console::Error("Time.fixedDeltaTime must be positive, got " + std::to_string(seconds));
        return;
    }
    fixedDeltaTime_ = seconds;
}

void Time::SetTimeScale(double scale) {
    // Zero passes, while NaN is refused as above.
    if (!(scale >= 0)) {
        Console::Error("Time.timeScale must not be negative, got " + std::to_string(scale));
        return;
    }
    timeScale_ = scale;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = time_ = unscaledTime_ = fixedTime_ = 0;
    fixedDeltaTime_ = 0.02;
    timeScale_ = 1;
    maximumDeltaTime_ = 1.0 / 3.0;
    frameCount_ = 0;
    targetFrameRate_ = -1;
    inFixedStep_ = false;
}

}  // namespace engine
