#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/BundleContents.h"

namespace engine {

class AssetBundleRequest;
class AssetLoadRequest;
class AssetRegistry;
class Texture;

// An open bundle file. Bundles are owned by the current Player's asset
// registry; code holds them by Ref or pointer until Unload.
//
// Names: an entry answers to its short name and to its authoring path, both
// compared exactly (case matters: resource keys keep their case). Short names
// win over paths; within each, the first entry in table order wins. Asking
// for a kind other than the entry's is "not found".
//
// Each asset is decoded once, on first load, and the same object is returned
// afterwards. The file is mapped once when opened; payloads are read from
// that mapping.
class AssetBundle final : public Object, public AssetOwner {
  public:
    struct OpenResult {
        AssetBundle* bundle = nullptr;
        std::string error;  // set when bundle is null, for the caller to log
    };

    // The bundle starts `offset` bytes into the file (after a prefix). The
    // object is named after the file. Needs a current Player.
    static OpenResult Open(const std::string& path, std::uint64_t offset = 0);
    static OpenResult OpenFromMemory(std::vector<std::uint8_t> bytes, std::uint64_t offset = 0);
    // The file is read and checked on a worker thread; the request completes
    // on the next frame, with the bundle or with an error.
    static std::shared_ptr<AssetBundleRequest> OpenAsync(std::string path,
                                                         std::uint64_t offset = 0);
    static std::vector<AssetBundle*> GetAllLoadedAssetBundles();

    ~AssetBundle() override;
    std::string_view TypeName() const override { return "AssetBundle"; }

    const std::vector<BundleEntry>& entries() const { return contents_.entries(); }
    bool Contains(std::string_view name) const;
    // Short names in table order.
    std::vector<std::string> GetAllAssetNames() const;

    // Null when absent, of another kind or unreadable (the reason is logged
    // as a warning, once per entry), and while the entry is itself being
    // decoded (a template whose document refers to itself).
    Object* LoadAsset(std::string_view name, AssetKind kind = AssetKind::Any);
    template <class T>
    T* LoadAsset(std::string_view name) {
        return dynamic_cast<T*>(LoadAsset(name, AssetKindOf<T>::value));
    }
    // Every readable asset of the kind, in table order.
    std::vector<Object*> LoadAllAssets(AssetKind kind = AssetKind::Any);
    // Completes on the next frame (decoding on the main thread then); empty
    // when the bundle was closed in between.
    std::shared_ptr<AssetLoadRequest> LoadAssetAsync(std::string name,
                                                     AssetKind kind = AssetKind::Any);

    // Closes the bundle and destroys this object. With true, the assets taken
    // from it are destroyed too (their Refs read empty); with false they stay
    // valid until destroyed or swept by Resources::UnloadUnusedAssets.
    void Unload(bool unloadAllLoadedObjects);

    // The entry an object loaded from this bundle came from, if it did.
    const BundleEntry* EntryOf(const Object& asset) const;

    // Used by the registry when closing: the decoded assets, handed over.
    std::vector<std::unique_ptr<Object>> TakeLoadedAssets();
    void ReleaseAsset(Object& asset) override;

  protected:
    // Object::Destroy on a bundle closes it and keeps its assets.
    void ReleaseObject() override { Unload(false); }

  private:
    AssetBundle(AssetRegistry& registry, BundleContents contents, std::string name);
    Object* LoadAt(std::size_t index);
    Texture* FindTexture(std::string_view name);
    static OpenResult Adopt(std::optional<BundleContents> contents, std::string name,
                            std::string error);

    AssetRegistry& registry_;
    BundleContents contents_;
    enum class State : std::uint8_t { NotLoaded, Decoding, Loaded, Unreadable };
    std::vector<std::unique_ptr<Object>> loaded_;  // by entry index
    std::vector<State> states_;                    // by entry index
};

}  // namespace engine
