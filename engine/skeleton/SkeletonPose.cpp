/*
 * Turns a document's bone data and an animation time into bone placements. Reset builds the bones,
 * Play or Apply writes local values, and UpdateWorldTransform then combines them down the
 * hierarchy; until that last call the world values are those of the previous pose. Bones keep the
 * document's order, since timelines and parents refer to them by index.
 */
#include "engine/skeleton/SkeletonPose.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

}  // namespace

// With a mirrored skeleton the x axis itself flips: an unrotated root at scale -1 reads 180.
float Bone::worldRotation() const {
    return std::atan2(c, a) * kDegrees;
}

// A length, so it is never negative; mirroring does not show here.
float Bone::worldScaleX() const {
    return std::sqrt(a * a + c * c);
}

float Bone::worldScaleY() const {
    return std::sqrt(b * b + d * d);
}

void SkeletonPose::Reset(const SkeletonData& data) {
    bones_.clear();
    bones_.reserve(data.bones().size());
    for (const SkeletonBoneData& b : data.bones()) {
        Bone bone;
        // Points into the document's own bone list, so the document must outlive this pose.
        bone.data = &b;
        bone.parent = b.parent;
        bones_.push_back(bone);
    }
    SetToSetupPose();
    UpdateWorldTransform();
}

void SkeletonPose::SetToSetupPose() {
    // Forgetting the animation makes the next Play with one start from rest values again.
    played_ = nullptr;
    for (Bone& b : bones_) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
}

void SkeletonPose::Play(const SkeletonAnimationData* animation, float time) {
    if (animation != played_) {
        SetToSetupPose();
        played_ = animation;
    }
    if (animation) Apply(*animation, time);
}

void SkeletonPose::Apply(const SkeletonAnimationData& animation, float time) {
    for (const SkeletonTimeline& t : animation.timelines) {
        // Timelines naming a bone outside this skeleton are skipped.
        if (t.bone < 0 || size_t(t.bone) >= bones_.size()) continue;
        Bone& b = bones_[size_t(t.bone)];
        const float v = t.Sample(time);
        switch (t.property) {
            case BoneProperty::X:
                b.x = v;
                break;
            case BoneProperty::Y:
                b.y = v;
                break;
            case BoneProperty::Rotation:
                b.rotation = v;
                break;
        }
    }
}

void SkeletonPose::UpdateWorldTransform(float skeletonScaleX, float skeletonScaleY) {
    for (Bone& b : bones_) {
        Bone::LocalLinear& l = b.local;
        // The cached rotation starts as NaN, which equals nothing, so the first pass always
        // computes. Rotation 90 with scale 2, 1 gives a = 0, b = -1, c = 2, d = 0.
        if (l.rotation != b.rotation || l.scaleX != b.scaleX || l.scaleY != b.scaleY) {
            // Local affine: translate, rotate, then scale.
            const float r = b.rotation / kDegrees;
            const float cr = std::cos(r), sr = std::sin(r);
            l = {b.rotation,     b.scaleX,      b.scaleY,     cr * b.scaleX,
                 -sr * b.scaleY, sr * b.scaleX, cr * b.scaleY};
        }
        const float la = l.a, lb = l.b, lc = l.c, ld = l.d;
        if (b.parent < 0) {
            b.a = skeletonScaleX * la;
            b.b = skeletonScaleX * lb;
            b.c = skeletonScaleY * lc;
            b.d = skeletonScaleY * ld;
            b.worldX = skeletonScaleX * b.x;
            b.worldY = skeletonScaleY * b.y;
            continue;
        }
        // The parent must come earlier in the list, or its values here would still be from the
        // last pass.
        const Bone& p = bones_[size_t(b.parent)];
        b.a = p.a * la + p.b * lc;
        b.b = p.a * lb + p.b * ld;
        b.c = p.c * la + p.d * lc;
        b.d = p.c * lb + p.d * ld;
        // A parent at (10, 0) turned 90 degrees puts a child at local (5, 0) at (10, 5).
        b.worldX = p.a * b.x + p.b * b.y + p.worldX;
        b.worldY = p.c * b.x + p.d * b.y + p.worldY;
    }
}

Bone* SkeletonPose::FindBone(std::string_view name) {
    for (Bone& b : bones_) {
        if (b.name() == name) return &b;
    }
    return nullptr;
}

const Bone* SkeletonPose::FindBone(std::string_view name) const {
    for (const Bone& b : bones_) {
        if (b.name() == name) return &b;
    }
    return nullptr;
}

}  // namespace engine
