#pragma once

#include "engine/base/Subscription.h"

namespace engine {

class Player;

// Advances the default tween manager in the frame's animation phase, with
// the frame's scaled and unscaled time steps. One per Player
// (Player::System<TweenSystem>()).
class TweenSystem {
  public:
    explicit TweenSystem(Player& player);

  private:
    Subscription hook_;
};

}  // namespace engine
