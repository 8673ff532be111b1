// The module resource handles as the scripts see them.

#include "client/scripting/Bindings.h"
#include "client/resources/FXLoadAgent.h"
#include "client/resources/ResModuleUtility.h"
#include "client/resources/ResourceInit.h"
#include "engine/assets/FontAsset.h"
#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/lua/Bind.h"

namespace client {

// Registers three resource classes with the given Lua state. The string names are what scripts
// use, so changing one breaks scripts that rely on it, even if the C++ member keeps its name.
void BindResourceClasses(engine::lua::LuaState& vm) {
    using engine::lua::Bind;
    // The loaders are bound with Method because they belong to one instance, the one carrying
    // moduleName. The preload and unload functions are bound with Static and need no instance.
    Bind<ResModuleUtility>(vm, "ResModuleUtility")
        .Base<engine::Behaviour>()
        .Field("moduleName", &ResModuleUtility::moduleName)
        .Method("LoadTexture", &ResModuleUtility::LoadTexture)
        .Method("LoadSprite", &ResModuleUtility::LoadSprite)
        .Method("LoadPrefab", &ResModuleUtility::LoadPrefab)
        .Method("LoadObject", &ResModuleUtility::LoadObject)
        .Method("LoadMaterial", &ResModuleUtility::LoadMaterial)
        .Method("LoadShader", &ResModuleUtility::LoadShader)
        .Method("LoadFont", &ResModuleUtility::LoadFont)
        .Static("LoadPrefabWithRMU", &ResModuleUtility::LoadPrefabWithRMU)
        .Static("UnloadUnused", &ResModuleUtility::UnloadUnused)
        .Static("UnloadUnusedAssets", &ResModuleUtility::UnloadUnusedAssets)
        .Static("PreLoadCount", &ResModuleUtility::PreLoadCount)
        .Static("AddPreLoadAsset", &ResModuleUtility::AddPreLoadAsset)
        .Static("StartPreLoad", &ResModuleUtility::StartPreLoad)
        .Static("ClearPreList", &ResModuleUtility::ClearPreList);
    // fxSn and autoDespawn are bound as fields, while _resMod and _fx go through Property and
    // carry a leading underscore that the C++ names lack.
    Bind<FXLoadAgent>(vm, "FXLoadAgent")
        .Base<engine::Behaviour>()
        .Field("fxSn", &FXLoadAgent::fxSn)
        .Field("autoDespawn", &FXLoadAgent::autoDespawn)
        .Property("_resMod", &FXLoadAgent::resMod)
        .Property("_fx", &FXLoadAgent::fx);
    // Its base is Component, unlike the two classes above, which are bound with Behaviour.
    Bind<ResourceInit>(vm, "ResourceInit")
        .Base<engine::Component>()
        .Field("resSnList", &ResourceInit::resSnList);
}

}  // namespace client
