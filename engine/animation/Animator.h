#pragma once

#include <string_view>

#include "engine/assets/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

// A behaviour on the same object that takes the clip's events by function name.
class AnimationEventReceiver {
  public:
    virtual void OnAnimationEvent(std::string_view functionName) = 0;

  protected:
    ~AnimationEventReceiver() = default;
};

// Plays one clip once, for its length, on the frame clock, and
// hands each of its events ({"events": [{"time": t, "functionName": f}]} in
// the clip document) to the object's receivers when its time has come. The
// curves are not evaluated.
class Animator : public Behaviour {
  public:
    std::string_view TypeName() const override { return "Animator"; }

    Ref<AnimationClip> clip;

    // Starts the clip from its beginning.
    void Play();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void Fire(float from, float to);

    bool started_ = false;
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace engine
