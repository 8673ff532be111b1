#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/SkeletonData.h"
#include "engine/base/Listeners.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color32.h"
#include "engine/skeleton/SkeletonPose.h"

namespace engine {

class Material;
class Mesh;
class MeshRenderer;

// A skeleton in the scene: it plays one animation of its document, poses the
// bones each animation phase and draws them through the MeshRenderer on its
// object (a quad per bone, tinted by the skeleton colour, until real
// attachments exist). Bone world values are in the skeleton's space (the
// node's local xy); BoneWorldPosition turns them into the scene's.
class SkeletonAnimation : public Behaviour {
  public:
    SkeletonAnimation();
    ~SkeletonAnimation() override;
    std::string_view TypeName() const override { return "SkeletonAnimation"; }

    SkeletonData* skeletonDataAsset() const { return data_.get(); }
    // A new document takes effect at the next Initialize (or at once when
    // the component has not been initialised yet and is active).
    void SetSkeletonDataAsset(SkeletonData* data) { data_ = data; }

    // Setting it plays that animation from its start; an unknown name logs an
    // error and changes nothing; empty stops at the rest pose.
    const std::string& AnimationName() const { return animationName_; }
    void SetAnimationName(const std::string& name);
    bool loop = true;
    float timeScale = 1;
    // Mirrors the skeleton (negative x) or scales it, about its root.
    float scaleX = 1;
    float scaleY = 1;
    Color32 skeletonColor{255, 255, 255, 255};
    // Materials drawn instead of others (original -> replacement).
    std::vector<std::pair<Ref<Material>, Ref<Material>>> customMaterialOverride;
    // The atlas material the document names first, as loaded by its owner.
    Ref<Material> atlasMaterial;

    // Rebuilds the pose from the document (always with overwrite, else only
    // when not done yet) and replays the current animation from its start.
    void Initialize(bool overwrite);
    bool valid() const { return initialized_ && data_; }

    Bone* FindBone(std::string_view name);
    // A bone's point in the scene (the node's transform over the skeleton space).
    Vector3 BoneWorldPosition(const Bone& bone) const;
    const SkeletonPose& pose() const { return pose_; }
    float time() const { return time_; }
    const std::string& firstAtlasMaterialName() const;
    // The mesh renderer on the same object, or null.
    MeshRenderer* meshRenderer() const;
    // The mesh of bone quads, rebuilt each pose.
    const Mesh* mesh() const { return mesh_.get(); }

    // Moves the animation on by seconds times timeScale and poses the bones.
    void Advance(float seconds);
    // A non-looping animation reached its end: raised once.
    Listeners<const std::string&>& onComplete() { return onComplete_; }

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Pose();
    void RebuildMesh();
    void ReportUnknown(const std::string& name) const;

    Ref<SkeletonData> data_;
    const SkeletonData* posedData_ = nullptr;
    SkeletonPose pose_;
    std::string animationName_;
    const SkeletonAnimationData* current_ = nullptr;
    float time_ = 0;
    bool complete_ = false;
    bool initialized_ = false;
    std::unique_ptr<Mesh> mesh_;
    Listeners<const std::string&> onComplete_;
};

}  // namespace engine
