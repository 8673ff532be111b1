/*
 * Declares the client's resource manager and the records it keeps for bundles, preloading and
 * queued instances. Callers ask for an asset by key or by bundle and asset name; the templates
 * turn the wanted type into an AssetKind, call an untyped loader and cast the result back. Bundle
 * entries are shared, so the registry, the module lists and running tasks can hold the same one.
 * Reference counts belong to modules and not to bundles, and a module known only through a load
 * stands at 0. The resource mode selects bundles or the source tree, and OnInit prepares the one
 * in use.
 */
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "client/base/Manager.h"
#include "client/resources/ContentRules.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetKind.h"
#include "engine/base/Subscription.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"

namespace engine {
// Forward declarations are enough for the pointers in this header, but the templates use
// dynamic_cast, which needs the complete type. Code that calls LoadAsset with one of these types
// has to include its header, as ResourceLoads.cpp does.
class GameObjectTemplate;
class Material;
class Sprite;
class UnloadUnusedAssetsOperation;
class VideoClip;
}  // namespace engine

namespace client {

class SourceAssets;

// One entry of the bundle registry.
struct AssetBundleInfo {
    std::string name;                              // lower case, the registry key
    engine::Ref<engine::AssetBundle> assetBundle;  // empty while opening or after a failed open
    // Unset also covers an asynchronous lookup that found no dependencies, since
    // OnLoadDependencies stores only a list with names in it.
    std::optional<std::vector<std::string>> dependencies;  // filled on first need
    // The modules that use this bundle, each listed once. When OnModuleDestroy removes the last
    // one, the bundle is closed unless it is pinned.
    std::vector<std::string> moduleList;
    // Set before the first wait of the open and cleared on success and on failure, so a waiting
    // load must still test assetBundle afterwards.
    bool opening = false;  // an asynchronous open is running

    // True exactly when the module was added.
    bool RecordModule(const std::string& moduleName);
};

// One entry of the preload list.
struct AssetInfo {
    std::string assetName;  // the resource key
    std::string abName;
    std::string path;  // editor path
    int type = 0;
};

struct InstantiateQueueData {
    std::string name;  // resource key
    engine::Ref<engine::Node> parent;
    std::string moduleName;
};

// Owns every bundle the client opens, groups them into modules with reference
// counts, and loads assets by resource key or by bundle and asset name,
// synchronously or as tasks. Main thread only.
class ResourceManager : public Manager<ResourceManager> {
  public:
    using AssetCallback = std::function<void(const std::string& name, engine::Object* asset)>;
    template <class T>
    using TypedCallback = std::function<void(const std::string& name, T* asset)>;
    using TemplateMap = std::map<std::string, engine::GameObjectTemplate*>;

    // These numbers go to GetMapInfo as the resource type of a keyed load. Materials, video clips
    // and LoadObject share kObjectType.
    static constexpr int kSpriteType = 1;
    static constexpr int kTemplateType = 2;
    static constexpr int kObjectType = 3;

    // Bundle-name prefixes whose files carry no header prefix.
    static inline std::vector<std::string> ignoreArray{ContentRules::DefaultUnprefixedBundles()};
    static bool IsEncrypt(std::string_view abName);

    // Constructor and destructor are defined in the .cpp file, where SourceAssets is a complete
    // type; _sourceAssets needs that to delete its object.
    ResourceManager();
    ~ResourceManager() override;
    std::string_view TypeName() const override { return "ResourceManager"; }

    // Manifest (bundle mode), localization names and resource maps, then "res_shader".
    void OnInit();

    // ----- bundles, modules and counts
    engine::AssetBundle* LoadAssetBundle(const std::string& assetBundleName,
                                         const std::string& moduleName);
    engine::Task OnLoadAssetBundle(std::string assetBundleName, std::string moduleName);
    engine::Task OnLoadDependencies(std::string abName, std::string moduleName);
    bool RecordModule(const std::shared_ptr<AssetBundleInfo>& abInfo,
                      const std::string& moduleName);
    void OnRecordModule(const std::shared_ptr<AssetBundleInfo>& abInfo,
                        const std::string& moduleName);
    // Opens the dependencies and records the module on each of them. Does nothing before a
    // manifest is loaded or when the bundle itself is not registered.
    void LoadDependencies(const std::string& abName, const std::string& moduleName);
    // For a module not yet counted, two AddModuleRef calls need two DelModuleRef calls before its
    // bundles are released: the count goes 1, 2, 1, and the last call erases it.
    void AddModuleRef(const std::string& moduleName);
    bool DelModuleRef(const std::string& moduleName);
    void AddUnusedModule(const std::string& moduleName);
    bool ContainModule(const std::string& moduleName) const;
    void OnModuleDestroy(const std::string& moduleName, bool force);
    void UnloadAssetBundle(const std::string& assetBundleName, bool force);
    // Ends the modules at count 0 apart from the resident ones. That includes a module that was
    // loaded for but never given a reference.
    void UnloadUnusedModule();
    void UnloadUnused(std::function<void(float)> callBack, std::function<void()> finishDone);

