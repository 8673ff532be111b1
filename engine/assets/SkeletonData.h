#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// A bone at rest, in its parent's space (the root's parent is the skeleton):
// position, rotation in degrees counter-clockwise, scale per axis.
struct SkeletonBoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

enum class BoneProperty { X, Y, Rotation };

struct SkeletonKey {
    float time = 0;
    float value = 0;
};

// Linear keys of one bone property, by time; a key replaces the rest value.
struct SkeletonTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::X;
    std::vector<SkeletonKey> keys;

    float Sample(float time) const;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<SkeletonTimeline> timelines;
};

// The skeleton document (kind Skeleton, ".skeleton" files): bones and
// animations, checked whole when read (docs/skeleton.md). Bones are kept
// parents first, in document order otherwise.
class SkeletonData final : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Skeleton;

    explicit SkeletonData(std::string name) : Asset(std::move(name)) {}
    std::string_view TypeName() const override { return "SkeletonData"; }
    AssetKind kind() const override { return kKind; }

    // Null with the reason for a document that is not a whole skeleton.
    static std::unique_ptr<SkeletonData> FromPayload(std::string name,
                                                     std::span<const std::uint8_t> payload,
                                                     std::string& error);
    static std::unique_ptr<SkeletonData> FromText(std::string name, std::string_view text,
                                                  std::string& error);

    const std::vector<SkeletonBoneData>& bones() const { return bones_; }
    const std::vector<SkeletonAnimationData>& animations() const { return animations_; }
    // Names of the atlas materials, first is the skeleton's own.
    const std::vector<std::string>& atlasMaterials() const { return atlases_; }

    // -1 when there is no such bone.
    int FindBoneIndex(std::string_view name) const;
    const SkeletonAnimationData* FindAnimation(std::string_view name) const;

  private:
    std::vector<SkeletonBoneData> bones_;
    std::vector<SkeletonAnimationData> animations_;
    std::vector<std::string> atlases_;
};

}  // namespace engine
