// The resource handles, tables, caches and texts as the scripts and documents see them.

#include "client/resources/Module.h"

#include <string>
#include <string_view>

#include "client/base/ScriptFormat.h"
#include "client/resources/CacheHandler.h"
#include "client/resources/FXLoadAgent.h"
#include "client/resources/Localization.h"
#include "client/resources/OrvAssetIdentify.h"
#include "client/resources/ResModuleUtility.h"
#include "client/resources/ResourceInit.h"
#include "client/resources/TableHandler.h"
#include "engine/assets/FontAsset.h"
#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/lua/Lua.h"
#include "engine/reflect/Class.h"

namespace client {

namespace {

using engine::lua::LuaTable;
using engine::reflect::Class;
using engine::reflect::Statics;
using engine::reflect::Use;

// Tables and caches are values: each script's handler is its own copy.
void DescribeTablesAndCaches() {
    // GetColumn is bound twice under one name, by column number alone or by record line and name.
    // Each lambda fixes one of the two signatures.
    Class<TableHandler>("TableHandler")
        .Constructor<>()
        .Method("OpenInAB", &TableHandler::OpenInAB)
        .Method("OpenFormResmap", &TableHandler::OpenFormResmap)
        .Method("OpenFromData", &TableHandler::OpenFromData)
        .Method("Open", &TableHandler::Open)
        .Method("OpenFromMemory",
                [](TableHandler& self, std::string_view text) { return self.OpenFromMemory(text); })
        .Method("GetValue", &TableHandler::GetValue)
        .Method("GetColumn",
                [](const TableHandler& self, int columnNum) { return self.GetColumn(columnNum); })
        .Method("GetColumn",
                [](const TableHandler& self, int recordLine, const std::string& name) {
                    return self.GetColumn(recordLine, name);
                })
        .Method("GetRecordsNum", &TableHandler::GetRecordsNum)
        .Method("GetFieldsNum", &TableHandler::GetFieldsNum);
    // OpenFromMemory has a text and a byte overload, so its plain address would be ambiguous; the
    // lambda picks the text one. Indices are those of the C++ list, from 0 to GetNum() - 1, and
    // not from 1 as in Lua tables. The three indexed calls differ on a bad index: Remove throws,
    // Modify does nothing and Get returns an empty string.
    Class<CacheHandler>("CacheHandler")
        .Constructor<>()
        .Method("Open", &CacheHandler::Open)
        .Method("OpenFromStreamingAssets", &CacheHandler::OpenFromStreamingAssets)
        .Method("OpenFromData", &CacheHandler::OpenFromData)
        .Method("OpenFromMemory",
                [](CacheHandler& self, std::string_view text) { return self.OpenFromMemory(text); })
        .Method("Add", &CacheHandler::Add)
        .Method("Remove", &CacheHandler::Remove)
        .Method("Modify", &CacheHandler::Modify)
        .Method("Clear", &CacheHandler::Clear)
        .Method("Get", &CacheHandler::Get)
        .Method("GetNum", &CacheHandler::GetNum);
}

// Localization.Get(id, ...): every argument after the identifier fills a
// placeholder, nils included.
int LocalizationGet(lua_State* L) {
    std::size_t size = 0;
    // Raises a Lua error when the first argument is neither a string nor a number. It runs before
    // any object with a destructor exists, because a Lua built as C leaves by longjmp and would
    // skip destructors. The size is taken along so that an identifier with a zero byte inside
    // stays whole.
    const char* id = luaL_checklstring(L, 1, &size);
    FormatArgs args;
    // Stack slot 2 fills {0}, slot 3 fills {1} and so on. For Get("hp", 5, nil) the top is 3, so
    // args holds two values and the trailing nil still counts as an argument.
    for (int index = 2; index <= lua_gettop(L); ++index) args.push_back(ScriptArgAt(L, index));
    const std::string text = Localization::Get(std::string(id, size), args);
    // Lua makes its own copy of the bytes, so the local string may go when the function returns.
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

void DescribeLocalization() {
    // Get is absent from this list because OpenScriptView adds it by hand. GetByTable is the form
    // with a fixed signature: the placeholder values come in one Lua table, which ScriptArgs turns
    // into the same argument list that LocalizationGet builds from the stack.
    Class<Statics<Localization>>("Localization")
        .Static("isInited", &Localization::isInited)
        .Static("autoBestFit", &Localization::autoBestFit)
        .Static("spaceNewLine", &Localization::spaceNewLine)
        .Static("Init", &Localization::Init)
        .Static("Reload", &Localization::Reload)
        .Static("GetByTable",
                [](lua_State* L, const std::string& id, const LuaTable& table) {
                    return Localization::Get(id, ScriptArgs(L, table));
                })
        .Static("SetLanguage", &Localization::SetLanguage)
        .Static("IsMultiLanguage", &Localization::IsMultiLanguage);
}

void DescribeModuleResources() {
    // The instance loads work for the module of the handle they are called on. The static ones
    // need no handle: LoadPrefabWithRMU takes the module from the asset name, and the rest act on
    // the resource manager as a whole. The field moduleName is also what OnDestroy uses to give
    // the count back, so a script that changes it changes which module is released.
    Class<ResModuleUtility, Use::Both>("ResModuleUtility")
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
    // The two underscore names are the class's private references, exposed through their getters
    // with no setter given. Either may be null: _resMod when no handle was found, _fx until
    // OnStart has spawned an effect.
    Class<FXLoadAgent, Use::Both>("FXLoadAgent")
        .Base<engine::Behaviour>()
        .Field("fxSn", &FXLoadAgent::fxSn)
        .Field("autoDespawn", &FXLoadAgent::autoDespawn)
        .Property("_resMod", &FXLoadAgent::resMod)
        .Property("_fx", &FXLoadAgent::fx);
    Class<ResourceInit, Use::Both>("ResourceInit")
        .Base<engine::Component>()
        .Field("resSnList", &ResourceInit::resSnList);
    // Registered by name alone, since the marker has no data of its own.
    Class<OrvAssetIdentify, Use::Saved>("OrvAssetIdentify");
}

void Describe() {
    DescribeTablesAndCaches();
    DescribeLocalization();
    DescribeModuleResources();
}

// Variadic, so not through the binding layer's fixed signatures.
void OpenScriptView(engine::lua::LuaState& vm) {
    // The table is pushed first, then key and value, which puts it at -3 for lua_rawset. That call
    // takes key and value off the stack, and the final pop removes the table, so the stack ends as
    // it began. The raw form stores the function directly, without running a __newindex handler
    // the table may have. The Localization table must already exist, so this has to follow
    // DescribeLocalization.
    lua_State* L = vm.state();
    engine::lua::detail::PushArg(L, vm.GetTable("Localization"));
    lua_pushstring(L, "Get");
    lua_pushcfunction(L, LocalizationGet);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

}  // namespace

engine::reflect::Module ResourcesModule() {
    // Nothing is registered here; the two functions are only handed over for the caller to run.
    // Designated initializers must keep the order in which the members are declared.
    return {.name = "client/resources", .describe = &Describe, .script = &OpenScriptView};
}

}  // namespace client
