// The base classes as the scripts see them.

#include "client/base/Module.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/base/AppConst.h"
#include "client/base/ConfigHandler.h"
#include "client/base/DataComponents.h"
#include "client/base/Debugger.h"
#include "client/base/FightLog.h"
#include "client/base/ScriptFormat.h"
#include "client/base/Utils.h"
#include "client/base/XRandom.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/core/describe/ComponentLookup.h"
#include "engine/lua/Int64.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"

namespace client {

namespace {

using engine::lua::Int64;
using engine::lua::LuaTable;
using engine::lua::LuaValue;
using engine::lua::Type;
using engine::reflect::Class;
using engine::reflect::Statics;
using engine::reflect::Use;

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

using UtilsClass = Class<Statics<Utils>>;

void DescribeUtilsObjects(UtilsClass& utils) {
    utils.Static("Add", &AddReplacing)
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
            })
        .Static("AddComponent",
                static_cast<engine::Component* (*)(engine::SceneObject*, const std::string&,
                                                   const std::string&)>(&Utils::AddComponent))
        .Static("ClearChild", &Utils::ClearChild)
        .Static("ChangeLayer", &Utils::ChangeLayer)
        .Static("TransparencySortMode", &Utils::TransparencySortMode)
        .Static("GetPreferredSize", &Utils::GetPreferredSize)
        .Static("ScreenPointToLocalPointInRectangle", &Utils::ScreenPointToLocalPointInRectangle)
        .Static("IsPointerOverUIObject", &Utils::IsPointerOverUIObject)
        .Static("GetCharacterWidth", &Utils::GetCharacterWidth)
        .Static("EditorLoadPrefab", &Utils::EditorLoadPrefab)
        .Static("EditorLoadSprite", &Utils::EditorLoadSprite);
}

void DescribeUtilsText(UtilsClass& utils) {
    utils.Static("Encode", &Utils::Encode)
        .Static("Decode", &Utils::Decode)
        .Static("IsNumeric", &Utils::IsNumeric)
        .Static("IsNumber", &Utils::IsNumber)
        .Static("HashToMD5Hex", &Utils::HashToMD5Hex)
        .Static("md5", &Utils::md5)
        .Static("md5file", &Utils::md5file)
        .Static("String2Array", &Utils::String2Array)
        .Static("StringFormat",
                [](lua_State* L, std::string_view text, const LuaTable& args) {
                    return Utils::StringFormat(text, ScriptArgs(L, args));
                })
        .Static("IsEmojiString", &Utils::IsEmojiString)
        .Static("NameCheck", &Utils::NameCheck)
        .Static("MaskWordInit", &Utils::MaskWordInit)
        .Static("MaskWordProcess", &Utils::MaskWordProcess)
        .Static("MaskWordCheck", &Utils::MaskWordCheck)
        .Static("GetTimeFormat", &Utils::GetTimeFormat)
        .Static("GetOutLineTime", &Utils::GetOutLineTime)
        .Static("get_sflag", &Utils::get_sflag)
        .Static("get_int_sflag", &Utils::get_int_sflag)
        .Static("set_int_sflag", &Utils::set_int_sflag)
        .Static("byteAndOp", &Utils::byteAndOp)
        .Static("IntAndOp", &Utils::IntAndOp)
        .Static("NeedUpdate", &Utils::NeedUpdate)
        .Static("MainURL", &Utils::MainURL);
}

