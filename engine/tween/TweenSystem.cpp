/*
 * Ties tween updates to the player's frame; the hook captures nothing and fetches the default
 * manager anew on every call.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

TweenSystem::TweenSystem(Player& player)
    : hook_(player.AddHook(FramePhase::Animation, [] {
          TweenManager::Default().Update(Time::deltaTime(), Time::unscaledDeltaTime());
      })) {}

}  // namespace engine
