/*
 * Keeps the registry of bundles and decides when they close. A bundle is entered under its
 * lower-case name, opened from the downloaded copy or else the packaged one, and recorded with the
 * module that asked for it, which also brings in its dependencies. When a module ends, those of
 * its bundles that no other module uses are closed unless they are pinned. OnInit has to run
 * before loads by key, since it fetches the manifest and builds the maps; OnDestroy closes what is
 * left. In resource mode 0 a source tree takes the place of the bundles.
 */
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
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/UnloadUnusedAssetsOperation.h"
#include "engine/platform/Console.h"
#include "engine/platform/Directories.h"
#include "engine/platform/PackageFiles.h"
#include "engine/serialize/TypeRegistry.h"

namespace client {

namespace {

// UnloadUnusedModule keeps these modules even at count 0. OnInit relies on that: it loads under
// "manifest" and "data" without adding a reference to either.
constexpr std::array<const char*, 3> kResidentModules{"manifest", "data", "lua"};

// Configuration texts by key for the module "data", while there is a manager.
std::optional<std::string> ConfigTextByKey(const std::string& key) {
    // The manager is looked up on each call, so the function can stay registered without holding a
    // pointer to it.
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
    // With an error code passed in, a file system failure reads as "not a directory" instead of
    // throwing.
    std::error_code ignored;
    if (app.empty() || !std::filesystem::is_directory(app, ignored)) return std::nullopt;
    // Canonical paths are compared, so two spellings of the package directory count as the same
    // place and give no source tree.
    const auto a = std::filesystem::weakly_canonical(app, ignored);
    const auto p = std::filesystem::weakly_canonical(package, ignored);
    if (a == p) return std::nullopt;
    return app;
}

}  // namespace

bool AssetBundleInfo::RecordModule(const std::string& moduleName) {
    if (std::find(moduleList.begin(), moduleList.end(), moduleName) != moduleList.end()) {
        return false;
    }
    moduleList.push_back(moduleName);
    return true;
}

// Nothing is decrypted here: the answer decides whether an open passes kPrefixSize or 0.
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
    // The resolver's function holds a plain pointer to the source assets, so it is cancelled
    // before they are freed.
    _sourceResolver.Cancel();
    _sourceAssets.reset();
    engine::Resources::UnloadUnusedAssets();
    Debugger::Log("<ResourceManager> OnDestroy!");
    // Only the current instance withdraws the text source; another manager object being destroyed
    // leaves it in place.
    if (instance.get() == this) ConfigHandler::SetDataTextSource(nullptr);
    Manager::OnDestroy();
}

// ----- bundles, modules and counts

