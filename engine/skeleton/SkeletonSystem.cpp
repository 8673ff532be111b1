#include "engine/skeleton/SkeletonSystem.h"

#include <algorithm>

#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace engine {

SkeletonSystem::SkeletonSystem(Player& player)
    : hook_(player.AddHook(FramePhase::Animation, [this] { Advance(Time::deltaTime()); })) {}

void SkeletonSystem::Add(SkeletonGraphic* skeleton) {
    const Ref<SkeletonGraphic> ref(skeleton);
    if (std::find(skeletons_.begin(), skeletons_.end(), ref) == skeletons_.end()) {
        skeletons_.push_back(ref);
    }
}

void SkeletonSystem::Remove(SkeletonGraphic* skeleton) {
    std::erase_if(skeletons_,
                  [skeleton](const Ref<SkeletonGraphic>& r) { return !r || r.get() == skeleton; });
}

void SkeletonSystem::Advance(float seconds) {
    // Completion listeners may enable or disable skeletons.
    const auto snapshot = skeletons_;
    for (const auto& skeleton : snapshot) {
        if (skeleton && skeleton->isActiveAndEnabled()) skeleton->Advance(seconds);
    }
}

}  // namespace engine
