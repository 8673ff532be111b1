/*
 * Keeps separate lists of UI and scene skeletons and advances both from one hook in the animation
 * phase. The UI list goes first. Each pass walks a copy, so completion listeners can change the
 * lists freely.
 */
#include "engine/skeleton/SkeletonSystem.h"

#include <algorithm>

#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace engine {

// The hook captures this, so the system must stay at one address.
SkeletonSystem::SkeletonSystem(Player& player)
    : hook_(player.AddHook(FramePhase::Animation, [this] { Advance(Time::deltaTime()); })) {}

void SkeletonSystem::Add(SkeletonGraphic* skeleton) {
    const Ref<SkeletonGraphic> ref(skeleton);
    // Adding a skeleton twice keeps one entry, so it never advances twice in a frame.
    if (std::find(skeletons_.begin(), skeletons_.end(), ref) == skeletons_.end()) {
        skeletons_.push_back(ref);
    }
}

void SkeletonSystem::Remove(SkeletonGraphic* skeleton) {
    // Also sweeps out entries whose reference has become empty.
    std::erase_if(skeletons_,
                  [skeleton](const Ref<SkeletonGraphic>& r) { return !r || r.get() == skeleton; });
}

void SkeletonSystem::Add(SkeletonAnimation* skeleton) {
    const Ref<SkeletonAnimation> ref(skeleton);
    if (std::find(sceneSkeletons_.begin(), sceneSkeletons_.end(), ref) == sceneSkeletons_.end()) {
        sceneSkeletons_.push_back(ref);
    }
}

void SkeletonSystem::Remove(SkeletonAnimation* skeleton) {
    std::erase_if(sceneSkeletons_, [skeleton](const Ref<SkeletonAnimation>& r) {
        return !r || r.get() == skeleton;
    });
}

void SkeletonSystem::Advance(float seconds) {
    // Completion listeners may enable or disable skeletons.
    const auto snapshot = skeletons_;
    for (const auto& skeleton : snapshot) {
        // Checked again here because an earlier listener may have disabled this one.
        if (skeleton && skeleton->isActiveAndEnabled()) skeleton->Advance(seconds);
    }
    // Copied after the UI pass, so scene skeletons added by its listeners already advance this
    // frame.
    const auto scene = sceneSkeletons_;
    for (const auto& skeleton : scene) {
        if (skeleton && skeleton->isActiveAndEnabled()) skeleton->Advance(seconds);
    }
}

}  // namespace engine