void ResourceManager::OnInit() {
    if (BundleMode()) {
        _sourceResolver.Cancel();
        _sourceAssets.reset();
        // On the first run there is no manifest yet, so LoadDependencies returns early and this
        // bundle is opened alone.
        _assetBundleManifest = LoadAsset<engine::AssetBundleManifest>(
            "assetbundle", "AssetBundleManifest", "manifest");
    } else if (!_sourceAssets) {
        // A tree that already exists is kept together with its resolver when OnInit runs again, so
        // the resolver is not registered twice.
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
    // Comes after the manifest so that the dependencies of this bundle are opened with it. Outside
    // bundle mode the call returns null at once.
    LoadAssetBundle("res_shader", "data");
}

// A downloaded file wins over the packaged one. The returned path need not exist: when the package
// lookup finds nothing, the plain packaged path comes back and the open reports the failure.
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

// Registers an entry that holds no bundle yet. It would replace an entry of the same name, so
// callers check Entry first.
std::shared_ptr<AssetBundleInfo> ResourceManager::AddEntry(const std::string& lowerName) {
    auto entry = std::make_shared<AssetBundleInfo>();
    entry->name = lowerName;
    _loadedAssetBundles[lowerName] = entry;
    return entry;
}

bool ResourceManager::IsPinned(const std::string& lowerName) const {
    return std::find(_preLoadABs.begin(), _preLoadABs.end(), lowerName) != _preLoadABs.end();
}

// An entry without a bundle, as after a failed open, is left as it is. Resetting the reference
// makes a second close of the same entry do nothing.
void ResourceManager::CloseEntry(AssetBundleInfo& entry, bool force) {
    if (engine::AssetBundle* bundle = entry.assetBundle.get()) bundle->Unload(force);
    entry.assetBundle.reset();
}

// Returns the bundle for a name, opening it on first use. Dependencies are loaded only when the
// module is new to the bundle, which also ends the recursion through LoadDependencies when bundles
// refer to each other. A registered name is not opened again, so an entry whose open failed or is
// still running gives null. Example: A depends on B. The first call for module m opens and records
// A, then B; a second call for A and m returns the stored bundle at once.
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
            // The engine's own error is shown only for a file that exists; for a missing file the
            // message below is enough.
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

// Opens a bundle into its entry, which the caller has already registered with opening set. The
// module name is not used, because OnLoadAsset records the module once the open is over.
engine::Task ResourceManager::OnLoadAssetBundle(std::string assetBundleName, std::string) {
    const std::string name = BundleFile::Lower(assetBundleName);
    const auto started = Entry(name);
    const std::string path = FindBundleFile(name);
    auto request = engine::AssetBundle::OpenAsync(
        path, IsEncrypt(name) ? engine::bundle_format::kPrefixSize : 0);
    // Wait conditions capture plain pointers (the locals keep the objects
    // alive): GCC 12 destroys owning captures of co_await temporaries twice.
    co_await engine::Until([r = request.get()] { return r->isDone(); });
    // Cleared before the result is checked, so that loads waiting in OnLoadAsset also go on after
    // a failed open and then find no bundle.
    if (started) started->opening = false;

    engine::AssetBundle* bundle = request->bundle().get();
    if (!bundle) {
        Debugger::LogError("<ResourceManager> 没有此AssetBundle path:[" + path + "]");
        co_return;
    }
    // The registry may have changed during the wait, so the entry is looked up again. The bundle
    // goes only into an entry that is registered now and still empty.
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

// Stores the dependency list on the entry, then opens the dependencies one after another, skipping
// names that are already registered. No module is recorded on them here; OnRecordModule does that
// later from the stored list.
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

// Keeps both sides of the link in step: the entry's moduleList and the module's list in
// _moduleDic. A module met for the first time is also entered in the counts at 0. When the module
// already has the bundle, nothing is added to either list and the result is false.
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
    // Going on only for a newly recorded module stops the recursion when dependencies form a
    // circle. Unlike LoadDependencies, this path reaches registered bundles only and opens none.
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
    // The loop runs over a copy, since the loads below come back into this class and may reach the
    // same entry.
    const std::vector<std::string> dependencies = *entry->dependencies;
    for (const std::string& dependency : dependencies) LoadAssetBundle(dependency, moduleName);
}

// A module that a load entered at count 0 goes to 1, and so does one that was not known before.
void ResourceManager::AddModuleRef(const std::string& moduleName) {
    for (auto& [name, count] : _refCountDic) {
        if (name == moduleName) {
            ++count;
            return;
        }
    }
    _refCountDic.emplace_back(moduleName, 1);
}

// The last reference ends the module: a count of 2 becomes 1, while at 1 the count is erased and
// the module's bundles are closed with force. An unknown module gives false.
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

// An existing count is left alone, so loading for a module in use does not reset it.
void ResourceManager::AddUnusedModule(const std::string& moduleName) {
    if (!ContainModule(moduleName)) _refCountDic.emplace_back(moduleName, 0);
}

bool ResourceManager::ContainModule(const std::string& moduleName) const {
    return ModuleRefCount(moduleName).has_value();
}

// No value means the module is unknown, which is different from a known module at count 0.
std::optional<int> ResourceManager::ModuleRefCount(const std::string& moduleName) const {
    for (const auto& [name, count] : _refCountDic) {
        if (name == moduleName) return count;
    }
    return std::nullopt;
}

// The pointer leads into _moduleDic and is valid only until the module is erased there. Null means
// that the module has no list.
const std::vector<std::shared_ptr<AssetBundleInfo>>* ResourceManager::ModuleBundles(
    const std::string& moduleName) const {
    const auto it = _moduleDic.find(moduleName);
    return it == _moduleDic.end() ? nullptr : &it->second;
}

// Takes the module off its bundles, last recorded first, and closes those left with no module and
// not pinned. Example: m1 and m2 both use X. Ending m1 leaves m2 in X's moduleList, so X stays
// open; ending m2 empties the list and X is closed. Counts are not touched here; DelModuleRef and
// UnloadUnusedModule erase them beforehand.
void ResourceManager::OnModuleDestroy(const std::string& moduleName, bool force) {
    if (!BundleMode()) return;
    const auto it = _moduleDic.find(moduleName);
    if (it == _moduleDic.end()) return;
    // The copy holds the entries, so they outlive their removal from the registry in the loop.
    const auto bundles = it->second;
    for (auto entry = bundles.rbegin(); entry != bundles.rend(); ++entry) {
        AssetBundleInfo& info = **entry;
        const auto erased = std::erase(info.moduleList, moduleName);
        if (erased == 0 || !info.moduleList.empty() || IsPinned(info.name)) continue;
        // Another entry may have been registered under this name since; the registry loses the
        // name only if it still leads to this entry.
        if (const auto registered = Entry(info.name); registered.get() == &info) {
            _loadedAssetBundles.erase(info.name);
        }
        CloseEntry(info, force);
    }
    _moduleDic.erase(moduleName);
}

// Closes one bundle even if modules still use it, after taking it out of their lists.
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
        // A module whose list runs empty leaves _moduleDic, but its reference count stays.
        if (list->second.empty()) _moduleDic.erase(list);
    }
    // A pinned bundle is gone from the module lists at this point but stays registered and open.
    if (IsPinned(name)) return;
    _loadedAssetBundles.erase(name);
    CloseEntry(*entry, force);
}

