/*
 * Describes the asset types to the reflection layer, under the names documents and scripts use.
 * AssetsModule returns a module whose describe callback does all the registration, so nothing is
 * registered until that callback runs.
 */
#include "engine/assets/Module.h"

#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/reflect/Class.h"

namespace engine {
namespace {

// Scripts draw into a texture's pixels (rows bottom to top) and show them at Apply.
void DescribeTexture2D() {
    // Colours cross this boundary as Color and are converted to and from Color32, the form the
    // texture's pixel calls take.
    reflect::Class<Texture2D>("Texture2D")
        .Property("width", [](const Texture2D& t) { return t.width(); })
        .Property("height", [](const Texture2D& t) { return t.height(); })
        .Method("GetPixel",
                [](const Texture2D& t, int x, int y) { return Color(t.GetPixel(x, y)); })
        .Method("SetPixel",
                [](Texture2D& t, int x, int y, const Color& c) { t.SetPixel(x, y, Color32(c)); })
        .Method("SetPixels",
                [](Texture2D& t, const std::vector<Color>& colors) {
                    // The range constructor converts each Color to a Color32 in a new vector, and
                    // the result of SetPixels is passed back to the script.
                    return t.SetPixels(std::vector<Color32>(colors.begin(), colors.end()));
                })
        .Method("Apply", &Texture2D::Apply);
}

}  // namespace

reflect::Module AssetsModule() {
    return {.name = "assets", .describe = [] {
                // These three are registered as asset references by name alone; AudioClip and
                // Texture2D below also expose members.
                reflect::AssetType<Texture>("Texture");
                reflect::AssetType<Sprite>("Sprite");
                reflect::AssetType<Material>("Material");
                // Scripts hand clips to the sound manager and read their length.
                reflect::Class<AudioClip>("AudioClip")
                    .Base<Object>()
                    .Property("length", &AudioClip::length)
                    .Property("channels", &AudioClip::channels)
                    .Property("frequency", &AudioClip::frequency);
                DescribeTexture2D();
            }};
}

}  // namespace engine
