// Arbitrary bytes opened as a bundle from memory, every entry loaded under
// every kind; the same bytes also go straight to each payload decoder, so
// that decoders are reached without a well-formed table around them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/assets/Module.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Player.h"
#include "engine/core/describe/CoreModule.h"
#include "engine/platform/Console.h"
#include "engine/reflect/Module.h"
#include "engine/render/Module.h"
#include "engine/skeleton/Module.h"
#include "engine/ui/Module.h"
#include "engine/ui/controls/Module.h"

namespace {

using namespace engine;

// The document types a bundle's templates use.
bool InstallDocumentTypes() {
    Console::SetEcho(false);
    const reflect::Module modules[] = {CoreModule(), AssetsModule(),   RenderModule(),
                                       UiModule(),   ControlsModule(), SkeletonModule()};
    reflect::Install(modules);
    return true;
}

// Both statics are set up once, on the first call, and in this order: the document types are
// installed before the player is constructed. Later inputs share the same player.
Player& FuzzPlayer() {
    [[maybe_unused]] static const bool setUp = InstallDocumentTypes();
    static Player player;
    return player;
}

void LoadEverything(AssetBundle& bundle) {
    for (const auto& entry : bundle.entries()) {
        // The loop also tries the value one past the last kind, so a kind outside the known range
        // reaches LoadAsset too. An entry is asked for by name and, if it has one, by path.
        for (auto k = std::uint16_t(AssetKind::Any); k <= std::uint16_t(kLastAssetKind) + 1; ++k) {
            bundle.LoadAsset(entry.name, AssetKind(k));
            if (!entry.path.empty()) bundle.LoadAsset(entry.path, AssetKind(k));
        }
        if (auto* manifest = bundle.LoadAsset<AssetBundleManifest>(entry.name)) {
            // The names come from the input itself, so the dependency lookup runs on whatever the
            // bytes describe.
            for (const auto& name : manifest->GetAllAssetBundles()) {
                manifest->GetAllDependencies(name);
            }
        }
    }
    bundle.LoadAllAssets();
    bundle.GetAllAssetNames();
}

// Hands the raw input to the decoder as the payload of a made-up entry, once for each kind in the
// range. Errors are dropped, as a refused payload is a normal outcome.
void DecodeAsEveryKind(const std::uint8_t* data, std::size_t size) {
    Texture2D texture("t", 4, 4);
    // Every texture name finds this one, so a lookup does not fail for want of a texture.
    const Sprite::TextureLookup lookup = [&](std::string_view) { return &texture; };
    const std::span<const std::uint8_t> payload(data, size);
    for (auto k = std::uint16_t(AssetKind::Text); k <= std::uint16_t(kLastAssetKind); ++k) {
        BundleEntry entry{"x", "", AssetKind(k), 0, size};
        std::string error;
        AssetDecoder::Decode(entry, payload, lookup, error);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzPlayer();
    std::vector<std::uint8_t> bytes(data, data + size);
    // Both offsets are tried for every input, so with fewer than 18 bytes the second lies past the
    // end.
    for (std::uint64_t offset : {std::uint64_t(0), std::uint64_t(18)}) {
        auto opened = AssetBundle::OpenFromMemory(bytes, offset);
        if (!opened.bundle) continue;
        LoadEverything(*opened.bundle);
        opened.bundle->Unload(true);
    }
    // Runs whether or not a bundle opened.
    DecodeAsEveryKind(data, size);
    return 0;
}
