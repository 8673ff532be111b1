/*
 * Loads assets straight from the source tree and keeps them decoded. Load asks Decode for all
 * assets of a file and picks the first of the wanted kind; Decode answers from its cache or reads,
 * splits and decodes the file. Sprites lead back into Load for their texture, so one call may
 * decode several files. The objects stay owned by the cache, and callers get plain pointers.
 */
#include "client/resources/SourceAssets.h"

#include <filesystem>

#include "client/base/FileUtil.h"
#include "client/resources/ContentRules.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/assets/Texture2D.h"
#include "engine/platform/Console.h"

namespace client {

namespace {

constexpr std::string_view kAssetsPrefix = "Assets/";

}  // namespace

SourceAssets::SourceAssets(std::string root) : _root(std::move(root)) {}
SourceAssets::~SourceAssets() = default;

// With root "/data", "Assets/UI/a.png" becomes "/data/UI/a.png". An empty result means that the
// path is refused.
std::string SourceAssets::FileOf(const std::string& editorPath) const {
    if (!editorPath.starts_with(kAssetsPrefix)) return {};
    const std::filesystem::path relative(editorPath.substr(kAssetsPrefix.size()));
    for (const auto& part : relative) {
        if (part == "..") return {};  // the maps never point outside the tree
    }
    return _root + "/" + relative.generic_string();
}

engine::Object* SourceAssets::Load(const std::string& editorPath, engine::AssetKind kind) {
    const auto* assets = Decode(editorPath);
    if (!assets) return nullptr;
    for (const auto& asset : *assets) {
        if (kind == engine::AssetKind::Any || asset.kind == kind) return asset.object.get();
    }
    return nullptr;
}

const std::vector<SourceAssets::Decoded>* SourceAssets::Decode(const std::string& editorPath) {
    // The pointer stays good while other files are added, since a std::map does not move its
    // elements.
    if (auto it = _decoded.find(editorPath); it != _decoded.end()) return &it->second;
    const std::string file = FileOf(editorPath);
    if (file.empty()) return nullptr;
    auto bytes = FileUtil::GetDataFromFile(file);
    // A failed read is not cached, so a file that appears later is found. A file whose entries all
    // fail to decode is cached as an empty list.
    if (!bytes) return nullptr;

    const std::string name = ContentRules::Stem(std::filesystem::path(file).filename().string());
    const std::string folder = editorPath.substr(0, editorPath.rfind('/') + 1);
    std::vector<Decoded> assets;
    engine::Texture* ownTexture = nullptr;
    // A sprite names its texture inside its bundle, that is, in its folder.
    auto findTexture = [&](std::string_view textureName) -> engine::Texture* {
        // The file's own texture comes first: the file is not in the cache yet, so loading it by
        // name from here would start decoding it again, without end.
        if (ownTexture && ownTexture->name() == textureName) return ownTexture;
        auto* texture =
            Load(folder + std::string(textureName) + ".png", engine::AssetKind::Texture);
        return dynamic_cast<engine::Texture*>(texture);
    };
    for (auto& entry : ContentRules::EntriesOfFile(
             name, editorPath, std::vector<std::uint8_t>(bytes->begin(), bytes->end()))) {
        engine::BundleEntry description{entry.name, entry.path, entry.kind, 0, entry.bytes.size()};
        std::string error;
        auto asset = engine::AssetDecoder::Decode(description, entry.bytes, findTexture, error);
        if (!asset) {
            engine::Console::Warning("<ResourceManager> " + editorPath + ": " + error);
            continue;
        }
        // Serves the entries after it, so a texture has to come before the sprites that use it.
        if (auto* texture = dynamic_cast<engine::Texture*>(asset.get())) ownTexture = texture;
        assets.push_back({entry.kind, std::move(asset)});
    }
    return &(_decoded[editorPath] = std::move(assets));
}

}  // namespace client
