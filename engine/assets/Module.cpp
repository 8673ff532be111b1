#include "engine/assets/Module.h"

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

reflect::Module AssetsModule() {
    return {.name = "assets", .describe = [] {
                TypeRegistry::RegisterAssetType<Texture>("Texture");
                TypeRegistry::RegisterAssetType<Sprite>("Sprite");
                TypeRegistry::RegisterAssetType<Material>("Material");
            }};
}

}  // namespace engine
