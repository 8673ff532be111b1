/*
 * Turns a resource key, or a bundle and asset name, into a loaded asset, either inside the call or
 * through a coroutine that hands the result to a callback. Keyed loads first ask GetMapInfo for an
 * editor path and a bundle name, then read the bundle in bundle mode or the source tree otherwise.
 * The loads share the bundle registry and the module records with the rest of the manager, so a
 * bundle that is already registered is reused and not opened twice.
 */
#include "client/resources/ResourceManager.h"

#include "client/base/Debugger.h"
#include "client/resources/BundleFile.h"
#include "client/resources/SourceAssets.h"
#include "engine/assets/AssetLoadRequest.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/VideoClip.h"

namespace client {

using engine::AssetKind;

engine::Object* ResourceManager::LoadByKey(const std::string& assetName, int type,
                                           const std::string& moduleName, bool isTry,
                                           AssetKind kind) {
    // OnModuleDestroy closes bundles by module, so a load without a module name is refused before
    // the key is looked up.
    if (moduleName.empty()) {
        Debugger::LogError("<ResourceManager> 模块名不能为空，请检查！资源名：" + assetName);
        return nullptr;
    }
    std::string editorPath;
    std::string abName;
    GetMapInfo(assetName, type, editorPath, abName, isTry);
    // An empty editor path means there is nothing to load. It is tested in bundle mode too,
    // although only abName is used from there on.
    if (editorPath.empty()) return nullptr;
    if (!BundleMode()) {
        if (_sourceAssets) return LoadFromSource(editorPath, assetName, moduleName, kind);
        Debugger::LogError(kWrongEnvironment);
        return nullptr;
    }
    return LoadFromBundle(abName, assetName, moduleName, kind);
}

engine::Object* ResourceManager::LoadFromBundle(const std::string& assetBundleName,
                                                const std::string& assetName,
                                                const std::string& moduleName, AssetKind kind) {
    engine::AssetBundle* bundle = LoadAssetBundle(assetBundleName, moduleName);
    // LoadAssetBundle logs a failed open itself, so only a missing asset is logged below.
    if (!bundle) return nullptr;
    engine::Object* asset = bundle->LoadAsset(assetName, kind);
    if (!asset) Debugger::LogError(kAssetMissing + assetName);
    return asset;
}

engine::Object* ResourceManager::LoadFromSource(const std::string& editorPath,
                                                const std::string& assetName,
                                                const std::string& moduleName, AssetKind kind) {
    // No bundle entry carries the module in this mode, so it is entered in the counts directly, at
    // 0 if it is new.
    if (!moduleName.empty()) AddUnusedModule(moduleName);
    engine::Object* asset = _sourceAssets->Load(editorPath, kind);
    if (!asset) Debugger::LogError(kAssetMissing + assetName);
    return asset;
}

engine::Material* ResourceManager::LoadMaterial(const std::string& reskeyname,
                                                const std::string& moduleName, bool isTry) {
    return LoadAsset<engine::Material>(reskeyname, kObjectType, moduleName, isTry);
}

// Loads the clip and returns it; nothing here starts playback. The result is null when the object
// found is not a VideoClip.
engine::VideoClip* ResourceManager::PlayVideo(const std::string& reskeyname,
                                              const std::string& moduleName) {
    return LoadObject<engine::VideoClip>(reskeyname, moduleName);
}

// ----- asynchronous loads

void ResourceManager::LoadByKeyAsync(const std::string& reskeyname, AssetCallback action,
                                     int resType, const std::string& moduleName, AssetKind kind) {
    std::string editorPath;
    std::string abName;
    GetMapInfo(reskeyname, resType, editorPath, abName, false);
    // The call ends here without running action when the key gives no editor path.
    if (editorPath.empty()) return;
    if (!BundleMode()) {
        if (_sourceAssets) {
            StartTask(
                OnLoadSourceAsset(editorPath, reskeyname, kind, std::move(action), moduleName));
            return;
        }
        Debugger::LogError(kWrongEnvironment);
        return;
    }
    StartTask(OnLoadAsset(abName, reskeyname, kind, std::move(action), moduleName));
}

void ResourceManager::LoadSpriteAsyn(const std::string& reskeyname,
                                     TypedCallback<engine::Sprite> action,
                                     const std::string& moduleName) {
    LoadAssetAsyn<engine::Sprite>(reskeyname, std::move(action), kSpriteType, moduleName);
}

void ResourceManager::LoadPrefabAsyn(const std::string& reskeyname,
                                     TypedCallback<engine::GameObjectTemplate> action,
                                     const std::string& moduleName) {
    LoadAssetAsyn<engine::GameObjectTemplate>(reskeyname, std::move(action), kTemplateType,
                                              moduleName);
}

// The callback is passed on without a cast around it, so action gets the object just as it was
// loaded.
void ResourceManager::LoadObjectAsyn(const std::string& reskeyname, AssetCallback action,
                                     const std::string& moduleName) {
    LoadByKeyAsync(reskeyname, std::move(action), kObjectType, moduleName, AssetKind::Any);
}

// Opens the bundle if needed, records the module, then loads one asset. Parameters are taken by
// value because the coroutine outlives the call that started it. action runs only when an asset
// was found; a failure ends the task without calling it. Example: load 1 opens a bundle for module
// m1 and suspends; load 2 for m2 finds the entry, records m2 on it, waits until opening is false,
// then records m2 on the dependencies that load 1 registered.
engine::Task ResourceManager::OnLoadAsset(std::string assetBundleName, std::string assetName,
                                          AssetKind kind, AssetCallback action,
                                          std::string moduleName) {
    const std::string name = BundleFile::Lower(assetBundleName);
    auto entry = Entry(name);
    const bool opensHere = !entry;
    if (opensHere) {
        // The entry is registered and flagged before the first wait, so a load that starts
        // meanwhile waits for this open instead of starting its own.
        entry = AddEntry(name);
        entry->opening = true;
        // Besides opening the dependencies ahead of the bundle, this step fills the list that
        // OnRecordModule reads below.
        co_await OnLoadDependencies(name, moduleName);
        co_await OnLoadAssetBundle(name, moduleName);
    }
    // An empty module name is accepted here. The bundle then belongs to no module, and
    // OnModuleDestroy cannot reach it until another load records one.
    if (!moduleName.empty()) OnRecordModule(entry, moduleName);
    // Another load's open of this bundle may still be running: wait for it.
    if (entry->opening) {
        co_await engine::Until([e = entry.get()] { return !e->opening; });
        // That open registered dependencies after this module was recorded.
        if (!moduleName.empty()) RecordDependencies(*entry, moduleName);
    }
    engine::AssetBundle* bundle = entry->assetBundle.get();
    if (!bundle) {
        // The failed open was reported by the load that ran it.
        if (opensHere) Debugger::LogError(kAssetMissing + assetName);
        co_return;
    }
    auto request = bundle->LoadAssetAsync(assetName, kind);
    co_await engine::Until([r = request.get()] { return r->isDone(); });
    engine::Object* asset = request->asset().get();
    if (!asset) {
        Debugger::LogError(kAssetMissing + assetName);
        co_return;
    }
    if (action) action(assetName, asset);
}

engine::Task ResourceManager::OnLoadSourceAsset(std::string editorPath, std::string assetName,
                                                AssetKind kind, AssetCallback action,
                                                std::string moduleName) {
    co_await engine::NextFrame();  // as a bundle load, never inside the call
    // OnInit or OnDestroy may have dropped the tree during the frame, and LoadFromSource uses it
    // without a test.
    if (!_sourceAssets) co_return;
    engine::Object* asset = LoadFromSource(editorPath, assetName, moduleName, kind);
    if (asset && action) action(assetName, asset);
}

}  // namespace client
