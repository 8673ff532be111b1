#include "engine/skeleton/Module.h"

#include "engine/reflect/Class.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Graphic.h"

namespace engine {

reflect::Module SkeletonModule() {
    return {.name = "skeleton", .describe = [] {
                reflect::Class<SkeletonGraphic, reflect::Use::Saved>("SkeletonGraphic")
                    .Base<Graphic>()
                    .Field("animationNames", &SkeletonGraphic::animationNames)
                    .Field("animationDurations", &SkeletonGraphic::animationDurations)
                    .Field("startingAnimation", &SkeletonGraphic::startingAnimation)
                    .Field("startingLoop", &SkeletonGraphic::startingLoop);
            }};
}

}  // namespace engine
