#include "client/resources/ResourceManager.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "client/base/AppConst.h"
#include "client/base/ConfigHandler.h"
#include "client/base/Debugger.h"
#include "client/base/FileUtil.h"
#include "client/resources/BundleFile.h"
#include "client/resources/SourceAssets.h"
#include "client/resources/TableHandler.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AssetLoadRequest.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Material.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/UnloadUnusedAssetsOperation.h"
#include "engine/assets/VideoClip.h"
#include "engine/platform/Console.h"
#include "engine/platform/Directories.h"
#include "engine/platform/PackageFiles.h"
#include "engine/serialize/TypeRegistry.h"

namespace client {

namespace {

using engine::AssetKind;

constexpr const char* kWrongEnvironment = "<ResourceManager> 错误的运行环境，应该是编辑器模式";
constexpr const char* kAssetMissing = "<ResourceManager> 找不到Asset :";
constexpr std::array<const char*, 3> kResidentModules{"manifest", "data", "lua"};

// Configuration texts by key for the module "data", while there is a manager.
std::optional<std::string> ConfigTextByKey(const std::string& key) {
    ResourceManager* manager = ResourceManager::instance.get();
    auto* text = manager ? manager->LoadObject<engine::TextAsset>(key, "data") : nullptr;
    if (!text) return std::nullopt;
    return std::string(text->text());
}

// Resource mode 0 serves the source tree when the application data directory
// was pointed somewhere other than the package's own assets.
std::optional<std::string> SourceTreeRoot() {
    const std::string app = engine::Directories::applicationDataDir();
    const std::string package = engine::Directories::packageAssetDir();
    std::error_code ignored;
    if (app.empty() || !std::filesystem::is_directory(app, ignored)) return std::nullopt;
    const auto a = std::filesystem::weakly_canonical(app, ignored);
    const auto p = std::filesystem::weakly_canonical(package, ignored);
    if (a == p) return std::nullopt;
    return app;
}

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

bool AssetBundleInfo::RecordModule(const std::string& moduleName) {
    if (std::find(moduleList.begin(), moduleList.end(), moduleName) != moduleList.end()) {
        return false;
    }
    moduleList.push_back(moduleName);
    return true;
}

bool ResourceManager::IsEncrypt(std::string_view abName) {
    return ContentRules::IsPrefixed(abName, ignoreArray);
}

bool ResourceManager::BundleMode() {
    return AppConst::resourceMode != 0;
}

ResourceManager::ResourceManager() = default;
ResourceManager::~ResourceManager() = default;

void ResourceManager::OnCreate() {
    Manager::OnCreate();
    ConfigHandler::SetDataTextSource(&ConfigTextByKey);
}

void ResourceManager::OnDestroy() {
    for (auto& [name, entry] : _loadedAssetBundles) CloseEntry(*entry, false);
    _loadedAssetBundles.clear();
    _moduleDic.clear();
    _refCountDic.clear();
    _sourceResolver.Cancel();
    _sourceAssets.reset();
    engine::Resources::UnloadUnusedAssets();
    Debugger::Log("<ResourceManager> OnDestroy!");
    if (instance.get() == this) ConfigHandler::SetDataTextSource(nullptr);
    Manager::OnDestroy();
}

// ----- bundles, modules and counts

void ResourceManager::OnInit() {
    if (BundleMode()) {
        _sourceResolver.Cancel();
        _sourceAssets.reset();
        _assetBundleManifest = LoadAsset<engine::AssetBundleManifest>(
            "assetbundle", "AssetBundleManifest", "manifest");
    } else if (!_sourceAssets) {
        if (auto root = SourceTreeRoot()) {
            _sourceAssets = std::make_unique<SourceAssets>(*root);
            // No bundle is open in this mode: references name editor paths of the tree.
            _sourceResolver = engine::TypeRegistry::AddFallbackAssetResolver(
                [assets = _sourceAssets.get()](std::string_view typeName, std::string_view path) {
                    return engine::Ref<engine::Object>(
                        assets->Load(std::string(path), engine::AssetKindForTypeName(typeName)));
                });
        }
    }
    BuildMaps();
    LoadAssetBundle("res_shader", "data");
}

std::string ResourceManager::FindBundleFile(const std::string& lowerName) const {
    const std::string fileName = BundleFile::FileName(lowerName);
    const std::string downloaded = AppConst::resourcesPath + fileName;
    if (FileUtil::IsFileExist(downloaded)) return downloaded;
    const std::string packaged = AppConst::packageABPath + fileName;
    return engine::PackageFiles::Resolve(packaged).value_or(packaged);
}

std::shared_ptr<AssetBundleInfo> ResourceManager::Entry(const std::string& lowerName) const {
    const auto it = _loadedAssetBundles.find(lowerName);
    return it == _loadedAssetBundles.end() ? nullptr : it->second;
}

std::shared_ptr<AssetBundleInfo> ResourceManager::AddEntry(const std::string& lowerName) {
    auto entry = std::make_shared<AssetBundleInfo>();
    entry->name = lowerName;
    _loadedAssetBundles[lowerName] = entry;
    return entry;
}

bool ResourceManager::IsPinned(const std::string& lowerName) const {
    return std::find(_preLoadABs.begin(), _preLoadABs.end(), lowerName) != _preLoadABs.end();
}

void ResourceManager::CloseEntry(AssetBundleInfo& entry, bool force) {
    if (engine::AssetBundle* bundle = entry.assetBundle.get()) bundle->Unload(force);
    entry.assetBundle.reset();
}

engine::AssetBundle* ResourceManager::LoadAssetBundle(const std::string& assetBundleName,
                                                      const std::string& moduleName) {
    if (!BundleMode()) return nullptr;
    const std::string name = BundleFile::Lower(assetBundleName);
    auto entry = Entry(name);
    if (!entry) {
        entry = AddEntry(name);
        const std::string path = FindBundleFile(name);
        const auto opened = engine::AssetBundle::Open(
            path, IsEncrypt(name) ? engine::bundle_format::kPrefixSize : 0);
        if (!opened.bundle) {
            if (FileUtil::IsFileExist(path)) engine::Console::Warning(opened.error);
            Debugger::LogError("<ResourceManager> 找不到Assetbundle :" + name);
            return nullptr;
        }
        opened.bundle->SetName(name);
        entry->assetBundle = opened.bundle;
    }
    if (RecordModule(entry, moduleName)) LoadDependencies(name, moduleName);
    return entry->assetBundle.get();
}

engine::Task ResourceManager::OnLoadAssetBundle(std::string assetBundleName, std::string) {
    const std::string name = BundleFile::Lower(assetBundleName);
    const auto started = Entry(name);
    const std::string path = FindBundleFile(name);
    auto request = engine::AssetBundle::OpenAsync(
        path, IsEncrypt(name) ? engine::bundle_format::kPrefixSize : 0);
    // Wait conditions capture plain pointers (the locals keep the objects
    // alive): GCC 12 destroys owning captures of co_await temporaries twice.
    co_await engine::Until([r = request.get()] { return r->isDone(); });
    if (started) started->opening = false;

    engine::AssetBundle* bundle = request->bundle().get();
    if (!bundle) {
        Debugger::LogError("<ResourceManager> 没有此AssetBundle path:[" + path + "]");
        co_return;
    }
    const auto entry = Entry(name);
    if (!entry || entry->assetBundle) {
        // Released (or opened otherwise) while this open ran: nobody holds it.
        bundle->Unload(false);
        co_return;
    }
    bundle->SetName(name);
    entry->assetBundle = bundle;
    entry->opening = false;
}

engine::Task ResourceManager::OnLoadDependencies(std::string abName, std::string moduleName) {
    if (!_assetBundleManifest) co_return;
    const std::string name = BundleFile::Lower(abName);
    const auto dependencies = _assetBundleManifest->GetAllDependencies(name);
    if (dependencies.empty()) co_return;
    const auto entry = Entry(name);
    if (!entry) {
        Debugger::LogError("没有ab包使用该依赖！");
        co_return;
    }
    entry->dependencies = dependencies;
    for (const std::string& dependency : dependencies) {
        if (Entry(dependency)) continue;
        AddEntry(dependency)->opening = true;
        co_await OnLoadAssetBundle(dependency, moduleName);
    }
}

bool ResourceManager::RecordModule(const std::shared_ptr<AssetBundleInfo>& abInfo,
                                   const std::string& moduleName) {
    auto [list, created] = _moduleDic.try_emplace(moduleName);
    if (created) AddUnusedModule(moduleName);
    if (!abInfo->RecordModule(moduleName)) return false;
    list->second.push_back(abInfo);
    return true;
}

void ResourceManager::OnRecordModule(const std::shared_ptr<AssetBundleInfo>& abInfo,
                                     const std::string& moduleName) {
    if (RecordModule(abInfo, moduleName)) RecordDependencies(*abInfo, moduleName);
}

void ResourceManager::RecordDependencies(const AssetBundleInfo& abInfo,
                                         const std::string& moduleName) {
    if (!abInfo.dependencies) return;
    for (const std::string& dependency : *abInfo.dependencies) {
        if (auto entry = Entry(dependency)) OnRecordModule(entry, moduleName);
    }
}

void ResourceManager::LoadDependencies(const std::string& abName, const std::string& moduleName) {
    if (!_assetBundleManifest) return;
    const auto entry = Entry(BundleFile::Lower(abName));
    if (!entry) return;
    if (!entry->dependencies) {
        entry->dependencies = _assetBundleManifest->GetAllDependencies(entry->name);
    }
    const std::vector<std::string> dependencies = *entry->dependencies;
    for (const std::string& dependency : dependencies) LoadAssetBundle(dependency, moduleName);
}

void ResourceManager::AddModuleRef(const std::string& moduleName) {
    for (auto& [name, count] : _refCountDic) {
        if (name == moduleName) {
            ++count;
            return;
        }
    }
    _refCountDic.emplace_back(moduleName, 1);
}

bool ResourceManager::DelModuleRef(const std::string& moduleName) {
    const auto it = std::find_if(_refCountDic.begin(), _refCountDic.end(),
                                 [&](const auto& c) { return c.first == moduleName; });
    if (it == _refCountDic.end()) return false;
    if (it->second == 1) {
        _refCountDic.erase(it);
        OnModuleDestroy(moduleName, true);
    } else {
        --it->second;
    }
    return true;
}

void ResourceManager::AddUnusedModule(const std::string& moduleName) {
    if (!ContainModule(moduleName)) _refCountDic.emplace_back(moduleName, 0);
}

bool ResourceManager::ContainModule(const std::string& moduleName) const {
    return ModuleRefCount(moduleName).has_value();
}

std::optional<int> ResourceManager::ModuleRefCount(const std::string& moduleName) const {
    for (const auto& [name, count] : _refCountDic) {
        if (name == moduleName) return count;
    }
    return std::nullopt;
}

const std::vector<std::shared_ptr<AssetBundleInfo>>* ResourceManager::ModuleBundles(
    const std::string& moduleName) const {
    const auto it = _moduleDic.find(moduleName);
    return it == _moduleDic.end() ? nullptr : &it->second;
}

void ResourceManager::OnModuleDestroy(const std::string& moduleName, bool force) {
    if (!BundleMode()) return;
    const auto it = _moduleDic.find(moduleName);
    if (it == _moduleDic.end()) return;
    const auto bundles = it->second;
    for (auto entry = bundles.rbegin(); entry != bundles.rend(); ++entry) {
        AssetBundleInfo& info = **entry;
        const auto erased = std::erase(info.moduleList, moduleName);
        if (erased == 0 || !info.moduleList.empty() || IsPinned(info.name)) continue;
        if (const auto registered = Entry(info.name); registered.get() == &info) {
            _loadedAssetBundles.erase(info.name);
        }
        CloseEntry(info, force);
    }
    _moduleDic.erase(moduleName);
}

void ResourceManager::UnloadAssetBundle(const std::string& assetBundleName, bool force) {
    const std::string name = BundleFile::Lower(assetBundleName);
    const auto entry = Entry(name);
    if (!entry) {
        Debugger::LogError("<ResourceManager> 卸载{0}失败，该ab包未加载！", {assetBundleName});
        return;
    }
    for (auto module = entry->moduleList.rbegin(); module != entry->moduleList.rend(); ++module) {
        const auto list = _moduleDic.find(*module);
        if (list == _moduleDic.end()) continue;
        std::erase(list->second, entry);
        if (list->second.empty()) _moduleDic.erase(list);
    }
    if (IsPinned(name)) return;
    _loadedAssetBundles.erase(name);
    CloseEntry(*entry, force);
}

void ResourceManager::UnloadUnusedModule() {
    std::vector<std::string> names;
    for (const auto& [name, count] : _refCountDic) names.push_back(name);
    for (const std::string& name : names) {
        if (std::find(kResidentModules.begin(), kResidentModules.end(), name) !=
            kResidentModules.end()) {
            continue;
        }
        const auto it = std::find_if(_refCountDic.begin(), _refCountDic.end(),
                                     [&](const auto& c) { return c.first == name; });
        if (it == _refCountDic.end() || it->second != 0) continue;
        _refCountDic.erase(it);
        OnModuleDestroy(name, true);
    }
}

void ResourceManager::UnloadUnused(std::function<void(float)> callBack,
                                   std::function<void()> finishDone) {
    UnloadUnusedModule();
    auto sweep = engine::Resources::UnloadUnusedAssets();
    if (callBack)
        StartTask(ReportSweep(std::move(sweep), std::move(callBack), std::move(finishDone)));
}

engine::Task ResourceManager::ReportSweep(
    std::shared_ptr<engine::UnloadUnusedAssetsOperation> sweep, std::function<void(float)> callBack,
    std::function<void()> finishDone) {
    while (!sweep->isDone()) {
        callBack(sweep->progress());
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    if (finishDone) finishDone();
}

// ----- maps

void ResourceManager::BuildMaps() {
    _localizationResNames.clear();
    _resmap_sprite.clear();
    _resmap_prefab.clear();
    _resmap_object.clear();

    TableHandler localization;
    if (localization.OpenFromData("localizationResConfig")) {
        for (int record = 0; record < localization.GetRecordsNum(); ++record) {
            std::vector<std::string> names;
            for (int column = 1; column < localization.GetFieldsNum(); ++column) {
                names.push_back(localization.GetValue(record, column));
            }
            _localizationResNames[localization.GetValue(record, 0)] = std::move(names);
        }
    }
    const std::pair<const char*, std::map<std::string, std::pair<std::string, std::string>>*>
        maps[] = {{"resmap_sprite", &_resmap_sprite},
                  {"resmap_prefab", &_resmap_prefab},
                  {"resmap_obj", &_resmap_object}};
    for (const auto& [table, map] : maps) {
        TableHandler reader;
        if (!reader.OpenFromData(table)) continue;
        for (int record = 0; record < reader.GetRecordsNum(); ++record) {
            std::string path = reader.GetValue(record, 1);
            if (path.empty()) continue;
            (*map)[reader.GetValue(record, 0)] = {std::move(path), reader.GetValue(record, 2)};
        }
    }
}

const std::map<std::string, std::pair<std::string, std::string>>* ResourceManager::MapOf(
    int resType) const {
    switch (resType) {
        case kObjectType:
            return &_resmap_object;
        case kTemplateType:
            return &_resmap_prefab;
        case kSpriteType:
            return &_resmap_sprite;
        default:
            return nullptr;
    }
}

std::string ResourceManager::GetResName(const std::string& reskeyname) const {
    const auto it = _localizationResNames.find(reskeyname);
    if (it == _localizationResNames.end()) return reskeyname;
    const long index = long(AppConst::lngType) - 1;
    // A language the table has no column for keeps the key.
    if (index < 0 || index >= long(it->second.size())) return reskeyname;
    return it->second[std::size_t(index)];
}

void ResourceManager::GetMapInfo(const std::string& assetName, int resType, std::string& editorPath,
                                 std::string& abName, bool isTry) const {
    const std::string name = GetResName(assetName);
    editorPath.clear();
    abName.clear();
    const auto* map = MapOf(resType);
    if (!map) return;
    if (const auto it = map->find(name); it != map->end()) {
        editorPath = it->second.first;
        abName = it->second.second;
        return;
    }
    if (!isTry) {
        Debugger::LogError("<ResourceManager> 映射表中没有这个资源：{0}， 语言类型为：{1}",
                           {name, std::int64_t(AppConst::lngType)});
    }
}

std::optional<std::string> ResourceManager::GetResABNameInObj(const std::string& reskeyname) const {
    const std::string name = GetResName(reskeyname);
    if (const auto it = _resmap_object.find(name); it != _resmap_object.end()) {
        return it->second.second;
    }
    Debugger::LogError("<ResourceManager> 映射表中没有这个资源：{0}， 语言类型为：{1}",
                       {name, std::int64_t(AppConst::lngType)});
    return std::nullopt;
}

// ----- synchronous loads

engine::Object* ResourceManager::LoadByKey(const std::string& assetName, int type,
                                           const std::string& moduleName, bool isTry,
                                           AssetKind kind) {
    if (moduleName.empty()) {
        Debugger::LogError("<ResourceManager> 模块名不能为空，请检查！资源名：" + assetName);
        return nullptr;
    }
    std::string editorPath;
    std::string abName;
    GetMapInfo(assetName, type, editorPath, abName, isTry);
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
    if (!bundle) return nullptr;
    engine::Object* asset = bundle->LoadAsset(assetName, kind);
    if (!asset) Debugger::LogError(kAssetMissing + assetName);
    return asset;
}

engine::Object* ResourceManager::LoadFromSource(const std::string& editorPath,
                                                const std::string& assetName,
                                                const std::string& moduleName, AssetKind kind) {
    if (!moduleName.empty()) AddUnusedModule(moduleName);
    engine::Object* asset = _sourceAssets->Load(editorPath, kind);
    if (!asset) Debugger::LogError(kAssetMissing + assetName);
    return asset;
}

engine::Material* ResourceManager::LoadMaterial(const std::string& reskeyname,
                                                const std::string& moduleName, bool isTry) {
    return LoadAsset<engine::Material>(reskeyname, kObjectType, moduleName, isTry);
}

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

void ResourceManager::LoadObjectAsyn(const std::string& reskeyname, AssetCallback action,
                                     const std::string& moduleName) {
    LoadByKeyAsync(reskeyname, std::move(action), kObjectType, moduleName, AssetKind::Any);
}

engine::Task ResourceManager::OnLoadAsset(std::string assetBundleName, std::string assetName,
                                          AssetKind kind, AssetCallback action,
                                          std::string moduleName) {
    const std::string name = BundleFile::Lower(assetBundleName);
    auto entry = Entry(name);
    const bool opensHere = !entry;
    if (opensHere) {
        entry = AddEntry(name);
        entry->opening = true;
        co_await OnLoadDependencies(name, moduleName);
        co_await OnLoadAssetBundle(name, moduleName);
    }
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
    if (!_sourceAssets) co_return;
    engine::Object* asset = LoadFromSource(editorPath, assetName, moduleName, kind);
    if (asset && action) action(assetName, asset);
}

// ----- preloading

void ResourceManager::AddPreLoadAsset(const std::string& reskeyname, int resType) {
    std::string editorPath;
    std::string abName;
    GetMapInfo(reskeyname, resType, editorPath, abName, false);
    _preLoadAssets.push_back({reskeyname, abName, editorPath, resType});
    if (BundleMode() && !abName.empty()) AddPreLoadAB(abName);
}

void ResourceManager::AddPreLoadAB(const std::string& abName) {
    const std::string name = BundleFile::Lower(abName);
    if (IsPinned(name)) return;
    _preLoadABs.push_back(name);
    if (!_assetBundleManifest) return;
    for (const std::string& dependency : _assetBundleManifest->GetAllDependencies(name)) {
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
    co_await engine::NextFrame();
    for (std::size_t i = 0; i < _preLoadAssets.size(); ++i) {
        if (refreshDone) refreshDone(int(i) + 1);
        if (!BundleMode() || i >= _preLoadAssets.size()) continue;
        const AssetInfo info = _preLoadAssets[i];
        if (info.abName.empty()) continue;  // not mapped; already reported
        if (info.type != kObjectType && info.type != kTemplateType && info.type != kSpriteType) {
            continue;
        }
        co_await OnLoadAsset(info.abName, info.assetName, KindOfType(info.type), {}, {});
    }
    co_await engine::NextFrame();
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
    if (_LoadQueue.empty()) StartTask(InstantiateQueue(std::move(onFinish)));
    _LoadQueue.push_back({reskeyname, engine::Ref<engine::Node>(parent), moduleName});
}

engine::Task ResourceManager::InstantiateQueue(std::function<void(const TemplateMap&)> onFinish) {
    co_await engine::NextFrame();
    TemplateMap result;
    while (!_LoadQueue.empty()) {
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
    const auto it = _resmap_prefab.find(reskeyname);
    if (it == _resmap_prefab.end()) {
        Debugger::LogError("<ResourceManager> 映射表中没有这个预制: " + reskeyname);
        co_return;
    }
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

// ----- helpers for other readers

std::optional<std::string> ResourceManager::ReadDataText(const std::string& fileName) {
    ResourceManager* manager = instance.get();
    if (!manager) return FileUtil::GetDataFromWWW(AppConst::packageDataPath + fileName);
    if (BundleMode()) {
        auto* text = manager->LoadAsset<engine::TextAsset>("data", fileName, "data");
        if (!text) return std::nullopt;
        return std::string(text->text());
    }
    // The source tree stands for the bundle "data"; without one there is none.
    if (!manager->_sourceAssets) {
        Debugger::LogError(kWrongEnvironment);
        return std::nullopt;
    }
    auto* text = dynamic_cast<engine::TextAsset*>(
        manager->LoadFromSource("Assets/Data/" + fileName, fileName, "data", AssetKind::Text));
    if (!text) return std::nullopt;
    return std::string(text->text());
}

}  // namespace client