    // ----- maps
    std::string GetResName(const std::string& reskeyname) const;
    // The loaders pass in two fresh, empty strings and stop when editorPath is still empty
    // afterwards, so that string is the signal of success.
    void GetMapInfo(const std::string& assetName, int resType, std::string& editorPath,
                    std::string& abName, bool isTry) const;
    std::optional<std::string> GetResABNameInObj(const std::string& reskeyname) const;

    // ----- synchronous loads
    template <class T = engine::Object>
    T* LoadAsset(const std::string& assetName, int type, const std::string& moduleName,
                 bool isTry) {
        // The cast gives null both for a failed load and for an object that is not a T, so callers
        // cannot tell the two apart by the result.
        return dynamic_cast<T*>(LoadByKey(assetName, type, moduleName, isTry, KindOf<T>()));
    }
    template <class T = engine::Object>
    T* LoadAsset(const std::string& assetBundleName, const std::string& assetName,
                 const std::string& moduleName) {
        // The string in second place selects this overload, where the other one takes an int. It
        // goes past the resource maps straight to the bundle and gives null outside bundle mode.
        return dynamic_cast<T*>(
            LoadFromBundle(assetBundleName, assetName, moduleName, KindOf<T>()));
    }
    template <class T = engine::Object>
    T* LoadObject(const std::string& reskeyname, const std::string& moduleName) {
        // Passes false for isTry; a caller that wants true uses LoadAsset with kObjectType.
        return LoadAsset<T>(reskeyname, kObjectType, moduleName, false);
    }
    engine::Material* LoadMaterial(const std::string& reskeyname, const std::string& moduleName,
                                   bool isTry);
    engine::VideoClip* PlayVideo(const std::string& reskeyname, const std::string& moduleName);

    // ----- asynchronous loads
    template <class T = engine::Object>
    void LoadAssetAsyn(const std::string& reskeyname, TypedCallback<T> action, int resType,
                       const std::string& moduleName) {
        // The typed callback is wrapped into the untyped form first, which keeps the loading
        // itself out of the template.
        LoadByKeyAsync(reskeyname, Erase(std::move(action)), resType, moduleName, KindOf<T>());
    }
    template <class T = engine::Object>
    void LoadAssetAsyn(const std::string& assetBundleName, const std::string& assetNames,
                       TypedCallback<T> action, const std::string& moduleName) {
        // The coroutine takes its names by value, so the caller's strings may go away while the
        // load is running.
        StartTask(OnLoadAsset(assetBundleName, assetNames, KindOf<T>(), Erase(std::move(action)),
                              moduleName));
    }
    void LoadSpriteAsyn(const std::string& reskeyname, TypedCallback<engine::Sprite> action,
                        const std::string& moduleName);
    void LoadPrefabAsyn(const std::string& reskeyname,
                        TypedCallback<engine::GameObjectTemplate> action,
                        const std::string& moduleName);
    void LoadObjectAsyn(const std::string& reskeyname, AssetCallback action,
                        const std::string& moduleName);

    // ----- preloading
    void AddPreLoadAsset(const std::string& reskeyname, int resType);
    void AddPreLoadAB(const std::string& abName);
    int StartPreLoad(std::function<void(int)> refreshDone, std::function<void()> finishDone,
                     bool autoClearPreList);
    int PreLoadCount() const { return int(_preLoadAssets.size()); }
    void ClearPreList();

    // ----- instantiate queue: one instance per frame
    void InstantiateQueueAdd(const std::string& reskeyname, engine::Node* parent,
                             std::function<void(const TemplateMap&)> onFinish,
                             const std::string& moduleName);

    // A configuration text of the bundle "data" for the module "data" (the
    // source tree's Data/ in resource mode 0); without a manager, the
    // package's data directory.
    static std::optional<std::string> ReadDataText(const std::string& fileName);

    // Read access for tests and tools.
    const std::unordered_map<std::string, std::shared_ptr<AssetBundleInfo>>& loadedAssetBundles()
        const {
        return _loadedAssetBundles;
    }
    const std::vector<std::shared_ptr<AssetBundleInfo>>* ModuleBundles(
        const std::string& moduleName) const;
    std::optional<int> ModuleRefCount(const std::string& moduleName) const;
    const std::vector<std::string>& preLoadABs() const { return _preLoadABs; }
    engine::AssetBundleManifest* manifest() const { return _assetBundleManifest.get(); }
    // Resource mode 0 with a content source tree as the application data directory.
    bool servesSourceTree() const { return bool(_sourceAssets); }

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    // Log texts of more than one kind of load.
    static constexpr const char* kWrongEnvironment =
        "<ResourceManager> 错误的运行环境，应该是编辑器模式";
    static constexpr const char* kAssetMissing = "<ResourceManager> 找不到Asset :";

