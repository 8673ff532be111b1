#include "engine/assets/Module.h"

#include "engine/assets/AudioClip.h"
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
                // Scripts hand clips to the sound manager and read their length.
                reflect::Class<AudioClip>("AudioClip")
                    .Base<Object>()
                    .Property("length", &AudioClip::length)
                    .Property("channels", &AudioClip::channels)
                    .Property("frequency", &AudioClip::frequency);
            }};
}

}  // namespace engine
