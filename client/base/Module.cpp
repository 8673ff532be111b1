// The base classes as the scripts see them.

#include "client/base/Module.h"

#include <string>

#include "client/base/AppConst.h"
#include "client/base/ConfigHandler.h"
#include "client/base/Debugger.h"
#include "client/base/FightLog.h"
#include "client/base/ScriptFormat.h"
#include "client/base/Utils.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/core/describe/ComponentLookup.h"
#include "engine/reflect/Class.h"

namespace client {

namespace {

using engine::lua::LuaTable;
using engine::lua::LuaValue;
using engine::lua::Type;
using engine::reflect::Class;
using engine::reflect::Statics;

void DescribeAppConst() {
    Class<Statics<AppConst>>("AppConst")
        .Static("Init", &AppConst::Init)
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
        .Static("readIdleTimeOut", &AppConst::readIdleTimeOut)
        .Static("maxMessagesPerFrame", &AppConst::maxMessagesPerFrame)
        .Static("maxQueuedBytes", &AppConst::maxQueuedBytes)
        .Static("httpGetTimeOut", &AppConst::httpGetTimeOut)
        .Static("httpPostTimeOut", &AppConst::httpPostTimeOut)
        .Static("httpConnectTimeOut", &AppConst::httpConnectTimeOut)
        .Static("httpStallTimeOut", &AppConst::httpStallTimeOut)
        .Static("httpMaxRedirects", &AppConst::httpMaxRedirects)
        .Static("httpCABundle", &AppConst::httpCABundle)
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

std::string ScriptStoredText(lua_State* L, const LuaValue& value) {
    return ConfigHandler::StoredText(ScriptArg(L, value));
}

void DescribeConfigHandler() {
    Class<ConfigHandler>("ConfigHandler")
        .Constructor<>()
        .Method("Open", &ConfigHandler::Open)
        .Method("OpenFromStreamingAssets", &ConfigHandler::OpenFromStreamingAssets)
        .Method("OpenFromData", &ConfigHandler::OpenFromData)
        .Method("OpenFromMemory", &ConfigHandler::OpenFromMemory)
        .Method("ReadValue", &ConfigHandler::ReadValue)
        // Any value: its stored text form (ConfigHandler::StoredText).
        .Method("WriteValue",
                [](ConfigHandler& self, lua_State* L, const std::string& key,
                   const LuaValue& value) { self.WriteValue(key, ScriptStoredText(L, value)); })
        .Method(
            "WriteValue",
            [](ConfigHandler& self, lua_State* L, const std::string& key, const LuaValue& value,
               bool onlyRecord) { self.WriteValue(key, ScriptStoredText(L, value), onlyRecord); })
        .Method("Flush", &ConfigHandler::Flush)
        .Method("Clear", &ConfigHandler::Clear)
        .Method("Copy", &ConfigHandler::Copy);
}

void DescribeLogs() {
    Class<Statics<Debugger>>("Debugger")
        .Static("debugLevel", &Debugger::debugLevel)
        .Static("Log",
                [](lua_State* L, const LuaValue& value) { Debugger::Log(ScriptText(L, value)); })
        .Static("Log", [](lua_State* L, std::string_view format,
                          const LuaTable& args) { Debugger::Log(format, ScriptArgs(L, args)); })
        .Static(
            "LogWarning",
            [](lua_State* L, const LuaValue& value) { Debugger::LogWarning(ScriptText(L, value)); })
        .Static("LogWarning",
                [](lua_State* L, std::string_view format, const LuaTable& args) {
                    Debugger::LogWarning(format, ScriptArgs(L, args));
                })
        .Static("LogError",
                [](lua_State* L, const LuaValue& value) {
                    Debugger::LogError(std::string_view(ScriptText(L, value)));
                })
        .Static("LogError",
                [](lua_State* L, std::string_view format, const LuaTable& args) {
                    Debugger::LogError(format, ScriptArgs(L, args));
                })
        .Static("Create", &Debugger::Create)
        .Static("Close", &Debugger::Close)
        .Static("WriteGame", &Debugger::WriteGame)
        .Static("MarkStart", &Debugger::MarkStart)
        .Static("MarkEnd", &Debugger::MarkEnd);
    Class<Statics<FightLog>>("FightLog")
        .Static("Create", &FightLog::Create)
        .Static("Log",
                [](lua_State* L, const LuaValue& value) { FightLog::Log(ScriptText(L, value)); })
        .Static("Close", &FightLog::Close);
}

// Utils' component helpers, with the component named by its class table.
engine::Component* AddReplacing(lua_State* L, engine::SceneObject* object, const Type& type) {
    if (!object) return nullptr;
    for (engine::Component* existing : engine::lua::FindComponents(L, *object, type))
        engine::Object::Destroy(existing);
    return engine::lua::AddComponentOfType(*object, type.name());
}

void DescribeUtils() {
    Class<Statics<Utils>>("Utils")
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

void Describe() {
    DescribeAppConst();
    DescribeConfigHandler();
    DescribeLogs();
    DescribeUtils();
}

}  // namespace

engine::reflect::Module BaseModule() {
    return {.name = "client/base", .describe = &Describe};
}

}  // namespace client
