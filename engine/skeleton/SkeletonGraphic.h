#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SkeletonData.h"
#include "engine/base/Listeners.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A skeletal-animation character on a canvas, as a stand-in: it knows its
// animations by name and length, plays one per track and tells when an
// animation that does not loop has reached its end. Drawn as a plain quad.
// The frame's animation phase moves it on (SkeletonSystem). With a skeleton
// document its animations are the document's and track 0 poses its bones;
// without one it keeps the names and lengths of its fields.
class SkeletonGraphic : public Graphic {
  public:
    struct TrackEntry {
        std::string animation;
        bool loop = false;
        float time = 0;  // seconds into the animation
        float duration = 0;
        bool complete = false;  // a non-looping animation that reached its end
    };

    SkeletonGraphic() = default;
    ~SkeletonGraphic() override;
    std::string_view TypeName() const override { return "SkeletonGraphic"; }

    // Names and lengths in seconds, by index; a name without a length lasts 0 s.
    std::vector<std::string> animationNames;
    std::vector<float> animationDurations;
    // Played looping-or-not on track 0 when the graphic is created; empty: nothing.
    std::string startingAnimation;
    bool startingLoop = true;

    SkeletonData* skeletonData() const { return data_.get(); }
    void SetSkeletonData(SkeletonData* data);
    // Null without a document or for an unknown name.
    const Bone* FindBone(std::string_view name) const {
        return data_ ? pose_.FindBone(name) : nullptr;
    }
    const SkeletonPose& pose() const { return pose_; }

    bool HasAnimation(std::string_view name) const;
    // Seconds; negative for an unknown name.
    float AnimationDuration(std::string_view name) const;

    // Replaces what the track plays with the animation from its start. An
    // unknown name or a negative track is logged and changes nothing.
    bool SetAnimation(int track, const std::string& name, bool loop);
    void ClearTrack(int track);
    // Null when the track plays nothing.
    const TrackEntry* GetCurrent(int track) const;

    // Moves every track on; an animation that does not loop stops at its end
    // and raises onComplete(track, animation) once. Looping ones wrap silently.
    void Advance(float seconds);
    Listeners<int, const std::string&>& onComplete() { return onComplete_; }

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Pose();

    Ref<SkeletonData> data_;
    SkeletonPose pose_;
    std::vector<std::optional<TrackEntry>> tracks_;
    Listeners<int, const std::string&> onComplete_;
};

}  // namespace engine
