#pragma once

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace client {

// The splash scene's component: the logo of the platform, then the start
// scene, or in development builds the server list first.
class Splash : public engine::Behaviour, public engine::AnimationEventReceiver {
  public:
    static constexpr const char* kServerListScene = "ServerList";

    std::string_view TypeName() const override { return "Splash"; }

    engine::Ref<engine::Image> logoImg;
    engine::Ref<engine::Sprite> defaultSprite;
    engine::Ref<engine::Sprite> tcSprite;
    engine::Ref<engine::Animator> _animator;

    void End();
    void Next() { End(); }
    // The animation's end names "End" (or "Next").
    void OnAnimationEvent(std::string_view functionName) override;

  protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace client
