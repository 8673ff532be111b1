/*
 * Registers SkeletonGraphic with its Graphic base and four authorable fields: animation names,
 * their lengths, the starting animation and its loop flag. The document and running tracks are not
 * registered.
 */
#include "engine/skeleton/SkeletonTypes.h"

#include "engine/serialize/TypeRegistry.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Graphic.h"

namespace engine {

void RegisterSkeletonTypes() {
    TypeRegistry::Register<SkeletonGraphic>("SkeletonGraphic")
        .Base<Graphic>()
        .Field("animationNames", &SkeletonGraphic::animationNames)
        .Field("animationDurations", &SkeletonGraphic::animationDurations)
        .Field("startingAnimation", &SkeletonGraphic::startingAnimation)
        .Field("startingLoop", &SkeletonGraphic::startingLoop);
}

}  // namespace engine
