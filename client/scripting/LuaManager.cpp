/*
 * Takes the client's Lua machine from start-up to shutdown and passes application events into it.
 * Init must build the loader and the machine, run the binding script and attach the beats before
 * the main script may start. OnCreate subscribes to the application's events earlier than that, so
 * the event handles start out empty and Notify drops what arrives until LuaEventInit has filled
 * them. OnDestroy stops the events first and closes the machine after that.
 */
#include "client/scripting/LuaManager.h"

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/base/Utils.h"
#include "client/scripting/LuaLookup.h"
#include "engine/assets/Resources.h"
#include "engine/core/Player.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/lua/Extensions.h"
#include "engine/lua/LuaBeat.h"
#include "engine/lua/ScriptLoader.h"
#include "engine/platform/Application.h"
#include "engine/platform/Directories.h"
#include "engine/platform/SystemInfo.h"
#include "engine/reflect/Module.h"

namespace client {

namespace {

// The binding layer's own start-up script: it builds the scripts' support
// tables, the beats among them.
constexpr const char* kBindingStartScript = "tolua";
constexpr const char* kMainScript = "logic/Main";
constexpr int kBackClickPlatform = 4;

const char* const kScriptGroups[] = {"modulelogic", "fightlogic", "fightview", "logic",
                                     "protocols",   "tolua",      "ui",        "utils"};

}  // namespace

// Defined here and not in the header, which is enough because it is private and its callers are
// all in this file.
template <class... A>
void LuaManager::Notify(const engine::lua::LuaFunction& function, const A&... args) {
    if (!function) return;
    try {
        function.Call(args...);
    } catch (const engine::lua::Error& error) {
        Debugger::LogError(error.what());
    }
}

void LuaManager::OnCreate() {
    Manager::OnCreate();
    ScriptHost::Install(this);
    _focusChanged =
        engine::Application::OnFocusChanged([this](bool focused) { Notify(onFocus, focused); });
    _pauseChanged =
        engine::Application::OnPauseChanged([this](bool paused) { Notify(onPause, paused); });
    _quitting = engine::Application::OnQuitting([this] { Notify(onQuit); });
}

void LuaManager::Init() {
    // The loader shares the string object itself, so SetCpuTypeStr, which writes in place, reaches
    // it without another call.
    _loader = std::make_shared<LuaLoader>(_cpuTypeStr);
    _lua = std::make_unique<engine::lua::LuaState>();
    engine::lua::InstallScriptLoader(*_lua, _loader);

    engine::lua::OpenExtensions(*_lua);

    _lua->ClearStack();
    engine::reflect::OpenScripts(*_lua);
    // The tasks are there for the start-up script already; the beats follow
    // once it has defined them.
    engine::Ref<engine::lua::LuaBeat> beat(Utils::Add<engine::lua::LuaBeat>(sceneObject()));
    beat->SetErrorHandler(
        [](const engine::lua::LuaError& error) { Debugger::LogError(error.what()); });
    beat->BindTasks(*_lua);

    // Has to come before the first RunScript, since it gives the loader the places where scripts
    // are found.
    SetUpLoader();

    engine::lua::RunScript(*_lua, *_loader, kBindingStartScript);

    // The start-up script has run since the reference was taken, so it is tested again before use.
    if (beat) beat->Attach(*_lua);

    DoFile(kMainScript);
}

void LuaManager::SetUpLoader() {
    _loader->beZip = AppConst::resourceMode != 0;
    if (!_loader->beZip) {
        const std::string appData = engine::Directories::applicationDataDir();
        // With "/data" as the directory the paths are "/data", "/data/Lua" and "/data/ToLua",
        // added in that order.
        for (const char* suffix : {"", "/Lua", "/ToLua"}) _loader->AddSearchPath(appData + suffix);
        return;
    }
    // The prefix must be settled before the names are built: the first bundle is
    // "lua_64_modulelogic" with 8-byte pointers and "lua_32_modulelogic" with the default.
    if (engine::SystemInfo::pointerSize() == 8) SetCpuTypeStr("64_");
    for (const char* group : kScriptGroups) _loader->AddBundle("lua_" + cpuTypeStr() + group);
}

void LuaManager::DoFile(const std::string& filename) {
    if (!_lua) return;
    engine::lua::RunScript(*_lua, *_loader, filename);
}

engine::lua::LuaFunction LuaManager::GetFunction(const std::string& func, bool beLogMiss) {
    if (!_lua) return {};
    engine::lua::LuaFunction function = LookUp(*_lua, func);
    if (!function && beLogMiss) Debugger::LogError("Lua function {0} not exists", {func});
    return function;
}

void LuaManager::LuaEventInit() {
    // The functions are looked up once and kept, so one that the scripts replace later is picked
    // up only when this runs again.
    onFocus = GetFunction("Event.Application.LuaOnFocus", true);
    onQuit = GetFunction("Event.Application.Quit", true);
    onPause = GetFunction("Event.Application.Pause", true);
    onBackClick = GetFunction("Event.Application.BackClick", true);
}

void LuaManager::LuaGC() {
    if (!_lua) return;
    _lua->CollectGarbage();
    // Native objects are freed by their owners at once; only assets left
    // over from unloaded bundles wait for a collector, and the Lua
    // collection just dropped the scripts' holds on them.
    engine::Resources::UnloadUnusedAssets();
}

void LuaManager::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnBackKey();
}

void LuaManager::OnBackKey() {
    // The scripts take the key only on this platform and only with a bound handler; otherwise the
    // installed exit runs, if there is one.
    if (AppConst::platID == kBackClickPlatform && onBackClick) {
        Notify(onBackClick);
        return;
    }
    if (_backKeyExit) _backKeyExit();
}

void LuaManager::OnDestroy() {
    // The callbacks capture this, so they are cancelled before anything they use is taken down.
    _focusChanged.Cancel();
    _pauseChanged.Cancel();
    _quitting.Cancel();
    if (_lua) {
        if (_lua->insideCall() && engine::Player::Current()) {
            // Destroyed by a script: the machine closes once that call has
            // returned, at the start of the next frame.
            std::shared_ptr<engine::lua::LuaState> closing(std::move(_lua));
            engine::Player::Current()->Post([closing] { closing->Dispose(); });
        } else {
            _lua->Dispose();
        }
        _lua.reset();
        _loader->Clear();
        Debugger::Log("<LuaManager> OnDestroy!");
    }
    ScriptHost::Remove(this);
    Manager::OnDestroy();
}

}  // namespace client
