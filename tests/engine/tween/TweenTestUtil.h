#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

namespace engine::test {

// A tweenable object the tests can destroy.
class Probe : public Object {
  public:
    float value() const { return value_; }
    void SetValue(float v) {
        value_ = v;
        ++writes;
    }
    int writes = 0;

  private:
    float value_ = 0.0f;
};

// A float and a manager of its own, stepped with a fixed time step.
class TweenFixture {
  protected:
    TweenHandle TweenValue(float end, float duration) {
        return Tweens::To<float>([this] { return value; }, [this](const float& v) { value = v; },
                                 end, duration, manager);
    }
    void Step(float dt = 0.25f) { manager.Update(dt, dt); }
    // The value after each of n steps.
    std::vector<float> Steps(int n, float dt = 0.25f) {
        std::vector<float> seen;
        for (int i = 0; i < n; ++i) {
            Step(dt);
            seen.push_back(value);
        }
        return seen;
    }

    float value = 0.0f;
    std::vector<std::string> events;
    TweenManager manager;
};

}  // namespace engine::test
