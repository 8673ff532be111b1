// The start-up classes as the scripts see them.

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "client/base/AppConst.h"
#include "client/base/ConfigHandler.h"
#include "client/base/Debugger.h"
#include "client/base/FightLog.h"
#include "client/base/Utils.h"
#include "client/resources/CacheHandler.h"
#include "client/resources/Localization.h"
#include "client/resources/TableHandler.h"
#include "client/scripting/Bindings.h"
#include "client/startup/Boot.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/lua/Bind.h"
#include "engine/lua/StackRef.h"
#include "engine/lua/bindings/ComponentTypes.h"

namespace client {

namespace {

using engine::lua::Bind;
using engine::lua::LuaTable;
using engine::lua::LuaValue;
using engine::lua::Type;

// An empty tag type that gives Bind a distinct type for classes offered to scripts through static
// members alone; no object of it is created in these bindings.
template <class T>
struct Statics {};

void BindAppConst(engine::lua::LuaState& vm) {
    // The quoted names are what the scripts write, so unusual spellings such as sdkype,
    // viewOffstPixel and qualityScence have to stay as they are. Reset is not registered, which
    // leaves Init as the one function offered here.
    Bind<Statics<AppConst>>(vm, "AppConst")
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
    // WriteValue is registered once with two arguments and once with three. The two-argument form
    // calls the C++ method without onlyRecord, so what happens then is decided by ConfigHandler
    // and not repeated here.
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
    // The lambdas pin down one argument list each. GetColumn needs this because it has two forms:
    // a column number alone, or a record line together with a field name.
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
                    // The record line and name are passed on unchanged; range checks and the
                    // result for an unknown name are left to TableHandler.
                    return self.GetColumn(recordLine, name);
                })
        .Method("GetRecordsNum", &TableHandler::GetRecordsNum)
        .Method("GetFieldsNum", &TableHandler::GetFieldsNum);
    // Offers the same ways of opening as most of the table handler's, plus methods that change
    // entries.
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

// The value at index as a format argument: integral numbers as integers (so
// "{0:D3}" works), other values the scripts cannot name natively by their
// tostring-like text.
FormatArg ArgAt(lua_State* L, int index) {
    // The result's type decides how a placeholder can format it, so Lua types with a native
    // counterpart keep it and the rest become text. An index past the top of the stack counts as
    // nil.
    switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL:
            return std::monostate{};
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) != 0;
        case LUA_TNUMBER: {
            const double number = lua_tonumber(L, index);
            // Lua numbers are doubles here, so 3.0 becomes the integer 3 while 2.5 stays a double.
            // The bound lies below 2^53 (9007199254740992), up to which a double holds each
            // integer exactly, and keeps the cast within range. Infinity fails the bound and NaN
            // fails the equality, so both remain doubles.
            if (std::trunc(number) == number && std::abs(number) < 9.0e15)
                return static_cast<std::int64_t>(number);
            return number;
        }
        case LUA_TSTRING: {
            std::size_t size = 0;
            // The explicit length preserves zero bytes inside the string. Numbers have their own
            // case above because lua_tolstring would turn a number on the stack into a string in
            // place.
            const char* text = lua_tolstring(L, index, &size);
            return std::string(text, size);
        }
        default:
            break;
    }
    // luaL_callmeta pushes a result only when the metamethod exists, so the pop belongs inside
    // this branch and the stack is unchanged when it is skipped.
    if (luaL_callmeta(L, index, "__tostring")) {
        std::size_t size = 0;
        const char* text = lua_tolstring(L, -1, &size);
        // Copied before the pop, since the pointer is only sure to be valid while the value is on
        // the stack. A __tostring result that is neither string nor number gives a null pointer
        // and becomes empty text.
        std::string out = text ? std::string(text, size) : std::string();
        lua_pop(L, 1);
        return out;
    }
    // Type name and address, in the form "table: 0x...", which tells two objects apart in a log.
    return fmt::format("{}: {}", luaL_typename(L, index), lua_topointer(L, index));
}

FormatArg ArgOf(lua_State* L, const LuaValue& value) {
    // Goes by way of the stack so that ArgAt's conversion rules apply here too; the pop restores
    // the previous height.
    engine::lua::detail::PushArg(L, value);
    FormatArg arg = ArgAt(L, -1);
    lua_pop(L, 1);
    return arg;
}

