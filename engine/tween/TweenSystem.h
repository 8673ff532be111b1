#pragma once

#include "engine/core/Signal.h"

namespace engine {

class Player;

// Advances the default tween manager in the frame's animation phase, with
// the frame's scaled and unscaled time steps. One per Player
// (Player::System<TweenSystem>()).
class TweenSystem {
  public:
    explicit TweenSystem(Player& player);

  private:
    Connection hook_;
};

}  // namespace engine
