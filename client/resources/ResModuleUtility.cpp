/*
 * Ties loaded assets to the module named after an object. OnCreate derives the module name and
 * adds a reference for it, the Load calls pass that name to the ResourceManager, and OnDestroy
 * gives the reference back. LoadPrefabWithRMU is the exception, as it loads a template under its
 * own name and sees to it that an instance has a handle. The other static calls pass on to the
 * manager, and without a manager loads return null and the rest of the manager's work is skipped.
 */
#include "client/resources/ResModuleUtility.h"

#include "client/base/Debugger.h"
#include "client/resources/ResourceManager.h"
#include "client/resources/ScriptHost.h"
#include "engine/assets/FontAsset.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Material.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Shader.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"

namespace client {

namespace {

constexpr std::string_view kClone = "(Clone)";

// Null while there is no manager, so each caller tests the result before using it.
ResourceManager* TheResourceManager() {
    return ResourceManager::instance.get();
}

// A placed instance of the template, named as asked; none without a scene to place it in.
engine::SceneObject* InstantiateNamed(const engine::GameObjectTemplate& prefab,
                                      const std::string& name) {
    engine::SceneObject* instance = prefab.Instantiate();
    if (instance) instance->SetName(name);
    return instance;
}

}  // namespace

std::string ResModuleUtility::ModuleNameOf(std::string_view objectName) {
    std::string name(objectName);
    // The search starts over after each removal, so repeated marks go as well:
    // "Login(Clone)(Clone) " first loses both marks, then the blank, and gives "Login". Blanks at
    // the front are kept.
    for (size_t at; (at = name.find(kClone)) != std::string::npos;) name.erase(at, kClone.size());
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
    return name;
}

void ResModuleUtility::OnCreate() {
    // Overwrites whatever the field held before. The name must be set before AddModuleRef, which
    // counts under it.
    moduleName = ModuleNameOf(sceneObject()->name());
    if (auto* manager = TheResourceManager()) manager->AddModuleRef(moduleName);
}

void ResModuleUtility::OnDestroy() {
    // Uses the field as it stands now. It must still hold the name from OnCreate, or the reference
    // is taken from another module and the first one keeps its count.
    if (auto* manager = TheResourceManager()) manager->DelModuleRef(moduleName);
}

// The template is defined here and not in the header, which works because its callers are all in
// this source file. A new caller elsewhere would fail to link.
template <class T>
T* ResModuleUtility::Load(const std::string& reskeyname, int type, bool isTry) const {
    auto* manager = TheResourceManager();
    if (!manager) return nullptr;
    return manager->LoadAsset<T>(reskeyname, type, moduleName, isTry);
}

engine::Texture2D* ResModuleUtility::LoadTexture(const std::string& reskeyname, bool isTry) {
    // Textures are looked up with the sprite type because both kinds share one resource map, as in
    // ContentRules::ResourceTypeOf. The template argument tells the two apart.
    return Load<engine::Texture2D>(reskeyname, ResourceManager::kSpriteType, isTry);
}

engine::Sprite* ResModuleUtility::LoadSprite(const std::string& reskeyname, bool isTry) {
    return Load<engine::Sprite>(reskeyname, ResourceManager::kSpriteType, isTry);
}

engine::Object* ResModuleUtility::LoadPrefab(const std::string& reskeyname, bool instantiate,
                                             bool isTry) {
    auto* prefab =
        Load<engine::GameObjectTemplate>(reskeyname, ResourceManager::kTemplateType, isTry);
    // Without instantiation the caller gets the shared template, not a copy, so changes to it
    // would show in later instances.
    if (!prefab || !instantiate) return prefab;
    return InstantiateNamed(*prefab, reskeyname);
}

engine::Object* ResModuleUtility::LoadObject(const std::string& reskeyname, bool isTry) {
    return Load<engine::Object>(reskeyname, ResourceManager::kObjectType, isTry);
}

engine::Material* ResModuleUtility::LoadMaterial(const std::string& reskeyname, bool isTry) {
    // Materials, shaders and fonts have no map of their own and go through the general object
    // type, with the template argument narrowing the result.
    return Load<engine::Material>(reskeyname, ResourceManager::kObjectType, isTry);
}

engine::Shader* ResModuleUtility::LoadShader(const std::string& reskeyname, bool isTry) {
    return Load<engine::Shader>(reskeyname, ResourceManager::kObjectType, isTry);
}

engine::FontAsset* ResModuleUtility::LoadFont(const std::string& reskeyname, bool isTry) {
    return Load<engine::FontAsset>(reskeyname, ResourceManager::kObjectType, isTry);
}

engine::Object* ResModuleUtility::LoadPrefabWithRMU(const std::string& assetName, bool instantiate,
                                                    bool isTry) {
    auto* manager = TheResourceManager();
    if (!manager) return nullptr;
    // The missing-key error stays on here: the caller asked for a module of that name.
    auto* prefab = manager->LoadAsset<engine::GameObjectTemplate>(
        assetName, ResourceManager::kTemplateType, assetName, false);
    if (!prefab) return nullptr;
    if (instantiate) {
        engine::SceneObject* instance = InstantiateNamed(*prefab, assetName);
        // A handle already on the template is kept, so the object does not get a second one that
        // would count the module twice. The instance was named before this point, so the OnCreate
        // of an added handle derives the module from assetName. With no scene the instance is null
        // and is returned as such.
        if (instance && !instance->GetComponent<ResModuleUtility>()) {
            instance->AddComponent<ResModuleUtility>();
        }
        return instance;
    }
    // Nothing is added to the shared template here. One without a handle is therefore refused with
    // an error, unless isTry says the caller accepts it; isTry has no other effect in this method.
    if (prefab->root().GetComponent<ResModuleUtility>() || isTry) return prefab;
    Debugger::LogError("<ResourceManager> 需要在预制体{0}上挂载ResModuleUtility脚本！",
                       {assetName});
    return nullptr;
}

void ResModuleUtility::UnloadUnused(std::function<void(float)> callBack,
                                    std::function<void()> finishDone) {
    // Without a manager both callbacks are dropped and never run, while the Lua collection below
    // is still requested.
    if (auto* manager = TheResourceManager()) {
        manager->UnloadUnused(std::move(callBack), std::move(finishDone));
    }
    if (ScriptHost* scripts = ScriptHost::current()) scripts->LuaGC();
}

void ResModuleUtility::UnloadUnusedAssets() {
    // The manager goes first, so that the engine's pass after it can also take what the manager
    // has just let go.
    if (auto* manager = TheResourceManager()) manager->UnloadUnusedModule();
    engine::Resources::UnloadUnusedAssets();
}

int ResModuleUtility::PreLoadCount() {
    auto* manager = TheResourceManager();
    return manager ? manager->PreLoadCount() : 0;
}

void ResModuleUtility::AddPreLoadAsset(const std::string& reskeyname, int resType) {
    if (auto* manager = TheResourceManager()) manager->AddPreLoadAsset(reskeyname, resType);
}

void ResModuleUtility::StartPreLoad(std::function<void(int)> refreshDone,
                                    std::function<void()> finishDone, bool autoClearPreList) {
    // Without a manager neither callback is called, so a caller must not rely on finishDone to
    // continue in that case.
    if (auto* manager = TheResourceManager()) {
        manager->StartPreLoad(std::move(refreshDone), std::move(finishDone), autoClearPreList);
    }
}

void ResModuleUtility::ClearPreList() {
    if (auto* manager = TheResourceManager()) manager->ClearPreList();
}

}  // namespace client
