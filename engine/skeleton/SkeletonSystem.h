#pragma once

#include <vector>

#include "engine/base/Subscription.h"
#include "engine/core/Ref.h"

namespace engine {

class Player;
class SkeletonAnimation;
class SkeletonGraphic;

// Moves the active skeletons (UI and scene) on by the frame's scaled time step in the
// frame's animation phase. One per Player (player.System<SkeletonSystem>()).
class SkeletonSystem {
  public:
    explicit SkeletonSystem(Player& player);
    SkeletonSystem(const SkeletonSystem&) = delete;
    SkeletonSystem& operator=(const SkeletonSystem&) = delete;

    void Add(SkeletonGraphic* skeleton);
    void Remove(SkeletonGraphic* skeleton);
    void Add(SkeletonAnimation* skeleton);
    void Remove(SkeletonAnimation* skeleton);
    void Advance(float seconds);

  private:
    std::vector<Ref<SkeletonGraphic>> skeletons_;
    std::vector<Ref<SkeletonAnimation>> sceneSkeletons_;
    Subscription hook_;
};

}  // namespace engine