void ResourceManager::UnloadUnusedModule() {
    // Names are collected first because the loop below erases counts, which would invalidate an
    // iteration over the vector itself.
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
    // Modules are dropped before the sweep starts, so their bundles are already closed when it
    // runs.
    UnloadUnusedModule();
    auto sweep = engine::Resources::UnloadUnusedAssets();
    // finishDone depends on callBack: without a progress callback no task is started and neither
    // function is called.
    if (callBack)
        StartTask(ReportSweep(std::move(sweep), std::move(callBack), std::move(finishDone)));
}

engine::Task ResourceManager::ReportSweep(
    std::shared_ptr<engine::UnloadUnusedAssetsOperation> sweep, std::function<void(float)> callBack,
    std::function<void()> finishDone) {
    // Progress is reported once per frame while the sweep runs, so a final value of 1 is not
    // guaranteed. A sweep that is already done reports none, and finishDone still follows one
    // frame later.
    while (!sweep->isDone()) {
        callBack(sweep->progress());
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    if (finishDone) finishDone();
}

// ----- helpers for other readers

std::optional<std::string> ResourceManager::ReadDataText(const std::string& fileName) {
    ResourceManager* manager = instance.get();
    if (!manager) return FileUtil::GetDataFromWWW(AppConst::packageDataPath + fileName);
    if (BundleMode()) {
        // The text is addressed by bundle and asset name, so this read needs no resource maps.
        auto* text = manager->LoadAsset<engine::TextAsset>("data", fileName, "data");
        if (!text) return std::nullopt;
        return std::string(text->text());
    }
    // The source tree stands for the bundle "data"; without one there is none.
    if (!manager->_sourceAssets) {
        Debugger::LogError(kWrongEnvironment);
        return std::nullopt;
    }
    // The cast gives null both for a failed load and for an asset that is not a text.
    auto* text = dynamic_cast<engine::TextAsset*>(manager->LoadFromSource(
        "Assets/Data/" + fileName, fileName, "data", engine::AssetKind::Text));
    if (!text) return std::nullopt;
    return std::string(text->text());
}

}  // namespace client
