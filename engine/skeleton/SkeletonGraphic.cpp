/*
 * Plays one named animation per track on a UI graphic and, when a skeleton document is set, poses
 * its bones from track 0. Names and lengths come from the document if there is one, otherwise from
 * the two field lists. SetAnimation only fills a track entry; the bones follow at the next
 * Advance, which moves every running track, poses once and then raises the completions. While
 * enabled, the graphic is in the SkeletonSystem's list, which drives Advance.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"
#include "engine/skeleton/SkeletonSystem.h"

namespace engine {

SkeletonGraphic::~SkeletonGraphic() = default;

// Tracks are kept, so a running entry is looked up by name in the new document and continues at
// its time.
void SkeletonGraphic::SetSkeletonData(SkeletonData* data) {
    data_ = data;
    pose_ = data ? SkeletonPose(*data) : SkeletonPose();
    Pose();
}

void SkeletonGraphic::Pose() {
    if (!data_) return;
    const TrackEntry* entry = GetCurrent(0);
    // An empty track 0, or a name the document lacks, passes null and gives the rest pose.
    pose_.Play(entry ? data_->FindAnimation(entry->animation) : nullptr, entry ? entry->time : 0);
    pose_.UpdateWorldTransform();
}

bool SkeletonGraphic::HasAnimation(std::string_view name) const {
    if (data_) return data_->FindAnimation(name) != nullptr;
    return std::find(animationNames.begin(), animationNames.end(), name) != animationNames.end();
}

float SkeletonGraphic::AnimationDuration(std::string_view name) const {
    if (data_) {
        const SkeletonAnimationData* a = data_->FindAnimation(name);
        return a ? a->duration : -1;
    }
    const auto it = std::find(animationNames.begin(), animationNames.end(), name);
    if (it == animationNames.end()) return -1;
    const auto index = size_t(it - animationNames.begin());
    // Negative means unknown to callers, so a negative length is raised to 0. With two names and
    // one length, the second name yields 0.
    return index < animationDurations.size() ? std::max(0.0f, animationDurations[index]) : 0.0f;
}

bool SkeletonGraphic::SetAnimation(int track, const std::string& name, bool loop) {
    if (track < 0) {
        Console::Error("SkeletonGraphic: no track " + std::to_string(track));
        return false;
    }
    const float duration = AnimationDuration(name);
    if (duration < 0) {
        Console::Error("SkeletonGraphic: no animation \"" + name + "\" on \"" +
                       std::string(sceneObject() ? sceneObject()->name() : "") + "\"");
        return false;
    }
    // Track 2 on an empty list makes three slots, with 0 and 1 playing nothing.
    if (tracks_.size() <= size_t(track)) tracks_.resize(size_t(track) + 1);
    tracks_[size_t(track)] = TrackEntry{name, loop, 0, duration, false};
    return true;
}

void SkeletonGraphic::ClearTrack(int track) {
    if (track >= 0 && size_t(track) < tracks_.size()) tracks_[size_t(track)].reset();
}

const SkeletonGraphic::TrackEntry* SkeletonGraphic::GetCurrent(int track) const {
    if (track < 0 || size_t(track) >= tracks_.size() || !tracks_[size_t(track)]) return nullptr;
    return &*tracks_[size_t(track)];
}

void SkeletonGraphic::Advance(float seconds) {
    // Names are copied because a listener may replace the entry or grow tracks_ while they are
    // being raised.
    std::vector<std::pair<int, std::string>> completed;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        auto& entry = tracks_[i];
        if (!entry || entry->complete) continue;
        entry->time += seconds;
        if (entry->loop) {
            // With length 2, time 1.9 plus 0.3 wraps to 0.2. A zero length is kept out of fmod,
            // which would return NaN.
            entry->time = entry->duration > 0 ? std::fmod(entry->time, entry->duration) : 0;
        } else if (entry->time >= entry->duration) {
            entry->time = entry->duration;
            entry->complete = true;
            completed.emplace_back(int(i), entry->animation);
        }
    }
    // Posed before the listeners run, so they see the bones at the end of the finished animation.
    Pose();
    // Raised after the pass: a listener typically sets the next animation.
    for (const auto& [track, animation] : completed) onComplete_.Raise(track, animation);
}

void SkeletonGraphic::OnCreate() {
    Graphic::OnCreate();
    if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonGraphic::OnEnable() {
    Graphic::OnEnable();
    if (Player* p = Player::Current()) p->System<SkeletonSystem>().Add(this);
}

void SkeletonGraphic::OnDisable() {
    if (Player* p = Player::Current()) p->System<SkeletonSystem>().Remove(this);
    Graphic::OnDisable();
}

}  // namespace engine