    template <class T>
    static constexpr engine::AssetKind KindOf() {
        // A request for plain engine::Object accepts any kind and needs no AssetKindOf for that
        // type.
        if constexpr (std::is_same_v<T, engine::Object>) {
            return engine::AssetKind::Any;
        } else {
            return engine::AssetKindOf<T>::value;
        }
    }
    template <class T>
    static AssetCallback Erase(TypedCallback<T> action) {
        // An empty callback stays empty. A wrapper around it would pass the loaders' test for a
        // set action and then throw when called.
        if (!action) return {};
        return [action = std::move(action)](const std::string& name, engine::Object* asset) {
            // An asset that is not a T reaches the caller's action as null, so a typed action has
            // to test its pointer.
            action(name, dynamic_cast<T*>(asset));
        };
    }

    // Any resource mode other than 0 counts as bundle mode. The value is read on each call and not
    // stored.
    static bool BundleMode();
    engine::Object* LoadByKey(const std::string& assetName, int type, const std::string& moduleName,
                              bool isTry, engine::AssetKind kind);
    engine::Object* LoadFromBundle(const std::string& assetBundleName, const std::string& assetName,
                                   const std::string& moduleName, engine::AssetKind kind);
    // Call this only while _sourceAssets is set; the function uses it without a test.
    engine::Object* LoadFromSource(const std::string& editorPath, const std::string& assetName,
                                   const std::string& moduleName, engine::AssetKind kind);
    void LoadByKeyAsync(const std::string& reskeyname, AssetCallback action, int resType,
                        const std::string& moduleName, engine::AssetKind kind);
    engine::Task OnLoadAsset(std::string assetBundleName, std::string assetName,
                             engine::AssetKind kind, AssetCallback action, std::string moduleName);
    engine::Task OnLoadSourceAsset(std::string editorPath, std::string assetName,
                                   engine::AssetKind kind, AssetCallback action,
                                   std::string moduleName);
    engine::Task OnLoadPrefab(std::string reskeyname, AssetCallback action, std::string moduleName);
    engine::Task PreLoad(std::function<void(int)> refreshDone, std::function<void()> finishDone,
                         bool autoClearPreList);
    engine::Task InstantiateQueue(std::function<void(const TemplateMap&)> onFinish);
    engine::Task ReportSweep(std::shared_ptr<engine::UnloadUnusedAssetsOperation> sweep,
                             std::function<void(float)> callBack, std::function<void()> finishDone);

    // This and the next three helpers expect a lower-case name. Methods that take a bundle name
    // from a caller lower it with BundleFile::Lower first; otherwise one bundle could be
    // registered twice under two spellings.
    std::string FindBundleFile(const std::string& lowerName) const;
    std::shared_ptr<AssetBundleInfo> Entry(const std::string& lowerName) const;
    std::shared_ptr<AssetBundleInfo> AddEntry(const std::string& lowerName);
    bool IsPinned(const std::string& lowerName) const;
    // OnRecordModule for each registered dependency of the bundle.
    void RecordDependencies(const AssetBundleInfo& abInfo, const std::string& moduleName);
    // Closes the bundle only. Taking the entry out of the registry and the module lists is up to
    // the caller.
    void CloseEntry(AssetBundleInfo& entry, bool force);
    const std::map<std::string, std::pair<std::string, std::string>>* MapOf(int resType) const;
    void BuildMaps();

    // Part of the registry (field order of the contracts).
    engine::Ref<engine::AssetBundleManifest> _assetBundleManifest;
    // Keyed by lower-case name. Entries whose open is running or has failed are in here too, so
    // finding a name does not mean that its bundle is open.
    std::unordered_map<std::string, std::shared_ptr<AssetBundleInfo>> _loadedAssetBundles;
    // The bundles of each module in the order they were recorded. One bundle can stand in several
    // lists, and RecordModule keeps these in step with each entry's moduleList.
    std::unordered_map<std::string, std::vector<std::shared_ptr<AssetBundleInfo>>> _moduleDic;
    // Each module appears once. Count 0 marks a module that is known but not referenced, which
    // UnloadUnusedModule may end.
    std::vector<std::pair<std::string, int>> _refCountDic;  // in first-counted order
    // Pinned bundles: OnModuleDestroy and UnloadAssetBundle leave them open, and OnDestroy closes
    // them like the others. Names are compared exactly with the lower-case registry key.
    std::vector<std::string> _preLoadABs;

    // Maps, preload list and queue.
    std::map<std::string, std::vector<std::string>> _localizationResNames;
    std::map<std::string, std::pair<std::string, std::string>> _resmap_sprite;
    std::map<std::string, std::pair<std::string, std::string>> _resmap_prefab;
    std::map<std::string, std::pair<std::string, std::string>> _resmap_object;
    std::vector<AssetInfo> _preLoadAssets;
    std::deque<InstantiateQueueData> _LoadQueue;

    // Null in bundle mode after OnInit, and also in mode 0 when there is no separate source tree.
    // Declared before _sourceResolver because members are destroyed in reverse order, and the
    // resolver points to this object.
    std::unique_ptr<SourceAssets> _sourceAssets;
    // Templates' asset references into the source tree; ends before it goes.
    engine::Subscription _sourceResolver;
};

}  // namespace client
