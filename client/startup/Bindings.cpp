// The start-up classes as the scripts see them.

#include "client/scripting/Bindings.h"
#include "client/startup/AppConst.h"
#include "client/startup/Boot.h"
#include "client/startup/CacheHandler.h"
#include "client/startup/ConfigHandler.h"
#include "client/startup/Debugger.h"
#include "client/startup/FightLog.h"
#include "client/startup/TableHandler.h"
#include "client/startup/Utils.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/lua/Bind.h"
#include "engine/lua/bindings/ComponentTypes.h"

namespace client {

namespace {

using engine::lua::Bind;
using engine::lua::Type;

template <class T>
struct Statics {};

void BindAppConst(engine::lua::LuaState& vm) {
    Bind<Statics<AppConst>>(vm, "AppConst")
        .Static("platID", &AppConst::platID)
        .Static("sdkype", &AppConst::sdkype)
        .Static("mainURL", &AppConst::mainURL)
        .Static("gateURL", &AppConst::gateURL)
        .Static("chargeURL", &AppConst::chargeURL)
        .Static("zone", &AppConst::zone)
        .Static("loginHost", &AppConst::loginHost)
        .Static("loginPort", &AppConst::loginPort)
        .Static("codeURL", &AppConst::codeURL)
        .Static("versionURL", &AppConst::versionURL)
        .Static("serverId", &AppConst::serverId)
        .Static("loginOverride", &AppConst::loginOverride)
        .Static("showReporter", &AppConst::showReporter)
        .Static("showFPS", &AppConst::showFPS)
        .Static("development", &AppConst::development)
        .Static("resourceMode", &AppConst::resourceMode)
        .Static("lngType", &AppConst::lngType)
        .Static("LocalTypeList", &AppConst::LocalTypeList)
        .Static("msgCacheLimit", &AppConst::msgCacheLimit)
        .Static("audioClipLimit", &AppConst::audioClipLimit)
        .Static("connectTimeOut", &AppConst::connectTimeOut)
        .Static("maxFrameLength", &AppConst::maxFrameLength)
        .Static("qualityLevel", &AppConst::qualityLevel)
        .Static("qualityResolution", &AppConst::qualityResolution)
        .Static("qualityFraps", &AppConst::qualityFraps)
        .Static("qualityScence", &AppConst::qualityScence)
        .Static("fxQuality", &AppConst::fxQuality)
        .Static("graphicShader", &AppConst::graphicShader)
        .Static("graphicHDR", &AppConst::graphicHDR)
        .Static("screenHeight", &AppConst::screenHeight)
        .Static("screenWidth", &AppConst::screenWidth)
        .Static("viewOffstPixel", &AppConst::viewOffstPixel)
        .Static("device", &AppConst::device)
        .Static("os", &AppConst::os)
        .Static("configPath", &AppConst::configPath)
        .Static("logPath", &AppConst::logPath)
        .Static("advPath", &AppConst::advPath)
        .Static("packageDataPath", &AppConst::packageDataPath)
        .Static("packageABPath", &AppConst::packageABPath)
        .Static("resourcesPath", &AppConst::resourcesPath)
        .Static("tmpResourcesPath", &AppConst::tmpResourcesPath)
        .Static("screenShotPath", &AppConst::screenShotPath)
        .Static("platformName", &AppConst::platformName)
        .Static("runPlatform", &AppConst::runPlatform);
}

void BindConfigHandler(engine::lua::LuaState& vm) {
    Bind<ConfigHandler>(vm, "ConfigHandler")
        .Constructor<>()
        .Method("Open", &ConfigHandler::Open)
        .Method("OpenFromStreamingAssets", &ConfigHandler::OpenFromStreamingAssets)
        .Method("OpenFromData", &ConfigHandler::OpenFromData)
        .Method("OpenFromMemory", &ConfigHandler::OpenFromMemory)
        .Method("ReadValue", &ConfigHandler::ReadValue)
        .Method("WriteValue", [](ConfigHandler& self, const std::string& key,
                                 std::string value) { self.WriteValue(key, std::move(value)); })
        .Method("WriteValue",
                [](ConfigHandler& self, const std::string& key, std::string value,
                   bool onlyRecord) { self.WriteValue(key, std::move(value), onlyRecord); })
        .Method("Flush", &ConfigHandler::Flush)
        .Method("Clear", &ConfigHandler::Clear)
        .Method("Copy", &ConfigHandler::Copy);
}

// Tables and caches are values: each script's handler is its own copy.
void BindTablesAndCaches(engine::lua::LuaState& vm) {
    Bind<TableHandler>(vm, "TableHandler")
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
    Bind<CacheHandler>(vm, "CacheHandler")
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

void BindLogs(engine::lua::LuaState& vm) {
    Bind<Statics<Debugger>>(vm, "Debugger")
        .Static("debugLevel", &Debugger::debugLevel)
        .Static("Log", [](std::string_view text) { Debugger::Log(text); })
        .Static("LogWarning", [](std::string_view text) { Debugger::LogWarning(text); })
        .Static("LogError", [](std::string_view text) { Debugger::LogError(text); })
        .Static("WriteGame", &Debugger::WriteGame)
        .Static("MarkStart", &Debugger::MarkStart)
        .Static("MarkEnd", &Debugger::MarkEnd);
    Bind<Statics<FightLog>>(vm, "FightLog")
        .Static("Create", &FightLog::Create)
        .Static("Log", &FightLog::Log)
        .Static("Close", &FightLog::Close);
}

void BindBoot(engine::lua::LuaState& vm) {
    Bind<Boot>(vm, "Boot")
        .Base<engine::Behaviour>()
        .Static("ReBoot", &Boot::ReBoot)
        .Method("UpdateUI", &Boot::UpdateUI);
}

// Utils' component helpers, with the component named by its class table.
engine::Component* AddReplacing(lua_State* L, engine::SceneObject* object, const Type& type) {
    if (!object) return nullptr;
    for (engine::Component* existing : engine::lua::FindComponents(L, *object, type))
        engine::Object::Destroy(existing);
    return engine::lua::AddComponentOfType(*object, type.name());
}

void BindUtils(engine::lua::LuaState& vm) {
    Bind<Statics<Utils>>(vm, "Utils")
        .Static("Add", &AddReplacing)
        .Static("Add",
                [](lua_State* L, engine::Node* node, const Type& type) {
                    return AddReplacing(L, node ? node->sceneObject() : nullptr, type);
                })
        .Static(
            "Del",
            [](lua_State* L, engine::SceneObject* object, const Type& type) {
                if (!object) return;
                for (engine::Component* existing : engine::lua::FindComponents(L, *object, type))
                    engine::Object::Destroy(existing);
            })
        .Static(
            "AddComponent",
            [](lua_State* L, engine::SceneObject* object, const Type& type) -> engine::Component* {
                if (!object) return nullptr;
                if (auto* existing = engine::lua::FindComponent(L, *object, type)) return existing;
                return engine::lua::AddComponentOfType(*object, type.name());
            });
}

}  // namespace

void BindStartupClasses(engine::lua::LuaState& vm) {
    BindAppConst(vm);
    BindConfigHandler(vm);
    BindTablesAndCaches(vm);
    BindLogs(vm);
    BindBoot(vm);
    BindUtils(vm);
}

}  // namespace client
