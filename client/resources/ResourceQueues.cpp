/*
 * Runs two work lists over several frames: assets to load ahead of use, and templates to
 * instantiate one by one. The AddPreLoad methods fill the preload lists, and StartPreLoad starts
 * the coroutine that walks them, reports progress and may clear them at the end.
 * InstantiateQueueAdd starts a coroutine when its queue is empty; that one loads a template
 * through OnLoadPrefab, instantiates it and then gives up the frame. Both lists can change while a
 * coroutine is suspended, so items are copied out before each wait.
 */
#include "client/resources/ResourceManager.h"

#include "client/base/Debugger.h"
#include "client/resources/BundleFile.h"
#include "engine/assets/GameObjectTemplate.h"

namespace client {

namespace {

using engine::AssetKind;

AssetKind KindOfType(int type) {
    switch (type) {
        case ResourceManager::kSpriteType:
            return AssetKind::Sprite;
        case ResourceManager::kTemplateType:
            return AssetKind::Template;
        default:
            return AssetKind::Any;
    }
}

}  // namespace

void ResourceManager::AddPreLoadAsset(const std::string& reskeyname, int resType) {
    std::string editorPath;
    std::string abName;
    GetMapInfo(reskeyname, resType, editorPath, abName, false);
    // Added even when the key is not mapped, so the progress count still includes it; PreLoad then
    // skips it for its empty bundle name.
    _preLoadAssets.push_back({reskeyname, abName, editorPath, resType});
    if (BundleMode() && !abName.empty()) AddPreLoadAB(abName);
}

void ResourceManager::AddPreLoadAB(const std::string& abName) {
    // Lower case before the check, so that one bundle in two spellings is looked up under one
    // name.
    const std::string name = BundleFile::Lower(abName);
    if (IsPinned(name)) return;
    _preLoadABs.push_back(name);
    if (!_assetBundleManifest) return;
    for (const std::string& dependency : _assetBundleManifest->GetAllDependencies(name)) {
        // Dependencies go through the same pinned check and are listed after the bundle that needs
        // them. Without a manifest only the bundle itself is listed.
        AddPreLoadAB(dependency);
    }
}

int ResourceManager::StartPreLoad(std::function<void(int)> refreshDone,
                                  std::function<void()> finishDone, bool autoClearPreList) {
    StartTask(PreLoad(std::move(refreshDone), std::move(finishDone), autoClearPreList));
    return PreLoadCount();
}

engine::Task ResourceManager::PreLoad(std::function<void(int)> refreshDone,
                                      std::function<void()> finishDone, bool autoClearPreList) {
    // Waits a frame, so that the callbacks do not run before StartPreLoad has returned the count
    // to its caller.
    co_await engine::NextFrame();
    for (std::size_t i = 0; i < _preLoadAssets.size(); ++i) {
        if (refreshDone) refreshDone(int(i) + 1);
        // refreshDone may have cleared the list, so the index is checked again before it is used.
        // Outside bundle mode the loop only counts up, for three assets 1, 2, 3.
        if (!BundleMode() || i >= _preLoadAssets.size()) continue;
        // A copy, because the list may grow and move its elements while the load is suspended.
        const AssetInfo info = _preLoadAssets[i];
        if (info.abName.empty()) continue;  // not mapped; already reported
        if (info.type != kObjectType && info.type != kTemplateType && info.type != kSpriteType) {
            continue;
        }
        co_await OnLoadAsset(info.abName, info.assetName, KindOfType(info.type), {}, {});
    }
    co_await engine::NextFrame();
    // Runs before the lists are cleared, so it can still read them; with autoClearPreList, entries
    // it adds go too.
    if (finishDone) finishDone();
    if (autoClearPreList) ClearPreList();
}

void ResourceManager::ClearPreList() {
    _preLoadAssets.clear();
    _preLoadABs.clear();
}

// ----- instantiate queue

void ResourceManager::InstantiateQueueAdd(const std::string& reskeyname, engine::Node* parent,
                                          std::function<void(const TemplateMap&)> onFinish,
                                          const std::string& moduleName) {
    // The coroutine waits a frame before it looks at the queue, which is what lets it start ahead
    // of the push below. onFinish is used only by a call that finds the queue empty, and receives
    // the templates of all items that run takes.
    if (_LoadQueue.empty()) StartTask(InstantiateQueue(std::move(onFinish)));
    _LoadQueue.push_back({reskeyname, engine::Ref<engine::Node>(parent), moduleName});
}

engine::Task ResourceManager::InstantiateQueue(std::function<void(const TemplateMap&)> onFinish) {
    co_await engine::NextFrame();
    TemplateMap result;
    while (!_LoadQueue.empty()) {
        // Copied before the pop, which destroys the queue's own element; the name and parent are
        // needed after the load.
        const InstantiateQueueData item = _LoadQueue.front();
        _LoadQueue.pop_front();
        engine::Ref<engine::GameObjectTemplate> loaded;
        co_await OnLoadPrefab(
            item.name,
            [&](const std::string&, engine::Object* asset) {
                loaded = engine::Ref<engine::GameObjectTemplate>(
                    dynamic_cast<engine::GameObjectTemplate*>(asset));
                // Keyed by resource key; a key queued twice keeps the last.
                if (loaded) result[item.name] = loaded.get();
            },
            item.moduleName);
        if (loaded) {
            engine::Node* parent = item.parent.get();
            if (engine::SceneObject* instance =
                    loaded->Instantiate(parent ? parent->sceneObject() : nullptr)) {
                instance->node()->SetLocalPosition({0, 0, 0});
                instance->node()->SetLocalScale({0, 0, 0});
                instance->node()->SetLocalRotation(engine::Quaternion::identity);
                instance->SetName(item.name);
            }
        }
        co_await engine::NextFrame();
    }
    if (onFinish) onFinish(result);
}

engine::Task ResourceManager::OnLoadPrefab(std::string reskeyname, AssetCallback action,
                                           std::string moduleName) {
    // The key is looked up as given, without GetResName. On a missing key the action is not
    // called, which InstantiateQueue sees as a null template.
    const auto it = _resmap_prefab.find(reskeyname);
    if (it == _resmap_prefab.end()) {
        Debugger::LogError("<ResourceManager> 映射表中没有这个预制: " + reskeyname);
        co_return;
    }
    // Copies, not references into the map, so a BuildMaps call during the load cannot pull them
    // away.
    const auto [editorPath, abName] = it->second;
    if (!BundleMode()) {
        if (_sourceAssets) {
            co_await OnLoadSourceAsset(editorPath, editorPath, AssetKind::Template,
                                       std::move(action), moduleName);
            co_return;
        }
        Debugger::LogError(kWrongEnvironment);
        co_return;
    }
    co_await OnLoadAsset(abName, editorPath, AssetKind::Template, std::move(action), moduleName);
}

}  // namespace client
