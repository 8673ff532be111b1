#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/lua/Error.h"

namespace engine::lua {

class LuaState;

// Where a machine's scripts come from. A script is named with "/" between
// folders and without extension ("logic/Main").
class ScriptLoader {
  public:
    virtual ~ScriptLoader() = default;
    // The script's source, or nothing when no source has it.
    virtual std::optional<std::string> ReadScript(std::string_view name) = 0;
};

// A script that no source of the loader has.
class ScriptNotFound : public Error {
  public:
    explicit ScriptNotFound(std::string_view name);
};

// Makes `require` read scripts through the loader: after package.preload
// (where the extension modules sit) the loader is the only searcher, so
// scripts never reach files or native libraries the loader does not serve.
// A script the loader does not have fails `require` with ScriptNotFound's text.
void InstallScriptLoader(LuaState& vm, std::shared_ptr<ScriptLoader> loader);

// Compiles and runs a script read through the loader. Throws ScriptNotFound,
// or LuaError when it does not compile or fails.
void RunScript(LuaState& vm, ScriptLoader& loader, std::string_view name);

}  // namespace engine::lua
