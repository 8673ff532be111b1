/*
 * Describes three skeleton components and one asset type to the reflection layer, by name, with
 * the members that can be read, set or called. SkeletonModule only hands out a name and a pointer
 * to Describe; the descriptions are made when that function is called.
 */
#include "engine/skeleton/Module.h"

#include "engine/assets/SkeletonData.h"
#include "engine/reflect/Class.h"
#include "engine/render/RendererComponent.h"
#include "engine/skeleton/SkeletonAfterimage.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

using reflect::Class;
using reflect::Use;

void Describe() {
    reflect::AssetType<SkeletonData>("SkeletonData");
    // skeletonData goes through a getter and setter that wrap and unwrap a Ref, so an empty Ref
    // reaches SetSkeletonData as null.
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
    // AnimationName is written through SetAnimationName, so writing a known name restarts the
    // animation, while a component that is not valid yet just keeps the name. The scales and
    // skeletonColor are plain members and show at the next pose.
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
        .Method("Initialize", &SkeletonAnimation::Initialize);
    // Writes go straight to the members. A new fadeSpeed acts on copies already out, while a new
    // color or zOffset reaches only copies spawned later.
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
