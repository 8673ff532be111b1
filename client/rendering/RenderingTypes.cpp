/*
 * Enters the letterbox mask and the bloom component in the engine's type registry, each under its
 * class name.
 */
#include "client/rendering/RenderingTypes.h"

#include "client/rendering/EdgeMask.h"
#include "client/rendering/PostProBloom.h"
#include "engine/serialize/TypeRegistry.h"

namespace client {

void RegisterRenderingTypes() {
    engine::TypeRegistry::Register<EdgeMask>("EdgeMask");
    engine::TypeRegistry::Register<PostProBloom>("PostProBloom");
}

}  // namespace client
