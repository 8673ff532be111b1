#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"
#include "engine/lua/Lua.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace client {

// Base of the components that tween one value of their node from a start
// to an end, forwards or backwards, on the engine's tweens. onComplete gets
// (the scene object, 0 after a forward play or 1 after a backward one).
class Tween : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "Tween"; }

    engine::lua::LuaFunction onComplete;
    int ease = 0;  // an ease code; unknown codes take the default
    float duration = 1;
    int loop = 1;  // -1: endless
    engine::LoopType loopType = engine::LoopType::Restart;
    float delay = 0;
    bool playOnEnable = false;

    void Play(bool forward);
    void Stop();
    void Kill();
    virtual void ToInit();
    bool IsPlaying() const;
    // Forwards, then, once that play has completed, backwards; only while active.
    void PlayYoYo();

    bool forward() const { return _Forward; }
    const engine::TweenHandle& tweener() const { return _Tweener; }

  protected:
    // Shows the start of this direction and starts the tween towards its end.
    virtual engine::TweenHandle Begin(bool forward) = 0;
    // Configures a tween a member made: ease, completion, loops, delay.
    void Configure(bool forward);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    engine::TweenHandle _Tweener;
    bool _Forward = true;

  private:
    engine::Task YoYo();
    engine::TaskHandle _yoyoTask;
};

}  // namespace client
