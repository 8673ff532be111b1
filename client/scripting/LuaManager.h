#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "client/base/Manager.h"
#include "client/resources/ScriptHost.h"
#include "client/scripting/LuaLoader.h"
#include "engine/base/Subscription.h"
#include "engine/lua/Lua.h"  // Call converts any argument the binding layer knows

namespace client {

// Owns the one Lua machine of the client: prepares it and runs the main
// script (Init), calls the scripts by dotted global names, forwards the
// application's events and the back key, and closes the machine when the
// component goes. Main thread only. It is the resources' script host while it exists.
class LuaManager : public Manager<LuaManager>, public ScriptHost {
  public:
    // Prefix of the script bundles' names; "64_" only in bundle mode with
    // 8-byte pointers. The loader reads the same string, so a change (also
    // from the scripts) applies to the next script found.
    const std::string& cpuTypeStr() const { return *_cpuTypeStr; }
    void SetCpuTypeStr(std::string value) { *_cpuTypeStr = std::move(value); }
    engine::lua::LuaFunction onFocus;
    engine::lua::LuaFunction onPause;
    engine::lua::LuaFunction onQuit;
    engine::lua::LuaFunction onBackClick;

    // What the back key does when the scripts do not take it. The SDK helper
    // sits above this folder, so it installs its exit here while it exists.
    using BackKeyExit = void (*)();

    std::string_view TypeName() const override { return "LuaManager"; }

    // None before Init and after shutdown. Not offered to the scripts: they
    // run inside this machine, and the handle has no members they could use.
    engine::lua::LuaState* lua() const { return _lua.get(); }
    const LuaLoader* loader() const { return _loader.get(); }

    // Creates the machine, opens the extension modules, exposes the classes,
    // installs the loader and runs "logic/Main". Errors of the scripts and a
    // missing script come back as exceptions.
    void Init();
    // Runs a script found through the loader (engine::lua::ScriptNotFound
    // when it has none).
    void DoFile(const std::string& filename);

    // Calls the global function at the dotted path; nothing (R{}) when the
    // machine is gone or the function missing (logged). A Lua error comes
    // back as engine::lua::LuaError.
    template <class R = void, class... A>
    R Call(const std::string& func, const A&... args) {
        if (!_lua) return R();
        return GetFunction(func, true).template Call<R>(args...);
    }

    // The function named by a dotted global path; empty when missing (logged
    // as "Lua function {0} not exists" when beLogMiss) or when there is no machine.
    engine::lua::LuaFunction GetFunction(const std::string& func, bool beLogMiss) override;
    void LuaEventInit();
    // A full collection of the machine's garbage, then the native side's
    // nearest equivalent: the unused-asset sweep (Resources::UnloadUnusedAssets),
    // which frees leftover assets nobody holds over the next frames. Everything
    // else native is freed by its owner, so there is no other heap to collect.
    void LuaGC() override;

    // None leaves an untaken back key without effect.
    static void SetBackKeyExit(BackKeyExit exit) { _backKeyExit = exit; }

  protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    void SetUpLoader();
    void OnBackKey();
    // Calls an event function; its errors are logged, the frame goes on.
    template <class... A>
    void Notify(const engine::lua::LuaFunction& function, const A&... args);

    std::shared_ptr<std::string> _cpuTypeStr = std::make_shared<std::string>("32_");
    std::unique_ptr<engine::lua::LuaState> _lua;
    std::shared_ptr<LuaLoader> _loader;
    engine::Subscription _focusChanged;
    engine::Subscription _pauseChanged;
    engine::Subscription _quitting;

    static inline BackKeyExit _backKeyExit = nullptr;
};

}  // namespace client
