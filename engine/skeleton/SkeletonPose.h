#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SkeletonData.h"

namespace engine {

// A bone of a posed skeleton: its local values (rest, or keyed by the
// current animation) and its world placement in the skeleton's space as a
// 2 x 3 affine [a b x; c d y], recomputed each animation phase.
struct Bone {
    const SkeletonBoneData* data = nullptr;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float a = 1, b = 0, c = 0, d = 1;
    float worldX = 0, worldY = 0;

    // The local rotation and scale as a 2 x 2, kept while they stay the same
    // so a pose recomputes sines only for bones that turned or scaled.
    struct LocalLinear {
        float rotation = std::numeric_limits<float>::quiet_NaN();
        float scaleX = 0, scaleY = 0;
        float a = 1, b = 0, c = 0, d = 1;
    } local;

    const std::string& name() const { return data->name; }
    // Degrees counter-clockwise of the bone's x axis in the skeleton's space.
    float worldRotation() const;
    float worldScaleX() const;
    float worldScaleY() const;
};

// The bones of one skeleton document and their pose at a time.
class SkeletonPose {
  public:
    SkeletonPose() = default;
    explicit SkeletonPose(const SkeletonData& data) { Reset(data); }

    void Reset(const SkeletonData& data);
    // Back to the rest values.
    void SetToSetupPose();
    // Keys of the animation at time (seconds, already wrapped or clamped).
    void Apply(const SkeletonAnimationData& animation, float time);
    // The animation (null: none) at time over the rest pose. Unkeyed bones
    // keep their rest values, so the reset happens only when the animation
    // changes (or after a direct edit: call SetToSetupPose).
    void Play(const SkeletonAnimationData* animation, float time);
    // World affines, parents first; the skeleton's own scale (a negative x
    // mirrors it) applies to the roots.
    void UpdateWorldTransform(float skeletonScaleX = 1, float skeletonScaleY = 1);

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    Bone* FindBone(std::string_view name);
    const Bone* FindBone(std::string_view name) const;

  private:
    std::vector<Bone> bones_;
    const SkeletonAnimationData* played_ = nullptr;
};

}  // namespace engine
