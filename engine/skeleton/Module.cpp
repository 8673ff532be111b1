#include "engine/skeleton/Module.h"

#include "engine/assets/SkeletonData.h"
#include "engine/reflect/Class.h"

#include <optional>
#include <string>
#include "engine/render/RendererComponent.h"
#include "engine/skeleton/SkeletonAfterimage.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

using reflect::Class;
using reflect::Use;

// Bones and animations reach scripts as copies of what they are now.
void DescribeData() {
    reflect::AssetType<SkeletonData>("SkeletonData");
    Class<Bone>("Bone")
        .Property("name", [](const Bone& b) { return b.name(); })
        .Property("worldX", [](const Bone& b) { return b.worldX; })
        .Property("worldY", [](const Bone& b) { return b.worldY; })
        .Property("worldRotation", [](const Bone& b) { return b.worldRotation(); })
        .Property("worldScaleX", [](const Bone& b) { return b.worldScaleX(); })
        .Property("worldScaleY", [](const Bone& b) { return b.worldScaleY(); });
    Class<SkeletonAnimationData>("SkeletonAnimationData")
        .Property("name", [](const SkeletonAnimationData& a) { return a.name; })
        .Property("duration", [](const SkeletonAnimationData& a) { return a.duration; });
    Class<SkeletonData>("SkeletonData")
        .Base<Object>()
        .Method("FindAnimation", [](const SkeletonData& d, std::string name) {
            const SkeletonAnimationData* a = d.FindAnimation(name);
            return a ? std::optional<SkeletonAnimationData>(*a) : std::nullopt;
        });
}

void Describe() {
    DescribeData();
    Class<SkeletonGraphic, Use::Saved>("SkeletonGraphic")
        .Base<Graphic>()
        .Field("animationNames", &SkeletonGraphic::animationNames)
        .Field("animationDurations", &SkeletonGraphic::animationDurations)
        .Field("startingAnimation", &SkeletonGraphic::startingAnimation)
        .Field("startingLoop", &SkeletonGraphic::startingLoop)
        .Property(
            "skeletonData",
            [](const SkeletonGraphic& g) { return Ref<SkeletonData>(g.skeletonData()); },
            [](SkeletonGraphic& g, Ref<SkeletonData> d) { g.SetSkeletonData(d.get()); });
    Class<SkeletonAnimation, Use::Both>("SkeletonAnimation")
        .Base<Behaviour>()
        .Property<Use::Saved>(
            "skeletonDataAsset",
            [](const SkeletonAnimation& s) { return Ref<SkeletonData>(s.skeletonDataAsset()); },
            [](SkeletonAnimation& s, Ref<SkeletonData> d) { s.SetSkeletonDataAsset(d.get()); })
        .Property("AnimationName", &SkeletonAnimation::AnimationName,
                  &SkeletonAnimation::SetAnimationName)
        .Field("loop", &SkeletonAnimation::loop)
        .Field("timeScale", &SkeletonAnimation::timeScale)
        .Field("scaleX", &SkeletonAnimation::scaleX)
        .Field("scaleY", &SkeletonAnimation::scaleY)
        .Field("skeletonColor", &SkeletonAnimation::skeletonColor)
        .Property("valid", &SkeletonAnimation::valid)
        .Property<Use::Scripted>(
            "skeletonDataAsset", [](const SkeletonAnimation& s) { return s.skeletonDataAsset(); },
            [](SkeletonAnimation& s, SkeletonData* d) { s.SetSkeletonDataAsset(d); })
        .Method("FindBone",
                [](SkeletonAnimation& s, std::string name) {
                    const Bone* b = s.FindBone(name);
                    return b ? std::optional<Bone>(*b) : std::nullopt;
                })
        .Method("Initialize", &SkeletonAnimation::Initialize);
    Class<SkeletonAfterimage, Use::Both>("SkeletonAfterimage")
        .Base<RendererComponent>()
        .Field("on", &SkeletonAfterimage::on)
        .Field("spawnInterval", &SkeletonAfterimage::spawnInterval)
        .Field("color", &SkeletonAfterimage::color)
        .Field("additive", &SkeletonAfterimage::additive)
        .Field("maxCount", &SkeletonAfterimage::maxCount)
        .Field("fadeSpeed", &SkeletonAfterimage::fadeSpeed)
        .Field("sortByDistanceOnly", &SkeletonAfterimage::sortByDistanceOnly)
        .Field("zOffset", &SkeletonAfterimage::zOffset)
        .Field("shader", &SkeletonAfterimage::shader);
}

}  // namespace

reflect::Module SkeletonModule() {
    return {.name = "skeleton", .describe = &Describe};
}

}  // namespace engine
