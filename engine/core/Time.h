/*
 * Holds the frame clock as one set of static values that scripts and components read. Player is a
 * friend, so it can set the private fields directly, while the fixed step, time scale, target rate
 * and delta limit also have public setters. Values are kept as double and narrowed only when a
 * float getter returns, so long running sums keep their precision.
 */
#pragma once

namespace engine {

// The frame clock as scripts and components read it. Written only by the Player.
class Time {
  public:
    // Inside a fixed step this gives the step length, 0.02 by default, so the same code can scale
    // by it in either loop.
    static float deltaTime() { return float(inFixedStep_ ? fixedDeltaTime_ : deltaTime_); }
    static float unscaledDeltaTime() { return float(unscaledDeltaTime_); }
    static double unscaledDeltaTimeAsDouble() { return unscaledDeltaTime_; }
    static float time() { return float(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return float(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float fixedTime() { return float(fixedTime_); }
    static float fixedDeltaTime() { return float(fixedDeltaTime_); }
    static void SetFixedDeltaTime(double seconds);
    static float timeScale() { return float(timeScale_); }
    static void SetTimeScale(double scale);
    static int frameCount() { return frameCount_; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static float maximumDeltaTime() { return float(maximumDeltaTime_); }
    static void SetMaximumDeltaTime(double seconds) { maximumDeltaTime_ = seconds; }
    // Returns the same field as unscaledTime, so it moves only when that field is written.
    static float realtimeSinceStartup() { return float(unscaledTime_); }
    static bool inFixedTimeStep() { return inFixedStep_; }

    static void Reset();

  private:
    friend class Player;
    static inline double deltaTime_ = 0;
    static inline double unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double fixedTime_ = 0;
    static inline double fixedDeltaTime_ = 0.02;
    static inline double timeScale_ = 1;
    static inline double maximumDeltaTime_ = 1.0 / 3.0;
    static inline int frameCount_ = 0;
    static inline int targetFrameRate_ = -1;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
