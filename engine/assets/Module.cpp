#include "engine/assets/Module.h"

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/reflect/Class.h"

namespace engine {

reflect::Module AssetsModule() {
    return {.name = "assets", .describe = [] {
                reflect::AssetType<Texture>("Texture");
                reflect::AssetType<Sprite>("Sprite");
                reflect::AssetType<Material>("Material");
            }};
}

}  // namespace engine