std::string TextOf(lua_State* L, const LuaValue& value) {
    // Uses the same conversion as format arguments, so a logged 2.0 reaches ValueText as the
    // integer 2.
    return ValueText(ArgOf(L, value));
}

// A sequence of values; "n" (as table.pack sets it) counts trailing nils.
FormatArgs ArgsOf(lua_State* L, const LuaTable& args) {
    FormatArgs out;
    engine::lua::detail::PushArg(L, args);
    // If what was pushed is not a table the result is an empty list, and the pop at the end still
    // removes it.
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "n");
        // With "n" on top the table is at -2. For {n = 3, "a"} the count is 3 and the result is
        // "a" followed by two nils; without "n" the raw length gives 1. A count of zero or less
        // skips the loop.
        const int count = lua_isnumber(L, -1) ? static_cast<int>(lua_tointeger(L, -1))
                                              : static_cast<int>(lua_objlen(L, -2));
        lua_pop(L, 1);
        for (int i = 1; i <= count; ++i) {
            // The raw read does not invoke __index. A hole yields nil and still takes its place in
            // the list, so later arguments keep their placeholder numbers.
            lua_rawgeti(L, -1, i);
            out.push_back(ArgAt(L, -1));
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
    return out;
}

void BindLogs(engine::lua::LuaState& vm) {
    // Each log level has two forms: a single value of whatever type, turned into text by TextOf,
    // or a format with a table of arguments converted by ArgsOf.
    Bind<Statics<Debugger>>(vm, "Debugger")
        .Static("debugLevel", &Debugger::debugLevel)
        .Static("Log", [](lua_State* L, const LuaValue& value) { Debugger::Log(TextOf(L, value)); })
        .Static("Log", [](lua_State* L, std::string_view format,
                          const LuaTable& args) { Debugger::Log(format, ArgsOf(L, args)); })
        .Static("LogWarning",
                [](lua_State* L, const LuaValue& value) { Debugger::LogWarning(TextOf(L, value)); })
        .Static("LogWarning",
                [](lua_State* L, std::string_view format, const LuaTable& args) {
                    Debugger::LogWarning(format, ArgsOf(L, args));
                })
        .Static("LogError",
                [](lua_State* L, const LuaValue& value) {
                    // The explicit view selects the text form of LogError. The temporary string
                    // behind it lives until the call has returned.
                    Debugger::LogError(std::string_view(TextOf(L, value)));
                })
        .Static("LogError",
                [](lua_State* L, std::string_view format, const LuaTable& args) {
                    // Passes format and arguments separately, leaving the formatting to Debugger.
                    Debugger::LogError(format, ArgsOf(L, args));
                })
        .Static("Create", &Debugger::Create)
        .Static("Close", &Debugger::Close)
        .Static("WriteGame", &Debugger::WriteGame)
        .Static("MarkStart", &Debugger::MarkStart)
        .Static("MarkEnd", &Debugger::MarkEnd);
    // Has only the single-value form of Log; a script that wants placeholders must format its text
    // beforehand.
    Bind<Statics<FightLog>>(vm, "FightLog")
        .Static("Create", &FightLog::Create)
        .Static("Log", [](lua_State* L, const LuaValue& value) { FightLog::Log(TextOf(L, value)); })
        .Static("Close", &FightLog::Close);
}

