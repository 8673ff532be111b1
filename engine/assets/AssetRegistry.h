#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/BackgroundWorker.h"
#include "engine/base/Subscription.h"

namespace engine {

class AssetBundle;
class Player;
class UnloadUnusedAssetsOperation;

// The Player system that owns every open bundle and every asset that outlived
// its bundle, runs background reads and completes asynchronous requests.
//
// Completions are deterministic: work handed over in frame N completes in the
// input phase of frame N + 1 (waiting there for the worker if it is not done
// yet), so a run's frames do not depend on thread timing.
//
// The sweep frees "unused" assets: those whose bundle was closed without
// destroying them and to which no Ref exists any more (a Ref is what code,
// components and scripts hold; a sprite holds its texture by Ref, so a texture
// stays while a sprite using it lives). Assets of open bundles are never swept.
//
// While it exists it answers the type registry's asset references: a
// document's {"asset": path, "type": T} is looked up in the open bundles, in
// opening order, by short name or authoring path and T's kind; an asset is
// written back under its entry's authoring path (its short name without one).
class AssetRegistry final : public AssetOwner {
  public:
    static constexpr std::size_t kSweepBatch = 32;  // assets examined per frame

    explicit AssetRegistry(Player& player);
    ~AssetRegistry();
    AssetRegistry(const AssetRegistry&) = delete;
    AssetRegistry& operator=(const AssetRegistry&) = delete;

    // Null without a current Player.
    static AssetRegistry* Current();

    AssetBundle& Adopt(std::unique_ptr<AssetBundle> bundle);
    // Destroys the bundle; its assets are destroyed too or kept as orphans.
    void Close(AssetBundle& bundle, bool destroyAssets);
    std::vector<AssetBundle*> bundles() const;

    void Orphan(std::unique_ptr<Object> asset);
    std::size_t orphanCount() const { return orphans_.size(); }
    void ReleaseAsset(Object& asset) override;

    // work runs on the worker thread; complete runs on the main thread in the
    // next frame, after work has finished.
    void RunInBackground(std::function<void()> work, std::function<void()> complete);
    // complete runs on the main thread in the next frame.
    void RunNextFrame(std::function<void()> complete);

    // A sweep already running is returned rather than started twice.
    std::shared_ptr<UnloadUnusedAssetsOperation> StartSweep();

  private:
    struct Pending {
        int frame;
        std::future<void> work;  // invalid for main-thread-only completions
        std::function<void()> complete;
    };
    struct Sweep;  // the running sweep's cursor and counts

    void InstallDocumentHooks();
    void OnInput();
    void CompletePending();
    void StepSweep();

    std::vector<std::unique_ptr<AssetBundle>> bundles_;
    std::vector<std::unique_ptr<Object>> orphans_;
    std::vector<Pending> pending_;
    std::unique_ptr<Sweep> sweep_;
    Subscription hook_;
    std::optional<BackgroundWorker> worker_;  // made on first use; joined first
};

}  // namespace engine
