/*
 * Keeps bundles and orphaned assets alive, and does its per-frame work from one input-phase hook.
 * Close can turn a bundle's loaded assets into orphans, which stay until ReleaseAsset, a sweep or
 * the registry's own end removes them. Requests queue in pending_, stamped with the frame they
 * were made in. The document hooks capture this object, so the destructor has to clear them.
 */
#include "engine/assets/AssetRegistry.h"

#include <algorithm>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/UnloadUnusedAssetsOperation.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/platform/Console.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

// The cursor is the next orphan to look at; those before it were found in use during this pass.
// The examined count runs on over all passes and feeds only the progress value.
struct AssetRegistry::Sweep {
    std::shared_ptr<UnloadUnusedAssetsOperation> operation;
    int frame = 0;
    std::size_t cursor = 0;
    std::size_t examined = 0;
    bool freedThisPass = false;
};

AssetRegistry::AssetRegistry(Player& player)
    : hook_(player.AddHook(FramePhase::Input, [this] { OnInput(); })) {
    InstallDocumentHooks();
}

// Queued jobs that have not started are dropped, while a running one is waited for.
AssetRegistry::~AssetRegistry() {
    worker_.reset();  // no job may outlive the data it writes to
    TypeRegistry::SetAssetResolver({});
    TypeRegistry::SetAssetNamer({});
}

void AssetRegistry::InstallDocumentHooks() {
    TypeRegistry::SetAssetResolver([this](std::string_view typeName, std::string_view path) {
        // An unknown type name gives Any, so the path alone decides. The first bundle that yields
        // an asset wins.
        const AssetKind kind = AssetKindForTypeName(typeName);
        for (AssetBundle* bundle : bundles()) {
            if (Object* asset = bundle->LoadAsset(path, kind)) return Ref<Object>(asset);
        }
        return Ref<Object>();
    });
    TypeRegistry::SetAssetNamer([this](const Object& asset) {
        for (const auto& bundle : bundles_) {
            if (const BundleEntry* entry = bundle->EntryOf(asset))
                return entry->path.empty() ? entry->name : entry->path;
        }
        return std::string();
    });
}

AssetRegistry* AssetRegistry::Current() {
    Player* player = Player::Current();
    return player ? &player->System<AssetRegistry>() : nullptr;
}

AssetBundle& AssetRegistry::Adopt(std::unique_ptr<AssetBundle> bundle) {
    bundles_.push_back(std::move(bundle));
    return *bundles_.back();
}

void AssetRegistry::Close(AssetBundle& bundle, bool destroyAssets) {
    auto it = std::find_if(bundles_.begin(), bundles_.end(),
                           [&](const auto& b) { return b.get() == &bundle; });
    if (it == bundles_.end()) return;
    // The bundle leaves bundles_ before anything is destroyed. Since taken is declared after
    // closing, the assets still in it are destroyed before the bundle.
    std::unique_ptr<AssetBundle> closing = std::move(*it);
    bundles_.erase(it);
    auto taken = closing->TakeLoadedAssets();
    if (destroyAssets) return;  // both go out of scope here
    for (auto& asset : taken) Orphan(std::move(asset));
}

std::vector<AssetBundle*> AssetRegistry::bundles() const {
    std::vector<AssetBundle*> out;
    for (const auto& b : bundles_) out.push_back(b.get());
    return out;
}

void AssetRegistry::Orphan(std::unique_ptr<Object> asset) {
    if (!asset) return;
    // Objects that are not Assets are kept as well, but get no owner.
    if (auto* own = dynamic_cast<Asset*>(asset.get())) own->SetOwner(this);
    orphans_.push_back(std::move(asset));
}

void AssetRegistry::ReleaseAsset(Object& asset) {
    auto it = std::find_if(orphans_.begin(), orphans_.end(),
                           [&](const auto& a) { return a.get() == &asset; });
    if (it == orphans_.end()) return;
    const auto index = std::size_t(it - orphans_.begin());
    // Removing a slot before the cursor moves the rest down by one: with cursor 5 and index 2 it
    // must become 4, or the sweep would skip an orphan.
    if (sweep_ && index < sweep_->cursor) --sweep_->cursor;
    orphans_.erase(it);
}

void AssetRegistry::RunInBackground(std::function<void()> work, std::function<void()> complete) {
    if (!worker_) worker_.emplace();
    pending_.push_back({Time::frameCount(), worker_->Submit(std::move(work)), std::move(complete)});
}

void AssetRegistry::RunNextFrame(std::function<void()> complete) {
    pending_.push_back({Time::frameCount(), {}, std::move(complete)});
}

void AssetRegistry::OnInput() {
    // Completions go first, so that Refs they take count as uses in this frame's sweep step.
    CompletePending();
    StepSweep();
}

void AssetRegistry::CompletePending() {
    const int now = Time::frameCount();
    std::vector<Pending> due;
    std::vector<Pending> later;
    // Work queued in frame 10 is not due while now is 10, and is due at 11. Both lists keep the
    // queue order.
    for (auto& p : pending_) (p.frame < now ? due : later).push_back(std::move(p));
    // Replaced before any completion runs, so that a completion can add to pending_ without
    // disturbing the loop over due.
    pending_ = std::move(later);
    for (auto& p : due) {
        if (p.work.valid()) p.work.wait();  // a failed job has already recorded its error
        try {
            p.complete();  // may queue new work; that lands in pending_ for the next frame
        } catch (const std::exception& e) {
            Console::Error(std::string("Asset request completion failed: ") + e.what());
        }
    }
}

std::shared_ptr<UnloadUnusedAssetsOperation> AssetRegistry::StartSweep() {
    if (sweep_) return sweep_->operation;
    sweep_ = std::make_unique<Sweep>();
    sweep_->operation = std::make_shared<UnloadUnusedAssetsOperation>();
    sweep_->frame = Time::frameCount();
    return sweep_->operation;
}

void AssetRegistry::StepSweep() {
    // The first step waits for a frame after the one StartSweep was called in, so even a sweep
    // without orphans does not finish at once.
    if (!sweep_ || sweep_->frame >= Time::frameCount()) return;
    Sweep& s = *sweep_;
    for (std::size_t n = 0; n < kSweepBatch && s.cursor < orphans_.size(); ++n) {
        ++s.examined;
        // The object's own handle is one user of its life record; any more are Refs.
        if (orphans_[s.cursor]->life().use_count() > 1) {
            ++s.cursor;
            continue;
        }
        // Erase first: destroying it may drop Refs to other orphans, never this slot.
        std::unique_ptr<Object> unused = std::move(orphans_[s.cursor]);
        // The cursor stays put, since the next orphan has moved into this slot.
        orphans_.erase(orphans_.begin() + std::ptrdiff_t(s.cursor));
        unused.reset();
        s.freedThisPass = true;
    }
    const std::size_t left = orphans_.size() - std::min(s.cursor, orphans_.size());
    // The extra 1 keeps this below 1 until Finish: with 40 orphans all in use, the first step
    // gives 32 / (32 + 8 + 1), about 0.78.
    s.operation->Report(float(s.examined) / float(s.examined + left + 1));
    if (left > 0) return;
    if (s.freedThisPass && !orphans_.empty()) {
        // Freed assets may have been the last users of earlier survivors.
        s.cursor = 0;
        s.freedThisPass = false;
        return;
    }
    // The operation is moved out and sweep_ cleared before Finish, so a StartSweep call made
    // during Finish would begin a new sweep instead of returning this one.
    auto operation = std::move(s.operation);
    sweep_.reset();
    operation->Finish();
}

}  // namespace engine