// Localization.Get(id, ...): every argument after the identifier fills a
// placeholder, nils included.
int LocalizationGet(lua_State* L) {
    std::size_t size = 0;
    // Raises a Lua error when the first argument is neither a string nor a number. It runs before
    // the argument list and strings are created, so the error leaves no C++ object behind.
    const char* id = luaL_checklstring(L, 1, &size);
    FormatArgs args;
    // Counting up to the stack top keeps nils: Get(id, nil, 5) passes two arguments, and 5 fills
    // the second placeholder. ArgAt leaves the stack height as it was, so rereading the top on
    // each pass is sound.
    for (int index = 2; index <= lua_gettop(L); ++index) args.push_back(ArgAt(L, index));
    const std::string text = Localization::Get(std::string(id, size), args);
    // Pushed with its length, so zero bytes survive; the 1 returned tells Lua how many results are
    // on the stack.
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

void BindLocalization(engine::lua::LuaState& vm) {
    // GetByTable takes its arguments as one table, for scripts that already hold them packed; the
    // variadic Get is added separately below.
    Bind<Statics<Localization>>(vm, "Localization")
        .Static("isInited", &Localization::isInited)
        .Static("autoBestFit", &Localization::autoBestFit)
        .Static("spaceNewLine", &Localization::spaceNewLine)
        .Static("Init", &Localization::Init)
        .Static("Reload", &Localization::Reload)
        .Static("GetByTable",
                [](lua_State* L, const std::string& id, const LuaTable& table) {
                    return Localization::Get(id, ArgsOf(L, table));
                })
        .Static("SetLanguage", &Localization::SetLanguage)
        .Static("IsMultiLanguage", &Localization::IsMultiLanguage);
    // Variadic, so not through the binding layer's fixed signatures.
    lua_State* L = vm.state();
    // Has to follow the Bind above, which sets up the "Localization" table fetched here.
    engine::lua::detail::PushArg(L, vm.GetTable("Localization"));
    lua_pushstring(L, "Get");
    lua_pushcfunction(L, LocalizationGet);
    // With key and function pushed the table is at -3. The raw write bypasses a __newindex on the
    // table and pops both, so the final pop removes just the table.
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void BindBoot(engine::lua::LuaState& vm) {
    // No constructor is registered, unlike for the handlers above. ReBoot is static and needs no
    // instance, while UpdateUI is called on one.
    Bind<Boot>(vm, "Boot")
        .Base<engine::Behaviour>()
        .Static("ReBoot", &Boot::ReBoot)
        .Method("UpdateUI", &Boot::UpdateUI);
}

// Utils' component helpers, with the component named by its class table.
engine::Component* AddReplacing(lua_State* L, engine::SceneObject* object, const Type& type) {
    // A null object gives a null result instead of an error; the Node form of Add relies on this.
    if (!object) return nullptr;
    // The old components are looked up and destroyed before the new one is added. In the opposite
    // order the search would also find the new component and destroy it.
    for (engine::Component* existing : engine::lua::FindComponents(L, *object, type))
        engine::Object::Destroy(existing);
    return engine::lua::AddComponentOfType(*object, type.name());
}

void BindUtils(engine::lua::LuaState& vm) {
    // Add accepts a scene object or a node, and both forms end in AddReplacing.
    Bind<Statics<Utils>>(vm, "Utils")
        .Static("Add", &AddReplacing)
        .Static("Add",
                [](lua_State* L, engine::Node* node, const Type& type) {
                    // A null node is passed on as a null object, so it ends in the same null
                    // result.
                    return AddReplacing(L, node ? node->sceneObject() : nullptr, type);
                })
        .Static(
            "Del",
            [](lua_State* L, engine::SceneObject* object, const Type& type) {
                // Does nothing for a null object. Otherwise each component found for the type is
                // destroyed, and finding none is no error.
                if (!object) return;
                for (engine::Component* existing : engine::lua::FindComponents(L, *object, type))
                    engine::Object::Destroy(existing);
            })
        .Static(
            "AddComponent",
            [](lua_State* L, engine::SceneObject* object, const Type& type) -> engine::Component* {
                if (!object) return nullptr;
                // Here an existing component is kept and returned, whereas Add replaces it.
                // Calling AddComponent twice in a row therefore gives the first component again,
                // with its state.
                if (auto* existing = engine::lua::FindComponent(L, *object, type)) return existing;
                return engine::lua::AddComponentOfType(*object, type.name());
            });
}

}  // namespace

// The one function here outside the unnamed namespace, and so the way in for the rest of the
// program. The binders share nothing but vm; a new class needs its own binder called from here to
// become visible to scripts.
void BindStartupClasses(engine::lua::LuaState& vm) {
    BindAppConst(vm);
    BindConfigHandler(vm);
    BindTablesAndCaches(vm);
    BindLogs(vm);
    BindLocalization(vm);
    BindBoot(vm);
    BindUtils(vm);
}

}  // namespace client