void DescribeUtilsDevice(UtilsClass& utils) {
    utils.Static("GetTime", &Utils::GetTime)
        .Static("GetMillisecond", &Utils::GetMillisecond)
        .StaticProperty("NetAvailable", &Utils::NetAvailable)
        .StaticProperty("IsWifi", &Utils::IsWifi)
        .StaticProperty("platform", &Utils::platform)
        .StaticProperty("isMobilePlatform", &Utils::isMobilePlatform)
        .StaticProperty("operatingSystem", &Utils::operatingSystem)
        .StaticProperty("deviceUniqueIdentifier", &Utils::deviceUniqueIdentifier)
        .StaticProperty("deviceModel", &Utils::deviceModel)
        .StaticProperty("systemLanguage", &Utils::systemLanguage)
        .Static("MemSize", &Utils::MemSize)
        .Static("GetMacAddress", &Utils::GetMacAddress)
        .Static("OpenUrl", &Utils::OpenUrl)
        .Static("CopyText", &Utils::CopyText)
        .Static("Log", &Utils::Log)
        .Static("LogWarning", &Utils::LogWarning)
        .Static("LogError", &Utils::LogError)
        .Static("GetFileText", &Utils::GetFileText)
        .Static("Exists", &Utils::Exists)
        .Static("CreateDirectory", &Utils::CreateDirectory)
        .Static("GetFiles", &Utils::GetFiles)
        .Static("GetFilesNum", &Utils::GetFilesNum)
        .Static("FileSize", &Utils::FileSize)
        .Static("WriteFile", &Utils::WriteFile)
        .Static("FileTimeString", &Utils::FileTimeString)
        .Static("FileTimeInt", &Utils::FileTimeInt);
}

// Seeds and 64-bit results travel as boxed integers (docs/lua-binding.md).
void DescribeXRandom() {
    Class<XRandom>("XRandom")
        .Constructor<>()
        .Static("New", [](Int64 seed) { return XRandom(seed.value); })
        .Method("setSeed", [](XRandom& r, Int64 seed) { r.setSeed(seed.value); })
        .Method("next",
                [](XRandom& r, int bits) {
                    if (bits < 1 || bits > 32) throw std::invalid_argument("bits must be 1 to 32");
                    return r.next(bits);
                })
        // One entry for both forms: an overload set costs a dispatch on every call.
        .Method("nextInt",
                [](XRandom& r, std::optional<int> bound) {
                    return bound ? r.nextInt(*bound) : r.nextInt();
                })
        .Method("nextLong", [](XRandom& r) { return Int64{r.nextLong()}; })
        .Method("nextBoolean", &XRandom::nextBoolean)
        .Method("nextFloat", &XRandom::nextFloat)
        .Method("nextDouble", &XRandom::nextDouble)
        .Method("nextGaussian", &XRandom::nextGaussian)
        // A byte string of that length, filled as the Java platform fills an array.
        .Method("nextBytes",
                [](XRandom& r, int length) {
                    if (length < 0) throw std::invalid_argument("length must not be negative");
                    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
                    r.nextBytes(bytes);
                    return bytes;
                })
        .Property("seed", [](const XRandom& r) { return Int64{r.seed}; })
        .Property("haveNextNextGaussian", [](const XRandom& r) { return r.haveNextNextGaussian; });
}

void DescribeDataComponents() {
    Class<ShareData, Use::Both>("ShareData")
        .Base<engine::Component>()
        .Field("intData", &ShareData::intData)
        .Field("floatData", &ShareData::floatData)
        .Field("boolData", &ShareData::boolData)
        .Field("stringData", &ShareData::stringData);
    Class<NodeViewProp, Use::Both>("NodeViewProp")
        .Base<engine::Component>()
        .Field("offDis", &NodeViewProp::offDis);
    Class<ScenePoints, Use::Both>("ScenePoints")
        .Base<engine::Component>()
        .Field("xs", &ScenePoints::xs);
}

void Describe() {
    DescribeAppConst();
    DescribeConfigHandler();
    DescribeLogs();
    UtilsClass utils("Utils");
    DescribeUtilsObjects(utils);
    DescribeUtilsText(utils);
    DescribeUtilsDevice(utils);
    DescribeXRandom();
    DescribeDataComponents();
}

}  // namespace

engine::reflect::Module BaseModule() {
    return {.name = "client/base", .describe = &Describe};
}

}  // namespace client
